// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dav/MultiStatus.h"

#include <QStringList>
#include <QUrl>

namespace quillory {

class HttpTransport;

// A PROPFIND of url's properties (named as DavRequestBody::propfind takes them) at depth 0 or
// 1. Throws DavError for a failure status (what names what was asked) or an answer that is no
// multistatus.
class Propfind final
{
public:
    static MultiStatus run(HttpTransport& http, const QUrl& url, int depth,
                           const QStringList& properties, const QString& what);
};

} // namespace quillory
