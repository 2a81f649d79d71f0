// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

namespace quillory {

// Hrefs as servers write them: an absolute path (percent-encoded, or not quite), sometimes a
// whole URL. Resolved against the URL of the request they answer.
class DavHref final
{
public:
    static QUrl resolve(const QUrl& base, const QString& href);
    // A form two spellings of the same resource share ("/a%40b/" and "/a@b"): the resolved
    // path, percent-decoded, without a trailing slash.
    static QString key(const QUrl& base, const QString& href);
    // The same scheme, host and port (the default port of the scheme when none is given).
    static bool sameOrigin(const QUrl& a, const QUrl& b);
    // The path of url, percent-encoded as a request body's href.
    static QString pathOf(const QUrl& url);
    // A UID made safe as a file name in a path: itself when it holds only ASCII letters,
    // digits and "-._~" (and does not start with a dot), else a hex digest of it (some
    // servers refuse an encoded slash, others mishandle other escapes).
    static QString segment(const QString& uid);
};

} // namespace quillory
