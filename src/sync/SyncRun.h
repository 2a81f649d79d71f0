// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dav/RemoteBook.h"
#include "sync/FieldMerge.h"
#include "sync/LocalContacts.h"
#include "sync/SyncCardTable.h"
#include "sync/SyncReport.h"
#include "sync/SyncStore.h"

#include <QHash>
#include <QSet>
#include <map>
#include <optional>

namespace quillory {

class Database;
class DavError;

// One sync of the book with the server, from the listing to the stored token (SyncEngine runs
// it). Every card's change is decided first; the safety stops look at the decisions; then each
// is applied, one card per transaction.
class SyncRun final
{
public:
    SyncRun(Database& book, RemoteBook& server, const SyncOptions& options);

    SyncReport run();

private:
    // A card as the server holds it now, read.
    struct Fetched
    {
        RemoteCard card;
        SyncFields fields;
        QString uid;
    };
    enum class Kind
    {
        Settle, // both sides' changes put together (upload, download or both); also a pair
        // of the first sync
        Refresh,      // the server's card changed in form only: keep its new text and ETag
        DeleteHere,   // deleted on the server, unchanged here
        DeleteThere,  // deleted here, unchanged on the server
        RestoreHere,  // deleted here, edited on the server: the server's card comes back
        RestoreThere, // edited here, deleted on the server (or never created): created again
        Forget,       // deleted on both sides
        Add,          // new on the server
        Create,       // new here
    };
    struct Step
    {
        Kind kind;
        SyncCardRow row;
        std::optional<SyncFields> mine;
        std::optional<Fetched> theirs;
        FieldMerge merge;
        bool recorded = false; // a create recorded, to be sent
    };

    bool nothingChanged(const QByteArray& state);
    void list();
    // Reads the cards at hrefs into fetched_; returns the hrefs the server still has.
    QSet<QString> fetchInto(const QStringList& hrefs);
    void adoptMovedCards();
    void decide();
    void decideKnown(const SyncCardRow& row);
    void decideNew();
    QString stopReason() const;
    void count(const Step& step);
    void apply(const Step& step);
    // Applies the step; a card whose text cannot be read is skipped and reported.
    void applyReadable(const Step& step);

    // Puts mine and the server's text together as merge says, and uploads what the server lacks.
    void settle(SyncCardRow row, const SyncFields& mine, const RemoteCard& base,
                const FieldMerge& merge, bool retried = false);
    // What the book and the server hold once settled: the merge as the server's text reads it.
    static SyncFields settled(const RemoteCard& base, const FieldMerge& merge);
    void upload(const SyncCardRow& row, const SyncFields& values, bool retried);
    // Records the card as created, not yet confirmed (in the caller's transaction); false when
    // the contact changed meanwhile.
    bool recordCreate(SyncCardRow& row, const QByteArray& text, const SyncFields& mine);
    void recordCreates();
    // Sends a recorded create.
    void create(const SyncCardRow& row);
    // PRAGMA synchronous: 1 NORMAL, 2 FULL.
    qint64 synchronousMode();
    void setSynchronousMode(qint64 mode);
    // Stores the listing's token, which makes the cards it named listed.
    void storeToken();
    void deleteThere(const SyncCardRow& row);
    // The card with this UID among those the sync does not know, found by a full listing (for
    // a server whose UID conflict names no href).
    QString hrefOfUid(const QString& uid);
    void restoreHere(SyncCardRow row, const Fetched& theirs);
    // The server's answer to a write it refused for this card: false when it ends the run.
    bool refused(const DavError& error, const QString& name);
    // The card's text and ETag after a write whose ETag cannot be trusted.
    RemoteCard confirmed(const QString& href, const QByteArray& sent, const RemoteWrite& write);
    // Keeps what a write left on the server as the card both sides agree on.
    void recordWritten(SyncCardRow row, const RemoteWrite& write, const QByteArray& sent,
                       const SyncFields& values);
    // What both sides hold once the server kept card for the values sent: the server's form
    // of a value it rewrote (a phone number it formats) goes on the card too, so the two
    // agree. The values sent when the card no longer holds them (changed meanwhile).
    SyncFields agreedAfterWrite(qint64 contactId, const RemoteCard& card, const QByteArray& sent,
                                const SyncFields& values);
    void removeCard(const SyncCardRow& row);
    std::optional<Fetched> read(const RemoteCard& card);
    void noteConflicts(const QString& name, const FieldMerge& merge);
    bool uploading() const { return !uploadsStopped_ && !report_.downloadOnly; }

    Database& book_;
    RemoteBook& server_;
    SyncOptions options_;
    SyncReport report_;
    SyncStore store_;
    SyncCardTable cards_;
    LocalContacts local_;

    bool firstSync_ = false;
    std::map<qint64, SyncFields> contacts_;
    std::vector<SyncCardRow> rows_;
    RemoteChanges changes_;
    QHash<QString, Fetched> fetched_;
    QSet<QString> gone_;
    // Listed as changed, but not given when asked for: left for the next run.
    QSet<QString> missing_;
    // Cards written since the stored token that the listing named, and those written now.
    QStringList listed_;
    QSet<QString> written_;
    std::vector<Step> steps_;
    int deletesHere_ = 0;
    int deletesThere_ = 0;
    // A change left for the next run: the token must not move past it.
    bool deferred_ = false;
    // The account as the run began; its writes are refused once it changed.
    SyncAccount account_;
    bool uploadsStopped_ = false;
};

} // namespace quillory
