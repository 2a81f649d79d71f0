#pragma once

namespace quillory {

class MainForm;

// The card's record operations: they read the card's boxes and work on the last lookup.
// A book that may only be read is said at once and nothing is tried. A change the book
// refuses (busy elsewhere, or failing) is told to the user, and the failure then reaches the
// caller, so the command ends with the card as it was.

// Stores the card as a new contact, unless the last lookup found one.
void AddContact(MainForm& form);
// Writes the card over the contact the card shows.
void SaveContact(MainForm& form);
// Asks, and deletes the contact the card shows on Yes; the answer stays in gDeleteAnswer.
void DeleteContact(MainForm& form);

} // namespace quillory
