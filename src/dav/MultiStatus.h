// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <vector>

namespace quillory {

// One property of a WebDAV answer, as much of it as the client reads.
struct DavProperty
{
    QString text;         // its character data (an ETag, a token, a name, a vCard)
    QStringList hrefs;    // the DAV:href inside it (a principal, a home)
    QStringList children; // local names of its child elements (resourcetype's kinds)
    QStringList versions; // the version attributes of its children (address-data-type)
};

// One <response> of a multistatus: its href, its own status (0 when it has propstats instead)
// and the properties found (those of propstats whose status is 2xx), by local name.
struct DavResource
{
    QString href;
    int status = 0;
    QHash<QString, DavProperty> properties;

    bool has(const QString& name) const { return properties.contains(name); }
    QString text(const QString& name) const { return properties.value(name).text; }
};

// A 207 Multi-Status body (RFC 4918), and the sync-token a sync-collection REPORT adds to it.
// Throws DavError::BadResponse on XML that is not well formed or is no multistatus.
class MultiStatus final
{
public:
    static MultiStatus parse(const QByteArray& body);

    std::vector<DavResource> resources;
    QByteArray syncToken;
    QUrl url; // where the answer came from (after redirects): hrefs resolve against it
};

} // namespace quillory
