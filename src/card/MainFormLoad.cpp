// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/MainForm.h"
#include "card/MainFormLayout.h"
#include "platform/SetTopmost.h"
#include "store/Settings.h"
#include "sync/ModuleSyncBackend.h"
#include "syncwindow/BackgroundSync.h"
#include "system/Absorb.h"
#include "system/DateTexts.h"
#include "widgets/BirthdayPicker.h"
#include "widgets/PictureButton.h"
#include "widgets/SetUpBalloonTip.h"
#include "widgets/Tooltip.h"
#include "widgets/WindowColors.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace quillory {

namespace {

// Where the shrunk card sits, near the bottom-right corner, on the screens it was laid out for.
struct Home
{
    int screenWidth, left, top;
};
constexpr Home homes[] = {
    {640, 6990, 5750},    {800, 9375, 7560},    {1024, 12750, 10100},
    {1152, 14685, 11555}, {1280, 16590, 13955}, {1600, 21350, 16595},
};
// The same corner on any other screen, in pixels from the usable area's right and bottom edges.
constexpr int homeFromRight = 174;
constexpr int homeFromBottom = 95;
constexpr int unpaintedStartDelayMs = 1000;

} // namespace

void MainForm::load()
{
    session_.card().startUp();
    absorb([&] { PlaceMainWindow(); });
    absorb([&] {
        if (services_.settings.get(Settings::SysInfo::OnTop))
            SetTopmost(this, true);
    });
    absorb([&] {
        setCardSize(MainFormLayout::shrunkWidth, MainFormLayout::shrunkHeight);
        cmdExpand->move(twips_.toPixels(MainFormLayout::expandShrunkLeft + MainFormLayout::frame),
                        twips_.toPixels(MainFormLayout::expandShrunkTop + MainFormLayout::frame));
        cmdExpand->setText(QStringLiteral(">>"));
    });
    show();
    repaint();
    mExpanded = false;
    applyStoredColors(*this, services_.settings,
                      [this](const QColor& colour) { applyLabelColor(colour); });
    txtWho->setFocus();
    // Keep-on-top shows the card without taking the keyboard; the card takes it here all the same.
    activateWindow();
    absorb([&] { colourCommandPictures(); });
    DisableBirthdayFields();
    // A card put away at once is never painted, so what follows its first paint comes now; a
    // card the desktop keeps from the screen gets it a second after the load.
    if (services_.settings.get(Settings::SysInfo::StartMin)) {
        finishStart();
        putAway();
    } else {
        drawStripAhead();
        QTimer::singleShot(unpaintedStartDelayMs, this, &MainForm::finishStart);
    }
}

// While the desktop puts the card on the screen, the strip's controls are drawn once off it:
// their fonts, their letters and the pictures are ready when the card is painted, which then
// comes that much sooner.
void MainForm::drawStripAhead()
{
    const auto controls = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        if (!control->isWindow())
            control->grab();
    }
}

// The contact book, the controls the shrunk card does not show, the window and tray icons, the
// sync, the day of this start and the tips wait until the card is on the screen: none of them
// shows on the shrunk card, and the card comes sooner without them. The first key or click on
// the card finishes the start before it is handled, so it finds the book open.
void MainForm::finishStart()
{
    if (startFinished_)
        return;
    startFinished_ = true;
    openContactBook();
    showRestOfCard();
    setWindowIcon(QIcon(QStringLiteral(":/icons/quillory.svg")));
    absorb([&] { addTrayIcon(); });
    absorb([&] { startBackgroundSync(); });
    absorb([&] { recordLastOpened(); });
    absorb([&] { createTips(); });
}

// A book that cannot be opened is said once, naming the file and why; the program goes on
// without it, and the commands that need it say so when they are used.
void MainForm::openContactBook()
{
    const QString file = services_.folder.database();
    if (const auto failure = session_.openBook(file))
        services_.messages.show(
            QStringLiteral("The contact book could not be opened.\n\nFile: %1\nReason: %2")
                .arg(file, *failure),
            MessageBoxes::warning, QStringLiteral("Quillory"));
}

void MainForm::startBackgroundSync()
{
    sync_ = std::make_unique<BackgroundSync>(
        services_, std::make_unique<ModuleSyncBackend>(services_.folder.syncModule()));
    sync_->start();
}

void MainForm::PlaceMainWindow()
{
    const double perPixel = twips_.perPixel();
    const int screenTwips = qRound(services_.screen.geometry().width() * perPixel);
    const int screenPixels = qRound(screenTwips / perPixel);
    const QRect usable = services_.screen.available();
    QPoint home(twips_.fromPixels(usable.x() + usable.width() - homeFromRight),
                twips_.fromPixels(usable.y() + usable.height() - homeFromBottom));
    for (const Home& listed : homes) {
        if (listed.screenWidth == screenPixels)
            home = {listed.left, listed.top};
    }
    // The listed places may reach a pixel past the screen's edge, or over a panel.
    home =
        fittedTwips(home.x(), home.y(), MainFormLayout::shrunkWidth, MainFormLayout::shrunkHeight);
    home_ = home;
    setWindowTwips(home_.x(), home_.y());
}

// The day of the last start, rewritten only when the day has changed.
void MainForm::recordLastOpened()
{
    const QDate today = services_.clock.now().date();
    if (services_.settings.get(Settings::SysInfo::Lopen) != today)
        services_.settings.set(Settings::SysInfo::Lopen, today);
}

void MainForm::createTips()
{
    auto tip = [&](QWidget* control, const QString& text) {
        auto made = std::make_unique<Tooltip>();
        setUpBalloonTip(*made, control, text);
        tips_.push_back(std::move(made));
    };
    for (size_t i = 0; i < pictures_.size(); ++i)
        tip(pictures_[i], QString::fromLatin1(MainFormLayout::commands[i].tip));
    // The card may have been expanded before its tips were made.
    tip(cmdExpand, mExpanded ? QStringLiteral("Shrink / F11") : QStringLiteral("Expand / F11"));
    tip(pickBDay,
        QStringLiteral(
            "Tip: To quickly change the year, hightlight the year and enter year desired.\n"
            "Delete or Backspace leaves no birthday; an arrow key, a digit or a click starts "
            "again at today."));
}

} // namespace quillory
