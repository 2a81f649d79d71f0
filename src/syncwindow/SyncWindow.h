// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dav/AddressBookInfo.h"
#include "sync/SyncAccount.h"
#include "sync/SyncReport.h"
#include "sync/SyncStore.h"

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace quillory {

class Database;
class MessageBoxes;
class ScreenInfo;
class SyncBackend;
class SyncRunner;
struct SyncJobResult;

// The Sync window: the CardDAV account (server, user, password, the address book chosen from
// those the server offers, how often to sync), "Sync now" with the last result, the kept
// conflicts with both values, and "Remove account". A sync runs on the runner's thread; this
// window only asks for one and shows how it ended. Deletes itself when it closes.
class SyncWindow final : public QWidget
{
    Q_OBJECT

public:
    // Makes the sync's tables in the book when they are missing: throws DbError when it cannot.
    SyncWindow(std::shared_ptr<Database> book, SyncRunner& runner, SyncBackend& backend,
               MessageBoxes& messages, const ScreenInfo& screen);
    ~SyncWindow() override;

    void findAddressBooks();
    void chooseAddressBook(int index);
    void changeInterval(int minutes);
    void syncNow();
    // After a safety stop: asks, then syncs going past it.
    void goOnAndDelete();
    void keepMine();
    void keepTheirs();
    void removeAccount();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void placeOnScreen(const ScreenInfo& screen);
    void showAccount();
    void showPasswordSource(const SyncAccount& account);
    void showLastOutcome();
    void showConflicts();
    void addressBooksFound(const QList<AddressBookInfo>& books);
    void discoveryFailed(const QString& reason, const QString& fingerprint);
    void startSync(const SyncOptions& options);
    void syncFinished(const SyncJobResult& run);
    void trustCertificate(const QString& fingerprint);
    // The account as the fields show it, with what the book keeps that they do not show.
    SyncAccount accountFromFields(const AddressBookInfo& book);
    // Keeps a typed password for the account; false (and says why) when it could not.
    bool keepTypedPassword(SyncAccount& account);
    void setStatus(const QString& text);
    std::optional<qint64> chosenConflict() const;

    // The controls; tests find them by their object names.
    QLineEdit* txtServer;
    QLineEdit* txtUser;
    QLineEdit* txtPassword;
    QPushButton* cmdFind;
    QComboBox* cmbAddressBook;
    QSpinBox* spnInterval;
    QPushButton* cmdSyncNow;
    QLabel* lblLastResult;
    QPushButton* cmdGoOn;
    QLabel* lblStatus;
    QTableWidget* tblConflicts;
    QPushButton* cmdKeepMine;
    QPushButton* cmdKeepTheirs;
    QPushButton* cmdRemove;

    std::shared_ptr<Database> book_;
    SyncStore store_;
    SyncRunner& runner_;
    SyncBackend& backend_;
    MessageBoxes& messages_;
    QList<AddressBookInfo> found_;
    // A certificate the user trusted while looking for address books, before the account.
    QString pinned_;
    // The sync running was started here, so the window may ask about it.
    bool syncAsked_ = false;
};

} // namespace quillory
