// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sync/SyncBackend.h"

namespace quillory {

// The real server and the desktop keyring.
class DavSyncBackend : public SyncBackend
{
public:
    SyncJobResult sync(Database& book, const SyncOptions& options) override;
    // May contact several addresses in turn and blocks until the search ends; DavError passes
    // through to the caller.
    std::vector<AddressBookInfo> findAddressBooks(const QString& typedUrl,
                                                  const DavCredentials& credentials) override;
    QString readPassword(const SyncAccount& account) override;
    void storePassword(const SyncAccount& account, const QString& password) override;
    void forgetPassword(const SyncAccount& account) override;
    // Returns false when no network backend can be loaded. Otherwise back runs each time the
    // network returns to Online, for as long as context lives.
    bool watchNetwork(QObject& context, std::function<void()> back) override;
};

} // namespace quillory
