#pragma once

#include "app/AppState.h"
#include "app/FormHost.h"
#include "app/Services.h"
#include "platform/DesktopMailOpener.h"
#include "platform/HelpViewer.h"
#include "platform/QtMessageBoxes.h"
#include "platform/QtPrintDialog.h"
#include "platform/QtSaveDialog.h"
#include "platform/QtScreenInfo.h"
#include "platform/QtSoundPlayer.h"
#include "platform/QtTrayIcon.h"
#include "platform/SingleInstance.h"
#include "platform/SystemClock.h"
#include "reminders/basTimer.h"

#include <QPointer>
#include <memory>

namespace quillory {

class DBBrowse;
class MainForm;

// The application: the desktop services, the shared state and the windows, each loaded when
// first needed.
class QuilloryApp final : public FormHost
{
public:
    explicit QuilloryApp(const QString& programFolder);
    ~QuilloryApp() override;

    // Loads the card window. False when another copy runs and this one must end.
    bool start();

    void showOptions() override;
    void showBrowser(bool modal) override;
    void unloadBrowser() override;
    void unloadOptions() override;
    bool exportCsv() override;
    void clearReminderEnable() override;
    void showReminderPopup() override;
    void endProgram() override;

private:
    QtMessageBoxes messages_;
    SystemClock clock_;
    QtScreenInfo screen_;
    SingleInstance instance_;
    QtTrayIcon tray_;
    DesktopMailOpener mail_;
    HelpViewer help_{messages_};
    QtSoundPlayer sound_;
    basTimer timers_;
    Services services_;
    QtPrintDialog printDialog_;
    QtSaveDialog saveDialog_;
    AppState state_;
    std::unique_ptr<MainForm> main_;
    QPointer<DBBrowse> browser_;
};

} // namespace quillory
