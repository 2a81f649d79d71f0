// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Tooltip.h"

#include "support/QtPrinters.h"
#include "widgets/BalloonTip.h"

#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>

using namespace quillory;

// Checks a tooltip object together with the popup window it builds, through a real push button in
// a shown window. Each test takes a fresh Scene, which configures a Tooltip but does not build its
// window; the test then calls create(), often sends pointer events to the button, and inspects the
// resulting BalloonTip's state, geometry or pixels. Setters called before create() show up in the
// window it builds, while later ones act on the existing window or wait for the next create().
// Table-driven tests make a new Scene per row, so no row inherits a window from the one before.
static void PrintTo(const QColor& color, std::ostream* os)
{
    *os << color.name().toStdString();
}

namespace {

const QString SaveTip = QStringLiteral("Save Contact / F5");

// Long enough for any rest the tip asks for; the tests wait, they never time.
constexpr int PatienceMs = 5000;

// A shown window with one button, and a Tooltip for the button set up as the program does.
struct Scene
{
    // Declaration order matters: the button's initializer needs the window, and members are
    // destroyed in reverse, so the Tooltip goes first while its button is still alive.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // Owned by the window through Qt parentage, so it is never deleted here.
    QPushButton* control = new QPushButton(QStringLiteral("Save"), window.get());
    Tooltip tip;

    // Stops short of create(), so that each test chooses which settings come before the window and
    // which after.
    Scene()
    {
        window->setGeometry(100, 100, 320, 200);
        control->setGeometry(20, 20, 100, 30);
        window->show();
        // EXPECT rather than ASSERT, because a fatal assertion needs a plain return, which a
        // constructor does not allow. The test carries on after a failure here.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Out of the way, so the tip goes where the test's events say the pointer is.
        QCursor::setPos(5, 5);

        tip.setParentControl(control);
        tip.setStyle(1);
        tip.setTipText(SaveTip);
        // The title stays empty, so this icon waits for one. A later setTitle() alone then meets
        // the rule that both must be set; tests that need no icon first put it back to 0.
        tip.setIcon(1);
    }

    // Null until create() has built a window, and again once that window is gone, so callers check
    // it before use.
    BalloonTip* balloon() const { return tip.tipWindow(); }

    QPoint global(QPoint local) const { return control->mapToGlobal(local); }

    // The default point lies well inside the 100 by 30 button. sendEvent() delivers before it
    // returns, so the event can live on the stack.
    void enter(QPoint local = {30, 10})
    {
        QEnterEvent event(local, local, global(local));
        QCoreApplication::sendEvent(control, &event);
    }

    void leave()
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(control, &event);
    }

    // Enters at a point on the screen, wherever the control is.
    void enterAtScreen(QPoint onScreen)
    {
        // The result may lie outside the button. With the button's corner at (120, 120) on the
        // screen, the point (64, 124) becomes (-56, 4); the tip has to be placed by the global
        // position.
        const QPoint local = control->mapFromGlobal(onScreen);
        QEnterEvent event(local, local, onScreen);
        QCoreApplication::sendEvent(control, &event);
    }

    // Keeps the event loop running while it polls, which lets timers fire, and returns as soon as
    // the tip is visible. The window is looked up afresh at each poll, and a null one counts as
    // not shown.
    bool waitShown() const
    {
        return QTest::qWaitFor([this] { return balloon() && balloon()->isVisible(); }, PatienceMs);
    }
};

} // namespace

// ---- The tip window and what create() builds -------------------------------------------------

TEST(TooltipWindow, CreateBuildsAHiddenTipOwnedByTheControl)
{
    Scene scene;
    // Setting the control, style, text and icon must not build anything by itself.
    EXPECT_EQ(scene.balloon(), nullptr);
    EXPECT_EQ(scene.tip.parentControl(), scene.control);

    scene.tip.create();

    BalloonTip* balloon = scene.balloon();
    ASSERT_NE(balloon, nullptr);
    // The parent ties the tip's lifetime to the button. It does not clip the tip to the button,
    // since the ToolTip flag makes it a window of its own.
    EXPECT_EQ(balloon->parentWidget(), scene.control);
    EXPECT_EQ(balloon->objectName(), QStringLiteral("BalloonTip"));
    EXPECT_TRUE(balloon->windowFlags().testFlag(Qt::ToolTip));
    EXPECT_TRUE(balloon->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(balloon->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(balloon->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_EQ(balloon->text(), SaveTip);
}

TEST(TooltipWindow, SecondCreateLeavesOneWindowWithTheLatestText)
{
    Scene scene;
    scene.tip.setTipText(QStringLiteral("Expand / F11"));
    scene.tip.create();
    // A QPointer turns null when its object is deleted. No events are processed before the check
    // below, so the old window has to be deleted within create() itself, not at some later turn of
    // the event loop.
    const QPointer<BalloonTip> first = scene.balloon();

    scene.tip.setTipText(QStringLiteral("Shrink / F11"));
    scene.tip.create();

    EXPECT_TRUE(first.isNull());
    // Searches the button's children rather than asking the Tooltip, which would reveal a replaced
    // window left behind.
    const auto tips = scene.control->findChildren<BalloonTip*>();
    ASSERT_EQ(tips.size(), 1);
    EXPECT_EQ(tips.front(), scene.balloon());
    EXPECT_EQ(tips.front()->text(), QStringLiteral("Shrink / F11"));
}

TEST(TooltipWindow, TipTextAfterCreateChangesTheSameWindow)
{
    Scene scene;
    scene.tip.create();
    BalloonTip* before = scene.balloon();
    const int narrowWidth = before->width();

    scene.tip.setTipText(QStringLiteral("Save Contact and Close the Card / F5"));

    EXPECT_EQ(scene.balloon(), before);
    EXPECT_EQ(before->text(), QStringLiteral("Save Contact and Close the Card / F5"));
    EXPECT_GT(before->width(), narrowWidth);
    EXPECT_EQ(scene.control->findChildren<BalloonTip*>().size(), 1);
}

TEST(TooltipWindow, CreateWithoutParentControlMakesNoWindowAndDropsTheOldOne)
{
    Scene scene;
    scene.tip.create();
    const QPointer<BalloonTip> old = scene.balloon();
    ASSERT_FALSE(old.isNull());

    // Clearing the control leaves the present window up; the following create() removes it and,
    // with no control to attach to, builds nothing.
    scene.tip.setParentControl(nullptr);
    EXPECT_EQ(old.data(), scene.balloon()) << "the control is only used at the next create()";
    scene.tip.create();

    EXPECT_EQ(scene.tip.parentControl(), nullptr);
    EXPECT_EQ(scene.balloon(), nullptr);
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(scene.control->findChildren<BalloonTip*>().isEmpty());
}

TEST(TooltipWindow, StyleAndCenteringTakeEffectAtCreate)
{
    struct Case
    {
        int style;
        bool centered;
        bool balloon;
    };
    // Only style 1 gives a balloon; 0, 2 and -1 all give the plain shape. Centering is independent
    // of the style, as the row with style 2 and centering shows.
    const Case cases[] = {
        {1, false, true}, {1, true, true}, {0, false, false}, {2, true, false}, {-1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " centered " << c.centered);
        Scene scene;
        // Starts from a plain, uncentered window, so the checks before the second create() can
        // tell that the setters left it alone.
        scene.tip.setStyle(0);
        scene.tip.create();
        BalloonTip* before = scene.balloon();

        scene.tip.setStyle(c.style);
        scene.tip.setCentered(c.centered);
        EXPECT_EQ(scene.tip.centered(), c.centered);
        EXPECT_FALSE(before->isBalloon());
        EXPECT_FALSE(before->isCentered());

        // Replaces the window, so the pointer taken earlier must not be used from here on.
        scene.tip.create();
        EXPECT_EQ(scene.balloon()->isBalloon(), c.balloon);
        EXPECT_EQ(scene.balloon()->isCentered(), c.centered);
    }
}

TEST(TooltipWindow, OneLineUnlessTheTextBreaks)
{
    Scene scene;
    scene.tip.create();
    BalloonTip* balloon = scene.balloon();
    const QSize shortTip = balloon->size();

    // Twelve copies make 204 characters on one line. The width is only required to pass 8 times
    // the short tip's, since padding around the text does not repeat with it.
    scene.tip.setTipText(QString(SaveTip).repeated(12));
    EXPECT_EQ(balloon->height(), shortTip.height());
    EXPECT_GT(balloon->width(), 8 * shortTip.width());

    scene.tip.setTipText(SaveTip + QStringLiteral("\nSaves the card you are on"));
    EXPECT_GT(balloon->height(), shortTip.height());
}

// ---- Colours --------------------------------------------------------------------------------

TEST(TooltipColors, ZeroMeansThePlatformColoursOnlyUntilTheWindowExists)
{
    // Tip colours of our own, so the platform's cannot be mistaken for black or for a default.
    const QPalette saved = QToolTip::palette();
    // The QToolTip palette is shared by the whole process, hence the copy kept for restoring it at
    // the end.
    QPalette tips = saved;
    tips.setColor(QPalette::ToolTipText, QColor(0x20, 0x50, 0x20));
    tips.setColor(QPalette::ToolTipBase, QColor(0xE0, 0xF0, 0xFF));
    QToolTip::setPalette(tips);

    enum Which
    {
        Fore,
        Back,
    };
    struct Case
    {
        const char* name;
        Which which;
        // An empty optional means the setter is not called at that stage, which differs from
        // calling it with 0. Each row fills at least one of the two.
        std::optional<quint32> beforeCreate;
        std::optional<quint32> afterCreate;
        QColor expected;
    };
    // Values hold red in the lowest byte, then green, then blue: 0x0080FF has red 0xFF, green 0x80
    // and blue 0, giving orange. A 0 set before create() selects the palette colour, while a 0 set
    // afterwards is plain black.
    const Case cases[] = {
        {"fore 0 before", Fore, 0u, std::nullopt, QColor(0x20, 0x50, 0x20)},
        {"fore blue before, 0 after", Fore, 0xFF0000u, 0u, QColor(Qt::black)},
        {"fore 0 after", Fore, std::nullopt, 0u, QColor(Qt::black)},
        {"fore red before", Fore, 0x0000FFu, std::nullopt, QColor(0xFF, 0, 0)},
        {"fore orange after", Fore, std::nullopt, 0x0080FFu, QColor(0xFF, 0x80, 0)},
        {"back 0 before", Back, 0u, std::nullopt, QColor(0xE0, 0xF0, 0xFF)},
        {"back 0 after", Back, std::nullopt, 0u, QColor(Qt::black)},
        {"back green before", Back, 0x00FF00u, std::nullopt, QColor(0, 0xFF, 0)},
        {"back blue before, 0 after", Back, 0xFF0000u, 0u, QColor(Qt::black)},
        {"back pale after", Back, std::nullopt, 0xE1FFFFu, QColor(0xFF, 0xFF, 0xE1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        const auto set = [&](quint32 value) {
            if (c.which == Fore)
                scene.tip.setForeColor(value);
            else
                scene.tip.setBackColor(value);
        };
        if (c.beforeCreate)
            set(*c.beforeCreate);
        scene.tip.create();
        if (c.afterCreate)
            set(*c.afterCreate);

        // The later call wins. Without one, beforeCreate is sure to hold a value, so reading it is
        // valid.
        const quint32 stored = c.afterCreate ? *c.afterCreate : *c.beforeCreate;
        BalloonTip* balloon = scene.balloon();
        if (c.which == Fore) {
            EXPECT_EQ(scene.tip.foreColor(), stored);
            EXPECT_EQ(balloon->textColor(), c.expected);
            // The colour that was not set must keep its palette value, which catches a setter that
            // touches the wrong one.
            EXPECT_EQ(balloon->backgroundColor(), QColor(0xE0, 0xF0, 0xFF));
        } else {
            EXPECT_EQ(scene.tip.backColor(), stored);
            EXPECT_EQ(balloon->backgroundColor(), c.expected);
            EXPECT_EQ(balloon->textColor(), QColor(0x20, 0x50, 0x20));
        }
    }
    // The checks above are all EXPECT, so a failing row still reaches this line. An ASSERT would
    // return early and leave the changed palette to later tests.
    QToolTip::setPalette(saved);
}

TEST(TooltipColors, TheBalloonIsPaintedInItsColoursWithinItsShape)
{
    struct Case
    {
        int style;
        bool roundCorners;
    };
    const Case cases[] = {{1, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Scene scene;
        scene.tip.setStyle(c.style);
        // Red in this byte order, with green text below. The two share no channel, so a text pixel
        // cannot be taken for background.
        scene.tip.setBackColor(0x0000FF);
        scene.tip.setForeColor(0x00FF00);
        scene.tip.create();
        scene.enter();
        ASSERT_TRUE(scene.waitShown());

        BalloonTip* balloon = scene.balloon();
        const QImage picture = balloon->grab().toImage();
        // Four pixels in from the bottom right is inside the body even with rounded corners. The
        // bottom edge is used because the stem of a tip below the pointer is at the top.
        const QPoint inside(picture.width() - 4, picture.height() - 4);
        const QPoint corner(0, picture.height() - 1);
        EXPECT_EQ(QColor(picture.pixel(inside)), QColor(0xFF, 0, 0));
        EXPECT_TRUE(balloon->shape().contains(inside));
        EXPECT_EQ(balloon->shape().contains(corner), !c.roundCorners);
        // A rounded corner must be fully transparent in the picture as well as outside the shape;
        // a plain tip fills its corner.
        EXPECT_EQ(qAlpha(picture.pixel(corner)) == 0, c.roundCorners);

        // Some text is drawn in the text colour.
        bool green = false;
        // Needs one pixel of exactly the text colour. Blended pixels at the edges of letters do
        // not match, and both loops stop at the first hit.
        for (int y = 0; y < picture.height() && !green; ++y)
            for (int x = 0; x < picture.width() && !green; ++x)
                green = picture.pixel(x, y) == qRgb(0, 0xFF, 0);
        EXPECT_TRUE(green);
    }
}

// ---- Title and icon -------------------------------------------------------------------------

TEST(TooltipTitleAndIcon, CreateTakesEitherTheSettersNeedBoth)
{
    struct Case
    {
        const char* name;
        std::function<void(Tooltip&)> steps;
        QString title;
        int icon;
    };
    // Each row starts with icon 1 and no title from Scene. create() takes whatever is set, even
    // one without the other. Afterwards a setter reaches the window only when title and icon are
    // both set, and then it passes on both: setIcon(3) with no title changes nothing, but the
    // setTitle() after it brings in the title and the 3.
    const Case cases[] = {
        {"icon without title at create",
         [](Tooltip& t) {
             t.setIcon(1);
             t.create();
         },
         QString(), 1},
        {"title without icon at create",
         [](Tooltip& t) {
             t.setIcon(0);
             t.setTitle(QStringLiteral("Contacts"));
             t.create();
         },
         QStringLiteral("Contacts"), 0},
        {"setIcon after create with no title changes nothing",
         [](Tooltip& t) {
             t.setIcon(0);
             t.create();
             t.setIcon(2);
         },
         QString(), 0},
        {"setTitle after create with no icon changes nothing",
         [](Tooltip& t) {
             t.setIcon(0);
             t.create();
             t.setTitle(QStringLiteral("Contacts"));
         },
         QString(), 0},
        {"setTitle after create with an icon updates both",
         [](Tooltip& t) {
             t.setIcon(0);
             t.create();
             t.setIcon(3);
             t.setTitle(QStringLiteral("Not saved"));
         },
         QStringLiteral("Not saved"), 3},
        {"setIcon after create with a title updates both",
         [](Tooltip& t) {
             t.setTitle(QStringLiteral("Contacts"));
             t.create();
             t.setIcon(2);
         },
         QStringLiteral("Contacts"), 2},
        {"clearing the title after create leaves the window's",
         [](Tooltip& t) {
             t.setTitle(QStringLiteral("Contacts"));
             t.create();
             // With the title empty the pair is no longer complete, so the window keeps "Contacts"
             // and icon 1.
             t.setTitle(QString());
         },
         QStringLiteral("Contacts"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        c.steps(scene.tip);
        ASSERT_NE(scene.balloon(), nullptr);
        EXPECT_EQ(scene.balloon()->title(), c.title);
        EXPECT_EQ(scene.balloon()->icon(), c.icon);
    }
}

TEST(TooltipTitleAndIcon, TitleIsStoredAndGrowsTheTip)
{
    Scene scene;
    scene.tip.create();
    const QSize plain = scene.balloon()->size();

    scene.tip.setTitle(QStringLiteral("Contacts"));

    EXPECT_EQ(scene.tip.title(), QStringLiteral("Contacts"));
    EXPECT_GT(scene.balloon()->height(), plain.height());
}

// ---- Lifetime -------------------------------------------------------------------------------

TEST(TooltipLifetime, DestroyingTheTooltipRemovesItsWindow)
{
    Scene scene;
    QPointer<BalloonTip> balloon;
    {
        // A second Tooltip on the same button. Scene's own one never calls create(), so any window
        // found on the button at the end would be a leftover from this one.
        Tooltip tip;
        tip.setParentControl(scene.control);
        tip.setTipText(SaveTip);
        tip.create();
        balloon = tip.tipWindow();
        ASSERT_FALSE(balloon.isNull());
    }
    EXPECT_TRUE(balloon.isNull());
    EXPECT_TRUE(scene.control->findChildren<BalloonTip*>().isEmpty());
}

TEST(TooltipLifetime, TheControlsWindowMayGoFirst)
{
    // Declared outside the block so that it outlives the button. The end of Scene deletes the
    // window, the button and the tip window parented to it.
    auto tip = std::make_unique<Tooltip>();
    {
        Scene scene;
        tip->setParentControl(scene.control);
        tip->setTipText(SaveTip);
        tip->create();
        ASSERT_NE(tip->tipWindow(), nullptr);
    }
    EXPECT_EQ(tip->tipWindow(), nullptr);
    EXPECT_EQ(tip->parentControl(), nullptr);
    // With neither control nor window left, every setter and create() must still run without
    // touching the deleted objects.
    tip->setTipText(QStringLiteral("Shrink / F11"));
    tip->setTitle(QStringLiteral("Contacts"));
    tip->setIcon(1);
    tip->setForeColor(0x123456);
    tip->setBackColor(0x654321);
    tip->create();
    EXPECT_EQ(tip->tipWindow(), nullptr);
    // Destroys the Tooltip explicitly, as its destructor must also cope with a window that Qt has
    // already deleted.
    tip.reset();
}

// ---- Showing and hiding ---------------------------------------------------------------------

TEST(TooltipHover, ShowsWhenThePointerRests)
{
    struct Case
    {
        const char* name;
        std::function<void(Scene&, QPoint)> arrive;
    };
    const Case cases[] = {
        {"enter", [](Scene& s, QPoint at) { s.enter(at); }},
        {"mouse move",
         [](Scene& s, QPoint at) {
             // A control that tracks the mouse, without hover events, so the move alone has
             // to do it.
             s.control->setAttribute(Qt::WA_Hover, false);
             s.control->setMouseTracking(true);
             // No button is held, so this is a plain move and not a drag.
             QMouseEvent move(QEvent::MouseMove, at, s.global(at), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
             QCoreApplication::sendEvent(s.control, &move);
         }},
        {"hover move",
         [](Scene& s, QPoint at) {
             QHoverEvent hover(QEvent::HoverMove, at, s.global(at), at);
             QCoreApplication::sendEvent(s.control, &hover);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.tip.create();
        const QPoint at(40, 12);
        c.arrive(scene, at);

        ASSERT_TRUE(scene.waitShown());
        // Below the pointer, with the stem reaching across to it.
        const QRect shown = scene.balloon()->geometry();
        const QPoint pointer = scene.global(at);
        EXPECT_GT(shown.top(), pointer.y());
        EXPECT_LT(shown.left(), pointer.x());
        EXPECT_GT(shown.right(), pointer.x());
    }
}

TEST(TooltipHover, HidesWhenThePointerLeavesOrTheUserActs)
{
    struct Case
    {
        const char* name;
        std::function<void(Scene&)> act;
    };
    const Case cases[] = {
        {"leave", [](Scene& s) { s.leave(); }},
        {"mouse press", [](Scene& s) { QTest::mousePress(s.control, Qt::LeftButton); }},
        {"key press", [](Scene& s) { QTest::keyPress(s.control, Qt::Key_F5); }},
        {"control hidden", [](Scene& s) { s.control->hide(); }},
        {"click on the tip itself",
         [](Scene& s) { QTest::mousePress(s.balloon(), Qt::LeftButton); }},
        {"window deactivated",
         [](Scene& s) {
             // Sent straight to the button, so the row does not depend on the desktop really
             // moving activation elsewhere.
             QEvent deactivate(QEvent::WindowDeactivate);
             QCoreApplication::sendEvent(s.control, &deactivate);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.tip.create();
        scene.enter();
        ASSERT_TRUE(scene.waitShown());

        c.act(scene);

        // Checked without waiting: the tip has to be hidden by the time the action returns.
        EXPECT_FALSE(scene.balloon()->isVisible());
    }
}

TEST(TooltipHover, LeavingBeforeTheRestKeepsItHidden)
{
    Scene scene;
    scene.tip.create();
    scene.enter();
    scene.leave();

    // There is no event to wait for when nothing should happen, so this outlasts the rest delay
    // three times over. A tip still pending after the leave would have appeared by then.
    QTest::qWait(3 * BalloonTip::RestDelayMs);

    EXPECT_FALSE(scene.balloon()->isVisible());
}

TEST(TooltipHover, TheControlStillGetsItsClicks)
{
    Scene scene;
    scene.tip.create();
    QSignalSpy clicked(scene.control, &QPushButton::clicked);
    scene.enter();
    ASSERT_TRUE(scene.waitShown());

    // Sends a press and a release. The press takes the tip down, yet both must still reach the
    // button, or clicked would not be emitted.
    QTest::mouseClick(scene.control, Qt::LeftButton);

    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(scene.balloon()->isVisible());
}

TEST(TooltipHover, CreateAgainWhileShownTakesTheTipDown)
{
    Scene scene;
    scene.tip.create();
    scene.enter();
    ASSERT_TRUE(scene.waitShown());

    scene.tip.setTipText(QStringLiteral("Shrink / F11"));
    scene.tip.create();

    // The replacement window starts hidden even though the pointer never left; a new enter event
    // is needed to bring it up.
    EXPECT_FALSE(scene.balloon()->isVisible());
    scene.enter();
    ASSERT_TRUE(scene.waitShown());
    EXPECT_EQ(scene.balloon()->text(), QStringLiteral("Shrink / F11"));
}

// ---- Placement ------------------------------------------------------------------------------

TEST(TooltipPlacement, StaysOnTheScreenAndTurnsAwayFromItsEdges)
{
    // The available area leaves out space reserved by the desktop, such as a taskbar, and it need
    // not start at (0, 0).
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        const char* name;
        QPoint pointer;
        int style;
        bool expectAbove;
        bool expectLeft;
    };
    // On an 800 by 600 area at the origin, bottomRight() is (799, 599), so the pointer goes to
    // (739, 595): too little room to the right or below, and the tip must turn both left and up.
    const Case cases[] = {
        {"middle", room.center(), 1, false, false},
        {"bottom right", room.bottomRight() - QPoint(60, 4), 1, true, true},
        {"bottom left", room.bottomLeft() + QPoint(4, -4), 1, true, false},
        {"top right", room.topRight() + QPoint(-60, 4), 1, false, true},
        {"plain, bottom right", room.bottomRight() - QPoint(60, 4), 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.tip.setStyle(c.style);
        // Long enough not to fit in the 60 pixels left beside the pointer in the right-hand rows.
        scene.tip.setTipText(QStringLiteral("Go to the first contact of the book / Ctrl+Home"));
        scene.tip.create();
        scene.enterAtScreen(c.pointer);
        ASSERT_TRUE(scene.waitShown());

        const QRect shown = scene.balloon()->geometry();
        EXPECT_TRUE(room.contains(shown)) << shown.x() << "," << shown.y();
        if (c.expectAbove)
            EXPECT_LE(shown.bottom(), c.pointer.y());
        else
            EXPECT_GT(shown.top(), c.pointer.y());
        // Turned to one side, yet still beside the pointer rather than pushed along the edge.
        const int nearPointer = 32;
        if (c.expectLeft) {
            EXPECT_LT(shown.center().x(), c.pointer.x());
            // For a pointer at x 739 the right edge may reach 771 at most. A tip merely pushed
            // back onto an 800-pixel-wide screen would end near 799 and fail.
            EXPECT_LE(shown.right(), c.pointer.x() + nearPointer);
        } else {
            EXPECT_GT(shown.center().x(), c.pointer.x());
            EXPECT_GE(shown.left(), c.pointer.x() - nearPointer);
        }
    }
}

TEST(TooltipPlacement, CenteredHangsUnderTheMiddleOfTheControl)
{
    Scene scene;
    scene.tip.setCentered(true);
    scene.tip.create();
    // Well to the right of the button's middle, so a tip that followed the pointer would miss the
    // expected centre.
    scene.enter({90, 25});
    ASSERT_TRUE(scene.waitShown());

    const QRect control(scene.global({0, 0}), scene.control->size());
    const QRect shown = scene.balloon()->geometry();
    // One pixel of slack, because centres are rounded to whole pixels and the two widths may
    // differ in parity.
    EXPECT_NEAR(shown.center().x(), control.center().x(), 1);
    // QRect::bottom() is the last row inside the rectangle. A button 30 high with its top at 120
    // ends at row 149, so the tip starts at 150, touching it without overlap.
    EXPECT_EQ(shown.top(), control.bottom() + 1);
}
