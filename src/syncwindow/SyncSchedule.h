// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>

namespace quillory {

// When the tray program syncs next: soon after it starts, then at the account's interval, soon
// after the card changes the book, and at once when the network comes back. Pure arithmetic on
// the times it is given, so the timing rules are tested with a fake clock.
class SyncSchedule final
{
public:
    static constexpr int startDelaySeconds = 15;
    static constexpr int changeDelaySeconds = 30;

    explicit SyncSchedule(const QDateTime& started);

    // The card added, saved or deleted a contact.
    void contactChanged(const QDateTime& now);
    void networkBack(const QDateTime& now);
    // A sync begins: it sees every change made so far.
    void runStarting();
    // That sync (or the check that found nothing to sync) ended: the next one is an interval
    // on, unless a change made while it ran asked for one sooner.
    void ran(const QDateTime& now, int intervalMinutes);

    QDateTime due() const { return due_; }
    // Milliseconds from now until the next sync, 0 when it is due already.
    qint64 msUntilDue(const QDateTime& now) const;

private:
    void ask(const QDateTime& at);

    QDateTime due_;
    // The soonest time a change or the network asked for since the last sync began.
    QDateTime asked_;
};

} // namespace quillory
