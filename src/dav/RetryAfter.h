// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>

namespace quillory {

// How long a Retry-After header asks to wait: delay seconds or an HTTP date (RFC 9110 10.2.3),
// never less than 0 nor more than cap; fallback when the header is missing or unreadable.
class RetryAfter final
{
public:
    static constexpr int cap = 60;
    static constexpr int fallback = 5;

    static int seconds(const QByteArray& value, const QDateTime& now);
};

} // namespace quillory
