// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quillory {

// Character codes of keys as the program records and compares them.
namespace KeyCodes {

// The code Backspace types; the name box's lookup turns exact after it.
constexpr int Backspace = 8;

} // namespace KeyCodes

} // namespace quillory
