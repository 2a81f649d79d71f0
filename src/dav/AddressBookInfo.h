// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

namespace quillory {

// One address book the server holds for the user.
struct AddressBookInfo
{
    QUrl url;            // the collection
    QString displayName; // its name, or the last path segment when it has none
    bool takesVCard4 = false;
};

} // namespace quillory
