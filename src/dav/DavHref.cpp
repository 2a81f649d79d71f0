// SPDX-License-Identifier: GPL-3.0-or-later
#include "dav/DavHref.h"

#include <QCryptographicHash>

namespace quillory {

bool DavHref::sameOrigin(const QUrl& a, const QUrl& b)
{
    const auto port = [](const QUrl& url) {
        return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
    };
    return a.scheme() == b.scheme() && a.host() == b.host() && port(a) == port(b);
}

QUrl DavHref::resolve(const QUrl& base, const QString& href)
{
    return base.resolved(QUrl(href.trimmed(), QUrl::TolerantMode));
}

QString DavHref::key(const QUrl& base, const QString& href)
{
    QString path = resolve(base, href).path(QUrl::FullyDecoded);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString DavHref::pathOf(const QUrl& url)
{
    return url.path(QUrl::FullyEncoded);
}

QString DavHref::segment(const QString& uid)
{
    constexpr qsizetype longest = 200;
    const bool plain = !uid.isEmpty() && uid.size() <= longest &&
                       !uid.startsWith(QLatin1Char('.')) &&
                       QUrl::toPercentEncoding(uid).size() == uid.size();
    if (plain)
        return uid;
    return QString::fromLatin1(
        QCryptographicHash::hash(uid.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace quillory
