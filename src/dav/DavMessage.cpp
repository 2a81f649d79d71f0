// SPDX-License-Identifier: GPL-3.0-or-later
#include "dav/DavMessage.h"

namespace quillory {

QByteArray DavResponse::header(const char* lowerCaseName) const
{
    for (const auto& [name, value] : headers)
        if (name == lowerCaseName)
            return value;
    return {};
}

} // namespace quillory
