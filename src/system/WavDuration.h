// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace quillory {

// How long a PCM WAV file plays, in milliseconds, read from its header; none for a file that
// is missing or is not such a file.
std::optional<int> wavDurationMs(const QString& file);

} // namespace quillory
