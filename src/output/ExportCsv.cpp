#include "output/ExportCsv.h"

#include "output/CsvExport.h"
#include "platform/SaveDialog.h"
#include "shared/AppState.h"
#include "shared/Services.h"
#include "store/Database.h"
#include "store/DbError.h"

#include <QProgressDialog>
#include <QSaveFile>

namespace quillory {

namespace {

bool writeFile(const QString& path, CsvExport& rows, QWidget* parent)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QProgressDialog progress(QStringLiteral("Exporting contacts..."), QStringLiteral("Cancel"), 0,
                             rows.rows(), parent);
    progress.setWindowTitle(QStringLiteral("Export to"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    const bool written = rows.write(file, [&](int done) {
        progress.setValue(qMin(done, rows.rows()));
        return !progress.wasCanceled(); // a stopped export commits nothing: the file stays
    });
    return written && file.commit();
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
        CsvExport rows(*database);
        if (rows.empty())
            return true; // an empty book: no file is made or touched
        if (!writeFile(path, rows, parent))
            return false;
    } catch (const DbError&) {
        return false;
    }
    services.messages.show(QStringLiteral("Successfully Exported Records to:\r") + path,
                           MessageBoxes::Ok, QStringLiteral("Export Complete"));
    return true;
}

} // namespace quillory
