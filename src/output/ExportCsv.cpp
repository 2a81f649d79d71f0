#include "output/ExportCsv.h"

#include "app/AppState.h"
#include "app/Services.h"
#include "output/BirthdayTexts.h"
#include "output/PreparedQuery.h"
#include "platform/SaveDialog.h"
#include "store/ContactQueries.h"
#include "store/Database.h"
#include "store/DbError.h"

#include <QProgressDialog>
#include <QSaveFile>
#include <cstring>
#include <sqlite3.h>
#include <vector>

namespace quillory {

namespace {

enum class Kind
{
    Text,
    Date,
    Number
};

// The file is written in pieces of about this size, so a large book never sits in memory
// twice.
constexpr qsizetype pieceSize = 1 << 20;
// The progress dialog is brought up to date this often, so it does not slow the export.
constexpr int progressEvery = 256;

Kind kindOf(const char* declared)
{
    if (!declared)
        return Kind::Text;
    if (sqlite3_stricmp(declared, "DATE") == 0)
        return Kind::Date;
    if (sqlite3_strnicmp(declared, "INT", 3) == 0)
        return Kind::Number;
    return Kind::Text;
}

// A quoted value, each quote inside it doubled, as spreadsheets read it.
void appendQuoted(QByteArray& line, const char* bytes, int size)
{
    line += '"';
    const char* end = bytes + size;
    while (const char* quote = static_cast<const char*>(std::memchr(bytes, '"', size_t(end - bytes)))) {
        line.append(bytes, quote - bytes + 1);
        line += '"';
        bytes = quote + 1;
    }
    line.append(bytes, end - bytes);
    line += '"';
}

int countRows(sqlite3* db, const Query& query)
{
    PreparedQuery count(db, {query.table, {QStringLiteral("count(*)")}, query.where,
                             query.params, {}});
    return count.step() ? sqlite3_column_int(count.statement(), 0) : 0;
}

class CsvWriter final
{
public:
    CsvWriter(sqlite3_stmt* statement) : statement_(statement)
    {
        for (int column = 0; column < sqlite3_column_count(statement_); ++column)
            kinds_.push_back(kindOf(sqlite3_column_decltype(statement_, column)));
        buffer_.reserve(pieceSize + pieceSize / 4);
    }

    void appendHeader()
    {
        for (size_t column = 0; column < kinds_.size(); ++column) {
            if (column > 0)
                buffer_ += ',';
            const char* name = sqlite3_column_name(statement_, int(column));
            appendQuoted(buffer_, name, int(std::strlen(name)));
        }
        buffer_ += "\r\n";
    }

    void appendRow()
    {
        for (size_t column = 0; column < kinds_.size(); ++column) {
            if (column > 0)
                buffer_ += ',';
            const auto* bytes =
                reinterpret_cast<const char*>(sqlite3_column_text(statement_, int(column)));
            const int size = sqlite3_column_bytes(statement_, int(column));
            switch (kinds_[column]) {
            case Kind::Text:
                appendQuoted(buffer_, bytes ? bytes : "", bytes ? size : 0);
                break;
            case Kind::Date:
                if (bytes)
                    buffer_ += birthdays_.utf8(bytes, size);
                break;
            case Kind::Number:
                buffer_.append(bytes, bytes ? size : 0);
                break;
            }
        }
        buffer_ += "\r\n";
    }

    // Writes what is gathered once it is a whole piece, or at the end; false when the file
    // will not take it.
    bool flush(QSaveFile& file, bool atEnd)
    {
        if (!atEnd && buffer_.size() < pieceSize)
            return true;
        const bool written = file.write(buffer_) == buffer_.size();
        buffer_.clear();
        return written;
    }

private:
    sqlite3_stmt* statement_;
    std::vector<Kind> kinds_;
    BirthdayTexts birthdays_;
    QByteArray buffer_;
};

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
        const Query query = ContactQueries::exportAll();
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
