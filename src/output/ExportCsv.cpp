// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/ExportCsv.h"

#include "listing/ContactCsvRows.h"
#include "platform/SaveDialog.h"
#include "shared/AppState.h"
#include "shared/Services.h"
#include "store/AtomicFile.h"
#include "store/Database.h"
#include "store/DbError.h"

#include <QProgressDialog>

namespace quillory {

namespace {

enum class Written
{
    Done,
    Stopped,
    Failed
};

Written writeFile(AtomicFile& file, ContactCsvRows& rows, QWidget* parent)
{
    if (!file.openForWriting())
        return Written::Failed;
    QProgressDialog progress(QStringLiteral("Exporting contacts..."), QStringLiteral("Cancel"), 0,
                             rows.rows(), parent);
    progress.setWindowTitle(QStringLiteral("Export to"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    bool stopped = false;
    const bool written = rows.write(file, [&](int done) {
        progress.setValue(qMin(done, rows.rows()));
        stopped = progress.wasCanceled(); // a stopped export commits nothing: the file stays
        return !stopped;
    });
    if (stopped)
        return Written::Stopped;
    return written && file.commit() ? Written::Done : Written::Failed;
}

// Once the user chose a file, a write that failed is told: saying nothing would leave them
// thinking it was made. The file that was there is still as it was.
void tellNotWritten(const Services& services, const QString& path, const QString& why)
{
    services.messages.show(QStringLiteral("Could not export to:\r%1\rbecause %2.").arg(path, why),
                           MessageBoxes::warning, QStringLiteral("Export to"));
}

} // namespace

bool ExportCsv(AppState& state, const Services& services, SaveDialog& dialog, QWidget* parent)
{
    const QString path = dialog.askSavePath(parent, QStringLiteral("Export to"),
                                            QStringLiteral("Comma Delimited (*.csv)"));
    if (path.isEmpty())
        return false;
    state.session.setSearchName({});
    try {
        // A connection of the export's own, dropped when it ends.
        const auto database = Database::open(services.folder.database());
        ContactCsvRows rows(*database);
        if (rows.empty())
            return true; // an empty book: no file is made or touched
        AtomicFile file(path);
        const Written written = writeFile(file, rows, parent);
        if (written == Written::Failed)
            tellNotWritten(services, path, file.failure());
        if (written != Written::Done)
            return false;
    } catch (const DbError&) {
        return false;
    }
    services.messages.show(QStringLiteral("Successfully Exported Records to:\r") + path,
                           MessageBoxes::notice, QStringLiteral("Export Complete"));
    return true;
}

} // namespace quillory
