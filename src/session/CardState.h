// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quillory {

// Where the card stands between looking names up and entering or changing a contact. The flags
// keep their long-standing names; only the transitions below change them, each named after the
// step of the card that makes it.
class CardState
{
public:
    // What Save does: write the card over the contact found, add it, or nothing after an add.
    enum CardMode
    {
        WriteFound = 0,
        AddNew = 1,
        JustAdded = 3
    };

    // The card is open for input: the data fields keep the focus.
    bool gCardActive() const { return cardActive_; }
    // An edit or an addition has begun and is not saved yet.
    bool gEditPending() const { return editPending_; }
    CardMode gCardMode() const { return cardMode_; }

    // The window starts with the card closed and nothing begun.
    void startUp()
    {
        cardActive_ = false;
        editPending_ = false;
    }
    // Back to looking up: the data fields hand the focus back to the name box.
    void lookUp() { cardActive_ = false; }
    // The data fields take input, and so does the card while the add question is open.
    void open() { cardActive_ = true; }
    // Edit pressed, or Yes to adding a name not found: changes may follow.
    void beginEdit() { editPending_ = true; }
    // Edit opens the contact found, so that Save writes over it.
    void editFound()
    {
        cardActive_ = true;
        cardMode_ = WriteFound;
    }
    // Yes to adding a name not found: Save adds the card as a new contact.
    void enterNewContact()
    {
        cardMode_ = AddNew;
        cardActive_ = true;
    }
    // Clear while entering a new contact: the entry is given up, and Save writes over the
    // contact found next, as before the entry began.
    void endNewEntry()
    {
        if (cardMode_ == AddNew)
            cardMode_ = WriteFound;
    }
    // No to adding a name not found: nothing is begun.
    void declineAdd() { editPending_ = false; }
    // The changes are saved, or the user chose not to save them: back to looking up.
    void endEdit()
    {
        editPending_ = false;
        cardActive_ = false;
    }
    // The card is in the book as a new contact: a further Save does nothing until Edit.
    void contactAdded()
    {
        editPending_ = false;
        cardActive_ = false;
        cardMode_ = JustAdded;
    }

private:
    bool cardActive_ = false;
    bool editPending_ = false;
    CardMode cardMode_ = WriteFound;
};

} // namespace quillory
