// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QTabBar>
#include <cmath>
#include <optional>

namespace quillory::test {

// Whether what a window draws inside each of its controls fits the control: the captions of
// labels, buttons and tabs, the texts a combo box or a date picker can show in its edit field,
// and a check box's indicator, ticked or clear, enabled or not. Texts and indicators are drawn
// unclipped on a larger canvas with the control's own font, style and pixel ratio, so what is
// measured is the ink, not a metric that may disagree with it. Each fault is one line.
class ControlFit final
{
public:
    explicit ControlFit(const QWidget& window) : window_(window) {}

    QStringList faults()
    {
        faults_.clear();
        labelInks_.clear();
        for (QWidget* w : window_.findChildren<QWidget*>()) {
            if (!shown(*w))
                continue;
            if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty())
                labelInks_.append({label, inWindow(label, labelInk(*label))});
        }
        for (const auto& [label, ink] : labelInks_)
            checkLabel(*label, ink);
        for (QWidget* w : window_.findChildren<QWidget*>()) {
            if (!shown(*w))
                continue;
            if (auto* box = qobject_cast<QCheckBox*>(w))
                checkCheckBox(*box);
            else if (auto* button = qobject_cast<QPushButton*>(w))
                checkButton(*button);
            else if (auto* combo = qobject_cast<QComboBox*>(w))
                checkCombo(*combo);
            else if (auto* picker = qobject_cast<QDateEdit*>(w))
                checkDatePicker(*picker);
            else if (auto* tabs = qobject_cast<QTabBar*>(w))
                checkTabs(*tabs);
        }
        return faults_;
    }

    // The least room left between a label's caption and any other control.
    static constexpr int labelGap = 1;

private:
    // Drawn in this window, not in a pop-up or tip of its own.
    bool shown(const QWidget& w) const { return w.isVisible() && w.window() == &window_; }

    static QString name(const QWidget& w)
    {
        return QStringLiteral("%1 %2").arg(QLatin1String(w.metaObject()->className()),
                                           w.objectName());
    }
    static QString text(const QRect& r)
    {
        return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    void fault(const QWidget& w, const QString& what, const QRect& drawn, const QRect& room)
    {
        faults_ << QStringLiteral("%1: %2 drawn at %3, outside %4")
                       .arg(name(w), what, text(drawn), text(room));
    }
    QRect inWindow(const QWidget* w, const QRect& r) const
    {
        return r.translated(w->mapTo(&window_, QPoint(0, 0)));
    }

    // The bounding box of what paint() draws, in the widget's coordinates; none when nothing.
    // margin: room around the widget on every side for whatever runs over its edges.
    template <typename Paint>
    static std::optional<QRect> inkOf(const QWidget& w, int margin, Paint paint)
    {
        const qreal ratio = w.devicePixelRatioF();
        QImage canvas(((w.size() + QSize(2 * margin, 2 * margin)) * ratio),
                      QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(ratio);
        canvas.setDotsPerMeterX(qRound(w.logicalDpiX() / 0.0254));
        canvas.setDotsPerMeterY(qRound(w.logicalDpiY() / 0.0254));
        canvas.fill(Qt::transparent);
        {
            QPainter painter(&canvas);
            painter.translate(margin, margin);
            painter.setFont(w.font());
            paint(painter);
        }
        int left = canvas.width(), top = canvas.height(), right = -1, bottom = -1;
        for (int y = 0; y < canvas.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
            for (int x = 0; x < canvas.width(); ++x) {
                if (qAlpha(line[x]) == 0)
                    continue;
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
        if (right < 0)
            return std::nullopt;
        // Device pixels back to the widget's own, rounded outwards.
        const int l = int(std::floor(left / ratio)), t = int(std::floor(top / ratio));
        const int r = int(std::ceil((right + 1) / ratio)), b = int(std::ceil((bottom + 1) / ratio));
        return QRect(l - margin, t - margin, r - l, b - t);
    }

    // A text as QStyle::drawItemText lays it out in area.
    static QRect textInk(const QWidget& w, const QRect& area, int alignment, const QString& text)
    {
        const int margin = w.fontMetrics().horizontalAdvance(text) + w.fontMetrics().height();
        const auto ink = inkOf(w, margin, [&](QPainter& p) {
            w.style()->drawItemText(&p, area, alignment, w.palette(), true, text,
                                    QPalette::WindowText);
        });
        return ink.value_or(QRect());
    }

    static QRect labelInk(const QLabel& label)
    {
        QRect area = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                                   -label.margin());
        const int indent = label.indent() < 0 ? 0 : label.indent();
        const Qt::Alignment align = label.alignment();
        if (align & Qt::AlignLeft)
            area.setLeft(area.left() + indent);
        if (align & Qt::AlignRight)
            area.setRight(area.right() - indent);
        return textInk(label, area, int(align) | Qt::TextShowMnemonic, label.text());
    }

    // A caption lies inside its label and keeps clear of every other control and caption.
    void checkLabel(const QLabel& label, const QRect& ink)
    {
        const QRect own = inWindow(&label, label.rect());
        if (!own.contains(ink))
            fault(label, QStringLiteral("\"%1\"").arg(label.text()), ink, own);
        const QRect clearance = ink.adjusted(-labelGap, -labelGap, labelGap, labelGap);
        for (QWidget* other : window_.findChildren<QWidget*>()) {
            if (other == &label || !shown(*other) || other->isAncestorOf(&label) ||
                label.isAncestorOf(other) || qobject_cast<QLabel*>(other))
                continue;
            const QRect area = inWindow(other, other->rect());
            if (clearance.intersects(area))
                faults_ << QStringLiteral("%1: \"%2\" drawn at %3 within %4 px of %5 at %6")
                               .arg(name(label), label.text(), text(ink))
                               .arg(labelGap)
                               .arg(name(*other), text(area));
        }
        for (const auto& [other, otherInk] : labelInks_) {
            if (other != &label && clearance.intersects(otherInk))
                faults_ << QStringLiteral("%1: \"%2\" drawn at %3 runs into \"%4\" at %5")
                               .arg(name(label), label.text(), text(ink), other->text(),
                                    text(otherInk));
        }
    }

    // Drawn as QCheckBox draws itself, in each of the four states, indicator and all.
    void checkCheckBox(const QCheckBox& box)
    {
        for (const bool ticked : {false, true}) {
            for (const bool enabled : {true, false}) {
                QStyleOptionButton option;
                option.initFrom(&box);
                option.rect = box.rect();
                option.text = box.text();
                // Enabled, it has the keyboard's focus too: the focus frame is drawn as well.
                option.state.setFlag(QStyle::State_Enabled, enabled);
                option.state.setFlag(QStyle::State_HasFocus, enabled);
                option.state.setFlag(QStyle::State_KeyboardFocusChange, enabled);
                option.state |= ticked ? QStyle::State_On : QStyle::State_Off;
                const auto ink = inkOf(box, box.width() + box.height(), [&](QPainter& p) {
                    box.style()->drawControl(QStyle::CE_CheckBox, &option, &p, &box);
                });
                const QString state = QStringLiteral("%1, %2").arg(
                    ticked ? QStringLiteral("ticked") : QStringLiteral("clear"),
                    enabled ? QStringLiteral("enabled") : QStringLiteral("disabled"));
                if (!ink) {
                    faults_ << name(box) + QStringLiteral(": nothing drawn when ") + state;
                    continue;
                }
                if (!box.rect().contains(*ink))
                    fault(box, QStringLiteral("the indicator, %1,").arg(state), *ink, box.rect());
                // Fitting by shrinking out of sight is no fit: the indicator fills the box's
                // shorter side but for a pixel or two.
                const int side = qMin(box.width(), box.height());
                if (qMin(ink->width(), ink->height()) < side - 2)
                    fault(box, QStringLiteral("the indicator, %1, too small,").arg(state), *ink,
                          box.rect());
            }
        }
    }

    void checkButton(const QPushButton& button)
    {
        QStyleOptionButton option;
        option.initFrom(&button);
        option.rect = button.rect();
        option.text = button.text();
        if (button.autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        const QRect room =
            button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
        const QRect ink =
            textInk(button, room, Qt::AlignCenter | Qt::TextShowMnemonic, button.text());
        if (!room.contains(ink))
            fault(button, QStringLiteral("\"%1\"").arg(button.text()), ink, room);
    }

    void checkTabs(const QTabBar& tabs)
    {
        for (int i = 0; i < tabs.count(); ++i) {
            QStyleOptionTab option;
            option.initFrom(&tabs);
            option.rect = tabs.tabRect(i);
            option.text = tabs.tabText(i);
            option.shape = tabs.shape();
            const QRect room =
                tabs.style()->subElementRect(QStyle::SE_TabBarTabText, &option, &tabs);
            const QRect ink =
                textInk(tabs, room, Qt::AlignCenter | Qt::TextShowMnemonic, tabs.tabText(i));
            if (!room.contains(ink))
                fault(tabs, QStringLiteral("the tab \"%1\"").arg(tabs.tabText(i)), ink, room);
        }
    }

    void checkCombo(const QComboBox& combo)
    {
        QStringList texts{combo.currentText()};
        for (int i = 0; i < combo.count(); ++i)
            texts << combo.itemText(i);
        QStyleOptionComboBox option;
        option.initFrom(&combo);
        option.editable = combo.isEditable();
        option.frame = combo.hasFrame();
        const QRect arrow = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxArrow, &combo);
        if (QLineEdit* edit = combo.lineEdit())
            checkEditField(combo, *edit, arrow, texts);
    }

    // Each month once: the month's name is the widest part of some date forms.
    void checkDatePicker(const QDateEdit& picker)
    {
        QStringList texts{picker.text()};
        for (int month = 1; month <= 12; ++month)
            texts << picker.locale().toString(QDate(2026, month, 28), picker.displayFormat());
        QStyleOptionComboBox option;
        option.initFrom(&picker);
        option.editable = true;
        option.frame = picker.hasFrame();
        const QRect arrow = picker.calendarPopup()
                                ? picker.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                 QStyle::SC_ComboBoxArrow, &picker)
                                : QRect();
        checkEditField(picker, *picker.findChild<QLineEdit*>(), arrow, texts);
    }

    // The line edit of a combo box or a picker: beside the arrow, and wide enough that each
    // text shows from its first pixel to its last with the caret after it. A text that leaves
    // no room for the caret is scrolled as soon as the caret goes to its end.
    void checkEditField(const QWidget& control, const QLineEdit& edit, const QRect& arrow,
                        const QStringList& texts)
    {
        const QRect field = edit.geometry();
        if (arrow.isValid() && field.intersects(arrow))
            fault(control, QStringLiteral("the edit field"), field,
                  QRect(QPoint(0, 0), QSize(arrow.left(), control.height())));
        QStyleOptionFrame frame;
        frame.initFrom(&edit);
        frame.lineWidth =
            edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &edit)
                            : 0;
        const QRect contents = edit.style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &frame, &edit)
                                   .marginsRemoved(edit.textMargins());
        constexpr int horizontalMargin = 2; // QLineEdit's own, on each side of the text
        const QFontMetrics metrics = edit.fontMetrics();
        const QPoint baseline(contents.left() + horizontalMargin,
                              contents.top() + (contents.height() - metrics.height() + 1) / 2 +
                                  metrics.ascent());
        const int room = contents.width() - 2 * horizontalMargin;
        for (const QString& shown : texts) {
            if (shown.isEmpty())
                continue;
            const int needed = qCeil(QFontMetricsF(edit.font()).horizontalAdvance(shown)) + 1;
            const int margin = metrics.horizontalAdvance(shown) + metrics.height();
            const auto ink = inkOf(edit, margin, [&](QPainter& p) { p.drawText(baseline, shown); });
            // In the control's coordinates, as the field is.
            const QRect drawn = ink.value_or(QRect()).translated(edit.pos());
            const QRect visible = contents.translated(edit.pos());
            if (needed > room || !visible.contains(drawn))
                fault(control,
                      QStringLiteral("\"%1\" (%2 px of %3)").arg(shown).arg(needed).arg(room),
                      drawn, visible);
        }
    }

    const QWidget& window_;
    QStringList faults_;
    QList<std::pair<const QLabel*, QRect>> labelInks_;
};

} // namespace quillory::test
