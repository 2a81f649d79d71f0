// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/FieldMerge.h"

namespace quillory {

// Merges two contacts one field at a time, so the result can mix values from both. threeWay()
// decides by what changed since the agreed values; paired() can go only by which side is empty.
FieldMerge FieldMerge::threeWay(const SyncFields& agreed, const SyncFields& mine,
                                const SyncFields& theirs)
{
    FieldMerge merge;
    for (int field = 0; field < SyncFields::count; ++field) {
        const QString& base = agreed.values[field];
        const QString& local = mine.values[field];
        const QString& remote = theirs.values[field];
        // With base "1", local "" and remote "1" the result is "": clearing a field is a change
        // too. If both sides changed, local stands until the next test.
        merge.merged.values[field] = local == base ? remote : local;
        if (local != base && remote != base && local != remote) {
            merge.merged.values[field] = remote;
            merge.conflicts << field;
        }
    }
    return merge;
}

FieldMerge FieldMerge::paired(const SyncFields& mine, const SyncFields& theirs)
{
    FieldMerge merge;
    for (int field = 0; field < SyncFields::count; ++field) {
        const QString& local = mine.values[field];
        const QString& remote = theirs.values[field];
        // An empty field here never wipes out the other side's value.
        merge.merged.values[field] = local.isEmpty() ? remote : local;
        if (!local.isEmpty() && !remote.isEmpty() && local != remote) {
            merge.merged.values[field] = remote;
            merge.conflicts << field;
        }
    }
    return merge;
}

} // namespace quillory
