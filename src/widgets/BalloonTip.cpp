// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/BalloonTip.h"

#include <QApplication>
#include <QBitmap>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHoverEvent>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace quillory {

namespace {

constexpr int Padding = 6;
constexpr int Border = 1;
constexpr int Radius = 6;
constexpr int StemHeight = 8;
constexpr int StemHalfWidth = 8;
// How far in from the box's edge the stem sits when the tip hangs beside the pointer: clear of
// the rounded corner, so the stem joins a straight edge.
constexpr int StemInset = 16;
constexpr int IconSize = 16;
constexpr int IconGap = 6;
constexpr int TitleGap = 3;
// The pointer's own picture hangs below and to the right of its hot spot; the tip goes below
// that picture so the pointer never covers its first line.
constexpr int BelowPointer = 18;
constexpr int AbovePointer = 4;

// Where things go inside the box's padding, measured from its top left corner.
struct Layout
{
    QRect icon;
    QRect title;
    QRect text;
    QSize size;
};

Layout layOut(const QFont& font, const QString& title, const QString& text, bool withIcon)
{
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics plain(font);
    const QFontMetrics strong(bold);

    Layout layout;
    const int iconHeight = withIcon ? IconSize : 0;
    const int column = withIcon ? IconSize + IconGap : 0;
    const QSize textSize = text.isEmpty() ? QSize() : plain.size(0, text);

    // The icon stands beside the first line, title or text; both are centred on one another.
    const int firstLine = title.isEmpty() ? plain.height() : strong.height();
    const int row = std::max(iconHeight, firstLine);
    if (withIcon)
        layout.icon = QRect(0, (row - IconSize) / 2, IconSize, IconSize);
    int top = (row - firstLine) / 2;
    if (!title.isEmpty()) {
        const QSize titleSize = strong.size(0, title);
        layout.title = QRect(QPoint(column, top), titleSize);
        top = std::max(row, layout.title.bottom() + 1) + TitleGap;
    }
    if (!text.isEmpty())
        layout.text = QRect(QPoint(column, top), textSize);

    const QRect all = layout.icon | layout.title | layout.text;
    layout.size = QSize(all.right() + 1, all.bottom() + 1);
    return layout;
}

QStyle::StandardPixmap pictureOf(int icon)
{
    switch (icon) {
    case BalloonTip::Warning:
        return QStyle::SP_MessageBoxWarning;
    case BalloonTip::Error:
        return QStyle::SP_MessageBoxCritical;
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}

bool hasPicture(int icon)
{
    return icon == BalloonTip::Information || icon == BalloonTip::Warning ||
           icon == BalloonTip::Error;
}

} // namespace

BalloonTip::BalloonTip(QWidget* control)
    : QWidget(control, Qt::ToolTip | Qt::FramelessWindowHint), control_(control)
{
    setObjectName(QStringLiteral("BalloonTip"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A child window would take the control's font; tips read alike across the program.
    setFont(QApplication::font());

    const QPalette tips = QToolTip::palette();
    textColor_ = tips.color(QPalette::ToolTipText);
    backgroundColor_ = tips.color(QPalette::ToolTipBase);

    rest_.setSingleShot(true);
    rest_.setInterval(RestDelayMs);
    connect(&rest_, &QTimer::timeout, this, &BalloonTip::popUp);

    if (control_)
        control_->installEventFilter(this);
    relayout();
}

void BalloonTip::setText(const QString& text)
{
    text_ = text;
    relayout();
}

void BalloonTip::setTitleAndIcon(const QString& title, int icon)
{
    title_ = title;
    icon_ = icon;
    relayout();
}

void BalloonTip::setBalloon(bool balloon)
{
    balloon_ = balloon;
    relayout();
}

void BalloonTip::setCentered(bool centered)
{
    centered_ = centered;
    relayout();
}

void BalloonTip::setTextColor(const QColor& color)
{
    textColor_ = color;
    update();
}

void BalloonTip::setBackgroundColor(const QColor& color)
{
    backgroundColor_ = color;
    update();
}

bool BalloonTip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != control_)
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::Enter:
        restartRest(static_cast<QEnterEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::HoverMove:
        // Once up, the tip stays where it is while the pointer wanders over the control.
        if (!isVisible()) {
            const auto* hover = static_cast<QHoverEvent*>(event);
            restartRest(control_->mapToGlobal(hover->position().toPoint()));
        }
        break;
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A drag is not a rest.
        if (!isVisible() && mouse->buttons() == Qt::NoButton)
            restartRest(mouse->globalPosition().toPoint());
        break;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        dismiss();
        break;
    default:
        break;
    }
    // The control still gets every event: the tip only looks.
    return false;
}

void BalloonTip::mousePressEvent(QMouseEvent* event)
{
    dismiss();
    event->accept();
}

void BalloonTip::restartRest(const QPoint& globalPointer)
{
    pointer_ = globalPointer;
    rest_.start();
}

void BalloonTip::dismiss()
{
    rest_.stop();
    hide();
}

void BalloonTip::popUp()
{
    if (!control_ || !control_->isVisible() || (text_.isEmpty() && title_.isEmpty()))
        return;
    // Controls that do not track the mouse report only where the pointer came in; the cursor
    // knows where it rests now.
    const QPoint cursor = QCursor::pos();
    if (control_->rect().contains(control_->mapFromGlobal(cursor)))
        pointer_ = cursor;
    place();
    show();
}

int BalloonTip::stemHeight() const
{
    return balloon_ ? StemHeight : 0;
}

void BalloonTip::relayout()
{
    const Layout layout = layOut(font(), title_, text_, hasPicture(icon_));
    const int inner = 2 * (Padding + Border);
    resize(layout.size.width() + inner, layout.size.height() + inner + stemHeight());
    // A hidden tip is placed, and its mask made, when it comes up.
    if (isVisible())
        place();
    update();
}

void BalloonTip::place()
{
    const int width = this->width();
    const int height = this->height();

    // Centred tips hang from the middle of the control's lower edge, or stand on its upper
    // edge; the others go beside the pointer.
    QPoint below = pointer_ + QPoint(0, BelowPointer);
    QPoint above = pointer_ - QPoint(0, AbovePointer);
    int inset = balloon_ ? StemInset : 0;
    if (centered_ && control_) {
        const QRect control(control_->mapToGlobal(QPoint(0, 0)), control_->size());
        below = QPoint(control.center().x(), control.bottom() + 1);
        above = QPoint(control.center().x(), control.top());
        inset = width / 2;
    }

    QScreen* screen = QGuiApplication::screenAt(centered_ ? below : pointer_);
    if (!screen && control_)
        screen = control_->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(below, size());

    // Below unless only above has room.
    stemOnTop_ = below.y() + height <= room.bottom() + 1 || above.y() - height < room.top();
    const QPoint anchor = stemOnTop_ ? below : above;
    int y = stemOnTop_ ? anchor.y() : anchor.y() - height;
    int x = anchor.x() - inset;
    if (!centered_ && x + width > room.right() + 1)
        x = anchor.x() - width + inset;
    x = std::clamp(x, room.left(), std::max(room.left(), room.right() + 1 - width));
    y = std::clamp(y, room.top(), std::max(room.top(), room.bottom() + 1 - height));

    // When the screen's edge pushed the box aside, the stem still points where it should, as
    // far as the rounded corners let it.
    const int stemLimit = Radius + StemHalfWidth;
    stemX_ = std::clamp(anchor.x() - x, stemLimit, std::max(stemLimit, width - 1 - stemLimit));

    move(x, y);
    updateMask();
    update();
}

QRect BalloonTip::boxRect() const
{
    const int stem = stemHeight();
    return QRect(0, stemOnTop_ ? stem : 0, width(), height() - stem);
}

QPainterPath BalloonTip::outline() const
{
    // Half a pixel in, so the one-pixel border falls on whole pixels.
    const QRectF box = QRectF(boxRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    if (!balloon_) {
        path.addRect(box);
        return path;
    }

    const qreal l = box.left();
    const qreal t = box.top();
    const qreal r = box.right();
    const qreal b = box.bottom();
    const qreal d = 2 * Radius;
    const qreal stem = stemX_ + 0.5;
    const qreal tipY = stemOnTop_ ? 0.5 : height() - 0.5;

    // One closed outline, stem included, so the border runs round the stem without a seam.
    path.moveTo(l + Radius, t);
    if (stemOnTop_) {
        path.lineTo(stem - StemHalfWidth, t);
        path.lineTo(stem, tipY);
        path.lineTo(stem + StemHalfWidth, t);
    }
    path.lineTo(r - Radius, t);
    path.arcTo(QRectF(r - d, t, d, d), 90, -90);
    path.lineTo(r, b - Radius);
    path.arcTo(QRectF(r - d, b - d, d, d), 0, -90);
    if (!stemOnTop_) {
        path.lineTo(stem + StemHalfWidth, b);
        path.lineTo(stem, tipY);
        path.lineTo(stem - StemHalfWidth, b);
    }
    path.lineTo(l + Radius, b);
    path.arcTo(QRectF(l, b - d, d, d), 270, -90);
    path.lineTo(l, t + Radius);
    path.arcTo(QRectF(l, t, d, d), 180, -90);
    path.closeSubpath();
    return path;
}

QColor BalloonTip::borderColor() const
{
    // On a very dark tip a darker edge would vanish; there the edge goes lighter instead.
    if (backgroundColor_.lightness() < 48) {
        const QColor& c = backgroundColor_;
        return QColor((c.red() * 2 + 255) / 3, (c.green() * 2 + 255) / 3, (c.blue() * 2 + 255) / 3);
    }
    return backgroundColor_.darker(165);
}

QRegion BalloonTip::shape() const
{
    // Pixels the outline covers at least half: the nearest a whole-pixel edge comes to it.
    QImage painted(size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    QPainter painter(&painted);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::black);
    painter.drawPath(outline());
    painter.end();

    QImage bits(size(), QImage::Format_MonoLSB);
    bits.setColorTable({QColor(Qt::color0).rgb(), QColor(Qt::color1).rgb()});
    bits.fill(0);
    for (int y = 0; y < painted.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        for (int x = 0; x < painted.width(); ++x) {
            if (qAlpha(line[x]) >= 128)
                bits.setPixel(x, y, 1);
        }
    }
    return QRegion(QBitmap::fromImage(bits));
}

void BalloonTip::updateMask()
{
    // Under X11 without a compositing window manager the see-through corners would show
    // black; the mask keeps them off the screen. Other window systems always blend.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        setMask(shape());
    else
        clearMask();
}

void BalloonTip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Where a mask cuts the edge, the half-covered pixels left inside it would otherwise blend
    // with nothing, which shows black; under them lies the border's colour instead.
    if (!mask().isEmpty()) {
        QPainterPath underneath;
        underneath.addRegion(mask());
        painter.fillPath(underneath, borderColor());
    }
    painter.setPen(QPen(borderColor(), 1));
    painter.setBrush(backgroundColor_);
    painter.drawPath(outline());

    const Layout layout = layOut(font(), title_, text_, hasPicture(icon_));
    painter.translate(boxRect().topLeft() + QPoint(Border + Padding, Border + Padding));

    if (hasPicture(icon_))
        style()->standardIcon(pictureOf(icon_), nullptr, this).paint(&painter, layout.icon);

    painter.setPen(textColor_);
    if (!title_.isEmpty()) {
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(layout.title, Qt::AlignLeft | Qt::AlignTop, title_);
        painter.setFont(font());
    }
    if (!text_.isEmpty())
        painter.drawText(layout.text, Qt::AlignLeft | Qt::AlignTop, text_);
}

} // namespace quillory
