// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// The short date text, the form in which the settings file keeps its days: the locale's short
// date pattern with a four-digit year ("MM/dd/yyyy" under C and POSIX). It stands here, beside
// the settings, so that they read and write dates themselves; DateTexts builds on it.
namespace quillory::DateTexts {

QString shortDatePattern(const QLocale& locale = QLocale());
QString shortDate(QDate date, const QLocale& locale = QLocale());
// The date a short date text stands for; invalid when the text is not one.
QDate fromShortDate(const QString& text, const QLocale& locale = QLocale());

} // namespace quillory::DateTexts
