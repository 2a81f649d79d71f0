// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dav/AddressBookInfo.h"

#include <QUrl>
#include <vector>

namespace quillory {

class HttpTransport;

// Finds the user's address books from what the user typed: a server's root or host (tried as
// /.well-known/carddav, RFC 6764), a principal, an address-book home or a collection.
// Follows current-user-principal and addressbook-home-set. Throws DavError; an empty list when
// the server answers but holds no address book.
class CardDavDiscovery final
{
public:
    static std::vector<AddressBookInfo> discover(HttpTransport& http, const QUrl& start);
};

} // namespace quillory
