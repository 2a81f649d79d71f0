// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakePrintDialog.h"
#include "RecordingSurface.h"
#include "card/CardFixture.h"
#include "output/BrowseModel.h"
#include "output/DBBrowse.h"
#include "printing/PainterSurface.h"
#include "support/Controls.h"

#include <QComboBox>
#include <QPointer>
#include <QTableView>

namespace quillory::test {

// The card's services and a real contact book, for the browser, its printing and the export.
// The card window itself is not started.
class OutputFixture : public CardFixture
{
protected:
    FakePrintDialog printDialog;
    PrintRecorder printed;
    QPointer<DBBrowse> browser;

    ~OutputFixture() override { delete browser; }

    // Adds contacts with raw SQL in one transaction: values name to notes in order; a
    // missing or null value stays NULL in the book.
    void insertContacts(const QList<QVariantList>& rows)
    {
        static const QStringList columns{"name",    "phone",  "wphone", "mphone", "email",
                                         "email2",  "street", "city",   "state",  "zip",
                                         "country", "icq",    "bday",   "notes"};
        auto db = Database::open(program.database());
        db->execute("BEGIN");
        for (const QVariantList& row : rows) {
            db->execute(QStringLiteral("INSERT INTO pdata (%1) VALUES (%2)")
                            .arg(columns.mid(0, row.size()).join(", "),
                                 QStringList(row.size(), "?").join(", ")),
                        row);
        }
        db->execute("COMMIT");
    }
    // count contacts named "Contact 00001" and on, in name order.
    void insertNumbered(int count)
    {
        QList<QVariantList> rows;
        for (int i = 1; i <= count; ++i)
            rows.append({QStringLiteral("Contact %1").arg(i, 5, 10, QLatin1Char('0')),
                         QStringLiteral("555-%1").arg(i, 4, 10, QLatin1Char('0'))});
        insertContacts(rows);
    }

    DBBrowse& openBrowser()
    {
        browser = new DBBrowse(state, services, printDialog, printed.maker());
        return *browser;
    }

    // Chooses a sort order as the user would.
    void chooseOrder(const QString& order)
    {
        QComboBox& sort = control<QComboBox>(*browser, "comboSort");
        sort.setCurrentIndex(sort.findText(order));
        Q_EMIT sort.activated(sort.currentIndex());
    }

    // The rows the browser's grid shows.
    static BrowseModel& model(const DBBrowse& window)
    {
        auto* rows = qobject_cast<BrowseModel*>(control<QTableView>(window, "GrdBrowse").model());
        if (!rows)
            throw std::logic_error("the browser's grid shows no contact rows");
        return *rows;
    }

    QStringList column(int index) const
    {
        QStringList texts;
        const BrowseModel& rows = model(*browser);
        for (int row = 0; row < rows.rowCount(); ++row)
            texts << rows.index(row, index).data().toString();
        return texts;
    }
};

} // namespace quillory::test
