// SPDX-License-Identifier: GPL-3.0-or-later
#include "dav/DavErrorBody.h"

#include <QXmlStreamReader>

namespace quillory {

DavErrorBody DavErrorBody::parse(const QByteArray& body)
{
    DavErrorBody error;
    QXmlStreamReader xml(body);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("error"))
        return error;
    int depth = 0;
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (depth == 0)
                error.conditions.append(xml.name().toString());
            if (xml.name() == QLatin1String("href") && error.href.isEmpty()) {
                error.href = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                continue;
            }
            ++depth;
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return error;
}

} // namespace quillory
