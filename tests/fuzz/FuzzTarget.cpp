// SPDX-License-Identifier: GPL-3.0-or-later
// The libFuzzer entry of one fuzz target; QUILLORY_FUZZ_TARGET names its property.

#include "fuzz/FuzzProperties.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using quillory::fuzz::fuzzProperties;
using quillory::fuzz::FuzzProperty;

namespace {

const FuzzProperty& property()
{
    for (const FuzzProperty& candidate : fuzzProperties()) {
        if (std::strcmp(candidate.name, QUILLORY_FUZZ_TARGET) == 0)
            return candidate;
    }
    std::fprintf(stderr, "No fuzz property named %s\n", QUILLORY_FUZZ_TARGET);
    std::abort();
}

// Control characters shown as \uXXXX, so the report stays on one line and is not cut at a NUL.
QByteArray printable(const QString& text)
{
    QString shown;
    for (const QChar c : text)
        shown += c.unicode() < 0x20
                     ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))
                     : QString(c);
    return shown.toUtf8();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzProperty& checked = property();
    const QString broken =
        checked.check(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!broken.isEmpty()) {
        // libFuzzer keeps the input that made this abort as a crash artifact.
        std::fprintf(stderr, "Property '%s' broken: %s\n", checked.name,
                     printable(broken).constData());
        std::abort();
    }
    return 0;
}
