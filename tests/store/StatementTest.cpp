// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Statement.h"

#include "store/Database.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace quillory;
using namespace quillory::test;

namespace {

// Text bound without a QVariant is stored as the same bytes as text bound as one: empty text
// as empty text (not NULL), and a lone surrogate as bind() writes it.
TEST(StatementTest, BindTextStoresWhatBindStores)
{
    const QString texts[] = {
        QString(),
        QStringLiteral(""),
        QStringLiteral("Ann"),
        QStringLiteral("José Ñúñez"),
        QString::fromUtf8("\xF0\x9F\x98\x80 smile"),
        QString(QChar(0xD800)) + QStringLiteral("a"),
        QStringLiteral("b") + QChar(0xDC00),
        QStringLiteral("ends high ") + QChar(0xD83D),
    };
    TempProgramFolder program;
    auto db = Database::open(program.database());
    db->execute(QStringLiteral("CREATE TABLE t (viaVariant, viaText)"));
    Statement insert = db->prepare(QStringLiteral("INSERT INTO t VALUES (?, ?)"));
    for (const QString& text : texts) {
        insert.bind(1, text);
        insert.bindText(2, text);
        insert.step();
        insert.reset();
    }
    Statement select = db->prepare(QStringLiteral(
        "SELECT quote(CAST(viaVariant AS BLOB)), quote(CAST(viaText AS BLOB)) FROM t"));
    int row = 0;
    while (select.step()) {
        SCOPED_TRACE(row++);
        EXPECT_EQ(select.value(1).toString(), select.value(0).toString());
    }
    EXPECT_EQ(row, int(std::size(texts)));
}

} // namespace
