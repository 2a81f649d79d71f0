// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/CardFixture.h"
#include "store/IniFile.h"
#include "syncwindow/BackgroundSync.h"
#include "system/DateTexts.h"
#include "widgets/BalloonTip.h"
#include "widgets/Tooltip.h"

#include <QFile>
#include <QLabel>

using namespace quillory;
using namespace quillory::test;

namespace {

class StartupTest : public CardFixture
{
protected:
    void setting(const QString& section, const QString& key, const QString& value)
    {
        WriteIni(section, key, value, program.settings());
    }
    QByteArray settingsBytes() const
    {
        QFile file(program.settings());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(StartupTest, LeavesTheCardShrunkEmptyAndReadyForAName)
{
    addContacts({{"Yves", "1"}, {"Bea", "2"}});
    start();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->size(), QSize(qRound(2630 / 15.0), qRound(1040 / 15.0)));
    EXPECT_EQ(cmdExpand()->text(), ">>");
    EXPECT_EQ(cmdExpand()->pos(), QPoint(qRound((2130 + 30) / 15.0), qRound((735 + 30) / 15.0)));
    EXPECT_FALSE(form->expanded());
    EXPECT_FALSE(pickBDay()->isEnabled());
    EXPECT_FALSE(chkBdayRmd()->isEnabled());
    EXPECT_FALSE(state.session.card().gCardActive());
    EXPECT_FALSE(state.session.card().gEditPending());
    EXPECT_TRUE(txtWho()->text().isEmpty());
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->windowType(), Qt::Tool); // no taskbar button
    ASSERT_TRUE(state.session.lookupResult());
    EXPECT_EQ(namesOf(*state.session.lookupResult()), (QStringList{"Bea", "Yves"}));
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A book that cannot be opened is said once, naming the file; the card is there all the same,
// and typing a name looks nothing up rather than failing.
TEST_F(StartupTest, AnUnreadableBookIsSaidOnceAndTheCardStillComes)
{
    {
        QFile book(program.database());
        ASSERT_TRUE(book.open(QIODevice::WriteOnly | QIODevice::Truncate));
        book.write(QByteArray(4096, 'x'));
    }
    start();
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.startsWith(
        QStringLiteral("The contact book could not be opened.\n\nFile: %1\nReason: ")
            .arg(program.database())))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(messages.shown[0].title, "Quillory");
    EXPECT_EQ(messages.shown[0].style, MessageBoxes::warning);
    type(QStringLiteral("ab"));
    EXPECT_EQ(txtWho()->text(), "ab");
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(QFile(program.database()).size(), 4096);
}

TEST_F(StartupTest, EveryButtonTheExpanderAndTheBirthdayGetTheirTips)
{
    start();
    const QStringList expected{
        "Close",
        "Minimize / F12",
        "Send Email",
        "Send Email",
        "Help / F1",
        "Options / F2",
        "Browse Contacts / F3",
        "Export to .csv / F4",
        "Save Contact / F5",
        "Delete Contact / F6",
        "Edit Contact / F7",
        "Clear Fields / F8",
        "Expand / F11",
        "Tip: To quickly change the year, hightlight the year and enter year desired.\nDelete or "
        "Backspace leaves no birthday; an arrow key, a digit or a click starts again at today."};
    QStringList texts;
    QStringList controls;
    for (const auto& tip : form->tips()) {
        ASSERT_NE(tip->tipWindow(), nullptr);
        EXPECT_TRUE(tip->tipWindow()->isBalloon());
        EXPECT_EQ(tip->tipWindow()->icon(), 1);
        texts << tip->tipWindow()->text();
        controls << tip->parentControl()->objectName();
    }
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(controls, (QStringList{"picClose", "picMin", "picE1", "picE2", "picHelp",
                                     "picOptions", "picBrowse", "picExport", "picSave", "picDelete",
                                     "picEdit", "picClear", "cmdExpand", "pickBDay"}));
}

TEST_F(StartupTest, PlacesTheCardNearTheBottomRightCornerOfAnyScreen)
{
    struct Case
    {
        QSize screen;
        int homeLeft, homeTop;
    };
    // The listed places, pulled inside the usable area where the strip (175 x 69 pixels) would
    // reach past the screen's right edge or over the 40-pixel panel along its bottom.
    const auto inside = [](int screenPixels, int pixels) { return (screenPixels - pixels) * 15; };
    const Case cases[] = {
        {{640, 480}, inside(640, 175), inside(440, 69)},    // listed: 6990, 5750
        {{800, 600}, 9375, inside(560, 69)},                // listed: 9375, 7560
        {{1024, 768}, inside(1024, 175), inside(728, 69)},  // listed: 12750, 10100
        {{1152, 864}, inside(1152, 175), inside(824, 69)},  // listed: 14685, 11555
        {{1280, 1024}, inside(1280, 175), inside(984, 69)}, // listed: 16590, 13955
        {{1600, 1200}, 21350, inside(1160, 69)},            // listed: 21350, 16595
        // Not in the table: the same corner of the usable area (the panel takes 40 pixels), the
        // strip's right edge on the screen's.
        {{1366, 768}, inside(1366, 175), (768 - 40 - 95) * 15},
        {{1920, 1080}, inside(1920, 175), (1080 - 40 - 95) * 15},
        {{3840, 2160}, inside(3840, 175), (2160 - 40 - 95) * 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width());
        FakeScreen sized(c.screen);
        Services placed{program.folder(), messages, clock, sized, instance, tray, mail, help, sound,
                        settings};
        AppState fresh;
        MainForm card(fresh, placed, host);
        card.PlaceMainWindow();
        EXPECT_EQ(card.homeTwips().x(), c.homeLeft);
        EXPECT_EQ(card.homeTwips().y(), c.homeTop);
        EXPECT_EQ(card.pos(), QPoint(qRound(c.homeLeft / 15.0), qRound(c.homeTop / 15.0)));
        EXPECT_TRUE(sized.available().contains(QRect(card.pos(), QSize(175, 69))));
    }
}

// The stored colours reach every control, those the shrunk card shows and those built after its
// first paint, whether the card is shown or put away at its start; the birthday fields are closed.
TEST_F(StartupTest, StoredOptionsAndColoursApply)
{
    for (const char* startMinimised : {"1", ""}) {
        SCOPED_TRACE(startMinimised);
        setting("SysInfo", "OnTop", "1");
        setting("SysInfo", "StartMin", startMinimised);
        setting("Colors", "Forms", "255");     // red
        setting("Colors", "Text", "16711680"); // blue
        start();
        EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(form->isVisible(), *startMinimised == 0);
        EXPECT_EQ(form->palette().color(QPalette::Window), QColor(255, 0, 0));
        EXPECT_EQ(settings.get(Settings::Colors::Text), 16711680u);
        EXPECT_EQ(label(0)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_EQ(label(14)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        for (const char* picture : {"picClose", "picHelp"}) {
            EXPECT_EQ(control<QWidget>(*form, picture).palette().color(QPalette::Window),
                      QColor(255, 0, 0))
                << picture;
        }
        EXPECT_FALSE(pickBDay()->isEnabled());
        EXPECT_FALSE(chkBdayRmd()->isEnabled());
        startup.reset();
        form.reset();
    }
}

// Keeping the card on top changes nothing else: every caption keeps the card's font.
TEST_F(StartupTest, KeepOnTopLeavesTheCaptionsInTheCardsFont)
{
    setting("SysInfo", "OnTop", "1");
    start();
    ASSERT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(form->isVisible());
    for (int i = 0; i <= 14; ++i) {
        SCOPED_TRACE(label(i)->text().toStdString());
        EXPECT_EQ(label(i)->font(), form->font());
    }
    EXPECT_EQ(txtWho()->font(), form->font());
}

TEST_F(StartupTest, UnreadableOptionsKeepTheDesignedLook)
{
    setting("SysInfo", "OnTop", "yes");
    setting("SysInfo", "StartMin", "");
    setting("Colors", "Forms", "light grey");
    setting("Colors", "Text", "-5");
    start();
    EXPECT_FALSE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(224, 224, 224));
    EXPECT_EQ(settings.get(Settings::Colors::Text), std::nullopt);
}

TEST_F(StartupTest, TheDayOfTheLastStartIsWrittenOncePerDay)
{
    start();
    const QString today = DateTexts::shortDate(clock.now().date());
    EXPECT_EQ(ReadIni("SysInfo", "Lopen", program.settings()), today);
    const QByteArray afterFirst = settingsBytes();

    form.reset();
    start();
    EXPECT_EQ(settingsBytes(), afterFirst);

    form.reset();
    clock.advanceDays(1);
    start();
    EXPECT_EQ(ReadIni("SysInfo", "Lopen", program.settings()),
              DateTexts::shortDate(clock.now().date()));
}

// The icons, the sync, the tips and the day of the start follow the card's first paint. A card
// put away at its start is never painted, and neither is one the desktop keeps from the screen:
// each gets them all the same, and the tray icon once only.
TEST_F(StartupTest, TheSyncAndTheTipsComeWhetherOrNotTheCardIsPainted)
{
    struct Case
    {
        const char* name;
        const char* startMinimised;
        bool hiddenBeforePaint;
        bool finishedAtOnce;
    };
    const Case cases[] = {
        {"shown and painted", "", false, false},
        {"put away at the start", "1", false, true},
        {"hidden before any paint", "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setting("SysInfo", "StartMin", c.startMinimised);
        setting("SysInfo", "Lopen", "");
        tray.adds = 0;
        form = std::make_unique<MainForm>(state, services, host);
        startup = std::make_unique<CardStartup>(state, services, host);
        ASSERT_TRUE(startup->start(*form));
        if (c.hiddenBeforePaint)
            form->hide();
        EXPECT_EQ(form->startFinished(), c.finishedAtOnce);
        EXPECT_EQ(tray.adds, c.finishedAtOnce ? 1 : 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->startFinished(); }, 3000));
        QTest::qWait(50);
        EXPECT_EQ(tray.adds, 1);
        EXPECT_FALSE(form->windowIcon().isNull());
        EXPECT_NE(form->backgroundSync(), nullptr);
        EXPECT_FALSE(form->tips().empty());
        EXPECT_TRUE(txtNotes()->isVisibleTo(form.get())); // every control is on the card
        EXPECT_FALSE(ReadIni("SysInfo", "Lopen", program.settings()).isEmpty());
        startup.reset();
        form.reset();
    }
}

// What the user does before the card's first paint has been handled: Sync in the tray menu
// opens the Sync window, and the expand button's tip names the shrink of a card already expanded.
TEST_F(StartupTest, TheFirstMomentsCommandsFindTheSyncAndTheRightTip)
{
    form = std::make_unique<MainForm>(state, services, host);
    startup = std::make_unique<CardStartup>(state, services, host);
    ASSERT_TRUE(startup->start(*form));
    ASSERT_FALSE(form->startFinished());
    form->cmdExpandClick();
    EXPECT_TRUE(txtNotes()->isVisibleTo(form.get())); // the whole card, expanded
    form->mnuSyncClick();
    ASSERT_NE(form->backgroundSync(), nullptr);
    EXPECT_NE(form->backgroundSync()->loadedWindow(), nullptr);
    ASSERT_GT(form->tips().size(), size_t(12));
    ASSERT_NE(form->tips()[12]->tipWindow(), nullptr);
    EXPECT_EQ(form->tips()[12]->tipWindow()->text(), "Shrink / F11");
}

// A name typed before the card's first paint has been handled fills the whole card, which is there
// for the first key.
TEST_F(StartupTest, ANameTypedBeforeTheFirstPaintFillsTheWholeCard)
{
    addContacts({{"Hildegarde", "555-0100", "555-0101", "", "", "", "", "Bingen"}});
    form = std::make_unique<MainForm>(state, services, host);
    startup = std::make_unique<CardStartup>(state, services, host);
    ASSERT_TRUE(startup->start(*form));
    ASSERT_FALSE(form->startFinished());
    QTest::keyClick(txtWho(), 'h');
    EXPECT_EQ(txtWho()->text(), "Hildegarde");
    EXPECT_EQ(txtWPhone()->text(), "555-0101");
    EXPECT_EQ(txtCity()->text(), "Bingen");
    EXPECT_TRUE(txtCity()->isVisibleTo(form.get()));
}

TEST_F(StartupTest, ASecondCopyIsRefused)
{
    SingleInstance first(program.folder().instanceLock());
    ASSERT_FALSE(first.anotherIsRunning());
    MainForm second(state, services, host);
    EXPECT_FALSE(CardStartup(state, services, host).start(second));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, "Program is currently running");
    EXPECT_EQ(messages.shown[0].title, "Quillory");
    EXPECT_EQ(messages.shown[0].style, MessageBoxes::warning);
    EXPECT_FALSE(second.isVisible());
    EXPECT_FALSE(state.session.connection());
}

} // namespace
