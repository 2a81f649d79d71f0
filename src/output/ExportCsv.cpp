#include "output/ExportCsv.h"

#include "app/AppState.h"
#include "app/Services.h"
#include "output/CsvWriter.h"
#include "output/PreparedQuery.h"
#include "platform/SaveDialog.h"
#include "store/ContactQueries.h"
#include "store/Database.h"
#include "store/DbError.h"

#include <QProgressDialog>
#include <QSaveFile>
#include <sqlite3.h>

namespace quillory {

namespace {

// The progress dialog is brought up to date this often, so it does not slow the export.
constexpr int progressEvery = 256;

int countRows(sqlite3* db, const Query& query)
{
    PreparedQuery count(db,
                        {query.table, {QStringLiteral("count(*)")}, query.where, query.params, {}});
    return count.step() ? sqlite3_column_int(count.statement(), 0) : 0;
}

bool writeFile(const QString& path, PreparedQuery& select, int rows, QWidget* parent)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QProgressDialog progress(QStringLiteral("Exporting contacts..."), QStringLiteral("Cancel"), 0,
                             rows, parent);
    progress.setWindowTitle(QStringLiteral("Export to"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    CsvWriter writer(select.statement());
    writer.appendHeader();
    int done = 0;
    do {
        writer.appendRow();
        if (!writer.flush(file, false))
            return false;
        if (++done % progressEvery == 0) {
            progress.setValue(qMin(done, rows));
            if (progress.wasCanceled())
                return false; // the file is not committed: whatever was there stays
        }
    } while (select.step());
    return writer.flush(file, true) && file.commit();
}

} // namespace

bool ExportCsv(AppState& state, const Services& services, SaveDialog& dialog, QWidget* parent)
{
    const QString path = dialog.askSavePath(parent, QStringLiteral("Export to"),
                                            QStringLiteral("Comma Delimited (*.csv)"));
    if (path.isEmpty())
        return false;
    state.gSearchName.clear();
    try {
        // A connection of the export's own, dropped when it ends.
        const auto database = Database::open(services.folder.database());
        // The rows in the order the table keeps them: walking the name index instead would
        // cost a random read per contact, and a spreadsheet sorts the file as it likes.
        Query query = ContactQueries::exportAll();
        query.orderBy.clear();
        const int rows = countRows(database->handle(), query);
        PreparedQuery select(database->handle(), query);
        if (!select.step())
            return true; // an empty book: no file is made or touched
        if (!writeFile(path, select, rows, parent))
            return false;
    } catch (const DbError&) {
        return false;
    }
    services.messages.show(QStringLiteral("Successfully Exported Records to:\r") + path,
                           MessageBoxes::Ok, QStringLiteral("Export Complete"));
    return true;
}

} // namespace quillory
