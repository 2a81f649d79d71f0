#include "fuzz/FuzzProperties.h"

#include "fuzz/CsvWriterReadBack.h"
#include "fuzz/LikePathsAgree.h"
#include "fuzz/SettingsRoundTrip.h"

namespace quillory::fuzz {

const std::vector<FuzzProperty>& fuzzProperties()
{
    static const std::vector<FuzzProperty> properties{
        {"settings", settingsRoundTrip},
        {"like", likePathsAgree},
        {"csv-writer", csvWriterReadBack},
    };
    return properties;
}

} // namespace quillory::fuzz
