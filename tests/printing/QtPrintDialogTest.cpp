// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/QtPrintDialog.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillory;

namespace {

TEST(QtPrintDialogCopies, ExtraCopiesGoBesideTheChosenFileAndNeverReplaceOne)
{
    QTemporaryDir dir;
    // With these names taken, copy 2 of list.pdf finds list-2.pdf and list-2 (2).pdf occupied and
    // moves on to list-2 (3).pdf, while copy 3 gets list-3.pdf at once.
    for (const char* earlier : {"list.pdf", "list-2.pdf", "list-2 (2).pdf"}) {
        QFile file(dir.filePath(earlier));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The copy number goes before the last suffix only, so my.list.pdf becomes my.list-2.pdf, and
    // a name without a suffix simply gets it at the end.
    const std::tuple<QString, int, QString> cases[] = {
        {"list.pdf", 1, "list.pdf"}, // the user chose to replace it
        {"list.pdf", 2, "list-2 (3).pdf"},   {"list.pdf", 3, "list-3.pdf"}, {"list", 2, "list-2"},
        {"my.list.pdf", 2, "my.list-2.pdf"},
    };
    for (const auto& [chosen, copy, expected] : cases) {
        SCOPED_TRACE(chosen.toStdString() + " copy " + std::to_string(copy));
        EXPECT_EQ(QtPrintDialog::copyFile(dir.filePath(chosen), copy), dir.filePath(expected));
    }
}

} // namespace
