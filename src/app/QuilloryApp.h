#pragma once

#include "app/AppState.h"
#include "app/Services.h"
#include "platform/QtMessageBoxes.h"
#include "platform/QtScreenInfo.h"
#include "platform/SingleInstance.h"
#include "platform/SystemClock.h"

#include <memory>

namespace quillory {

class MainForm;

// The application: the desktop services, the shared state and the windows.
class QuilloryApp final
{
public:
    explicit QuilloryApp(const QString& programFolder);
    ~QuilloryApp();

    // Loads the card window. False when another copy runs and this one must end.
    bool start();

private:
    QtMessageBoxes messages_;
    SystemClock clock_;
    QtScreenInfo screen_;
    SingleInstance instance_;
    Services services_;
    AppState state_;
    std::unique_ptr<MainForm> main_;
};

} // namespace quillory
