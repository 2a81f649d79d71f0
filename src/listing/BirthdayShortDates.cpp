// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/BirthdayShortDates.h"

#include "system/DateTexts.h"

#include <QDate>

namespace quillory {

// Formats stored ISO dates with the short date pattern taken at construction, and keeps each
// result as QString and UTF-8 under its stored bytes. Both accessors go through lookUp, so either
// one fills the cache for the other.
BirthdayShortDates::BirthdayShortDates() : pattern_(DateTexts::shortDatePattern()) {}

const QString& BirthdayShortDates::text(const char* stored, int size)
{
    return lookUp(stored, size).text;
}

const QByteArray& BirthdayShortDates::utf8(const char* stored, int size)
{
    return lookUp(stored, size).utf8;
}

// The reference points into the hash and may dangle once a later call adds a value, so callers use
// or copy it at once.
const BirthdayShortDates::Texts& BirthdayShortDates::lookUp(const char* stored, int size)
{
    const QByteArray key = QByteArray::fromRawData(stored, size);
    auto found = known_.constFind(key);
    if (found != known_.constEnd())
        return *found;
    const QString raw = QString::fromUtf8(stored, size);
    const QDate date = QDate::fromString(raw, Qt::ISODate);
    const QString text = date.isValid() ? QLocale().toString(date, pattern_) : raw;
    // The key is copied: the bytes it was made from belong to SQLite's current row.
    return *known_.insert(QByteArray(stored, size), Texts{text, text.toUtf8()});
}

} // namespace quillory
