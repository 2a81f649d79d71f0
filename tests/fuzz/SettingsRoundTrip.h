// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

namespace quillory::fuzz {

// A settings file of any content, as a hand, another editor or a broken disk may leave it,
// with one of the program's values written into it: the value reads back as written (less
// the blanks around it, which are never part of a value), every other value of the program
// reads as before, a second write of the same value leaves the file as it is, and lines the
// write adds follow the file's CR LF or LF habit.
//
// The input is the file's bytes, then a NUL, a byte choosing the section and key, and the
// value as UTF-8. Without a NUL the whole input is the file and a two-line note is written.
QString settingsRoundTrip(QByteArrayView input);

} // namespace quillory::fuzz
