// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>
#include <vector>

namespace quillory::fuzz {

// A strict reader of comma-delimited text by RFC 4180, kept apart from the program's own
// reader so that the writer is judged by an outside standard: records end in CR LF, a quoted
// field doubles its quotes and may hold commas and line breaks, a bare field holds neither
// quotes nor line breaks. Nothing when the text breaks a rule.
std::optional<std::vector<std::vector<QByteArray>>> readRfc4180Records(QByteArrayView text);

} // namespace quillory::fuzz
