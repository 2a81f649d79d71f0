// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/SyncRun.h"

#include "dav/DavError.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "sync/AccountTransaction.h"
#include "sync/BookBackup.h"
#include "sync/FirstSyncPairing.h"
#include "sync/ServerCard.h"
#include "sync/VCardPatch.h"
#include "system/Absorb.h"
#include "transfer/TransferError.h"

#include <QUuid>

namespace quillory {

namespace {

// More than 30 % of a side's contacts.
bool tooMany(int deletes, int of)
{
    // Whole numbers keep the limit exact: 3 of 10 gives 30 > 30 and passes, 4 of 10 gives 40 > 30
    // and does not. Small books reach it soon: 1 of 3 is already too many.
    return deletes > 0 && deletes * 10 > of * 3;
}

} // namespace

SyncRun::SyncRun(Database& book, RemoteBook& server, const SyncOptions& options)
    : book_(book), server_(server), options_(options), store_(book), cards_(book), local_(book)
{
}

// Reads both sides, plans the whole run in steps_, and only then applies it, because the stops
// need the total number of deletes before the first one is made.
SyncReport SyncRun::run()
{
    const std::optional<SyncAccount> account = store_.account();
    if (!account)
        throw DbError("no sync account is set up in this book");
    account_ = *account;
    firstSync_ = !store_.firstSyncDone();
    contacts_ = local_.all();
    rows_ = cards_.all();
    ++report_.requests;
    // The cheap way out: one request, and no listing when neither side has moved.
    if (nothingChanged(server_.stateToken()))
        return report_;
    list();
    decide();
    // Fills the report for a dry run only; in a real run the counts grow as the steps are applied.
    for (const Step& step : steps_)
        count(step);
    const QString why = options_.forceDelete ? QString() : stopReason();
    if (!why.isEmpty()) {
        // A new report, so that counts made for a dry run do not show up beside a stop; only the
        // number of requests is carried over.
        SyncReport stopped;
        stopped.result = SyncReport::Result::Stopped;
        stopped.stopReason = why;
        stopped.requests = report_.requests;
        return stopped;
    }
    if (options_.dryRun)
        return report_;
    // Stands after the stop and dry-run checks, so a run that applies no step makes no backup, and
    // before the first step that changes a contact.
    if (firstSync_)
        BookBackup::beside(book_, QDate::currentDate());
    // Each card is a transaction of its own, not each forced to the disk: a run cut short by a
    // power loss leaves a consistent book, and the next run does again what was lost. Only
    // the record of the creates, which keeps the server from a second copy, is forced
    // (recordCreates).
    const qint64 synchronous = synchronousMode();
    setSynchronousMode(1);
    try {
        recordCreates();
        for (const Step& step : steps_)
            applyReadable(step);
    } catch (...) {
        // The mode belongs to the connection and would outlast this run, so it is put back on the
        // way out of a failure too.
        absorb([&] { setSynchronousMode(synchronous); });
        throw;
    }
    setSynchronousMode(synchronous);
    // With anything deferred the old token stays, so the next run asks from the same point and
    // hears of the same changes again.
    if (!deferred_)
        storeToken();
    return report_;
}

// Stores the token of the listing that list() took, which is older than this run's uploads. The
// marks and the token go in one transaction, so neither can be stored without the other.
void SyncRun::storeToken()
{
    AccountTransaction transaction(book_, account_);
    QStringList listed;
    for (const QString& href : std::as_const(listed_)) {
        // A card written after the listing keeps the unlisted mark that recordWritten() gave it;
        // what the listing said of it is out of date.
        if (!written_.contains(href))
            listed << href;
    }
    cards_.markListed(listed);
    store_.setSyncToken(changes_.token);
    transaction.commit();
}

// True only when the server's state is the stored token and each contact still equals what was
// last agreed. The equal counts catch new contacts: 5 contacts against 4 rows means one the server
// has not been given. An empty state proves nothing, so it leads to a full run.
bool SyncRun::nothingChanged(const QByteArray& state)
{
    if (firstSync_ || state.isEmpty() || state != store_.syncToken() ||
        contacts_.size() != rows_.size())
        return false;
    for (const SyncCardRow& row : rows_) {
        const auto contact = contacts_.find(row.contactId);
        // A card written last time that no listing named since may be gone already, on a
        // server whose token is back to what it was (Xandikos's stands for the cards it holds).
        if (row.pending || row.unlisted || contact == contacts_.end() ||
            contact->second != row.agreed)
            return false;
    }
    return true;
}

// Gives nothing for a card that cannot be parsed and notes it under its href, since no name could
// be read from it.
std::optional<SyncRun::Fetched> SyncRun::read(const RemoteCard& card)
{
    try {
        const ServerCard server(card.vcard);
        return Fetched{card, server.fields(), server.uid()};
    } catch (const TransferError& error) {
        report_.skipped << QStringLiteral("%1 (%2)").arg(card.href, error.message());
        return std::nullopt;
    }
}

QSet<QString> SyncRun::fetchInto(const QStringList& hrefs)
{
    QSet<QString> returned;
    if (hrefs.isEmpty())
        return returned;
    ++report_.requests;
    for (const RemoteCard& card : server_.fetch(hrefs)) {
        // Counted as returned before it is parsed, so list() can tell an unreadable card, which is
        // reported, from one the server did not give, which defers the token.
        returned.insert(card.href);
        if (const auto fetched = read(card))
            fetched_.insert(card.href, *fetched);
    }
    return returned;
}

// Gathers the server's side: fetched_ gets the cards read, gone_ the hrefs it no longer holds,
// missing_ those it named but did not give. decide() works from these three, so each known row
// must be sorted out before this ends.
void SyncRun::list()
{
    ++report_.requests;
    changes_ = server_.changesSince(firstSync_ ? QByteArray() : store_.syncToken());
    QHash<QString, const SyncCardRow*> known;
    for (const SyncCardRow& row : rows_)
        known.insert(row.href, &row);
    QStringList wanted;
    QSet<QString> listed;
    for (const RemoteCardTag& tag : changes_.changed) {
        // A listing may name a card twice; the first tag counts and the card is fetched once.
        if (listed.contains(tag.href))
            continue;
        listed.insert(tag.href);
        const SyncCardRow* row = known.value(tag.href);
        // An equal ETag means the text in the row is still current, so the card is not fetched. A
        // pending row has no confirmed ETag and is always read.
        if (!row || row->pending || row->etag != tag.etag)
            wanted << tag.href;
    }
    const QSet<QString> returned = fetchInto(wanted);
    for (const QString& href : changes_.removed)
        gone_.insert(href);
    // A card the listing names but the server did not give: deleted in between, or one it
    // failed to send. Either way it is left for the next run, which lists it again.
    for (const QString& href : wanted) {
        if (!returned.contains(href) && !gone_.contains(href)) {
            missing_.insert(href);
            deferred_ = true;
        }
    }
    QStringList unsure;
    for (const SyncCardRow& row : rows_) {
        const bool named = listed.contains(row.href) || gone_.contains(row.href);
        // The server has now named or removed this card, so storeToken() can pass it to
        // markListed().
        if (row.unlisted && named)
            listed_ << row.href;
        // Silence means deletion only in a full listing or for a card written since the last one,
        // which the server ought to have named. In a listing of changes, silence about another row
        // means it is unchanged.
        if ((changes_.full || row.unlisted) && !named)
            gone_.insert(row.href);
        else if (row.pending && !returned.contains(row.href) && !gone_.contains(row.href))
            unsure << row.href;
    }
    // A create whose answer never came: the server holds the card or it does not.
    const QSet<QString> there = fetchInto(unsure);
    for (const QString& href : unsure) {
        // The create never arrived or the card has gone since; decideKnown() sends it again if the
        // contact is still here.
        if (!there.contains(href))
            gone_.insert(href);
    }
    adoptMovedCards();
}

// A card the sync knows by its UID that the server now holds at another href is the same card.
void SyncRun::adoptMovedCards()
{
    // Points into rows_, so the changes below are what decideKnown() sees later. Rows without a
    // UID stay out, or cards without one would match them.
    QHash<QString, SyncCardRow*> goneByUid;
    QSet<QString> known;
    for (SyncCardRow& row : rows_) {
        known.insert(row.href);
        if (gone_.contains(row.href) && !row.uid.isEmpty())
            goneByUid.insert(row.uid, &row);
    }
    for (auto card = fetched_.cbegin(); card != fetched_.cend(); ++card) {
        SyncCardRow* row = goneByUid.value(card->uid);
        // An href that already has a row is that row's card, not a moved one.
        if (known.contains(card.key()) || !row)
            continue;
        // Without this the move would look like a delete and an add, and the contact would be
        // removed here and come back as a new one.
        gone_.remove(row->href);
        // A dry run moves the row in memory only, which is enough for its plan.
        if (!options_.dryRun)
            book_.execute(QStringLiteral("UPDATE sync_card SET href = ? WHERE href = ?"),
                          {card.key(), row->href});
        row->href = card.key();
        row->pending = false;
        listed_ << row->href;
        // One row follows one card: a second new card with the same UID is treated as an added
        // one.
        goneByUid.remove(card->uid);
    }
}

void SyncRun::decide()
{
    for (const SyncCardRow& row : rows_)
        decideKnown(row);
    decideNew();
}

// Compares both sides with row.agreed, the values they last shared, and plans at most one step. No
// contact means it was deleted here; no fetched card, unless the row is gone, pending or missing,
// means the server's side is unchanged.
void SyncRun::decideKnown(const SyncCardRow& row)
{
    const auto contact = contacts_.find(row.contactId);
    const std::optional<SyncFields> mine =
        contact == contacts_.end() ? std::nullopt : std::optional(contact->second);
    const auto found = fetched_.constFind(row.href);
    const std::optional<Fetched> theirs =
        found == fetched_.cend() ? std::nullopt : std::optional(*found);
    const bool gone = gone_.contains(row.href);
    // For these rows an unfetched card does not mean an unchanged one. The server's version is
    // unknown, so no edit or delete can be derived from it.
    if (!theirs && !gone && (row.pending || missing_.contains(row.href)))
        return; // unreadable: left as it is
    const bool editedHere = mine && *mine != row.agreed;
    const bool editedThere = theirs && theirs->fields != row.agreed;
    auto add = [&](Kind kind, const SyncCardRow& card, FieldMerge merge = {}) {
        steps_.push_back({kind, card, mine, theirs, std::move(merge)});
    };
    if (!mine) {
        // The delete is tied to the version just read: a card whose ETag changed but whose fields
        // did not is still deleted, and with the old ETag the server would turn that down.
        SyncCardRow current = row;
        if (theirs)
            current.etag = theirs->card.etag;
        // Gone on both sides, only the record is left to drop; an edit on the server beats the
        // delete here; otherwise the delete is passed on. Only the last case counts towards the
        // stop.
        add(gone ? Kind::Forget : editedThere ? Kind::RestoreHere : Kind::DeleteThere, current);
        deletesThere_ += !gone && !editedThere;
        return;
    }
    if (gone) {
        // A pending card that is absent may never have reached the server, so its absence is no
        // delete and the contact is sent again.
        add(editedHere || row.pending ? Kind::RestoreThere : Kind::DeleteHere, row);
        deletesHere_ += !editedHere && !row.pending;
        return;
    }
    // The fields agree, but the card's other content or its ETag may be new. Refresh stores both,
    // so that a later upload patches the current text.
    if (!editedHere && !editedThere) {
        if (theirs)
            add(Kind::Refresh, row);
        return;
    }
    // An unfetched card still holds the agreed values. With phone 1 agreed and 2 here, the
    // server's side is 1, so only the local edit counts.
    const SyncFields& server = theirs ? theirs->fields : row.agreed;
    Step step{Kind::Settle, row, mine, theirs, FieldMerge::threeWay(row.agreed, *mine, server)};
    // Rebuilt from the row, because count() and apply() read step.theirs without a check for
    // Settle.
    if (!theirs)
        step.theirs = Fetched{RemoteCard{row.href, row.etag, row.vcard}, server, row.uid};
    steps_.push_back(std::move(step));
}

// Plans the contacts and cards that have no row. It looks at rows_ after adoptMovedCards() has
// given moved cards their new hrefs, so those do not appear as new.
void SyncRun::decideNew()
{
    QSet<qint64> knownContacts;
    QSet<QString> knownCards;
    for (const SyncCardRow& row : rows_) {
        knownContacts.insert(row.contactId);
        knownCards.insert(row.href);
    }
    std::vector<qint64> here;
    std::vector<QString> hereNames;
    for (const auto& [id, fields] : contacts_) {
        if (!knownContacts.contains(id)) {
            here.push_back(id);
            hereNames.push_back(fields.name());
        }
    }
    QStringList there;
    for (auto card = fetched_.cbegin(); card != fetched_.cend(); ++card) {
        if (!knownCards.contains(card.key()))
            there << card.key();
    }
    // A QHash has no fixed order; sorting makes the pairs and the steps come out the same for the
    // same input.
    there.sort();
    std::vector<QString> thereNames;
    for (const QString& href : there)
        thereNames.push_back(fetched_.value(href).fields.name());
    std::vector<bool> pairedHere(here.size()), pairedThere(there.size());
    // Only the first sync pairs by name. Later, a contact and a card that are both new stay two,
    // even with equal names.
    if (firstSync_) {
        for (const auto& [local, remote] : FirstSyncPairing::pair(hereNames, thereNames)) {
            const Fetched& theirs = fetched_.value(there[remote]);
            const SyncFields& mine = contacts_.at(here[local]);
            // The row has no agreed values yet; settle() fills in the rest from the fetched card.
            SyncCardRow row{theirs.card.href, here[local], theirs.uid, {}, false, {}, {}};
            steps_.push_back(
                {Kind::Settle, row, mine, theirs, FieldMerge::paired(mine, theirs.fields)});
            pairedHere[local] = true;
            pairedThere[remote] = true;
        }
    }
    for (std::size_t i = 0; i < here.size(); ++i) {
        if (pairedHere[i])
            continue;
        // Has no UID or href until recordCreates() gives it both.
        SyncCardRow row;
        row.contactId = here[i];
        steps_.push_back({Kind::Create, row, contacts_.at(here[i]), std::nullopt, {}});
    }
    for (int i = 0; i < there.size(); ++i) {
        if (pairedThere[i])
            continue;
        SyncCardRow row;
        row.href = there[i];
        steps_.push_back({Kind::Add, row, std::nullopt, fetched_.value(there[i]), {}});
    }
}

// Gives the reason to stop, or an empty text to go on. Pending rows are left out of held, since
// the server never confirmed those cards.
QString SyncRun::stopReason() const
{
    int held = 0;
    int left = 0;
    QSet<QString> known;
    for (const SyncCardRow& row : rows_) {
        held += !row.pending;
        left += !row.pending && !gone_.contains(row.href);
        known.insert(row.href);
    }
    // New cards count as left: a server that lost 50 known cards but holds 2 new ones is not
    // empty, and the share of deletes decides.
    for (auto card = fetched_.cbegin(); card != fetched_.cend(); ++card)
        left += !known.contains(card.key());
    if (held > 0 && left == 0)
        return QStringLiteral("the server's address book is empty, but it held %1 cards at the "
                              "last sync; nothing was deleted")
            .arg(held);
    if (tooMany(deletesHere_, int(contacts_.size())))
        return QStringLiteral("the sync would delete %1 of the %2 contacts here (more than "
                              "30 %); nothing was deleted")
            .arg(deletesHere_)
            .arg(contacts_.size());
    if (tooMany(deletesThere_, held))
        return QStringLiteral("the sync would delete %1 of the %2 cards on the server (more "
                              "than 30 %); nothing was deleted")
            .arg(deletesThere_)
            .arg(held);
    return {};
}

// The values both sides will have after the step. The merged values are written into the card and
// read back, so one that a vCard holds in another form is stored here in that form and does not
// look like an edit next time. count() uses it too, so a dry run reckons with the same values.
SyncFields SyncRun::settled(const RemoteCard& base, const FieldMerge& merge)
{
    const SyncFields theirs = ServerCard(base.vcard).fields();
    return merge.merged == theirs
               ? theirs
               : ServerCard(VCardPatch::apply(base.vcard, merge.merged)).fields();
}

void SyncRun::count(const Step& step)
{
    if (!options_.dryRun)
        return;
    switch (step.kind) {
    case Kind::Settle: {
        const SyncFields values = settled(step.theirs->card, step.merge);
        // One contact can count both ways: with the phone changed here and the e-mail there, the
        // merge differs from either side and adds one down and one up.
        report_.down += values != *step.mine;
        report_.up += values != step.theirs->fields;
        noteConflicts(values.name(), step.merge);
        break;
    }
    case Kind::DeleteHere:
        ++report_.deletedHere;
        break;
    case Kind::DeleteThere:
        ++report_.deletedThere;
        break;
    case Kind::RestoreHere:
    case Kind::Add:
        ++report_.down;
        break;
    case Kind::RestoreThere:
    case Kind::Create:
        ++report_.up;
        break;
    case Kind::Refresh:
    case Kind::Forget:
        break;
    }
}

// Keeps one unreadable card from ending the run. Other errors pass through to run(), which
// restores the mode and rethrows them.
void SyncRun::applyReadable(const Step& step)
{
    try {
        apply(step);
    } catch (const TransferError& error) {
        // A card the server gave back in a form this program cannot read: left as it is.
        const QString name = step.mine ? step.mine->name() : step.row.href;
        report_.skipped << QStringLiteral("%1 (%2)").arg(name, error.message());
    }
}

void SyncRun::apply(const Step& step)
{
    SyncCardRow row = step.row;
    switch (step.kind) {
    case Kind::Settle:
        settle(row, *step.mine, step.theirs->card, step.merge);
        break;
    case Kind::Refresh: {
        AccountTransaction transaction(book_, account_);
        row.pending = false;
        row.etag = step.theirs->card.etag;
        row.vcard = step.theirs->card.vcard;
        cards_.put(row);
        transaction.commit();
        break;
    }
    case Kind::DeleteHere: {
        AccountTransaction transaction(book_, account_);
        // Takes the fields the plan was made from, so a contact edited since is kept. Returning
        // without a commit leaves the row as well.
        if (!local_.remove(row.contactId, *step.mine)) {
            deferred_ = true; // edited meanwhile: the edit wins next time
            return;
        }
        removeCard(row);
        transaction.commit();
        ++report_.deletedHere;
        break;
    }
    case Kind::DeleteThere:
        // When uploads are off nothing needs deferring: the row stays without its contact, and the
        // next run plans the same delete from that.
        if (uploading())
            deleteThere(row);
        break;
    case Kind::RestoreHere:
    case Kind::Add:
        restoreHere(row, *step.theirs);
        break;
    case Kind::RestoreThere:
        if (uploading()) {
            AccountTransaction transaction(book_, account_);
            // Patches the card's last known text instead of starting a new one. The pending row is
            // committed before create() sends it, so a lost answer can be looked up by the next
            // run.
            if (!recordCreate(row, VCardPatch::apply(row.vcard, *step.mine), *step.mine))
                return;
            transaction.commit();
            create(row);
        } else {
            // Only this listing says the server deleted it: the next run must hear it again.
            deferred_ = true;
        }
        break;
    case Kind::Forget: {
        AccountTransaction transaction(book_, account_);
        removeCard(row);
        transaction.commit();
        break;
    }
    case Kind::Create:
        // A step that was not recorded had its contact edited meanwhile; recordCreate() has
        // deferred it, and there is no row to clear.
        if (step.recorded && uploading()) {
            create(row);
        } else if (step.recorded) {
            // Never sent: a new contact here again, waiting.
            AccountTransaction transaction(book_, account_);
            // Without its row the contact is found by decideNew() again, as if it had never been
            // planned.
            cards_.remove(row.href);
            transaction.commit();
        }
        break;
    }
}

// For a contact that is gone for good, so its kept conflicts go too. The callers hold the
// transaction that makes both deletes one. Where the contact lives on, cards_.remove() is called
// alone and the conflicts stay.
void SyncRun::removeCard(const SyncCardRow& row)
{
    cards_.remove(row.href);
    book_.execute(QStringLiteral("DELETE FROM sync_conflict WHERE contact_id = ?"),
                  {row.contactId});
}

void SyncRun::noteConflicts(const QString& name, const FieldMerge& merge)
{
    if (merge.conflicts.isEmpty())
        return;
    QStringList fields;
    for (int field : merge.conflicts)
        fields << SyncFields::label(field);
    report_.conflicts << QStringLiteral("%1 (%2)").arg(name, fields.join(QStringLiteral(", ")));
}

// Brings the contact to the merged values in one transaction, then uploads them if the server's
// card differs. No transaction is open during the request.
void SyncRun::settle(SyncCardRow row, const SyncFields& mine, const RemoteCard& base,
                     const FieldMerge& merge, bool retried)
{
    const SyncFields theirs = ServerCard(base.vcard).fields();
    const SyncFields values = settled(base, merge);
    {
        AccountTransaction transaction(book_, account_);
        if (values != mine && !local_.change(row.contactId, mine, values)) {
            deferred_ = true; // another writer changed the contact meanwhile: next time
            return;
        }
        // Keeps the local value that lost beside the one that replaced it.
        for (int field : merge.conflicts)
            store_.addConflict(row.contactId, field, mine.values[field], values.values[field]);
        row.href = base.href;
        row.pending = false;
        row.etag = base.etag;
        row.vcard = base.vcard;
        // The server's values, not the merged ones, because the upload has not happened yet. With
        // phone 1 there and 2 here, agreed stays 1; if the run ends or the server refuses, the
        // next run still sees 2 as a local edit and sends it.
        row.agreed = theirs;
        cards_.put(row);
        transaction.commit();
    }
    report_.down += values != mine;
    noteConflicts(values.name(), merge);
    if (values != theirs && uploading())
        upload(row, values, retried);
}

// The row's ETag makes the update conditional, so a card changed on the server since it was read
// is not overwritten. If the server refuses the card, the row keeps the server's values as agreed
// and the edit waits.
void SyncRun::upload(const SyncCardRow& row, const SyncFields& values, bool retried)
{
    const QByteArray text = VCardPatch::apply(row.vcard, values);
    RemoteWrite write;
    try {
        ++report_.requests;
        write = server_.update(row.href, text, row.etag);
    } catch (const DavError& error) {
        if (error.kind() != DavError::Kind::PreconditionFailed) {
            if (!refused(error, values.name()))
                throw;
            return;
        }
        // Changed on the server since it was read: read it once more and merge, once.
        if (retried) {
            deferred_ = true;
            return;
        }
        fetchInto({row.href});
        const auto theirs = fetched_.constFind(row.href);
        // Read again, because settle() or another writer has changed the contact since the plan
        // was made.
        const std::optional<SyncFields> mine = local_.read(row.contactId);
        if (theirs == fetched_.cend() || !mine) {
            deferred_ = true;
            return;
        }
        // The base is the version read before, so an e-mail changed there in between joins the
        // phone changed here without a conflict. Passing true ends the cycle: the next failed
        // precondition is deferred.
        settle(row, *mine, theirs->card, FieldMerge::threeWay(row.agreed, *mine, theirs->fields),
               true);
        return;
    }
    recordWritten(row, write, text, values);
}

// Stores the card as pending, with the exact text to be sent. The caller owns the transaction. The
// contact takes the values read back from the text, so both agree from the start; if it was edited
// meanwhile, false is returned and no row is written.
bool SyncRun::recordCreate(SyncCardRow& row, const QByteArray& text, const SyncFields& mine)
{
    const SyncFields values = ServerCard(text).fields();
    if (values != mine && !local_.change(row.contactId, mine, values)) {
        deferred_ = true;
        return false;
    }
    row.pending = true;
    row.etag.clear();
    row.vcard = text;
    row.agreed = values;
    cards_.put(row);
    return true;
}

void SyncRun::recordCreates()
{
    // Recorded before the server hears of them, and on the disk before the first is sent: a
    // run that ends before an answer comes finds the card by its href or UID next time instead
    // of creating it twice.
    setSynchronousMode(2);
    // One transaction for the creates together, so one forced write covers them however many there
    // are.
    AccountTransaction transaction(book_, account_);
    for (Step& step : steps_) {
        if (step.kind != Kind::Create)
            continue;
        step.row.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        step.row.href = server_.hrefFor(step.row.uid);
        step.recorded = recordCreate(
            step.row, VCardPatch::newCard(*step.mine, step.row.uid, server_.takesVCard4()),
            *step.mine);
    }
    transaction.commit();
    // Only after the commit, which is the write that has to be forced; SQLite also refuses to
    // change this mode inside a transaction.
    setSynchronousMode(1);
}

qint64 SyncRun::synchronousMode()
{
    Statement mode = book_.prepare(QStringLiteral("PRAGMA synchronous"));
    return mode.step() ? mode.integer(0) : 2;
}

void SyncRun::setSynchronousMode(qint64 mode)
{
    book_.execute(QStringLiteral("PRAGMA synchronous = %1").arg(mode));
}

// Sends a card that is already recorded as pending, using the recorded text and values, so what a
// later run looks for is what was sent.
void SyncRun::create(const SyncCardRow& row)
{
    const QByteArray& text = row.vcard;
    const SyncFields values = row.agreed;
    RemoteWrite write;
    try {
        ++report_.requests;
        write = server_.create(row.href, text);
    } catch (const DavError& error) {
        const bool taken = error.kind() == DavError::Kind::PreconditionFailed ||
                           error.kind() == DavError::Kind::UidConflict;
        if (taken) {
            // Something is there already: the card this one was (a create whose answer was
            // lost), or one with its UID at another href. Either way, that card is this one.
            const bool elsewhere = error.kind() == DavError::Kind::UidConflict;
            // A server may name the href that holds the UID; if it does not, the address book is
            // searched for it.
            const QString href = !elsewhere                ? row.href
                                 : !error.href().isEmpty() ? error.href()
                                                           : hrefOfUid(row.uid);
            fetchInto({href});
            const auto theirs = fetched_.constFind(href);
            if (theirs == fetched_.cend()) {
                deferred_ = true;
                return;
            }
            // At its own href the card is the one sent, so the sent values are the base and a
            // difference is the server's edit: phone 1 sent and 2 found gives 2, with no conflict.
            // A card elsewhere has no shared past and is merged as in a first sync.
            const FieldMerge merge = elsewhere
                                         ? FieldMerge::paired(values, theirs->fields)
                                         : FieldMerge::threeWay(values, values, theirs->fields);
            settle(row, values, theirs->card, merge, true);
            return;
        }
        if (!refused(error, values.name()))
            throw;
        AccountTransaction transaction(book_, account_);
        // The contact stays and only the record goes, so the next run plans it as new and tries
        // again.
        cards_.remove(row.href);
        transaction.commit();
        return;
    }
    recordWritten(row, write, QByteArray(text), values);
}

// Turns a successful write into the agreed state. The server may have stored the card at another
// href or in another form, so the row is filled from what confirmed() returns.
void SyncRun::recordWritten(SyncCardRow row, const RemoteWrite& write, const QByteArray& sent,
                            const SyncFields& values)
{
    const RemoteCard card = confirmed(write.href.isEmpty() ? row.href : write.href, sent, write);
    AccountTransaction transaction(book_, account_);
    if (card.href != row.href)
        cards_.remove(row.href);
    row.agreed = agreedAfterWrite(row.contactId, card, sent, values);
    row.href = card.href;
    row.pending = false;
    row.etag = card.etag;
    row.vcard = card.vcard;
    // No listing has named this version yet. The next one should, and if it does not, list() takes
    // the card as gone.
    row.unlisted = true;
    written_.insert(row.href);
    cards_.put(row);
    transaction.commit();
    ++report_.up;
}

// Asks for a full listing, since the stored token would bring only changes, and reads the cards
// that have no row. Empty when none has the UID.
QString SyncRun::hrefOfUid(const QString& uid)
{
    QSet<QString> known;
    for (const SyncCardRow& row : rows_)
        known.insert(row.href);
    ++report_.requests;
    QStringList unknown;
    for (const RemoteCardTag& tag : server_.changesSince({}).changed) {
        if (!known.contains(tag.href))
            unknown << tag.href;
    }
    fetchInto(unknown);
    for (const QString& href : std::as_const(unknown)) {
        const auto card = fetched_.constFind(href);
        if (card != fetched_.cend() && card->uid == uid)
            return href;
    }
    return {};
}

// The server goes first and the row after it. A run that ends in between leaves the row, and once
// the server reports the card gone, the next run plans Forget.
void SyncRun::deleteThere(const SyncCardRow& row)
{
    try {
        ++report_.requests;
        server_.remove(row.href, row.etag);
    } catch (const DavError& error) {
        if (error.kind() != DavError::Kind::PreconditionFailed) {
            if (!refused(error, row.agreed.name()))
                throw;
            // The row stays, so the delete is tried again by the next run.
            return;
        }
        // Edited on the server since: the edit wins, the contact comes back.
        fetchInto({row.href});
        const auto theirs = fetched_.constFind(row.href);
        if (theirs == fetched_.cend())
            deferred_ = true;
        else
            restoreHere(row, *theirs);
        return;
    }
    AccountTransaction transaction(book_, account_);
    removeCard(row);
    transaction.commit();
    ++report_.deletedThere;
}

// Adds the contact under a new id and ties the row to it. Serves new cards as well, whose row
// holds just the href, so everything else is set here.
void SyncRun::restoreHere(SyncCardRow row, const Fetched& theirs)
{
    AccountTransaction transaction(book_, account_);
    row.contactId = local_.add(theirs.fields);
    row.uid = theirs.uid;
    row.pending = false;
    row.etag = theirs.card.etag;
    row.vcard = theirs.card.vcard;
    row.agreed = theirs.fields;
    cards_.put(row);
    transaction.commit();
    ++report_.down;
}

// True when the run can go on without this write; on false the callers rethrow. A card that is too
// large affects itself alone, while a full server also sets uploadsStopped_, as further cards
// would fare no better.
bool SyncRun::refused(const DavError& error, const QString& name)
{
    switch (error.kind()) {
    case DavError::Kind::Forbidden:
        report_.downloadOnly = true;
        return true;
    case DavError::Kind::TooLarge:
        report_.skipped << QStringLiteral("%1 (%2)").arg(name, error.message());
        return true;
    case DavError::Kind::InsufficientStorage:
        uploadsStopped_ = true;
        report_.skipped << QStringLiteral("%1 (%2)").arg(name, error.message());
        return true;
    default:
        return false;
    }
}

// Chooses the values to record after a write and brings the contact in line with a server that
// altered the card. If "030 12" was sent and "03012" stored, the contact takes "03012"; otherwise
// the next run would see an edit nobody made. Runs inside the transaction of recordWritten().
SyncFields SyncRun::agreedAfterWrite(qint64 contactId, const RemoteCard& card,
                                     const QByteArray& sent, const SyncFields& values)
{
    if (card.vcard == sent)
        return values;
    SyncFields stored;
    try {
        stored = ServerCard(card.vcard).fields();
    } catch (const TransferError&) {
        return values; // the next run reads it, and reports it if it still cannot
    }
    if (stored == values)
        return values;
    // The contact was edited during the request, so that edit stays, and measured against the sent
    // values it is found next time.
    if (!local_.change(contactId, values, stored)) {
        deferred_ = true;
        return values;
    }
    return stored;
}

// Tells what the server now holds. With a trusted ETag that is the text sent, which saves a
// request; otherwise the card is read back, and if none comes the sent text stands in.
RemoteCard SyncRun::confirmed(const QString& href, const QByteArray& sent, const RemoteWrite& write)
{
    if (write.etagTrusted)
        return {href, write.etag, sent};
    ++report_.requests;
    // Fetched directly and not through fetchInto(), which would drop a card it cannot parse; the
    // row needs its text and ETag even then.
    const std::vector<RemoteCard> cards = server_.fetch({href});
    if (cards.empty())
        return {href, write.etag, sent};
    return cards.front();
}

} // namespace quillory
