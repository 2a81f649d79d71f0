// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "app/ExportCommand.h"
#include "app/ImportCommand.h"
#include "platform/ProgramFolder.h"

#include <QCommandLineParser>
#include <cstdio>

namespace quillory {

namespace {

QString usage()
{
    return QStringLiteral(
        "Usage: quillory [OPTION]\n"
        "Without options Quillory starts in the tray. With one of these it works on the "
        "contact book\nwithout a window, also while the tray program runs.\n\n"
        "  --import FILE        add the contacts of FILE to the book: a vCard file "
        "(2.1, 3.0, 4.0)\n"
        "                       or a CSV file whose first line names its columns\n"
        "  --replace            with --import: rewrite a contact whose name is in the "
        "book already\n"
        "                       (otherwise it is skipped)\n"
        "  --export FILE.vcf    write every contact to FILE as vCard 4.0\n"
        "  --vcard-version 3.0  with --export: write vCard 3.0, for older phones\n"
        "  --export FILE.csv    write every contact to FILE as the Export command does\n"
        "  --help               show this help\n"
        "  --version            show the program's version\n");
}

// arg() applies to the last literal alone, not to the joined text, so nothing in the usage text is
// ever taken for a place marker.
QString helpText(const ProgramFolder& folder)
{
    return usage() + QStringLiteral("\nThe contact book: %1\n").arg(folder.database());
}

// Text goes out as UTF-8 whatever the locale. The flush makes it leave the buffer at once, so it
// keeps its place beside output written by other means.
void print(FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

// A mistake in the arguments: what was wrong, then the usage.
int usageError(const QString& message)
{
    // The message goes to stderr, which keeps stdout free for requested output, and the status 2
    // tells a calling script that the arguments were refused.
    print(stderr, QStringLiteral("quillory: %1\n\n").arg(message) + usage());
    return 2;
}

} // namespace

// The tray program takes no arguments of its own: any argument, a command or not, is the
// command line's to run or to refuse, before anything asks for a display. The one exception is
// what a desktop session passes when it restores the program it saved (X11 session
// management's "-session ID"), which Qt takes for itself.
bool CommandLine::wanted(int argc, char** argv)
{
    // argv[0] is the program itself, so "quillory -session ID" has argc 3 and starts the tray
    // program, while "quillory -session" has argc 2 and comes to run(), whose parser refuses it.
    const bool restoredBySession = argc == 3 && qstrcmp(argv[1], "-session") == 0;
    return argc > 1 && !restoredBySession;
}

// The arguments are checked in full before a command object is made, so a refused command line
// never reaches the contact book. The result is the exit status of the process.
int CommandLine::run(const QStringList& arguments, const ProgramFolder& folder)
{
    QCommandLineParser parser;
    // Naming a value makes the option require one: "--import" as the last argument fails the
    // parse. Options declared without a value name are plain switches.
    const QCommandLineOption import(QStringLiteral("import"), {}, QStringLiteral("FILE"));
    const QCommandLineOption exportTo(QStringLiteral("export"), {}, QStringLiteral("FILE"));
    const QCommandLineOption replace(QStringLiteral("replace"));
    const QCommandLineOption vcardVersion(QStringLiteral("vcard-version"), {},
                                          QStringLiteral("VERSION"));
    const QCommandLineOption help(QStringList{QStringLiteral("help"), QStringLiteral("h")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({import, exportTo, replace, vcardVersion, help, version});
    // parse() reports a mistake through its result, where process() would print and exit by
    // itself, bypassing usageError().
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument '%1'")
                              .arg(parser.positionalArguments().constFirst()));
    // Each mode adds 0 or 1, however often it is repeated. "--replace" alone gives 0 and "--import
    // a.vcf --export b.vcf" gives 2, and both are refused.
    const int modes = int(parser.isSet(import)) + int(parser.isSet(exportTo)) +
                      int(parser.isSet(help)) + int(parser.isSet(version));
    if (modes != 1)
        return usageError(QStringLiteral("give one of --import, --export, --help, --version"));
    if (parser.isSet(replace) && !parser.isSet(import))
        return usageError(QStringLiteral("--replace goes with --import"));
    if (parser.isSet(vcardVersion) && !parser.isSet(exportTo))
        return usageError(QStringLiteral("--vcard-version goes with --export"));
    if (parser.isSet(help)) {
        print(stdout, helpText(folder));
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("Quillory %1\n").arg(QStringLiteral(QUILLORY_VERSION)));
        return 0;
    }
    if (parser.isSet(import))
        return ImportCommand(folder.database()).run(parser.value(import), parser.isSet(replace));
    // Exactly one mode is set and the other three have returned, so this can only be an export.
    return ExportCommand(folder.database()).run(parser.value(exportTo), parser.value(vcardVersion));
}

} // namespace quillory
