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

namespace {

QString boxText(const QCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// A cancelled dialog changes nothing. The reminder's save button keeps its colour until the
// window is loaded again; the browser and the pop-up take the colour when next loaded.
void OptionsFrm::cmdSetBakColorClick()
{
    const auto colour = colorDialog_.chooseColor(this, QStringLiteral("Set Background Color"),
                                                 palette().color(QPalette::Window));
    if (!colour)
        return;
    writeSetting(Settings::Colors::Forms, colorToText(*colour));
    QPalette tabColours = tabOptions->palette();
    tabColours.setColor(QPalette::Window, *colour);
    tabOptions->setPalette(tabColours);
    setBackground(*colour);
    host_.applyCardBackground(*colour);
}

// The card's fifteen captions take the colour at once; this window's own captions keep theirs.
void OptionsFrm::cmdTxtColorClick()
{
    const auto colour =
        colorDialog_.chooseColor(this, QStringLiteral("Set Text Color"),
                                 colorFromText(state_.gTextColor).value_or(QColor(Qt::black)));
    if (!colour)
        return;
    state_.gTextColor = colorToText(*colour);
    writeSetting(Settings::Colors::Text, state_.gTextColor);
    host_.applyCardTextColor(*colour);
}

void OptionsFrm::chkOnTopClick()
{
    const QString onTop = boxText(chkOnTop);
    writeSetting(Settings::SysInfo::OnTop, onTop);
    host_.setCardOnTop(onTop == QStringLiteral("1"));
}

// Where the start-up entry cannot be written the user is told, and the box goes back to clear
// rather than claiming the program will start with the session.
void OptionsFrm::chkWinStClick()
{
    if (chkWinSt->isChecked() &&
        !RegMod::SetRegString(RegMod::runValueName, services_.folder.program())) {
        services_.messages.show(
            QStringLiteral("Quillory cannot start with the desktop session: its start-up "
                           "entry could not be written.\n\nFile: %1")
                .arg(AutostartEntry(RegMod::runValueName).path()),
            MessageBoxes::warning, QStringLiteral("Quillory"));
        chkWinSt->setChecked(false);
        return;
    }
    if (!chkWinSt->isChecked())
        RegMod::DeleteRegValue(RegMod::runValueName);
    writeSetting(Settings::SysInfo::SetWin, boxText(chkWinSt));
}

void OptionsFrm::chkStMinClick()
{
    writeSetting(Settings::SysInfo::StartMin, boxText(chkStMin));
}

} // namespace quillory
