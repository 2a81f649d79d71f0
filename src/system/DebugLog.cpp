// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/DebugLog.h"

#include <exception>

namespace quillory {

// Debug messages only: Qt shows a category's debug output unless it is told otherwise.
Q_LOGGING_CATEGORY(debugLog, "quillory", QtInfoMsg)

namespace {

QString currentFailure()
{
    try {
        if (const std::exception_ptr failure = std::current_exception())
            std::rethrow_exception(failure);
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
    }
    return QStringLiteral("a failure without a message");
}

// The path from the source folder on, which is all a reader needs to find the place.
QString sourcePlace(const SourcePlace& where)
{
    const QString file = QString::fromUtf8(where.file);
    const qsizetype src = file.lastIndexOf(QLatin1String("src/"));
    return QStringLiteral("%1:%2").arg(src < 0 ? file : file.mid(src)).arg(where.line);
}

} // namespace

void logAbsorbed(const char* file, int line, const char* function)
{
    logAbsorbed(SourcePlace{file, line, function});
}

void logAbsorbed(const SourcePlace& where)
{
    if (!debugLog().isDebugEnabled())
        return;
    qCDebug(debugLog).noquote() << "absorbed at" << sourcePlace(where) << "in" << where.function
                                << "-" << currentFailure();
}

} // namespace quillory
