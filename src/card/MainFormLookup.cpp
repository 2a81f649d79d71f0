// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/MainForm.h"
#include "store/ContactColumn.h"
#include "store/DbError.h"
#include "store/LikePattern.h"
#include "store/TextNumber.h"
#include "system/Absorb.h"
#include "system/DebugLog.h"
#include "system/KeyCodes.h"
#include "system/MessageBoxes.h"
#include "widgets/BirthdayPicker.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace quillory {

namespace {

QString textOf(Recordset& row, int column)
{
    return row.field(column).value().toString();
}

// A name typed with a wildcard or a list in it is a pattern the user is writing: it is looked up
// but never completed, so the next key goes after what was typed.
bool isPattern(const QString& typed)
{
    return LikePattern::escape(typed) != typed;
}

// The notes box lays out a long line all at once; this much of a note shows at once, the rest
// being kept as it is.
constexpr qsizetype longestShownNote = 10000;

// A box filled by the lookup shows the start of its value, as when it is typed into.
void showText(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setCursorPosition(0);
}

} // namespace

void MainForm::nameKeyPress(int keyAscii)
{
    lastKey_ = keyAscii;
}

// Every change of the name box, typed or made by code, looks the name up again.
void MainForm::nameChanged()
{
    const quint64 change = ++nameChanges_;
    session_.setSearchName(txtWho->text());
    if (lastKey_ == KeyCodes::Backspace) {
        if (txtWho->text().isEmpty())
            txtPhone->clear();
        absorb([&] { BackUpdate(); });
        return;
    }
    if (txtWho->text().isEmpty()) {
        clearCard();
        DisableBirthdayFields();
        return;
    }
    // Keys typed ahead run their own lookups inside this one, each finished before this goes on.
    // Not while the box is being completed: a key let through then would land after the
    // completed name instead of replacing the completion once it is selected.
    if (!completing_) {
        QCoreApplication::processEvents();
        // A key typed meanwhile has changed the box again and its own lookup has completed the
        // newer text; going on would take the completed name for typed text and select nothing,
        // so the next key would land after it.
        if (nameChanges_ != change)
            return;
    }
    const int typed = CharCount(txtWho->text()).toInt();
    session_.reconnect(services_.folder.database());
    // The stored name the box is being completed with is found as written: a '#' or '[' in it
    // is a letter of the name, not a pattern.
    if (session_.lookUp(completing_) != CardSession::Lookup::Found) {
        clearCard();
        return;
    }
    if (!completing_ && isPattern(session_.searchName())) {
        // The first match shows on the card; the box keeps exactly what was typed.
        fillCard(false, true);
        return;
    }
    // Filling the name box with the stored name runs this handler again, nested, for the full
    // name; it finds the same contact and changes nothing more.
    fillCard(true, true);
    const int length = txtWho->text().size();
    const int start = qMin(typed, length);
    txtWho->setSelection(length, start - length);
}

// After Backspace the name is looked up as it stands, so a name that begins like a stored one
// can be typed without being completed.
void MainForm::BackUpdate()
{
    const CardSession::Lookup found = session_.lookUpExact();
    if (found == CardSession::Lookup::Failed)
        return;
    if (found == CardSession::Lookup::NotFound) {
        clearCard();
        return;
    }
    fillCard(false, false);
    if (txtWho->text().isEmpty())
        clearCard();
}

QString MainForm::CharCount(const QString& text)
{
    return QString::number(text.size());
}

// Leaving the name box with a name that is not in the book offers to add it.
void MainForm::nameLostFocus()
{
    try {
        if (txtWho->text().isEmpty())
            return;
        if (!session_.contacts().eof())
            return;
        // Open while the question is up, so the field the user moved to keeps the focus.
        session_.card().open();
        const bool yes =
            services_.messages.show(
                QStringLiteral("This person can not be found, would you like to add them?"),
                MessageBoxes::question, QStringLiteral("Add New?")) == MessageBoxes::Answer::Yes;
        if (yes)
            session_.card().beginEdit();
        if (!mExpanded && yes) {
            session_.card().enterNewContact();
            cmdExpandClick();
        }
        if (mExpanded && yes) {
            session_.card().enterNewContact();
            EnableBirthdayFields();
            txtPhone->setFocus();
        }
        if (mExpanded && !yes) {
            session_.card().declineAdd();
            cmdExpandClick();
            txtWho->setFocus();
            session_.card().lookUp();
        }
        if (!mExpanded && !yes) {
            session_.card().declineAdd();
            txtWho->setFocus();
            session_.card().lookUp();
        }
    } catch (const std::exception&) {
        logAbsorbed();
    }
}

void MainForm::EnableBirthdayFields()
{
    if (txtWho->text().isEmpty())
        return;
    pickBDay->setEnabled(true);
    chkBdayRmd->setEnabled(true);
    txtPhone->setFocus();
    session_.card().open();
}

void MainForm::DisableBirthdayFields()
{
    // Until the rest of the card is built there are none: they are built disabled.
    if (pickBDay) {
        pickBDay->setEnabled(false);
        chkBdayRmd->setEnabled(false);
    }
    session_.card().lookUp();
}

void MainForm::FocusNameField()
{
    if (!session_.card().gCardActive())
        txtWho->setFocus();
}

void MainForm::moveFocusToNameBox()
{
    txtWho->setFocus();
}

void MainForm::fillCard(bool withName, bool skipFailures)
{
    auto fill = [&](auto&& step) {
        if (skipFailures)
            absorb(step);
        else
            step();
    };
    fill([&] { session_.setCardContactId(session_.contacts().currentId()); });
    if (withName) {
        // Filling the name box may replace the lookup: the other boxes read the row after it.
        const QScopedValueRollback completing(completing_, true);
        fill([&] { txtWho->setText(textOf(session_.contacts(), ColName)); });
    }
    Recordset* row = nullptr;
    fill([&] { row = &session_.contacts(); });
    if (!row)
        return;
    // What the boxes show, even where one of them failed, is what the user's changes start from.
    const auto remember =
        qScopeGuard([&] { absorb([&] { rememberCard(ContactRow::read(*row)); }); });
    fillDataBoxes(*row, skipFailures);
}

void MainForm::fillDataBoxes(Recordset& row, bool skipFailures)
{
    auto fill = [&](auto&& step) {
        if (skipFailures)
            absorb(step);
        else
            step();
    };
    fill([&] { showText(txtPhone, textOf(row, ColPhone)); });
    fill([&] { showText(txtWPhone, textOf(row, ColWPhone)); });
    fill([&] { showText(txtMPhone, textOf(row, ColMPhone)); });
    fill([&] { showText(txtEmail, textOf(row, ColEmail)); });
    fill([&] { showText(txtAltEmail, textOf(row, ColEmail2)); });
    fill([&] { showText(txtStreet, textOf(row, ColStreet)); });
    fill([&] { showText(txtCity, textOf(row, ColCity)); });
    fill([&] { showText(txtZip, textOf(row, ColZip)); });
    fill([&] { showText(txtState, textOf(row, ColState)); });
    fill([&] { showText(txtCountry, textOf(row, ColCountry)); });
    fill([&] { showText(txtICQ, textOf(row, ColIcq)); });
    // A contact without a birthday shows an empty picker.
    fill([&] { pickBDay->setBirthday(row.field(ColBday).value().toDate()); });
    fill([&] { showNotes(textOf(row, ColNotes)); });
    fill([&] {
        const auto remind = numberFromText(textOf(row, ColRmDate));
        if (!remind || (*remind != 0 && *remind != 1))
            throw DbError("Type mismatch.");
        chkBdayRmd->setChecked(*remind == 1);
    });
}

void MainForm::showNotes(const QString& notes)
{
    qsizetype shown = qMin(notes.size(), longestShownNote);
    if (shown < notes.size() && notes.at(shown - 1).isHighSurrogate())
        --shown; // a character is never split
    notesTail_ = notes.mid(shown);
    txtNotes->setPlainText(notes.left(shown));
    txtNotes->setToolTip(
        notesTail_.isEmpty()
            ? QString()
            : QStringLiteral("This note is %L1 characters long; the box shows its first %L2. "
                             "The rest is kept as it is when you change what the box shows.")
                  .arg(notes.size())
                  .arg(shown));
}

void MainForm::rememberCard(const ContactRow& row)
{
    session_.rememberCard(row, cardFromBoxes());
}

void MainForm::showSavedContact(Recordset& row)
{
    pickBDay->setEnabled(false);
    chkBdayRmd->setEnabled(false);
    // The contact is stored: a box that cannot show its value keeps what it had.
    fillDataBoxes(row, true);
    rememberCard(ContactRow::read(row));
}

void MainForm::clearCard()
{
    txtPhone->clear();
    for (QLineEdit* box : {txtWPhone, txtMPhone, txtEmail, txtAltEmail, txtStreet, txtCity, txtZip,
                           txtState, txtCountry, txtICQ})
        box->clear();
    pickBDay->setDate(services_.clock.now().date());
    pickBDay->setEnabled(false);
    showNotes({});
    chkBdayRmd->setEnabled(false);
    chkBdayRmd->setChecked(false);
}

// The birthday fields show the stored birthday and stay closed until the card is opened.
void MainForm::setBirthdayFieldsFrom(Recordset& row)
{
    pickBDay->setBirthday(row.field(ColBday).value().toDate());
    pickBDay->setEnabled(false);
    const auto remind = numberFromText(textOf(row, ColRmDate));
    if (!remind)
        throw DbError("Type mismatch.");
    chkBdayRmd->setChecked(*remind == 1);
    chkBdayRmd->setEnabled(false);
}

} // namespace quillory
