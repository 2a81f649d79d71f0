// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/CardState.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Recordset.h"
#include "system/MessageBoxes.h"

#include <QString>
#include <memory>

namespace quillory {

// The values the program's windows share, kept in one place under their long-standing names.
struct AppState
{
    // The card's connection and the result of its last lookup; the contact on the card is the
    // result's current row.
    std::shared_ptr<Database> gDatabase;
    std::unique_ptr<Recordset> gContacts;
    // The name box's text as of its latest change.
    QString gSearchName;

    // The card's flags gCardActive, gEditPending and gCardMode, changed only by its transitions.
    CardState card;
    // The character code of the last key typed into the name box (8 is Backspace).
    int gLastKey = 0;
    // The answer to the last delete question; No before the first.
    MessageBoxes::Answer gDeleteAnswer = MessageBoxes::Answer::No;

    // Where the shrunk card lives on this screen, in twips.
    int gHomeLeft = 0;
    int gHomeTop = 0;
    // The caption colour as the settings keep it (decimal text).
    QString gTextColor;

    // The dated reminder's settings as last read or saved, all as texts.
    struct Reminder
    {
        QString Date, Time, Note, Enabled, AudNotify, VisNotify;
    };
    Reminder gReminder;
    // The reminder page has changes not yet saved; its last save was refused.
    bool gReminderChanged = false;
    bool gReminderInvalid = false;

    // The connection and the last lookup, failing as the engine would when there is none.
    Database& database() const
    {
        if (!gDatabase)
            throw DbError("The contact book is not open.");
        return *gDatabase;
    }
    Recordset& contacts() const
    {
        if (!gContacts)
            throw DbError("No lookup has run.");
        return *gContacts;
    }
};

} // namespace quillory
