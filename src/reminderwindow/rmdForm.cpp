// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminderwindow/rmdForm.h"

#include "platform/DragForm.h"
#include "platform/WindowFont.h"
#include "widgets/PictureButton.h"
#include "widgets/WindowColors.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace quillory {

namespace {

// The window in twips, within its client area.
constexpr int clientWidth = 3345;
constexpr int clientHeight = 1965;
constexpr int frame = FramedWindow::frameTwips;

// A control's rectangle in twips, measured from the client area's corner; at 15 twips to the
// pixel, the note's width of 3150 is 210 pixels.
struct Place
{
    int left, top, width, height;
};
constexpr Place caption{105, 75, 1245, 270};
constexpr Place noteBox{120, 390, 3150, 1275};
constexpr Place closeImage{2730, 1695, 510, 240};
// With closePressedTop, a point 15 twips left of and 10 below closeImage's corner: 2715, 1705
// against 2730, 1695.
constexpr int closePressedLeft = 2715;
constexpr int closePressedTop = 1705;

const QColor designedBackground(224, 224, 224);

} // namespace

// The base class is built before the members, so its size comes from a temporary Twips rather than
// twips_. In the body, load has to follow buildControls because it uses Label1 and txtRmd.
rmdForm::rmdForm(AppState& state, const Services& services, FormHost& host)
    : FramedWindow(QStringLiteral("rmdForm"), QStringLiteral("Quillory Reminder"),
                   windowSize(Twips(services.screen.twipsPerPixel()), clientWidth, clientHeight),
                   services.screen),
      state_(state), services_(services), host_(host), twips_(services.screen.twipsPerPixel())
{
    setBackground(designedBackground);
    buildControls();
    load();
}

void rmdForm::buildControls()
{
    // Adds the frame to the position but not to the size, since children are placed from the
    // window's outer corner.
    auto place = [&](QWidget* control, const Place& p) {
        control->setGeometry(twips_.rect(p.left + frame, p.top + frame, p.width, p.height));
    };
    Label1 = new QLabel(QStringLiteral("Reminder:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = windowFont();
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    Label1->setFont(bold);
    place(Label1, caption);

    txtRmd = new QPlainTextEdit(this);
    txtRmd->setObjectName(QStringLiteral("txtRmd"));
    txtRmd->setAccessibleName(QStringLiteral("Reminder"));
    txtRmd->setReadOnly(true);
    txtRmd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette white = txtRmd->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    txtRmd->setPalette(white);
    // A press on the note moves the window, so the note takes no selection by mouse.
    txtRmd->viewport()->installEventFilter(this);
    txtRmd->viewport()->setCursor(Qt::ArrowCursor);
    place(txtRmd, noteBox);

    // Unlike the rectangles given to place, these go in as unconverted twips without the frame
    // added.
    imgRClose =
        addCloseButton(QStringLiteral("picRClose"), QStringLiteral("imgRClose"), twips_,
                       QRect(closeImage.left, closeImage.top, closeImage.width, closeImage.height),
                       QPoint(closePressedLeft, closePressedTop));
    connect(imgRClose, &PictureButton::clicked, this, &rmdForm::imgRCloseClick);
}

// The note shown is the one the settings hold now, whatever the options window shows.
void rmdForm::load()
{
    // The callback recolours the label alone; it leaves the note's black on white as buildControls
    // set it.
    applyStoredColors(*this, services_.settings, [this](const QColor& colour) {
        QPalette colours = Label1->palette();
        colours.setColor(QPalette::WindowText, colour);
        Label1->setPalette(colours);
    });
    txtRmd->setPlainText(services_.settings.get(Settings::Reminder::Note));
}

void rmdForm::imgRCloseClick()
{
    host_.clearReminderEnable();
    close();
}

// The filter sits on the viewport because that is where a text edit receives its mouse events; the
// scroll bar is a separate widget and still works. Double clicks are taken as well, as they would
// otherwise select a word. Checking the type first is what makes the cast to QMouseEvent valid,
// and returning true keeps the press from the note.
bool rmdForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtRmd->viewport() && (event->type() == QEvent::MouseButtonPress ||
                                          event->type() == QEvent::MouseButtonDblClick)) {
        DragForm(this, *static_cast<QMouseEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quillory
