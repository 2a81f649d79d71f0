// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/FuzzProperties.h"
#include "support/BuildFolders.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

using quillory::fuzz::fuzzProperties;
using quillory::fuzz::FuzzProperty;

namespace {

// The seed corpus of each fuzz target and every input a fuzz run once caught, run through the
// target's property here so that a property broken again fails the ordinary tests, fuzzed or
// not.
class StoredFuzzInputs : public testing::TestWithParam<FuzzProperty>
{
};

} // namespace

namespace quillory::fuzz {

// Names the target in the test's output.
void PrintTo(const FuzzProperty& property, std::ostream* out)
{
    *out << property.name;
}

} // namespace quillory::fuzz

namespace {

TEST_P(StoredFuzzInputs, KeepTheirProperty)
{
    const FuzzProperty& property = GetParam();
    int checked = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        const QDir folder(quillory::test::sourceFile(QStringLiteral("tests/fuzz/%1/%2"))
                              .arg(QLatin1String(kind), QLatin1String(property.name)));
        for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
            QFile file(info.filePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << info.filePath().toStdString();
            const QString broken = property.check(file.readAll());
            EXPECT_TRUE(broken.isEmpty())
                << info.filePath().toStdString() << ": " << broken.toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no stored inputs for " << property.name;
}

INSTANTIATE_TEST_SUITE_P(FuzzTargets, StoredFuzzInputs, testing::ValuesIn(fuzzProperties()),
                         [](const testing::TestParamInfo<FuzzProperty>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = c == '-' ? '_' : c;
                             return name;
                         });

} // namespace
