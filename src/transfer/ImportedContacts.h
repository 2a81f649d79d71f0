// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transfer/ImportedContact.h"

#include <QMap>
#include <algorithm>
#include <functional>
#include <vector>

namespace quillory {

// The longest value a reader takes into a column, in characters: far beyond any real name,
// address or note, and small enough that the card and the list still show it at once. A file
// with a longer one (a 50 MB note) is refused rather than cut.
inline constexpr qsizetype maxValueLength = 1 << 20;

// Takes the contacts a reader has read so far while it reads on, so that they can be stored
// before the whole file is read.
using ContactSink = std::function<void(std::vector<ImportedContact>&& batch)>;

// How many contacts a reader gathers before it hands them to its sink.
inline constexpr size_t contactBatchSize = 1000;

// Everything a reader took from one file.
struct ImportedContacts
{
    std::vector<ImportedContact> contacts;
    // Where the cards or rows without a name begin; they are not imported.
    std::vector<int> namelessLines;
    // Lines inside a card that are no property (no ':', no name) and were passed over.
    std::vector<int> skippedLines;
    // Lines of a vCard 2.1 whose text named no charset and was not UTF-8: read as Windows-1252,
    // the code page of the mail programs that write such cards.
    std::vector<int> windows1252Lines;
    // Properties (vCard) or columns (CSV) that have no place on the card, with how many values
    // of each were left out.
    QMap<QString, int> unmapped;
    // Of the contacts already handed to a sink, how many have a birthday without a year.
    qsizetype yearlessHandedOn = 0;

    // How many of the contacts read have a birthday without a year, handed on or not.
    qsizetype yearlessCount() const
    {
        return yearlessHandedOn +
               std::count_if(contacts.begin(), contacts.end(),
                             [](const ImportedContact& c) { return c.yearless; });
    }

    // Hands the contacts gathered to sink once there are at least `least` of them; without a
    // sink they stay here.
    void handOn(const ContactSink& sink, size_t least)
    {
        if (!sink || contacts.empty() || contacts.size() < least)
            return;
        yearlessHandedOn = yearlessCount();
        sink(std::move(contacts));
        contacts.clear();
    }
};

} // namespace quillory
