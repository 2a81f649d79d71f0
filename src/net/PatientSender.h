// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "net/HttpTransport.h"

namespace quillory {

// Sends a request; on 429 or 503 waits as Retry-After asks (at most a minute each time) and
// sends it again, at most three times more, then throws DavError::RateLimited.
class PatientSender final
{
public:
    static constexpr int retries = 3;

    static DavResponse send(HttpTransport& http, const DavRequest& request);
};

} // namespace quillory
