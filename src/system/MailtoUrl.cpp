// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/MailtoUrl.h"

namespace quillory {

QUrl mailtoUrl(const QString& address)
{
    // '@' and '+' stay readable; "a?cc=b" becomes "a%3Fcc%3Db", so no query part begins.
    const QByteArray encoded = QUrl::toPercentEncoding(address.trimmed(), "@+");
    return QUrl(QStringLiteral("mailto:") + QString::fromLatin1(encoded), QUrl::StrictMode);
}

} // namespace quillory
