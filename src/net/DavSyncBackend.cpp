// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/DavSyncBackend.h"

#include "net/CardDavDiscovery.h"
#include "net/HttpTransport.h"
#include "net/PasswordSource.h"
#include "net/SyncJob.h"

#include <QNetworkInformation>

namespace quillory {

namespace {

// Without a scheme the address gets https, so a password is not sent in the clear by default. A
// scheme that was typed is kept, including http.
QUrl typedToUrl(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    // "dav.example.com" or "dav.example.com/remote.php/dav": the user meant the server.
    if (!trimmed.contains(QStringLiteral("://")))
        return QUrl(QStringLiteral("https://") + trimmed);
    return QUrl(trimmed);
}

} // namespace

SyncJobResult DavSyncBackend::sync(Database& book, const SyncOptions& options)
{
    return SyncJob(book).run(options);
}

std::vector<AddressBookInfo> DavSyncBackend::findAddressBooks(const QString& typedUrl,
                                                              const DavCredentials& credentials)
{
    // The transport lives for this one search, and errors thrown on the way reach the caller.
    HttpTransport http(credentials);
    return CardDavDiscovery::discover(http, typedToUrl(typedUrl));
}

QString DavSyncBackend::readPassword(const SyncAccount& account)
{
    return PasswordSource::read(account);
}

void DavSyncBackend::storePassword(const SyncAccount& account, const QString& password)
{
    PasswordSource::store(account, password);
}

void DavSyncBackend::forgetPassword(const SyncAccount& account)
{
    PasswordSource::forget(account);
}

// Qt's network information loads a plugin and, on most desktops, asks the network manager: the
// caller does this once, when the first sync falls due.
bool DavSyncBackend::watchNetwork(QObject& context, std::function<void()> back)
{
    // Without a backend there is no instance to connect to: the caller gets false, and back is
    // never called.
    if (!QNetworkInformation::loadDefaultBackend())
        return false;
    using Reachability = QNetworkInformation::Reachability;
    QNetworkInformation* network = QNetworkInformation::instance();
    // Using context as the receiver ends the connection when it is destroyed and runs the lambda
    // in its thread.
    QObject::connect(
        network, &QNetworkInformation::reachabilityChanged, &context,
        [back = std::move(back),
         online = network->reachability() == Reachability::Online](Reachability now) mutable {
            // Only a step from another state to Online counts: Online, Local, Online calls back
            // once. The starting state is read at connect time, so an already working network does
            // not trigger it.
            const bool cameBack = !online && now == Reachability::Online;
            // Stored before back runs, so the remembered state is current even if back leads to
            // another change.
            online = now == Reachability::Online;
            if (cameBack)
                back();
        });
    return true;
}

} // namespace quillory
