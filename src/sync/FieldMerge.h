// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sync/SyncFields.h"

#include <QList>

namespace quillory {

// Both sides' values of one contact made into one, field by field. Against the values both
// last agreed on: a field changed on one side takes that side's value; changed on both to the
// same value, that value; changed on both to different values, the server's value, and the
// field is a conflict (the local value is kept for the user). Without agreed values (two
// contacts paired on the first sync) an empty field takes the other side's value, and two
// different values are a conflict the same way.
struct FieldMerge
{
    SyncFields merged;
    QList<int> conflicts; // the fields whose local value lost

    static FieldMerge threeWay(const SyncFields& agreed, const SyncFields& mine,
                               const SyncFields& theirs);
    static FieldMerge paired(const SyncFields& mine, const SyncFields& theirs);
};

} // namespace quillory
