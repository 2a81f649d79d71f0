// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/SyncAccountSetup.h"

#include <gtest/gtest.h>

using namespace quillory;

namespace {

// The address book the user named: by its name, else by its last path segment, ignoring case;
// the first found when no name was given; none when no book has that name.
TEST(SyncAccountSetupTest, ChoosesTheAddressBookTheUserNamed)
{
    const std::vector<AddressBookInfo> books{
        {QUrl(QStringLiteral("https://dav.example/ann/contacts/")), QStringLiteral("Contacts"),
         false},
        {QUrl(QStringLiteral("https://dav.example/ann/family/")), QStringLiteral("Family"), true},
        {QUrl(QStringLiteral("https://dav.example/ann/work")), QStringLiteral("contacts-2"), false},
        {QUrl(QStringLiteral("https://dav.example/ann/Contacts-2/")), QStringLiteral("Old"), false},
    };
    const struct
    {
        const char* name;
        int chosen; // -1: none
    } cases[] = {
        {"", 0},     {"Family", 1},   {"FAMILY", 1},     {"family ", -1},
        {"work", 2}, {"Old", 3},      {"contacts-2", 2}, // a name before a path segment
        {"ann", -1}, {"nothing", -1},
    };
    for (const auto& c : cases) {
        const AddressBookInfo* chosen = SyncAccountSetup::choose(books, QString::fromUtf8(c.name));
        EXPECT_EQ(chosen ? int(chosen - books.data()) : -1, c.chosen) << '"' << c.name << '"';
    }
    EXPECT_EQ(SyncAccountSetup::choose({}, QString()), nullptr);
}

} // namespace
