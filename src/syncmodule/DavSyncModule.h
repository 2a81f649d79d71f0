// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "net/DavSyncBackend.h"

#include <QObject>

namespace quillory {

// The sync module's one object: the real server and keyring, as the program loads them.
class DavSyncModule final : public QObject, public DavSyncBackend
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUILLORY_SYNC_BACKEND_IID)
    Q_INTERFACES(quillory::SyncBackend)
};

} // namespace quillory
