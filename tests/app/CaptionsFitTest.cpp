// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionsFixture.h"
#include "output/DBBrowse.h"
#include "reminders/rmdForm.h"
#include "support/ControlFit.h"
#include "widgets/TabControl.h"

using namespace quillory;
using namespace quillory::test;

namespace {

// Every window in each state the user sees it, under each locale the program is tried in.
// The scale factor is the process's: CTest runs these once more with QT_SCALE_FACTOR=2.
enum class Shown
{
    CardShrunk,
    CardExpanded,
    Browser,
    ReminderPage,
    AppearancePage,
    AboutPage,
    ReminderPopup,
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
    }
    return "?";
}

using Case = std::tuple<Shown, const char*>;

class CaptionsFitTest : public OptionsFixture, public ::testing::WithParamInterface<Case>
{
protected:
    // The windows take their date forms from the locale as they are built.
    CaptionsFitTest() { QLocale::setDefault(QLocale(QLatin1String(std::get<1>(GetParam())))); }
    ~CaptionsFitTest() override
    {
        windows.reset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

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
            control<TabControl>(shownOptions(), "tabOptions")
                .setCurrentIndex(int(shown) - int(Shown::ReminderPage));
            return &options();
        case Shown::ReminderPopup:
            windows->showReminderPopup();
            return windows->loadedPopup();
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
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->isVisible());

    const QStringList faults = ControlFit(*window).faults();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    WindowsAndLocales, CaptionsFitTest,
    ::testing::Combine(::testing::Values(Shown::CardShrunk, Shown::CardExpanded, Shown::Browser,
                                         Shown::ReminderPage, Shown::AppearancePage,
                                         Shown::AboutPage, Shown::ReminderPopup),
                       ::testing::Values("C", "en_US", "de_DE")),
    [](const ::testing::TestParamInfo<Case>& info) {
        return std::string(nameOf(std::get<0>(info.param))) + "_" + std::get<1>(info.param);
    });

} // namespace
