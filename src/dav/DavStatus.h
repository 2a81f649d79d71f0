// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dav/DavError.h"
#include "dav/DavMessage.h"

namespace quillory {

// The DavError a failure status means: 401 Unauthorized, 403 Forbidden, 404 and 410 NotFound,
// 409 with no-uid-conflict UidConflict (with the href it names), 412 PreconditionFailed, 413 or
// a size or data precondition TooLarge, 507 InsufficientStorage, 429 and 503 RateLimited, any
// other Server. what says what was asked, for the message ("Reading the address book").
class DavStatus final
{
public:
    static bool succeeded(const DavResponse& response)
    {
        return response.status >= 200 && response.status < 300;
    }
    static DavError errorFor(const DavResponse& response, const QString& what);
};

} // namespace quillory
