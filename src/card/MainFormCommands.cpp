#include "card/DBFunctions.h"
#include "card/MainForm.h"

#include <QLineEdit>

namespace quillory {

// Save adds a new contact or writes the one found, then returns to looking up.
void MainForm::imgSaveClick()
{
    if (txtWho->text().isEmpty())
        return;
    try {
        if (state_.gCardMode == AppState::AddNew)
            AddContact(*this);
        // Read again: an add has just changed the mode, and one press never both adds and writes.
        if (state_.gCardMode == AppState::WriteFound)
            SaveContact(*this);
        txtWho->setFocus();
        DisableBirthdayFields();
    } catch (const std::exception&) {
        // A write the book refused ends the command; the card stays as it is.
    }
}

} // namespace quillory
