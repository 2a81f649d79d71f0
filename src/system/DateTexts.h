// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/ShortDate.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

namespace quillory::DateTexts {

// Dates and times as the program writes them and compares them: the short date of
// store/ShortDate.h, the month and day with the same separator, and the minute on the 12-hour
// clock with English AM/PM.

// Whether text is date as the program writes it under any locale, this one first: a day the
// program wrote down reads as that day after the locale changed.
bool isShortDateOf(const QString& text, QDate date, const QLocale& locale = QLocale());
// "MM/dd" with the locale's date separator in place of '/'.
QString dayKey(QDate date, const QLocale& locale = QLocale());
// "hh:mm AM": hours 01 to 12, where the hour after midnight and after noon both show as 12.
QString minuteText(QTime time);

} // namespace quillory::DateTexts
