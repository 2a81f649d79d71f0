// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <vector>

namespace quillory::fuzz {

// A property that a reader of outside input keeps whatever bytes it is given. Each fuzz target
// runs one of them on every input it makes; the ordinary tests run them on the stored inputs
// (the seed corpus and every input a fuzz run once caught), so a property broken again shows
// without fuzzing.
struct FuzzProperty
{
    const char* name; // also the folder of its inputs: corpus/<name>, regressions/<name>
    // An empty text when the property holds for this input, else what went wrong.
    QString (*check)(QByteArrayView input);
};

const std::vector<FuzzProperty>& fuzzProperties();

} // namespace quillory::fuzz
