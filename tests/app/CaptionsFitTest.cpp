// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionsFixture.h"
#include "output/DBBrowse.h"
#include "reminderwindow/rmdForm.h"
#include "store/Database.h"
#include "support/ControlFit.h"
#include "sync/SyncStore.h"
#include "syncwindow/BackgroundSync.h"
#include "syncwindow/SyncWindow.h"
#include "widgets/TabControl.h"

using namespace quillory;
using namespace quillory::test;

namespace {

// Every window in each state the user sees it, under each locale the program is tried in.
// The scale factor is the process's: CTest runs these once more with QT_SCALE_FACTOR=2.
enum class Shown
{
    // A new value also needs a name in nameOf, a branch in open and a place in the Values list at
    // the end.
    CardShrunk,
    CardExpanded,
    Browser,
    // The three pages stay together and in the order of their tabs, as open counts from this one.
    ReminderPage,
    AppearancePage,
    AboutPage,
    ReminderPopup,
    SyncWindow,
};

const char* nameOf(Shown shown)
{
    switch (shown) {
    case Shown::CardShrunk:
        return "CardShrunk";
    case Shown::CardExpanded:
        return "CardExpanded";
    case Shown::Browser:
        return "Browser";
    case Shown::ReminderPage:
        return "ReminderPage";
    case Shown::AppearancePage:
        return "AppearancePage";
    case Shown::AboutPage:
        return "AboutPage";
    case Shown::ReminderPopup:
        return "ReminderPopup";
    case Shown::SyncWindow:
        return "SyncWindow";
    }
    // Reached only by a number outside the enum, as the switch has a case for each value.
    return "?";
}

// The Sync window at its fullest: an account, a safety stop and a conflict.
void fillSyncState(const QString& bookFile)
{
    const auto book = Database::open(bookFile);
    SyncStore store(*book);
    SyncAccount account;
    account.url =
        QStringLiteral("https://cloud.example.org/remote.php/dav/addressbooks/users/ann/contacts/");
    account.user = QStringLiteral("ann");
    account.addressBook = QStringLiteral("Contacts");
    store.setAccount(account);
    store.setOutcome({QDateTime(QDate(2026, 12, 15), QTime(9, 15), Qt::UTC), 3,
                      QStringLiteral("the sync would delete 8 of 10 contacts here"), false});
    // The conflict below belongs to this contact, so no other insert may come between this one and
    // lastInsertId.
    book->execute(QStringLiteral("INSERT INTO pdata (name, phone) VALUES ('Ann Lee', '555-0102')"));
    store.addConflict(book->lastInsertId(), 1, QStringLiteral("555-0101"),
                      QStringLiteral("555-0102"));
}

using Case = std::tuple<Shown, const char*>;

// One case is a window state and a locale name. The constructor sets the locale before the test
// body starts the program, and open then brings the window into the wanted state.
class CaptionsFitTest : public OptionsFixture, public ::testing::WithParamInterface<Case>
{
protected:
    // The windows take their date forms from the locale as they are built.
    CaptionsFitTest() { QLocale::setDefault(QLocale(QLatin1String(std::get<1>(GetParam())))); }
    ~CaptionsFitTest() override
    {
        // The windows go first, so that they live wholly under the case's locale. The default then
        // becomes US English whatever it was before, so no case leaves its locale to the next.
        windows.reset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // Expects start() to have run, and shows the card first whichever window is wanted. The
    // pointer can be null when a window was not loaded, which the test checks before using it.
    QWidget* open(Shown shown)
    {
        card().show();
        switch (shown) {
        case Shown::CardShrunk:
            return &card();
        case Shown::CardExpanded:
            card().cmdExpandClick();
            return &card();
        case Shown::Browser:
            windows->showBrowser(false);
            return windows->loadedBrowser();
        case Shown::ReminderPage:
        case Shown::AppearancePage:
        case Shown::AboutPage:
            // AppearancePage is 4 and ReminderPage 3, so the appearance page is tab 4 - 3 = 1 and
            // the reminder page tab 0.
            control<TabControl>(shownOptions(), "tabOptions")
                .setCurrentIndex(int(shown) - int(Shown::ReminderPage));
            return &options();
        case Shown::ReminderPopup:
            windows->showReminderPopup();
            return windows->loadedPopup();
        case Shown::SyncWindow:
            // The account, outcome and conflict are stored before the click that opens the window,
            // so they are there when it loads.
            fillSyncState(program.database());
            card().mnuSyncClick();
            return card().backgroundSync()->loadedWindow();
        }
        return nullptr;
    }
};

TEST_P(CaptionsFitTest, EveryCaptionAndIndicatorShowsWhole)
{
    set("Reminder", "Note", "Water the plants");
    start();
    QWidget* window = open(std::get<0>(GetParam()));
    ASSERT_NE(window, nullptr);
    // Lets events queued by showing the window, such as layout and resizing, run before anything
    // is measured.
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->isVisible());

    const QStringList faults = ControlFit(*window).faults();
    // A failure lists the faults one to a line, so a single run names them all.
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Eight states by three locales make 24 cases.
INSTANTIATE_TEST_SUITE_P(
    WindowsAndLocales, CaptionsFitTest,
    ::testing::Combine(::testing::Values(Shown::CardShrunk, Shown::CardExpanded, Shown::Browser,
                                         Shown::ReminderPage, Shown::AppearancePage,
                                         Shown::AboutPage, Shown::ReminderPopup, Shown::SyncWindow),
                       ::testing::Values("C", "en_US", "de_DE")),
    [](const ::testing::TestParamInfo<Case>& info) {
        // Gives names such as CardShrunk_de_DE. GoogleTest wants them unique and made of letters,
        // digits and underscores, so a locale written de-DE would not do.
        return std::string(nameOf(std::get<0>(info.param))) + "_" + std::get<1>(info.param);
    });

} // namespace
