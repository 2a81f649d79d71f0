// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/FuzzProperties.h"

#include "fuzz/CsvReaderRoundTrip.h"
#include "fuzz/CsvWriterReadBack.h"
#include "fuzz/DavAnswerReading.h"
#include "fuzz/LikePathsAgree.h"
#include "fuzz/SettingsRoundTrip.h"
#include "fuzz/VCardRoundTrip.h"

namespace quillory::fuzz {

// Ties each property's name to the function that checks it, in one table built on the first call.
// Callers get a reference to that same table, so references to its entries stay valid between
// calls.
const std::vector<FuzzProperty>& fuzzProperties()
{
    static const std::vector<FuzzProperty> properties{
        {"settings", settingsRoundTrip},    {"like", likePathsAgree},
        {"csv-writer", csvWriterReadBack},  {"vcard", vcardRoundTrip},
        {"csv-reader", csvReaderRoundTrip}, {"dav-answer", davAnswerReading},
    };
    return properties;
}

} // namespace quillory::fuzz
