// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/FirstSyncPairing.h"

#include "transfer/ImportedText.h"

#include <QHash>
#include <algorithm>

namespace quillory {

namespace {

// Each name's index, -1 for a name more than one holds; empty names are left out.
QHash<QString, int> uniqueNames(const std::vector<QString>& names)
{
    QHash<QString, int> unique;
    for (int i = 0; i < int(names.size()); ++i) {
        const QString name = FirstSyncPairing::key(names[i]);
        if (name.trimmed().isEmpty())
            continue;
        // The entry is marked rather than removed: a third contact of the same name would
        // otherwise find no entry and pass as unique. Three alike give 0, then -1, then -1.
        unique.insert(name, unique.contains(name) ? -1 : i);
    }
    return unique;
}

} // namespace

QString FirstSyncPairing::key(const QString& name)
{
    // Folding case can leave text that is no longer composed, so it is composed again for equal
    // names to compare equal.
    return ImportedText::composed(ImportedText::composed(name).toCaseFolded());
}

std::vector<std::pair<int, int>> FirstSyncPairing::pair(const std::vector<QString>& here,
                                                        const std::vector<QString>& there)
{
    const QHash<QString, int> local = uniqueNames(here);
    const QHash<QString, int> remote = uniqueNames(there);
    std::vector<std::pair<int, int>> pairs;
    for (auto name = local.cbegin(); name != local.cend(); ++name) {
        // A name absent there gets the same -1 as one shared there, and the next test turns both
        // away.
        const int other = remote.value(name.key(), -1);
        if (name.value() >= 0 && other >= 0)
            pairs.emplace_back(name.value(), other);
    }
    // QHash has no fixed order; sorting by the index here makes the result repeatable.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

} // namespace quillory
