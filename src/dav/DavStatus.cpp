// SPDX-License-Identifier: GPL-3.0-or-later
#include "dav/DavStatus.h"

#include "dav/DavErrorBody.h"

namespace quillory {

namespace {

// Turns a failed response into a DavError, weighing the precondition its body names before the
// bare status code. errorFor parses the body once, tries the UID conflict, then refused card data,
// and only then the status switch. A 2xx would end as Server, so callers rule out success first.
bool refusesTheData(const DavErrorBody& body)
{
    return body.names("max-resource-size") || body.names("valid-address-data") ||
           body.names("supported-address-data") || body.names("supported-address-data-conversion");
}

} // namespace

DavError DavStatus::errorFor(const DavResponse& response, const QString& what)
{
    using Kind = DavError::Kind;
    const int status = response.status;
    const DavErrorBody body = DavErrorBody::parse(response.body);
    const auto error = [&](Kind kind, const QString& why) {
        // The single arg call fills all three places in one pass, so a "%2" inside what stays as
        // it is. A 404 reads "Reading the address book: the address book is not there (404)".
        return DavError(kind, QStringLiteral("%1: %2 (%3)").arg(what, why, QString::number(status)),
                        status);
    };
    if (body.names("no-uid-conflict") && (status == 409 || status == 403)) {
        DavError conflict = error(Kind::UidConflict,
                                  QStringLiteral("the server already holds a card with this UID"));
        conflict.setHref(body.href);
        return conflict;
    }
    // Has to come before the switch: a 412 naming max-resource-size is TooLarge, while a plain 412
    // is PreconditionFailed below.
    if (status == 413 ||
        ((status == 403 || status == 409 || status == 412) && refusesTheData(body)))
        return error(Kind::TooLarge, QStringLiteral("the server refuses this card"));
    switch (status) {
    case 401:
        return error(Kind::Unauthorized, QStringLiteral("the user name or password is wrong"));
    case 403:
        return error(Kind::Forbidden, QStringLiteral("the server does not allow it"));
    case 404:
    case 410:
        return error(Kind::NotFound, QStringLiteral("the address book is not there"));
    case 412:
        return error(Kind::PreconditionFailed,
                     QStringLiteral("the card changed on the server meanwhile"));
    case 507:
        return error(Kind::InsufficientStorage, QStringLiteral("the server has no room"));
    case 429:
    case 503:
        return error(Kind::RateLimited, QStringLiteral("the server is busy"));
    // A 409 that names none of the preconditions above lands here too.
    default:
        return error(Kind::Server, QStringLiteral("the server failed"));
    }
}

} // namespace quillory
