// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/DbError.h"
#include "sync/PasswordError.h"
#include "syncwindow/SyncRunner.h"
#include "syncwindow/SyncWindow.h"
#include "system/MessageBoxes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <utility>

namespace quillory {

namespace {

// The server's certificate did not verify: the user may trust this one for the account.
bool trusts(MessageBoxes& messages, const QString& fingerprint)
{
    return messages.show(QStringLiteral("The server's certificate does not verify. Its SHA-256 "
                                        "fingerprint is:\n\n%1\n\nTrust this certificate for "
                                        "this account? Only say Yes if it is your server's.")
                             .arg(fingerprint),
                         MessageBoxes::warningQuestion,
                         QStringLiteral("Sync")) == MessageBoxes::Answer::Yes;
}

} // namespace

// Only starts the search: the answer arrives later through addressBooksFound or discoveryFailed,
// and each of them enables the Find button again.
void SyncWindow::findAddressBooks()
{
    const QString typed = txtServer->text().trimmed();
    const QString user = txtUser->text().trimmed();
    if (typed.isEmpty() || user.isEmpty()) {
        setStatus(QStringLiteral("Type the server's address and your user name first."));
        return;
    }
    // A certificate trusted in this window (pinned_) goes first; the stored account's pin is used
    // only when pinned_ is empty and the user name is the stored one, so one user's pin is not
    // applied to another.
    DavCredentials credentials{user, txtPassword->text(), pinned_};
    const auto account = store_.account();
    const bool sameAccount = account && account->user == user;
    if (sameAccount && pinned_.isEmpty())
        credentials.pinnedFingerprint = account->pinnedFingerprint;
    if (credentials.password.isEmpty()) {
        try {
            // Without a stored account for this user there is no password to read back; throwing
            // here leads to the same request to type one as a failed read does.
            if (!sameAccount)
                throw PasswordError(QStringLiteral("no password"));
            credentials.password = backend_.readPassword(*account);
        } catch (const PasswordError&) {
            setStatus(QStringLiteral("Type your password first."));
            return;
        }
    }
    cmdFind->setEnabled(false);
    setStatus(QStringLiteral("Looking for address books..."));
    runner_.requestDiscovery(typed, credentials);
}

void SyncWindow::addressBooksFound(const QList<AddressBookInfo>& books)
{
    cmdFind->setEnabled(true);
    if (books.isEmpty()) {
        setStatus(QStringLiteral("The server holds no address book for this user."));
        return;
    }
    const auto account = store_.account();
    // found_ and the combo box are filled in the same order, so a combo index is also an index
    // into found_.
    found_ = books;
    cmbAddressBook->clear();
    // The first book is the choice unless the stored account's URL matches another one: with three
    // books and a match on the last, chosen becomes 2.
    int chosen = 0;
    for (int i = 0; i < books.size(); ++i) {
        cmbAddressBook->addItem(books[i].displayName);
        if (account && QUrl(account->url) == books[i].url)
            chosen = i;
    }
    cmbAddressBook->setCurrentIndex(chosen);
    setStatus(books.size() == 1
                  ? QStringLiteral("Found one address book.")
                  : QStringLiteral("Found %1 address books: choose one.").arg(books.size()));
    // Stores the account at once, so a single book needs no further step from the user. It comes
    // after the status above, so that a failure to store replaces the "Found" text.
    chooseAddressBook(chosen);
}

void SyncWindow::discoveryFailed(const QString& reason, const QString& fingerprint)
{
    cmdFind->setEnabled(true);
    // Comparing with pinned_ ends the retries: after a Yes the search runs again with this
    // fingerprint pinned, and if it fails with the same one the reason is shown instead of a
    // second question. A different fingerprint is asked about anew.
    if (!fingerprint.isEmpty() && fingerprint != pinned_ && trusts(messages_, fingerprint)) {
        pinned_ = fingerprint;
        findAddressBooks();
        return;
    }
    setStatus(QStringLiteral("No address book found: %1").arg(reason));
}

SyncAccount SyncWindow::accountFromFields(const AddressBookInfo& book)
{
    // Starting from the stored account keeps what the fields do not show, such as the password
    // command and the pinned certificate. Another user name starts from an empty account, so that
    // none of this passes to a different user.
    SyncAccount account = store_.account().value_or(SyncAccount());
    if (account.user != txtUser->text().trimmed())
        account = SyncAccount();
    account.url = book.url.toString();
    account.user = txtUser->text().trimmed();
    account.addressBook = book.displayName;
    account.vcard4 = book.takesVCard4;
    account.intervalMinutes = spnInterval->value();
    if (!pinned_.isEmpty())
        account.pinnedFingerprint = pinned_;
    return account;
}

// Returns true as well when nothing was typed, leaving the account's password command in place. It
// may change the account, so it has to run before the account is stored.
bool SyncWindow::keepTypedPassword(SyncAccount& account)
{
    if (txtPassword->text().isEmpty())
        return true;
    try {
        backend_.storePassword(account, txtPassword->text());
    } catch (const PasswordError& error) {
        setStatus(QStringLiteral("The password could not be kept in the keyring: %1")
                      .arg(error.message()));
        return false;
    }
    // The keyring holds it now, not a command.
    account.passwordCommand.clear();
    return true;
}

void SyncWindow::chooseAddressBook(int index)
{
    if (index < 0 || index >= found_.size())
        return;
    SyncAccount account = accountFromFields(found_[index]);
    const bool newPassword = !txtPassword->text().isEmpty();
    // The keyring comes before the store: when it refuses the password, the stored account stays
    // as it was.
    if (!keepTypedPassword(account))
        return;
    try {
        store_.setAccount(account);
        // A password typed again ends the pause a refused one began.
        if (auto last = store_.lastOutcome(); newPassword && last && last->paused) {
            last->paused = false;
            store_.setOutcome(*last);
        }
    } catch (const DbError& error) {
        setStatus(QStringLiteral("The account could not be stored: %1")
                      .arg(QString::fromUtf8(error.what())));
        return;
    }
    // Cleared only after both the keyring and the store took their part. An early return leaves
    // the typed text in place, and syncNow reads a box that is still full as a failure.
    txtPassword->clear();
    showPasswordSource(account);
    showLastOutcome();
}

void SyncWindow::changeInterval(int minutes)
{
    auto account = store_.account();
    // Before there is an account, the interval just stays in the spin box, where accountFromFields
    // picks it up.
    if (!account || account->intervalMinutes == minutes)
        return;
    account->intervalMinutes = minutes;
    try {
        store_.setAccount(*account);
    } catch (const DbError& error) {
        setStatus(QStringLiteral("The interval could not be stored: %1")
                      .arg(QString::fromUtf8(error.what())));
    }
}

void SyncWindow::syncNow()
{
    if (!store_.account()) {
        setStatus(QStringLiteral("Find and choose an address book first."));
        return;
    }
    // A password typed for the account as it stands is kept before the sync reads it.
    if (!txtPassword->text().isEmpty() && !found_.isEmpty()) {
        chooseAddressBook(cmbAddressBook->currentIndex());
        if (!txtPassword->text().isEmpty())
            return; // it could not be kept: the status says why
    }
    startSync({});
}

void SyncWindow::goOnAndDelete()
{
    const auto last = store_.lastOutcome();
    const QString reason = last ? last->summary : QString();
    if (messages_.show(QStringLiteral("The last sync stopped before deleting:\n\n%1\n\nDo you "
                                      "want to sync again and let it delete those contacts?")
                           .arg(reason),
                       MessageBoxes::warningQuestion,
                       QStringLiteral("Sync")) != MessageBoxes::Answer::Yes)
        return;
    // The permission to delete lives in these local options, so it holds for this one run and is
    // not stored.
    SyncOptions options;
    options.forceDelete = true;
    startSync(options);
}

void SyncWindow::startSync(const SyncOptions& options)
{
    // A refused request returns before syncAsked_ is set, so a background run already under way is
    // not taken for one the user asked for.
    if (!runner_.requestSync(false, options)) {
        setStatus(QStringLiteral("A sync is running already."));
        return;
    }
    syncAsked_ = true;
    cmdSyncNow->setEnabled(false);
    setStatus(QStringLiteral("Syncing..."));
}

void SyncWindow::syncFinished(const SyncJobResult& run)
{
    // Read and reset in one step, so that the next background run does not inherit the flag.
    const bool asked = std::exchange(syncAsked_, false);
    cmdSyncNow->setEnabled(true);
    setStatus(run.report.skipped.isEmpty()
                  ? QString()
                  : QStringLiteral("Not uploaded: %1")
                        .arg(run.report.skipped.join(QStringLiteral("; "))));
    showLastOutcome();
    showConflicts();
    // Only a sync the user started here asks; a background one just shows how it ended.
    if (asked && !run.untrustedFingerprint.isEmpty() && trusts(messages_, run.untrustedFingerprint))
        trustCertificate(run.untrustedFingerprint);
}

// Writes the pin into the stored account, not into pinned_; findAddressBooks falls back on it for
// the same user. No sync is started from here: the user is told to do so.
void SyncWindow::trustCertificate(const QString& fingerprint)
{
    auto account = store_.account();
    if (!account)
        return;
    account->pinnedFingerprint = fingerprint;
    try {
        store_.setAccount(*account);
        setStatus(QStringLiteral("The certificate is trusted for this account: sync again."));
    } catch (const DbError& error) {
        setStatus(QString::fromUtf8(error.what()));
    }
}

void SyncWindow::keepMine()
{
    if (const auto id = chosenConflict()) {
        try {
            store_.keepMine(*id);
        } catch (const DbError& error) {
            setStatus(QString::fromUtf8(error.what()));
        }
        // The list is shown again after a failure too, so it follows what the store holds.
        showConflicts();
    }
}

void SyncWindow::keepTheirs()
{
    if (const auto id = chosenConflict()) {
        try {
            store_.keepTheirs(*id);
        } catch (const DbError& error) {
            setStatus(QString::fromUtf8(error.what()));
        }
        showConflicts();
    }
}

void SyncWindow::removeAccount()
{
    // Read before the removal, because forgetPassword still needs the account afterwards.
    const auto account = store_.account();
    if (!account)
        return;
    if (messages_.show(QStringLiteral("Forget the account %1 at %2 and what the sync knows of "
                                      "it? Every contact stays in the book.")
                           .arg(account->user, account->url),
                       MessageBoxes::question,
                       QStringLiteral("Remove account")) != MessageBoxes::Answer::Yes)
        return;
    try {
        // The store goes first: if it fails, the account and its password both remain.
        store_.removeAccount();
    } catch (const DbError& error) {
        setStatus(QStringLiteral("The account could not be removed: %1")
                      .arg(QString::fromUtf8(error.what())));
        return;
    }
    // With a password command set, the keyring is left alone.
    if (account->passwordCommand.isEmpty()) {
        try {
            backend_.forgetPassword(*account);
        } catch (const PasswordError&) {
            // The keyring is not running: it holds nothing to forget then.
        }
    }
    // Otherwise a certificate trusted for the removed account would be sent along with the next
    // one's search.
    pinned_.clear();
    txtServer->clear();
    txtUser->clear();
    showAccount();
    showLastOutcome();
    showConflicts();
    setStatus(QStringLiteral("The account is removed; every contact stayed."));
}

} // namespace quillory
