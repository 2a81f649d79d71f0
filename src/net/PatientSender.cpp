// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/PatientSender.h"

#include "dav/DavError.h"
#include "dav/RetryAfter.h"

#include <QThread>

namespace quillory {

// Repeats a request while the server answers 429 or 503, and returns the first response with
// another status, a 404 included. With retries at 3, attempt runs from 0 to 3: four sends and
// three sleeps, the fourth busy answer throwing at once. The sleeps block the calling thread.
DavResponse PatientSender::send(HttpTransport& http, const DavRequest& request)
{
    for (int attempt = 0;; ++attempt) {
        DavResponse response = http.send(request);
        if (response.status != 429 && response.status != 503)
            return response;
        if (attempt == retries)
            throw DavError(DavError::Kind::RateLimited,
                           QStringLiteral("The server is busy (%1) and asks to wait; try again "
                                          "later")
                               .arg(response.status),
                           response.status);
        // The current time is passed along because Retry-After may hold a date instead of seconds.
        QThread::sleep(static_cast<unsigned long>(
            RetryAfter::seconds(response.header("retry-after"), QDateTime::currentDateTimeUtc())));
    }
}

} // namespace quillory
