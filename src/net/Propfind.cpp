// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/Propfind.h"

#include "dav/DavRequestBody.h"
#include "dav/DavStatus.h"
#include "net/PatientSender.h"

namespace quillory {

// Builds the request, sends it through PatientSender, which may block while the server is busy,
// and parses the answer. A status other than 207 is turned into an error, 200 included.
MultiStatus Propfind::run(HttpTransport& http, const QUrl& url, int depth,
                          const QStringList& properties, const QString& what)
{
    DavRequest request;
    request.method = "PROPFIND";
    request.url = url;
    request.headers = {{"Depth", QByteArray::number(depth)},
                       {"Content-Type", "application/xml; charset=utf-8"}};
    request.body = DavRequestBody::propfind(properties);
    const DavResponse response = PatientSender::send(http, request);
    if (response.status != 207)
        throw DavStatus::errorFor(response, what);
    MultiStatus multiStatus = MultiStatus::parse(response.body);
    // parse sees the body alone, so the address is added from the response afterwards.
    multiStatus.url = response.url;
    return multiStatus;
}

} // namespace quillory
