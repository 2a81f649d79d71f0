// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

// What went wrong with a file, in words a user reads without a manual: "the disk is full"
// rather than the system's "No space left on device". errorNumber is the system's errno.
QString failureWords(int errorNumber);

} // namespace quillory
