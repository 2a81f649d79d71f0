// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace quillory {

// Stored birthdays (yyyy-MM-dd) in the short date text the user reads. A book has far fewer
// birthdays than contacts, so each one is turned into text once and remembered.
class BirthdayShortDates final
{
public:
    BirthdayShortDates();

    // A value that is not a calendar date is shown as stored.
    const QString& text(const char* stored, int size);
    const QByteArray& utf8(const char* stored, int size);

private:
    struct Texts
    {
        QString text;
        QByteArray utf8;
    };
    const Texts& lookUp(const char* stored, int size);

    QString pattern_;
    QHash<QByteArray, Texts> known_;
};

} // namespace quillory
