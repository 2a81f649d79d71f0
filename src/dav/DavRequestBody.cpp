// SPDX-License-Identifier: GPL-3.0-or-later
#include "dav/DavRequestBody.h"

#include <QXmlStreamWriter>

namespace quillory {

namespace {

const QString dav = QStringLiteral("DAV:");
const QString cardDav = QStringLiteral("urn:ietf:params:xml:ns:carddav");
const QString calendarServer = QStringLiteral("http://calendarserver.org/ns/");

void start(QXmlStreamWriter& xml, const QString& rootNamespace, const QString& root)
{
    xml.writeStartDocument();
    xml.writeNamespace(dav, QStringLiteral("d"));
    xml.writeNamespace(cardDav, QStringLiteral("card"));
    xml.writeNamespace(calendarServer, QStringLiteral("cs"));
    xml.writeStartElement(rootNamespace, root);
}

void writeProp(QXmlStreamWriter& xml, const QStringList& properties)
{
    xml.writeStartElement(dav, QStringLiteral("prop"));
    for (const QString& property : properties) {
        const QString prefix = property.section(QLatin1Char(':'), 0, 0);
        const QString name = property.section(QLatin1Char(':'), 1);
        const QString& space = prefix == QLatin1String("card") ? cardDav
                               : prefix == QLatin1String("cs") ? calendarServer
                                                               : dav;
        xml.writeEmptyElement(space, name);
    }
    xml.writeEndElement();
}

} // namespace

QByteArray DavRequestBody::propfind(const QStringList& properties)
{
    QByteArray body;
    QXmlStreamWriter xml(&body);
    start(xml, dav, QStringLiteral("propfind"));
    writeProp(xml, properties);
    xml.writeEndDocument();
    return body;
}

QByteArray DavRequestBody::syncCollection(const QByteArray& token)
{
    QByteArray body;
    QXmlStreamWriter xml(&body);
    start(xml, dav, QStringLiteral("sync-collection"));
    xml.writeTextElement(dav, QStringLiteral("sync-token"), QString::fromUtf8(token));
    xml.writeTextElement(dav, QStringLiteral("sync-level"), QStringLiteral("1"));
    writeProp(xml, {QStringLiteral("d:getetag")});
    xml.writeEndDocument();
    return body;
}

QByteArray DavRequestBody::addressbookMultiget(const QStringList& hrefs)
{
    QByteArray body;
    QXmlStreamWriter xml(&body);
    start(xml, cardDav, QStringLiteral("addressbook-multiget"));
    writeProp(xml, {QStringLiteral("d:getetag"), QStringLiteral("card:address-data")});
    for (const QString& href : hrefs)
        xml.writeTextElement(dav, QStringLiteral("href"), href);
    xml.writeEndDocument();
    return body;
}

} // namespace quillory
