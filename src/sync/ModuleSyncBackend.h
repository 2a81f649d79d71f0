// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sync/SyncBackend.h"

#include <QPluginLoader>
#include <mutex>

namespace quillory {

// The server and the keyring of the sync module, loaded at the first call that needs them, on
// whichever thread makes it. A module that is missing or is no module is said in each call's
// own way: the sync fails with why, the search throws DavError (Network), the keyring calls
// throw PasswordError.
class ModuleSyncBackend final : public SyncBackend
{
public:
    explicit ModuleSyncBackend(QString moduleFile);

    SyncJobResult sync(Database& book, const SyncOptions& options) override;
    std::vector<AddressBookInfo> findAddressBooks(const QString& typedUrl,
                                                  const DavCredentials& credentials) override;
    QString readPassword(const SyncAccount& account) override;
    void storePassword(const SyncAccount& account, const QString& password) override;
    void forgetPassword(const SyncAccount& account) override;
    bool watchNetwork(QObject& context, std::function<void()> back) override;

private:
    // The module's backend, or nullptr with failure_ saying why.
    SyncBackend* module();
    SyncBackend& moduleOrPasswordError();

    QString moduleFile_;
    std::mutex loading_;
    bool tried_ = false;
    QPluginLoader loader_;
    SyncBackend* module_ = nullptr;
    QString failure_;
};

} // namespace quillory
