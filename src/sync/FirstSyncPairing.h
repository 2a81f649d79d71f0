// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace quillory {

// On the first sync, the contacts here and the cards on the server that are the same person:
// those whose name, case ignored and in Unicode's composed form, is unique among the contacts
// here and unique among the cards there. A name two contacts (or two cards) share pairs nothing:
// merging the wrong two would lose one of them.
class FirstSyncPairing final
{
public:
    // The name as it is compared.
    static QString key(const QString& name);
    // Pairs of (index into here, index into there).
    static std::vector<std::pair<int, int>> pair(const std::vector<QString>& here,
                                                 const std::vector<QString>& there);
};

} // namespace quillory
