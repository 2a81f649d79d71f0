// SPDX-License-Identifier: GPL-3.0-or-later
// Changes a contact book and its settings file without pause, the way the card and the options
// window do, until it is killed: the crash-safety test kills it at random moments. Each change
// is announced before it starts and confirmed once it is stored (CrashChanges.h).
//
// Usage: quillory-crash-driver BOOK SETTINGS RUN  (RUN tells this run's new names apart)

#include "crash/CrashChanges.h"
#include "store/ContactColumn.h"
#include "store/ContactQueries.h"
#include "store/Database.h"
#include "store/IniFile.h"
#include "store/Recordset.h"
#include "system/DateTexts.h"

#include <QStringList>
#include <cstdio>
#include <random>
#include <unistd.h>

using namespace quillory;

namespace {

// Straight to the pipe: a line the driver printed is in the test's hands even if the kill comes
// the next instant.
void say(const QString& line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    if (::write(STDOUT_FILENO, bytes.constData(), size_t(bytes.size())) != bytes.size())
        std::_Exit(3);
}

QStringList namesInBook(Database& book)
{
    QStringList names;
    const auto rows = book.openRecordset(ContactQueries::prefixLookup(QString()));
    for (; !rows->eof(); rows->moveNext())
        names << rows->value(ColName).toString();
    return names;
}

void store(Recordset& row, const QString& name, int version)
{
    const ContactCard card = test::crashCard(name, version);
    writeContactCard(row, card, DateTexts::dayKey(card.birthday));
    row.update();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: quillory-crash-driver BOOK SETTINGS RUN\n");
        return 2;
    }
    const QString bookPath = QString::fromLocal8Bit(argv[1]);
    const QString settings = QString::fromLocal8Bit(argv[2]);
    const QString run = QString::fromLocal8Bit(argv[3]);
    std::mt19937 random(std::random_device{}());

    const auto book = Database::open(bookPath);
    QStringList names = namesInBook(*book);
    for (int counter = 0;; ++counter) {
        const auto choice = random() % 10;
        if (names.isEmpty() || choice < 4) {
            const QString name = QStringLiteral("Crash-%1-%2").arg(run).arg(counter);
            say(QStringLiteral("begin add ") + name);
            const auto rows = book->openRecordset(ContactQueries::exactLookup(name));
            rows->addNew();
            store(*rows, name, 0);
            names << name;
        } else if (choice < 7) {
            const QString name = names[qsizetype(random() % size_t(names.size()))];
            say(QStringLiteral("begin edit %1 %2").arg(name).arg(counter));
            const auto rows = book->openRecordset(ContactQueries::exactLookup(name));
            rows->edit();
            store(*rows, name, counter);
        } else if (choice < 8) {
            const QString name = names.takeAt(qsizetype(random() % size_t(names.size())));
            say(QStringLiteral("begin delete ") + name);
            book->openRecordset(ContactQueries::exactLookup(name))->deleteCurrent();
        } else {
            const size_t setting = random() % test::crashSettings.size();
            say(QStringLiteral("begin set %1 %2").arg(setting).arg(counter));
            if (!WriteIni(test::crashSettings[setting], test::settingValue(counter), settings))
                return 1;
        }
        say(QStringLiteral("done"));
    }
}
