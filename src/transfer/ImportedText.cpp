// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/ImportedText.h"

#include "store/ContactCard.h"

#include <algorithm>

namespace quillory {

namespace {

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

} // namespace

QString ImportedText::composed(const QString& text)
{
    // Below U+0300 every character is its own composed form and none takes part in a
    // composition unless a combining mark (U+0300 on) follows it.
    for (const QChar c : text) {
        if (c.unicode() >= 0x300)
            return text.normalized(QString::NormalizationForm_C);
    }
    return text;
}

QString ImportedText::tidied(QString text, bool oneLine)
{
    // Nearly every value needs nothing done: one look at each character tells. The text is
    // only read here: the value it shares with the reader's own copies stays shared.
    const bool breakAtAnEnd = oneLine && !text.isEmpty() &&
                              (isLineBreak(text.at(0)) || isLineBreak(text.at(text.size() - 1)));
    const bool plain = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() == 0 || c.unicode() >= 0x300;
    });
    if (!breakAtAnEnd && plain)
        return text;
    const bool nul = text.contains(QChar(0));
    const bool uncomposed =
        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x300; });
    if (nul)
        text.remove(QChar(0));
    if (oneLine) {
        qsizetype start = 0;
        qsizetype end = text.size();
        while (start < end && isLineBreak(text[start]))
            ++start;
        while (end > start && isLineBreak(text[end - 1]))
            --end;
        if (start > 0 || end < text.size())
            text = text.mid(start, end - start);
    }
    return uncomposed ? text.normalized(QString::NormalizationForm_C) : text;
}

void ImportedText::tidy(ContactCard& card)
{
    QString* oneLine[] = {&card.name,  &card.phone,  &card.wphone,  &card.mphone,
                          &card.email, &card.email2, &card.street,  &card.city,
                          &card.state, &card.zip,    &card.country, &card.icq};
    for (QString* text : oneLine)
        *text = tidied(std::move(*text), true);
    card.notes = tidied(std::move(card.notes), false);
}

QString ImportedText::joinNonEmpty(const QStringList& parts, const QString& separator)
{
    // Appended to a null string, the first part is shared rather than copied: a lone part costs
    // nothing.
    QString joined;
    bool first = true;
    for (const QString& part : parts) {
        if (part.isEmpty())
            continue;
        if (!first)
            joined += separator;
        joined += part;
        first = false;
    }
    return joined;
}

QString ImportedText::joinedName(const QStringList& parts)
{
    auto part = [&](int i) {
        return i < parts.size() ? QString(parts[i]).replace(QLatin1Char(','), QLatin1Char(' '))
                                : QString();
    };
    return joinNonEmpty({part(3), part(1), part(2), part(0), part(4)}, QStringLiteral(" "));
}

} // namespace quillory
