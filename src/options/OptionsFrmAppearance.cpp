// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionsFrm.h"
#include "options/RegMod.h"
#include "platform/ColorDialog.h"
#include "platform/ColorNumber.h"
#include "store/Settings.h"
#include "system/AutostartEntry.h"
#include "widgets/TabControl.h"

#include <QCheckBox>

namespace quillory {

// A cancelled dialog changes nothing. The card follows the stored colour at once; the reminder's
// save button keeps its colour until the window is loaded again; the browser and the pop-up take
// the colour when next loaded.
void OptionsFrm::cmdSetBakColorClick()
{
    const auto colour = colorDialog_.chooseColor(this, QStringLiteral("Set Background Color"),
                                                 palette().color(QPalette::Window));
    if (!colour)
        return;
    services_.settings.set(Settings::Colors::Forms, colorNumber(*colour));
    QPalette tabColours = tabOptions->palette();
    tabColours.setColor(QPalette::Window, *colour);
    tabOptions->setPalette(tabColours);
    setBackground(*colour);
}

// The card's fifteen captions follow the stored colour at once; this window's own captions keep
// theirs.
void OptionsFrm::cmdTxtColorClick()
{
    const auto stored = services_.settings.get(Settings::Colors::Text);
    const auto colour = colorDialog_.chooseColor(this, QStringLiteral("Set Text Color"),
                                                 stored ? colorFromNumber(*stored) : Qt::black);
    if (!colour)
        return;
    services_.settings.set(Settings::Colors::Text, colorNumber(*colour));
}

// The card follows the stored choice at once.
void OptionsFrm::chkOnTopClick()
{
    services_.settings.set(Settings::SysInfo::OnTop, chkOnTop->isChecked());
}

bool OptionsFrm::writeStartupEntry()
{
    if (RegMod::SetRegString(RegMod::runValueName, services_.folder.program()))
        return true;
    services_.messages.show(
        QStringLiteral("Quillory cannot start with the desktop session: its start-up "
                       "entry could not be written.\n\nFile: %1")
            .arg(AutostartEntry(RegMod::runValueName).path()),
        MessageBoxes::warning, QStringLiteral("Quillory"));
    return false;
}

// Where the start-up entry cannot be written the user is told, and the box goes back to clear
// rather than claiming the program will start with the session.
void OptionsFrm::chkWinStClick()
{
    if (chkWinSt->isChecked() && !writeStartupEntry()) {
        chkWinSt->setChecked(false);
        return;
    }
    if (!chkWinSt->isChecked())
        RegMod::DeleteRegValue(RegMod::runValueName);
    services_.settings.set(Settings::SysInfo::SetWin, chkWinSt->isChecked());
}

void OptionsFrm::chkStMinClick()
{
    services_.settings.set(Settings::SysInfo::StartMin, chkStMin->isChecked());
}

} // namespace quillory
