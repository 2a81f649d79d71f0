#pragma once

#include <QLoggingCategory>
#include <source_location>

namespace quillory {

// What the program goes on past without telling the user, for whoever is looking into a fault.
// Silent unless switched on: QT_LOGGING_RULES="quillory.debug=true".
Q_DECLARE_LOGGING_CATEGORY(debugLog)

// Notes the failure being handled, where it was absorbed and what it said. Call it from inside
// a catch block.
void logAbsorbed(std::source_location where = std::source_location::current());

} // namespace quillory
