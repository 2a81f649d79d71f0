// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include "cli/ExportCommand.h"
#include "cli/ImportCommand.h"
#include "cli/SyncAccountCommand.h"
#include "cli/SyncCommand.h"
#include "cli/SyncStatusCommand.h"
#include "sync/ModuleSyncBackend.h"
#include "system/ProgramFolder.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <cstdio>

namespace quillory {

namespace {

// Turns an argument list into one command and its exit status. wanted() looks only at the raw
// argv, so it needs no Qt application object. run() parses the list, insists on a single mode with
// only its own companions, and hands the values to a command object built on the folder's database
// path. Mistakes found here end through usageError() with 2, while a command's own status is
// passed on unchanged. The usage is written by hand, so a change to Options has to be made in this
// text as well.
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
        "\n"
        "  --sync-account URL --user NAME\n"
        "                       set up syncing with a CardDAV server: URL is the server, a\n"
        "                       principal or an address book; lists the address books found\n"
        "    --address-book NAME      sync the address book of that name (default: the first)\n"
        "    --password-command CMD   run CMD for the password each time (otherwise it is\n"
        "                             asked now and kept in the desktop keyring)\n"
        "    --trust-certificate SHA256\n"
        "                             accept the server's certificate of that fingerprint\n"
        "  --sync               sync the book with the account's address book now\n"
        "    --dry-run                say what a sync would do, changing nothing\n"
        "    --force-delete           go on past a safety stop (many or all cards deleted)\n"
        "  --sync-status        the account, the last sync, changes waiting and conflicts\n"
        "  --sync-remove        forget the account and its sync state; the contacts stay\n"
        "\n"
        "  --help               show this help\n"
        "  --version            show the program's version\n");
}

// Adds the path of the book in use, which the usage printed after a mistake does not show.
QString helpText(const ProgramFolder& folder)
{
    return usage() + QStringLiteral("\nThe contact book: %1\n").arg(folder.database());
}

void print(FILE* stream, const QString& text)
{
    // The bytes are UTF-8 whatever the locale. The temporary from toUtf8() lives until the whole
    // call is done, so constData() stays valid while fputs reads it.
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

// A mistake in the arguments: what was wrong, then the usage.
int usageError(const QString& message)
{
    // The message is put in before usage() is appended, so arg() does not search the usage text
    // for place markers.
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
    // argc counts the program's name, so "quillory -session ID" gives 3. Testing argc first also
    // makes sure that argv[1] is there to read. "-session" without an ID gives 2 and is left to
    // the command line to refuse.
    const bool restoredBySession = argc == 3 && qstrcmp(argv[1], "-session") == 0;
    return argc > 1 && !restoredBySession;
}

namespace {

// One object per option, used both to declare it to the parser and to ask for it later, so the
// names cannot drift apart. An option with a third argument takes a value; one without is a
// switch. The descriptions stay empty because the help comes from usage().
struct Options
{
    QCommandLineOption import{QStringLiteral("import"), {}, QStringLiteral("FILE")};
    QCommandLineOption exportTo{QStringLiteral("export"), {}, QStringLiteral("FILE")};
    QCommandLineOption replace{QStringLiteral("replace")};
    QCommandLineOption vcardVersion{QStringLiteral("vcard-version"), {}, QStringLiteral("VERSION")};
    QCommandLineOption syncAccount{QStringLiteral("sync-account"), {}, QStringLiteral("URL")};
    QCommandLineOption user{QStringLiteral("user"), {}, QStringLiteral("NAME")};
    QCommandLineOption addressBook{QStringLiteral("address-book"), {}, QStringLiteral("NAME")};
    QCommandLineOption passwordCommand{
        QStringLiteral("password-command"), {}, QStringLiteral("CMD")};
    QCommandLineOption trustCertificate{
        QStringLiteral("trust-certificate"), {}, QStringLiteral("SHA256")};
    QCommandLineOption sync{QStringLiteral("sync")};
    QCommandLineOption dryRun{QStringLiteral("dry-run")};
    QCommandLineOption forceDelete{QStringLiteral("force-delete")};
    QCommandLineOption syncStatus{QStringLiteral("sync-status")};
    QCommandLineOption syncRemove{QStringLiteral("sync-remove")};
    // Declared like any other option instead of through addHelpOption(), so that run() counts it
    // as a mode and answers it itself.
    QCommandLineOption help{QStringList{QStringLiteral("help"), QStringLiteral("h")}};
    QCommandLineOption version{QStringLiteral("version")};

    // What the parser knows: an option missing from this list is refused by parse() as unknown.
    QList<QCommandLineOption> all() const
    {
        return {import,           exportTo,   replace,     vcardVersion,
                syncAccount,      user,       addressBook, passwordCommand,
                trustCertificate, sync,       dryRun,      forceDelete,
                syncStatus,       syncRemove, help,        version};
    }
};

// The first option given of those that must come with mode, when mode is not given; empty
// when none is misplaced.
QString misplaced(const QCommandLineParser& parser, const QCommandLineOption& mode,
                  const QList<QCommandLineOption>& companions)
{
    if (parser.isSet(mode))
        return {};
    // The order of the list decides which option is named, not the order typed: with --sync,
    // "--address-book B --user A" is answered with "--user goes with --sync-account".
    for (const QCommandLineOption& companion : companions) {
        if (parser.isSet(companion))
            return QStringLiteral("--%1 goes with --%2")
                .arg(companion.names().constFirst(), mode.names().constFirst());
    }
    return {};
}

// A SHA-256 fingerprint as the user may copy it (with or without colons, any case), written
// as hex pairs joined by ':' in capitals; empty when it is none.
QString fingerprint(QString typed)
{
    typed.remove(QLatin1Char(':')).remove(QLatin1Char(' '));
    static const QRegularExpression sha256(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    // This has to come before fromHex(), which skips characters that are not hex digits: a
    // mistyped letter would give a shorter fingerprint instead of none.
    if (!sha256.match(typed).hasMatch())
        return {};
    // Decoding and encoding again puts the colons in: 64 digits become 32 bytes, written as 32
    // pairs with 31 colons between them, 95 characters in all.
    return QString::fromLatin1(QByteArray::fromHex(typed.toLatin1()).toHex(':').toUpper());
}

// --sync-account URL --user NAME and its companions, checked.
int setUpAccount(const QCommandLineParser& parser, const Options& options,
                 const ProgramFolder& folder)
{
    // Filled by position, so the order must follow the fields of SyncAccountRequest. value() gives
    // an empty string for an option that was not given; the fingerprint starts empty and is set
    // below once it has been checked.
    SyncAccountRequest request{parser.value(options.syncAccount),
                               parser.value(options.user),
                               parser.value(options.addressBook),
                               parser.value(options.passwordCommand),
                               {}};
    if (request.url.trimmed().isEmpty())
        return usageError(QStringLiteral("--sync-account needs the server's URL"));
    if (request.user.isEmpty())
        return usageError(QStringLiteral("--sync-account needs --user NAME"));
    // value() is empty both for a missing option and for one given an empty value, so isSet() is
    // what tells them apart. An empty command is refused instead of passing for no command at all.
    if (parser.isSet(options.passwordCommand) && request.passwordCommand.trimmed().isEmpty())
        return usageError(QStringLiteral("--password-command needs a command"));
    if (parser.isSet(options.trustCertificate)) {
        // Only the uniform spelling is stored. A value that is no fingerprint stops the setup
        // here, so the user's wish to trust a certificate is not silently dropped.
        request.trustedFingerprint = fingerprint(parser.value(options.trustCertificate));
        if (request.trustedFingerprint.isEmpty())
            return usageError(QStringLiteral("--trust-certificate needs the certificate's "
                                             "SHA-256 fingerprint (64 hex digits)"));
    }
    // Made after the checks, so a mistake in the arguments costs nothing, and named so that it
    // lasts until run() has returned.
    ModuleSyncBackend backend(folder.syncModule());
    return SyncAccountCommand(folder.database(), backend).run(request);
}

} // namespace

// The checks go from the general to the particular: syntax, stray words, number of modes,
// misplaced companions. No command object is built until all of them have passed, and the branches
// after them can rely on exactly one mode being set.
int CommandLine::run(const QStringList& arguments, const ProgramFolder& folder)
{
    QCommandLineParser parser;
    const Options options;
    parser.addOptions(options.all());
    // parse() hands an error back, where process() would print it and end the program itself. The
    // first argument is taken as the program's name and skipped, so the list must include it.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument '%1'")
                              .arg(parser.positionalArguments().constFirst()));
    // Counts different modes, not occurrences: "--import a.vcf --import b.vcf" counts as 1, and
    // value() then gives the last, b.vcf. "--replace" alone counts 0 and "--sync --help" counts 2,
    // and both are refused.
    int modes = 0;
    for (const QCommandLineOption* mode :
         {&options.import, &options.exportTo, &options.syncAccount, &options.sync,
          &options.syncStatus, &options.syncRemove, &options.help, &options.version})
        modes += int(parser.isSet(*mode));
    if (modes != 1)
        return usageError(QStringLiteral("give one of --import, --export, --sync-account, --sync, "
                                         "--sync-status, --sync-remove, --help, --version"));
    // All four groups are checked before the loop starts, and the first mistake in this order is
    // reported: "--export a.vcf --dry-run --replace" complains about --replace. As this comes
    // before the help branch, "--help --replace" is refused too.
    for (const QString& mistake :
         {misplaced(parser, options.import, {options.replace}),
          misplaced(parser, options.exportTo, {options.vcardVersion}),
          misplaced(parser, options.syncAccount,
                    {options.user, options.addressBook, options.passwordCommand,
                     options.trustCertificate}),
          misplaced(parser, options.sync, {options.dryRun, options.forceDelete})}) {
        if (!mistake.isEmpty())
            return usageError(mistake);
    }
    if (parser.isSet(options.help)) {
        print(stdout, helpText(folder));
        return 0;
    }
    if (parser.isSet(options.version)) {
        print(stdout, QStringLiteral("Quillory %1\n").arg(QStringLiteral(QUILLORY_VERSION)));
        return 0;
    }
    if (parser.isSet(options.import))
        return ImportCommand(folder.database())
            .run(parser.value(options.import), parser.isSet(options.replace));
    // The version goes on as typed, empty when not given; ExportCommand decides which values it
    // takes.
    if (parser.isSet(options.exportTo))
        return ExportCommand(folder.database())
            .run(parser.value(options.exportTo), parser.value(options.vcardVersion));
    if (parser.isSet(options.syncAccount))
        return setUpAccount(parser, options, folder);
    // Needs only the book, so it is answered before a sync backend is made.
    if (parser.isSet(options.syncStatus))
        return SyncStatusCommand(folder.database()).run();
    ModuleSyncBackend backend(folder.syncModule());
    if (parser.isSet(options.sync))
        return SyncCommand(folder.database(), backend)
            .sync(SyncOptions{parser.isSet(options.dryRun), parser.isSet(options.forceDelete)});
    // The other seven modes have returned by now, so this is --sync-remove. A mode added to the
    // count above without a branch of its own would fall through to here and remove the account.
    return SyncCommand(folder.database(), backend).remove();
}

} // namespace quillory
