// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/VCardReader.h"

#include "transfer/TransferError.h"
#include "transfer/VCardLines.h"
#include "transfer/VCardMapping.h"
#include "transfer/VCardProperty.h"

#include <span>
#include <vector>

namespace quillory {

namespace {

bool isCardEdge(const VCardProperty& property, QByteArrayView edge)
{
    return QByteArrayView(property.name) == edge &&
           QByteArrayView(property.value).trimmed().compare("VCARD", Qt::CaseInsensitive) == 0;
}

} // namespace

ImportedContacts VCardReader::read(const QByteArray& bytes, const ContactSink& sink)
{
    ImportedContacts result;
    VCardLines lines(bytes);
    QByteArray line;
    int lineNumber = 0;
    // A card's properties wait for its VERSION, which may come anywhere in it. The first `used`
    // are the card's; each line is read into the place after them, so the places and the space
    // of their texts serve card after card.
    std::vector<VCardProperty> card(1);
    size_t used = 0;
    int cardLine = 0;
    bool version21 = false;
    while (lines.next(line, lineNumber)) {
        if (used == card.size())
            card.emplace_back();
        VCardProperty& property = card[used];
        if (!VCardProperty::parse(line, lineNumber, property)) {
            if (cardLine == 0)
                throw TransferError(lineNumber, QStringLiteral("this line stands outside any "
                                                               "card (expected BEGIN:VCARD)"));
            result.skippedLines.push_back(lineNumber);
            continue;
        }
        if (isCardEdge(property, "BEGIN")) {
            if (cardLine > 0)
                throw TransferError(cardLine, QStringLiteral("the card that begins here has no "
                                                             "END:VCARD before the next card"));
            cardLine = lineNumber;
            version21 = false;
            used = 0;
            // A batch is handed on whole: its contacts go into one block rather than one that
            // grows and moves them as they come.
            if (sink && result.contacts.capacity() < contactBatchSize)
                result.contacts.reserve(contactBatchSize);
        } else if (cardLine == 0) {
            throw TransferError(lineNumber, QStringLiteral("this line stands outside any card "
                                                           "(expected BEGIN:VCARD)"));
        } else if (isCardEdge(property, "END")) {
            const std::span<const VCardProperty> properties(card.data(), used);
            VCardMapping mapping(version21, result);
            for (const VCardProperty& one : properties) {
                if (QByteArrayView(one.name) == "X-ABLABEL")
                    mapping.addLabel(one);
            }
            for (const VCardProperty& one : properties)
                mapping.add(one);
            mapping.finish(cardLine);
            cardLine = 0;
            result.handOn(sink, contactBatchSize);
        } else {
            if (QByteArrayView(property.name) == "VERSION")
                version21 = QByteArrayView(property.value).trimmed() == "2.1";
            ++used;
        }
    }
    if (cardLine > 0)
        throw TransferError(cardLine, QStringLiteral("the card that begins here has no END:VCARD"));
    result.handOn(sink, 1);
    return result;
}

} // namespace quillory
