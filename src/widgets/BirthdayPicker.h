// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateEdit>
#include <functional>

namespace quillory {

// A date picker for a birthday that may be unknown. Empty, it shows nothing at all, not a date:
// Delete or Backspace empties it, and a click, a digit or an arrow key starts it again at
// today's date.
class BirthdayPicker final : public QDateEdit
{
    Q_OBJECT

public:
    BirthdayPicker(QWidget* parent, std::function<QDate()> today);

    // The birthday shown; invalid while the picker is empty.
    QDate birthday() const;
    // Shows the birthday, or empties the picker for an invalid date.
    void setBirthday(QDate birthday);
    bool isEmpty() const;

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void startAtToday();

    std::function<QDate()> today_;
};

} // namespace quillory
