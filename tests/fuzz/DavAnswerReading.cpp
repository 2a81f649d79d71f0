// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/DavAnswerReading.h"

#include "dav/DavError.h"
#include "dav/DavErrorBody.h"
#include "dav/MultiStatus.h"

namespace quillory::fuzz {

// Feeds the same bytes to the error body parser and then to the multistatus parser. The first call
// stands outside the try block and its result is dropped: it only has to return, as an exception
// there would leave this function.
QString davAnswerReading(QByteArrayView input)
{
    const QByteArray body = input.toByteArray();
    DavErrorBody::parse(body);
    try {
        const MultiStatus answer = MultiStatus::parse(body);
        for (const DavResource& resource : answer.resources)
            if (resource.href.isEmpty())
                return QStringLiteral("a resource without href was read");
    } catch (const DavError& error) {
        if (error.kind() != DavError::Kind::BadResponse)
            return QStringLiteral("failed with another kind than BadResponse: ") + error.message();
    }
    return {};
}

} // namespace quillory::fuzz
