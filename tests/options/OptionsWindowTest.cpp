#include "options/OptionsFixture.h"
#include "options/OptionsLayout.h"
#include "platform/AutostartEntry.h"
#include "reminders/rmdForm.h"
#include "support/DesktopEntryReader.h"
#include "widgets/PictureButton.h"
#include "widgets/TabControl.h"

#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTest>

using namespace quillory;
using namespace quillory::test;

namespace {

class OptionsWindowTest : public OptionsFixture
{
protected:
    static QColor background(const QWidget* widget)
    {
        return widget->palette().color(QPalette::Window);
    }
    static QString colourNumber(const QColor& c)
    {
        return QString::number(c.red() + 256 * c.green() + 65536 * c.blue());
    }
};

TEST_F(OptionsWindowTest, LoadsHiddenWithItsThreePagesAndTheAboutText)
{
    start();
    OptionsFrm& window = options();
    EXPECT_FALSE(window.isVisible());
    QTabBar* tabs = window.tabOptions->tabBar();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Reminder");
    EXPECT_EQ(tabs->tabText(1), "Appearance/Options");
    EXPECT_EQ(tabs->tabText(2), "About");
    EXPECT_EQ(window.tabOptions->currentIndex(), 0);
    EXPECT_EQ(window.tabOptions->y(), card().twips().toPixels(OptionsLayout::frame));

    const QStringList about = window.txtAbout->toPlainText().split('\n');
    ASSERT_EQ(about.size(), 5);
    EXPECT_EQ(about.mid(0, 3), QStringList({"Quillory", "Version: 2.0", ""}));
    EXPECT_TRUE(about[3].contains("Quillory"));
    EXPECT_TRUE(about[4].contains("@"));
    EXPECT_FALSE(window.txtAbout->isEnabled());

    // An empty settings file ticks nothing, so nothing is written back.
    for (const QCheckBox* box : {window.chkStMin, window.chkWinSt, window.chkOnTop})
        EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(setting("SysInfo", "OnTop"), "");
    EXPECT_FALSE(QFile::exists(autostartFile()));
    EXPECT_FALSE(state.gReminderChanged);
}

TEST_F(OptionsWindowTest, ThePicturesMoveBetweenTheirPlaces)
{
    start();
    OptionsFrm& window = shownOptions();
    windows->showReminderPopup();
    const Twips& twips = card().twips();
    auto at = [&](int left, int top) { return QPoint(twips.toPixels(left), twips.toPixels(top)); };
    const int frame = OptionsLayout::frame;
    const struct
    {
        PictureButton* button;
        QPoint rest, pressed, letGo;
    } pictures[] = {
        // Inside the tab control's page: the page has the tab control's coordinates.
        {window.PicSaveR, at(3750, 2190), at(3690, 2200), at(3705, 2190)},
        {window.CloseImg, at(3945 + frame, 2535 + frame), at(3930 + frame, 2545 + frame),
         at(3945 + frame, 2535 + frame)},
        {windows->loadedPopup()->imgRClose, at(2730 + frame, 1695 + frame),
         at(2715 + frame, 1705 + frame), at(2730 + frame, 1695 + frame)},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.button->objectName().toStdString());
        EXPECT_EQ(p.button->pos(), p.rest);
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
    const QColor saveButtonBefore = background(window.PicSaveR);
    const QColor chosen(10, 20, 30);
    colorDialog.answer = chosen;
    window.cmdSetBakColorClick();

    EXPECT_EQ(colorDialog.titles, QStringList{"Set Background Color"});
    EXPECT_EQ(setting("Colors", "Forms"), colourNumber(chosen));
    EXPECT_EQ(background(&window), chosen);
    EXPECT_EQ(background(window.tabOptions), chosen);
    EXPECT_EQ(background(&card()), chosen);
    for (const PictureButton* picture : card().pictures)
        EXPECT_EQ(background(picture), chosen) << picture->objectName().toStdString();
    // The save button keeps its colour until the window is loaded again.
    EXPECT_EQ(background(window.PicSaveR), saveButtonBefore);

    restart();
    EXPECT_EQ(background(&card()), chosen);
    EXPECT_EQ(background(card().pictures.front()), chosen);
    EXPECT_EQ(background(options().PicSaveR), chosen);
}

TEST_F(OptionsWindowTest, ATextColourRecoloursTheCardsFifteenCaptionsAtOnce)
{
    start();
    OptionsFrm& window = shownOptions();
    const QColor before = window.Label9->palette().color(QPalette::WindowText);
    const QColor chosen(200, 0, 100);
    colorDialog.answer = chosen;
    window.cmdTxtColorClick();

    EXPECT_EQ(colorDialog.titles, QStringList{"Set Text Color"});
    EXPECT_EQ(state.gTextColor, colourNumber(chosen));
    EXPECT_EQ(setting("Colors", "Text"), colourNumber(chosen));
    for (const QLabel* caption : card().Label)
        EXPECT_EQ(caption->palette().color(QPalette::WindowText), chosen)
            << caption->text().toStdString();
    EXPECT_EQ(window.Label9->palette().color(QPalette::WindowText), before);

    restart();
    EXPECT_EQ(card().Label[0]->palette().color(QPalette::WindowText), chosen);
}

TEST_F(OptionsWindowTest, ACancelledColourDialogChangesNothing)
{
    set("Colors", "Forms", "255");
    set("Colors", "Text", "65280");
    start();
    OptionsFrm& window = shownOptions();
    colorDialog.answer.reset();
    window.cmdSetBakColorClick();
    window.cmdTxtColorClick();
    EXPECT_EQ(colorDialog.titles.size(), 2);
    EXPECT_EQ(setting("Colors", "Forms"), "255");
    EXPECT_EQ(setting("Colors", "Text"), "65280");
    EXPECT_EQ(state.gTextColor, "65280");
    EXPECT_EQ(background(&window), QColor(255, 0, 0));
    EXPECT_EQ(background(&card()), QColor(255, 0, 0));
    EXPECT_EQ(card().Label[0]->palette().color(QPalette::WindowText), QColor(0, 255, 0));
}

TEST_F(OptionsWindowTest, KeepOnTopTakesEffectAtOnceAndShowsAHiddenCard)
{
    start();
    OptionsFrm& window = options();
    for (const bool onTop : {true, false}) {
        card().hide();
        window.chkOnTop->setChecked(onTop);
        EXPECT_EQ(setting("SysInfo", "OnTop"), onTop ? "1" : "0");
        EXPECT_EQ(bool(card().windowFlags() & Qt::WindowStaysOnTopHint), onTop);
        EXPECT_TRUE(card().isVisible());
    }
}

TEST_F(OptionsWindowTest, LoadingWithKeepOnTopPutsTheCardOnTopAgainAndShowsIt)
{
    start();
    set("SysInfo", "OnTop", "1");
    card().hide();
    OptionsFrm& window = options(); // loaded hidden, as the reminder check and pop-up do
    EXPECT_TRUE(window.chkOnTop->isChecked());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(card().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(card().isVisible());
}

TEST_F(OptionsWindowTest, StartWithTheSessionWritesTheEntryAndClearingRemovesIt)
{
    start();
    OptionsFrm& window = options();
    window.chkWinSt->setChecked(true);
    EXPECT_EQ(setting("SysInfo", "SetWin"), "1");
    EXPECT_EQ(DesktopEntryReader(autostartFile()).execArguments(),
              QStringList{program.folder().program()});

    window.chkWinSt->setChecked(false);
    EXPECT_EQ(setting("SysInfo", "SetWin"), "0");
    EXPECT_FALSE(QFile::exists(autostartFile()));

    // An entry removed by other means: clearing the box says nothing.
    window.chkWinSt->setChecked(true);
    QFile::remove(autostartFile());
    window.chkWinSt->setChecked(false);
    EXPECT_EQ(setting("SysInfo", "SetWin"), "0");
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(OptionsWindowTest, LoadingWithStartWithTheSessionRewritesTheEntryForThePresentFolder)
{
    ASSERT_TRUE(AutostartEntry("Quillory").write("/where/it/was/quillory"));
    set("SysInfo", "SetWin", "1");
    start();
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
    window.chkWinSt->setChecked(true);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(autostartFile()));
    EXPECT_EQ(messages.shown[0].title, "Quillory");
    EXPECT_EQ(messages.shown[0].flags, MessageBoxes::Exclamation);
    EXPECT_FALSE(window.chkWinSt->isChecked());
    EXPECT_EQ(setting("SysInfo", "SetWin"), "0");
}

TEST_F(OptionsWindowTest, StartMinimisedIsOnlyStored)
{
    start();
    OptionsFrm& window = options();
    window.chkStMin->setChecked(true);
    EXPECT_EQ(setting("SysInfo", "StartMin"), "1");
    EXPECT_TRUE(card().isVisible());
    window.chkStMin->setChecked(false);
    EXPECT_EQ(setting("SysInfo", "StartMin"), "0");
}

} // namespace
