// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SyncAccountCommand.h"

#include "cli/ConsoleOutput.h"
#include "cli/TerminalPassword.h"
#include "dav/DavError.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "sync/PasswordCommand.h"
#include "sync/PasswordError.h"
#include "sync/SyncAccountSetup.h"
#include "sync/SyncBackend.h"

#include <cstdio>

namespace quillory {

namespace {

void say(const QString& line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QString trustHint(const SyncAccountRequest& request, const QString& fingerprint)
{
    return QStringLiteral("the server's certificate does not verify; its SHA-256 fingerprint is "
                          "%1.\nIf you trust it, run: quillory --sync-account %2 --user %3 "
                          "--trust-certificate %1")
        .arg(fingerprint, request.url, request.user);
}

QString password(const SyncAccountRequest& request)
{
    if (!request.passwordCommand.isEmpty())
        return PasswordCommand::run(request.passwordCommand);
    return TerminalPassword::ask(QStringLiteral("Password for %1: ").arg(request.user));
}

} // namespace

int SyncAccountCommand::run(const SyncAccountRequest& request)
{
    ConsoleOutput console;
    try {
        const DavCredentials credentials{request.user, password(request),
                                         request.trustedFingerprint};
        console.progress(QStringLiteral("Looking for address books at %1").arg(request.url));
        const std::vector<AddressBookInfo> books =
            backend_.findAddressBooks(request.url, credentials);
        if (books.empty())
            return console.error(QStringLiteral("no address book found at %1").arg(request.url));
        console.summary(books.size() == 1
                            ? QStringLiteral("Found 1 address book:")
                            : QStringLiteral("Found %1 address books:").arg(books.size()));
        for (const AddressBookInfo& book : books)
            say(QStringLiteral("  %1  %2").arg(book.displayName, book.url.toString()));
        const AddressBookInfo* chosen = SyncAccountSetup::choose(books, request.addressBook);
        if (!chosen)
            return console.error(
                QStringLiteral("no address book is named \"%1\"; choose one of those listed")
                    .arg(request.addressBook));
        if (books.size() > 1 && request.addressBook.isEmpty())
            say(QStringLiteral("Chose \"%1\"; to sync another, run this again with "
                               "--address-book NAME")
                    .arg(chosen->displayName));
        const auto book = Database::open(bookPath_);
        SyncAccountSetup::save(
            *book, SyncAccountSetup::accountFor(*chosen, credentials, request.passwordCommand),
            credentials.password, backend_);
        say(QStringLiteral("Syncing the book with \"%1\" as %2; the password %3. Run "
                           "quillory --sync to sync now.")
                .arg(chosen->displayName, request.user,
                     request.passwordCommand.isEmpty()
                         ? QStringLiteral("is kept in the desktop keyring")
                         : QStringLiteral("comes from the password command each time")));
        return 0;
    } catch (const PasswordError& error) {
        return console.error(error.message());
    } catch (const DavError& error) {
        if (error.kind() == DavError::Kind::Certificate)
            return console.error(trustHint(request, error.fingerprint()));
        if (error.kind() == DavError::Kind::Unauthorized)
            return console.error(
                QStringLiteral("the server %1 refused the user name or password").arg(request.url));
        return console.error(QStringLiteral("cannot reach the address books at %1: %2")
                                 .arg(request.url, error.message()));
    } catch (const DbError& error) {
        return console.error(
            QStringLiteral("the contact book failed: %1").arg(QString::fromUtf8(error.what())));
    }
}

} // namespace quillory
