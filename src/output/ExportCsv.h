// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace quillory {

struct AppState;
struct Services;
class SaveDialog;

// Writes every contact of the book to a comma-delimited file the user names: a header line of
// the column names, then one line per contact, each line ending in CR LF, UTF-8 without a
// byte-order mark. Text values are quoted, a quote inside one doubled; the birthday stands
// bare in its short date text; a missing value is empty. An empty book writes nothing and
// leaves the file alone.
//
// True when it ran to the end, with or without contacts to write. A cancelled dialog, a book
// that cannot be read or the user stopping a long export end it silently with false; a file
// that cannot be written ends it with false and a message box saying why (the disk is full).
// The file then stays as it was before, new or old, never half-written. Empties the card's
// search name once a path is chosen.
bool ExportCsv(AppState& state, const Services& services, SaveDialog& dialog,
               QWidget* parent = nullptr);

} // namespace quillory
