// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/TelText.h"

#include "store/Utf8Text.h"

#include <QStringList>
#include <algorithm>

namespace quillory::TelText {

QString fromUri(const QString& text)
{
    // Plain ASCII with nothing percent-encoded reads as it is written.
    const bool plain = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() < 0x80 && c != QLatin1Char('%');
    });
    if (plain)
        return text;
    // Decoding works on bytes, as one character may be spread over several escapes: %C3%A9 is a
    // single é.
    return textFromUtf8(QByteArray::fromPercentEncoding(text.toUtf8()));
}

QString phoneNumber(const QString& text)
{
    if (!text.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
        return text;
    // Split before decoding, so a semicolon written as %3B stays inside its part instead of
    // starting a new parameter.
    const QStringList parts = text.mid(4).split(QLatin1Char(';'));
    QString number = fromUri(parts[0]);
    QString extension;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // The extension is held back until the end wherever it stands, and a later one replaces an
        // earlier: tel:555;ext=7;a=b becomes "555;a=b ext. 7".
        if (parts[i].startsWith(QLatin1String("ext="), Qt::CaseInsensitive))
            extension = fromUri(parts[i].mid(4));
        else
            number += QLatin1Char(';') + fromUri(parts[i]);
    }
    return extension.isEmpty() ? number : number + QLatin1String(" ext. ") + extension;
}

} // namespace quillory::TelText
