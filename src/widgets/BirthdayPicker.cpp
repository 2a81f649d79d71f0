// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/BirthdayPicker.h"

#include <QKeyEvent>

namespace quillory {

namespace {

// The picker's lowest date stands for "no birthday" and shows as blank: no birthday that
// anybody keeps is that old.
const QDate noBirthday(100, 1, 1);

// A key that types into the date; the arrow keys step it, which starts it too (stepBy).
bool typesADate(const QKeyEvent& key)
{
    return !key.text().isEmpty() && key.text().front().isPrint();
}

} // namespace

BirthdayPicker::BirthdayPicker(QWidget* parent, std::function<QDate()> today)
    : QDateEdit(parent), today_(std::move(today))
{
    setMinimumDate(noBirthday);
    // A blank, as an empty value of any other box; an empty text would turn the blank off.
    setSpecialValueText(QStringLiteral(" "));
}

QDate BirthdayPicker::birthday() const
{
    return isEmpty() ? QDate() : date();
}

void BirthdayPicker::setBirthday(QDate birthday)
{
    setDate(birthday.isValid() ? birthday : noBirthday);
}

bool BirthdayPicker::isEmpty() const
{
    return date() == noBirthday;
}

void BirthdayPicker::stepBy(int steps)
{
    if (isEmpty()) {
        startAtToday();
        return;
    }
    QDateEdit::stepBy(steps);
}

// Empty stands at the lowest date, below which nothing steps; either way starts at today.
QAbstractSpinBox::StepEnabled BirthdayPicker::stepEnabled() const
{
    return isEmpty() ? StepUpEnabled | StepDownEnabled : QDateEdit::stepEnabled();
}

void BirthdayPicker::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        setBirthday(QDate());
        event->accept();
        return;
    }
    if (isEmpty() && typesADate(*event))
        startAtToday();
    QDateEdit::keyPressEvent(event);
}

// A click opens the calendar or puts the caret in a part of the date: either begins at today.
void BirthdayPicker::mousePressEvent(QMouseEvent* event)
{
    if (isEmpty())
        startAtToday();
    QDateEdit::mousePressEvent(event);
}

void BirthdayPicker::startAtToday()
{
    setDate(today_());
    // What is typed next goes into the first part of the date, as into a picker just entered.
    setSelectedSection(sectionAt(0));
}

} // namespace quillory
