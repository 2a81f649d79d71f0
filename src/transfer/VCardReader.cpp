// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/VCardReader.h"

#include "transfer/TransferError.h"
#include "transfer/VCardLines.h"
#include "transfer/VCardMapping.h"
#include "transfer/VCardProperty.h"

#include <vector>

namespace quillory {

namespace {

bool isCardEdge(const VCardProperty& property, const char* edge)
{
    return property.name == edge && property.value.trimmed().toUpper() == "VCARD";
}

} // namespace

ImportedContacts VCardReader::read(const QByteArray& bytes, const ContactSink& sink)
{
    ImportedContacts result;
    VCardLines lines(bytes);
    QByteArray line;
    int lineNumber = 0;
    VCardProperty property;
    // A card's properties wait for its VERSION, which may come anywhere in it.
    std::vector<VCardProperty> card;
    int cardLine = 0;
    bool version21 = false;
    while (lines.next(line, lineNumber)) {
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
            card.clear();
        } else if (cardLine == 0) {
            throw TransferError(lineNumber, QStringLiteral("this line stands outside any card "
                                                           "(expected BEGIN:VCARD)"));
        } else if (isCardEdge(property, "END")) {
            VCardMapping mapping(version21, result);
            for (const VCardProperty& one : card) {
                if (one.name == "X-ABLABEL")
                    mapping.addLabel(one);
            }
            for (const VCardProperty& one : card)
                mapping.add(one);
            mapping.finish(cardLine);
            cardLine = 0;
            result.handOn(sink, contactBatchSize);
        } else {
            if (property.name == "VERSION")
                version21 = property.value.trimmed() == "2.1";
            card.push_back(std::move(property));
            property = {};
        }
    }
    if (cardLine > 0)
        throw TransferError(cardLine, QStringLiteral("the card that begins here has no END:VCARD"));
    result.handOn(sink, 1);
    return result;
}

} // namespace quillory
