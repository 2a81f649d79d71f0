// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/AppState.h"
#include "shared/FormHost.h"
#include "shared/Services.h"
#include "system/Twips.h"
#include "widgets/FramedWindow.h"

class QLabel;
class QPlainTextEdit;

namespace quillory {

class PictureButton;

// The pop-up of a fired reminder: its note, read from the settings when the window loads,
// above every other window. Closing it turns the reminder off on the options window and
// unloads the pop-up: the window deletes itself.
class rmdForm final : public FramedWindow
{
    Q_OBJECT

public:
    // Loads the window filled from the settings; it is not shown yet.
    rmdForm(AppState& state, const Services& services, FormHost& host);

    void imgRCloseClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void load();

    // The controls; tests find them by their object names.
    QLabel* Label1;
    QPlainTextEdit* txtRmd;
    PictureButton* imgRClose;

    AppState& state_;
    Services services_;
    FormHost& host_;
    Twips twips_;
};

} // namespace quillory
