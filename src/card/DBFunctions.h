// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quillory {

class MainForm;

// The card's record operations: they read the card's boxes and work on the last lookup.
// A book that may only be read is said at once and nothing is tried. A change the book
// refuses (busy elsewhere, or failing) is told to the user, and the failure then reaches the
// caller, so the command ends with the card as it was.

// Each returns false when the card stays open as the user left it, nothing stored, because the
// user chose so when asked about a change another program made meanwhile.

// Stores the card as a new contact, unless the last lookup found one. Should another program
// have added the name meanwhile, offers to open that contact instead.
bool AddContact(MainForm& form);
// Writes what the user changed on the card into the contact the card shows, asking which value
// stays where another program changed the same field since the card showed it. Should the
// contact have been deleted meanwhile, offers to add it again.
bool SaveContact(MainForm& form);
// Asks, and deletes the contact the card shows on Yes; the answer stays in gDeleteAnswer.
void DeleteContact(MainForm& form);

} // namespace quillory
