// SPDX-License-Identifier: GPL-3.0-or-later
#include "dav/MultiStatus.h"

#include "dav/DavError.h"

#include <QXmlStreamReader>

namespace quillory {

namespace {

// Parses a multistatus body in one forward pass, from multistatus through response and propstat
// down to single properties. Each reader function starts on an element's start tag and must leave
// the reader on its end tag, because the caller's loop goes on from there. The helpers do not
// check for XML errors: an error ends their loops early, and parse throws once the reading is
// over. parse leaves url unset, as it sees only the body.
const QLatin1String davNamespace("DAV:");

bool isDav(const QXmlStreamReader& xml, const char* localName)
{
    return xml.namespaceUri() == davNamespace && xml.name() == QLatin1String(localName);
}

// "HTTP/1.1 404 Not Found" gives 404; anything else 0.
int statusCode(const QString& statusLine)
{
    // Line breaks and runs of blanks are folded first; otherwise "HTTP/1.1  404" would split into
    // an empty second word and give 0.
    const QStringList words = statusLine.simplified().split(QLatin1Char(' '));
    return words.size() >= 2 ? words[1].toInt() : 0;
}

// Reads the element the reader stands on to its end, into property.
void readProperty(QXmlStreamReader& xml, DavProperty& property, int depth = 0)
{
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        // Child elements are read to their end below, so an end tag seen here is the property's
        // own.
        if (xml.isEndElement())
            return;
        if (xml.isCharacters())
            property.text += xml.text();
        if (!xml.isStartElement())
            continue;
        // Only direct children are listed: a resourcetype holding collection and addressbook gives
        // those two names, and nothing nested inside them.
        if (depth == 0) {
            property.children.append(xml.name().toString());
            const auto version = xml.attributes().value(QLatin1String("version"));
            if (!version.isEmpty())
                property.versions.append(version.toString());
        }
        if (isDav(xml, "href")) {
            property.hrefs.append(
                xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
            continue;
        }
        // From deeper elements only the hrefs are passed up; their text is dropped with inner.
        DavProperty inner;
        readProperty(xml, inner, depth + 1);
        property.hrefs += inner.hrefs;
    }
}

QHash<QString, DavProperty> readPropstat(QXmlStreamReader& xml, bool& found)
{
    QHash<QString, DavProperty> properties;
    // Stands when the propstat has no status. The status may follow prop, so properties are
    // gathered first and judged at the end.
    int status = 200;
    while (xml.readNextStartElement()) {
        if (isDav(xml, "prop")) {
            while (xml.readNextStartElement()) {
                DavProperty property;
                const QString name = xml.name().toString();
                readProperty(xml, property);
                // A vCard keeps its line breaks as sent; other values lose the white space of an
                // indented answer.
                if (name != QLatin1String("address-data"))
                    property.text = property.text.trimmed();
                properties.insert(name, property);
            }
        } else if (isDav(xml, "status")) {
            status = statusCode(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        } else {
            xml.skipCurrentElement();
        }
    }
    // An unreadable status line gives 0, so its properties count as not found.
    found = status >= 200 && status < 300;
    return properties;
}

// Merges the propstats that succeeded: with getetag under 200 and address-data under 404, only
// getetag is kept.
DavResource readResponse(QXmlStreamReader& xml)
{
    DavResource resource;
    while (xml.readNextStartElement()) {
        if (isDav(xml, "href")) {
            resource.href = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (isDav(xml, "status")) {
            resource.status =
                statusCode(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        } else if (isDav(xml, "propstat")) {
            bool found = false;
            const QHash<QString, DavProperty> properties = readPropstat(xml, found);
            if (found)
                resource.properties.insert(properties);
        } else {
            xml.skipCurrentElement();
        }
    }
    return resource;
}

DavError badResponse(const QString& why)
{
    return DavError(DavError::Kind::BadResponse,
                    QStringLiteral("The server's answer is no valid WebDAV: %1").arg(why), 207);
}

} // namespace

MultiStatus MultiStatus::parse(const QByteArray& body)
{
    QXmlStreamReader xml(body);
    MultiStatus multiStatus;
    // An empty body fails here with the parser's own error, well-formed XML with another root with
    // the second text.
    if (!xml.readNextStartElement() || !isDav(xml, "multistatus"))
        throw badResponse(xml.hasError() ? xml.errorString()
                                         : QStringLiteral("it holds no multistatus"));
    while (xml.readNextStartElement()) {
        if (isDav(xml, "response"))
            multiStatus.resources.push_back(readResponse(xml));
        else if (isDav(xml, "sync-token"))
            multiStatus.syncToken =
                xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().toUtf8();
        else
            xml.skipCurrentElement();
    }
    // The loop above stops alike at the closing tag and at an error; reading on also brings out
    // junk after the root element.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        throw badResponse(xml.errorString());
    for (const DavResource& resource : multiStatus.resources)
        if (resource.href.isEmpty())
            throw badResponse(QStringLiteral("a response names no href"));
    return multiStatus;
}

} // namespace quillory
