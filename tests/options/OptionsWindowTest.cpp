// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionsFixture.h"
#include "options/OptionsLayout.h"
#include "reminderwindow/rmdForm.h"
#include "support/DesktopEntryReader.h"
#include "system/AutostartEntry.h"
#include "widgets/PictureButton.h"
#include "widgets/TabControl.h"

#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTest>

using namespace quillory;
using namespace quillory::test;

namespace {

// Works the options window's controls and checks what follows in the settings file, the card
// window, the session's autostart entry and the message boxes shown. Stored values have to be in
// the file before the window that reads them is loaded: before start() for the card, before
// options() for the options window. options() loads the window hidden, while shownOptions() also
// shows and activates it. After restart() the windows are new ones, which shows what outlives
// them.
class OptionsWindowTest : public OptionsFixture
{
protected:
    static QColor background(const QWidget* widget)
    {
        // Reads the palette and not the pixels, so it works for a window that is hidden or not yet
        // painted.
        return widget->palette().color(QPalette::Window);
    }
    static QString colourNumber(const QColor& c)
    {
        // Red is the lowest byte: QColor(10, 20, 30) gives 10 + 256 * 20 + 65536 * 30 = 1971210.
        return QString::number(c.red() + 256 * c.green() + 65536 * c.blue());
    }
    // One of the card's fifteen captions, numbered from 0.
    QLabel& cardCaption(int index)
    {
        return control<QLabel>(card(), QStringLiteral("Label%1").arg(index));
    }
};

TEST_F(OptionsWindowTest, LoadsHiddenWithItsThreePagesAndTheAboutText)
{
    start();
    OptionsFrm& window = options();
    EXPECT_FALSE(window.isVisible());
    const TabControl& pages = control<TabControl>(window, "tabOptions");
    QTabBar* tabs = pages.tabBar();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Reminder");
    EXPECT_EQ(tabs->tabText(1), "Appearance/Options");
    EXPECT_EQ(tabs->tabText(2), "About");
    EXPECT_EQ(pages.currentIndex(), 0);
    // The layout's measures are in twips, so they are turned into pixels with the card's own scale
    // before they are compared.
    EXPECT_EQ(pages.y(), card().twips().toPixels(OptionsLayout::frame));

    const QStringList about = control<QPlainTextEdit>(window, "txtAbout").toPlainText().split('\n');
    // The checks below index up to the fifth line, so a shorter text has to end the test here.
    ASSERT_EQ(about.size(), 5);
    EXPECT_EQ(about.mid(0, 3), QStringList({"Quillory", "Version: 2.0", ""}));
    EXPECT_TRUE(about[3].contains("Quillory"));
    EXPECT_TRUE(about[4].contains("@"));
    EXPECT_FALSE(control<QPlainTextEdit>(window, "txtAbout").isEnabled());

    // An empty settings file ticks nothing, so nothing is written back.
    for (const char* box : {"chkStMin", "chkWinSt", "chkOnTop"})
        EXPECT_FALSE(control<QCheckBox>(window, box).isChecked()) << box;
    // A key that was never written reads as empty. Had loading written the clear box back, this
    // would be "0".
    EXPECT_EQ(setting("SysInfo", "OnTop"), "");
    EXPECT_FALSE(QFile::exists(autostartFile()));
    EXPECT_FALSE(state.gReminderChanged);
}

TEST_F(OptionsWindowTest, ThePicturesMoveBetweenTheirPlaces)
{
    start();
    OptionsFrm& window = shownOptions();
    // The table below takes a button from the pop-up through loadedPopup(), so the pop-up has to
    // be loaded before the table is built.
    windows->showReminderPopup();
    const Twips& twips = card().twips();
    auto at = [&](int left, int top) { return QPoint(twips.toPixels(left), twips.toPixels(top)); };
    const int frame = OptionsLayout::frame;
    const struct
    {
        PictureButton* button;
        // Where the picture stands before the press, while it is held and after the release, in
        // pixels. rest and letGo are kept apart because PicSaveR does not return to its first
        // place: it starts at 3750 twips from the left, goes to 3690 and is left at 3705.
        QPoint rest, pressed, letGo;
    } pictures[] = {
        // Inside the tab control's page: the page has the tab control's coordinates.
        {&control<PictureButton>(window, "PicSaveR"), at(3750, 2190), at(3690, 2200),
         at(3705, 2190)},
        {&control<PictureButton>(window, "picCloseImg"), at(3945 + frame, 2535 + frame),
         at(3930 + frame, 2545 + frame), at(3945 + frame, 2535 + frame)},
        {&control<PictureButton>(*windows->loadedPopup(), "picRClose"),
         at(2730 + frame, 1695 + frame), at(2715 + frame, 1705 + frame),
         at(2730 + frame, 1695 + frame)},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.button->objectName().toStdString());
        EXPECT_EQ(p.button->pos(), p.rest);
        // The mouse events go to what image() returns, while the place checked is that of the
        // button itself.
        QTest::mousePress(p.button->image(), Qt::RightButton);
        EXPECT_EQ(p.button->pos(), p.pressed);
        QTest::mouseRelease(p.button->image(), Qt::RightButton);
        EXPECT_EQ(p.button->pos(), p.letGo);
    }
}

TEST_F(OptionsWindowTest, ABackgroundColourRecoloursTheWindowsAtOnceAndSurvivesARestart)
{
    start();
    OptionsFrm& window = shownOptions();
    const QColor saveButtonBefore = background(&control<PictureButton>(window, "PicSaveR"));
    const QColor chosen(10, 20, 30);
    // The click below runs the dialog to its end, so the answer has to be in place first.
    colorDialog.answer = chosen;
    window.cmdSetBakColorClick();

    EXPECT_EQ(colorDialog.titles, QStringList{"Set Background Color"});
    EXPECT_EQ(setting("Colors", "Forms"), colourNumber(chosen));
    EXPECT_EQ(background(&window), chosen);
    EXPECT_EQ(background(&control<TabControl>(window, "tabOptions")), chosen);
    EXPECT_EQ(background(&card()), chosen);
    const QList<PictureButton*> cardPictures = card().findChildren<PictureButton*>();
    // Without a fixed count the loop below would pass on an empty list.
    ASSERT_EQ(cardPictures.size(), 12); // close, minimise, two e-mail, the command bar of eight
    for (const PictureButton* picture : cardPictures)
        EXPECT_EQ(background(picture), chosen) << picture->objectName().toStdString();
    // The save button keeps its colour until the window is loaded again.
    EXPECT_EQ(background(&control<PictureButton>(window, "PicSaveR")), saveButtonBefore);

    // The windows are destroyed here, so the reference held in window is dead from now on and
    // every control is fetched again.
    restart();
    EXPECT_EQ(background(&card()), chosen);
    EXPECT_EQ(background(&control<PictureButton>(card(), "picClose")), chosen);
    EXPECT_EQ(background(&control<PictureButton>(options(), "PicSaveR")), chosen);
}

TEST_F(OptionsWindowTest, ATextColourRecoloursTheCardsFifteenCaptionsAtOnce)
{
    start();
    OptionsFrm& window = shownOptions();
    const QColor before = control<QLabel>(window, "Label9").palette().color(QPalette::WindowText);
    const QColor chosen(200, 0, 100);
    colorDialog.answer = chosen;
    window.cmdTxtColorClick();

    EXPECT_EQ(colorDialog.titles, QStringList{"Set Text Color"});
    // The typed setting and the text in the file must agree: QColor(200, 0, 100) is 6553800 in
    // both.
    EXPECT_EQ(settings.get(Settings::Colors::Text), colourNumber(chosen).toUInt());
    EXPECT_EQ(setting("Colors", "Text"), colourNumber(chosen));
    for (int index = 0; index < 15; ++index) {
        const QLabel& caption = cardCaption(index);
        EXPECT_EQ(caption.palette().color(QPalette::WindowText), chosen)
            << caption.text().toStdString();
    }
    // The options window's own caption is not among those the text colour applies to.
    EXPECT_EQ(control<QLabel>(window, "Label9").palette().color(QPalette::WindowText), before);

    restart();
    EXPECT_EQ(cardCaption(0).palette().color(QPalette::WindowText), chosen);
}

TEST_F(OptionsWindowTest, ACancelledColourDialogChangesNothing)
{
    set("Colors", "Forms", "255");
    set("Colors", "Text", "65280");
    start();
    OptionsFrm& window = shownOptions();
    // An empty answer stands for Cancel.
    colorDialog.answer.reset();
    window.cmdSetBakColorClick();
    window.cmdTxtColorClick();
    // Both dialogs did open, so the unchanged values below are due to the cancelling and not to
    // clicks that did nothing.
    EXPECT_EQ(colorDialog.titles.size(), 2);
    EXPECT_EQ(setting("Colors", "Forms"), "255");
    EXPECT_EQ(setting("Colors", "Text"), "65280");
    EXPECT_EQ(settings.get(Settings::Colors::Text), 65280u);
    // With red in the lowest byte, 255 is full red and 65280, which is 256 * 255, is full green.
    EXPECT_EQ(background(&window), QColor(255, 0, 0));
    EXPECT_EQ(background(&card()), QColor(255, 0, 0));
    EXPECT_EQ(cardCaption(0).palette().color(QPalette::WindowText), QColor(0, 255, 0));
}

TEST_F(OptionsWindowTest, KeepOnTopTakesEffectAtOnceAndShowsAHiddenCard)
{
    start();
    OptionsFrm& window = options();
    for (const bool onTop : {true, false}) {
        // Hidden anew on each turn, so that only the change of the box can have brought the card
        // back. Qt itself hides a window whose flags are changed, so the card has to be shown
        // again each time.
        card().hide();
        // The box starts clear and setChecked() signals only a real change, so the turn with true
        // has to come first.
        control<QCheckBox>(window, "chkOnTop").setChecked(onTop);
        EXPECT_EQ(setting("SysInfo", "OnTop"), onTop ? "1" : "0");
        EXPECT_EQ(bool(card().windowFlags() & Qt::WindowStaysOnTopHint), onTop);
        EXPECT_TRUE(card().isVisible());
    }
}

TEST_F(OptionsWindowTest, LoadingWithKeepOnTopPutsTheCardOnTopAgainAndShowsIt)
{
    start();
    set("SysInfo", "OnTop", "1");
    // Hidden after the start and before the options window is loaded, so that the loading alone
    // can show it.
    card().hide();
    OptionsFrm& window = options(); // loaded hidden, as the reminder check and pop-up do
    EXPECT_TRUE(control<QCheckBox>(window, "chkOnTop").isChecked());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(card().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(card().isVisible());
}

// The card follows what is stored, whoever stores it, and only when the value changes: a write
// of the value it holds already leaves a card put away where it is.
TEST_F(OptionsWindowTest, TheCardFollowsEachChangeOfItsSettings)
{
    set("SysInfo", "OnTop", "1");
    start();
    card().hide();
    settings.set(Settings::SysInfo::OnTop, true);
    EXPECT_FALSE(card().isVisible());

    settings.set(Settings::SysInfo::OnTop, false);
    EXPECT_TRUE(card().isVisible());
    EXPECT_FALSE(card().windowFlags() & Qt::WindowStaysOnTopHint);
    settings.set(Settings::Colors::Forms, 255);
    EXPECT_EQ(background(&card()), QColor(255, 0, 0));
    EXPECT_EQ(background(&control<PictureButton>(card(), "picSave")), QColor(255, 0, 0));
    settings.set(Settings::Colors::Text, 65280);
    // Caption 14 is the last of the fifteen, counted from 0.
    EXPECT_EQ(cardCaption(14).palette().color(QPalette::WindowText), QColor(0, 255, 0));
}

// Other writers share the settings file: opening the window shows what it holds and writes none
// of it back, not even a value stored in another form than the program's own.
TEST_F(OptionsWindowTest, OpeningTheWindowWritesNoSetting)
{
    set("SysInfo", "OnTop", "01");
    set("SysInfo", "StartMin", "1.0");
    set("SysInfo", "SetWin", " 01 ");
    set("Colors", "Forms", "255");
    set("Reminder", "Enabled", "1.0");
    set("Reminder", "AudNotify", "01");
    set("Reminder", "rmdFlag", "0");
    start();
    auto bytes = [&] {
        QFile file(program.settings());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Taken after start(), so that the comparison covers only what the options window writes.
    // Bytes are compared because "01" and "1" tick a box alike, and a rewrite from one to the
    // other would not show in the boxes.
    const QByteArray before = bytes();
    // Loading arms an enabled reminder again by setting rmdFlag to 0. The file holds 0 already, so
    // even that must leave its bytes alone.
    OptionsFrm& window = shownOptions();
    for (const char* box : {"chkStMin", "chkWinSt", "chkOnTop", "chkEnable", "chkAudNotify"})
        EXPECT_TRUE(control<QCheckBox>(window, box).isChecked()) << box;
    EXPECT_EQ(bytes(), before);
    window.CloseImgClick();
    EXPECT_EQ(bytes(), before);
}

TEST_F(OptionsWindowTest, StartWithTheSessionWritesTheEntryAndClearingRemovesIt)
{
    start();
    OptionsFrm& window = options();
    control<QCheckBox>(window, "chkWinSt").setChecked(true);
    EXPECT_EQ(setting("SysInfo", "SetWin"), "1");
    // The entry's command is the program's path alone, without further arguments.
    EXPECT_EQ(DesktopEntryReader(autostartFile()).execArguments(),
              QStringList{program.folder().program()});

    control<QCheckBox>(window, "chkWinSt").setChecked(false);
    EXPECT_EQ(setting("SysInfo", "SetWin"), "0");
    EXPECT_FALSE(QFile::exists(autostartFile()));

    // An entry removed by other means: clearing the box says nothing.
    control<QCheckBox>(window, "chkWinSt").setChecked(true);
    QFile::remove(autostartFile());
    control<QCheckBox>(window, "chkWinSt").setChecked(false);
    EXPECT_EQ(setting("SysInfo", "SetWin"), "0");
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(OptionsWindowTest, LoadingWithStartWithTheSessionRewritesTheEntryForThePresentFolder)
{
    // The entry names a program in another folder, as if the program had been moved since it was
    // written.
    ASSERT_TRUE(AutostartEntry("Quillory").write("/where/it/was/quillory"));
    set("SysInfo", "SetWin", "1");
    start();
    // Called only for its effect: loading the window is what rewrites the entry.
    options();
    EXPECT_EQ(DesktopEntryReader(autostartFile()).execArguments(),
              QStringList{program.folder().program()});
}

TEST_F(OptionsWindowTest, AnEntryThatCannotBeWrittenIsToldAndTheBoxStaysClear)
{
    start();
    QFile blocker(configHome.filePath("autostart")); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    OptionsFrm& window = options();
    control<QCheckBox>(window, "chkWinSt").setChecked(true);
    // The failed tick clears the box again. That second change must bring no message of its own,
    // and it leaves "0" in the settings, not an absent value.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(autostartFile()));
    EXPECT_EQ(messages.shown[0].title, "Quillory");
    EXPECT_EQ(messages.shown[0].style, MessageBoxes::warning);
    EXPECT_FALSE(control<QCheckBox>(window, "chkWinSt").isChecked());
    EXPECT_EQ(setting("SysInfo", "SetWin"), "0");
}

TEST_F(OptionsWindowTest, StartMinimisedIsOnlyStored)
{
    start();
    OptionsFrm& window = options();
    control<QCheckBox>(window, "chkStMin").setChecked(true);
    EXPECT_EQ(setting("SysInfo", "StartMin"), "1");
    // The card stays on the screen: the value is stored without being acted on while the program
    // runs.
    EXPECT_TRUE(card().isVisible());
    control<QCheckBox>(window, "chkStMin").setChecked(false);
    EXPECT_EQ(setting("SysInfo", "StartMin"), "0");
}

} // namespace
