#pragma once

namespace quillory {

class MainForm;

// The card's record operations: they read the card's boxes and work on the last lookup.

// Stores the card as a new contact, unless the last lookup found one.
void AddContact(MainForm& form);
// Writes the card over the contact the card shows. Failures reach the caller.
void SaveContact(MainForm& form);
// Asks, and deletes the contact the card shows on Yes; the answer stays in gDeleteAnswer.
void DeleteContact(MainForm& form);

} // namespace quillory
