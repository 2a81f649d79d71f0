// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/PasswordCommand.h"

#include "sync/PasswordError.h"

#include <gtest/gtest.h>

using namespace quillory;

namespace {

// The first line the command prints is the password, whatever else it prints or how its lines
// end.
TEST(PasswordCommandTest, TakesTheFirstLineOfWhatTheCommandPrints)
{
    const struct
    {
        const char* command;
        const char* password;
    } cases[] = {
        {"printf 'p4ss'", "p4ss"},
        {"printf 'p4ss\\n'", "p4ss"},
        {"printf 'p4ss\\r\\n'", "p4ss"},
        {"printf 'first\\nsecond\\n'", "first"},
        {"printf ' spaced out \\n'", " spaced out "},
        {"printf 'gr\\303\\274n\\n'", "gr\u00fcn"},
        {"echo noise >&2; echo quiet", "quiet"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PasswordCommand::run(QString::fromUtf8(c.command)), QString::fromUtf8(c.password))
            << c.command;
}

// A command that fails, prints no password or never ends gives a message that says so (and the
// command's own complaint), never a password.
TEST(PasswordCommandTest, FailuresSayWhatWentWrong)
{
    const struct
    {
        const char* command;
        const char* message;
    } cases[] = {
        {"exit 3", "the password command failed with status 3"},
        {"echo 'no such entry' >&2; exit 1",
         "the password command failed with status 1: no such entry"},
        {"echo secret; exit 2", "the password command failed with status 2"},
        {"true", "the password command printed no password"},
        {"printf '\\nsecond\\n'", "the password command printed no password"},
        {"kill -9 $$", "the password command crashed"},
    };
    for (const auto& c : cases) {
        try {
            PasswordCommand::run(QString::fromUtf8(c.command));
            ADD_FAILURE() << c.command << ": no error";
        } catch (const PasswordError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message)) << c.command;
        }
    }
}

TEST(PasswordCommandTest, ACommandThatHangsIsStoppedAtTheTimeLimit)
{
    try {
        PasswordCommand::run(QStringLiteral("sleep 30; echo late"), 1000);
        ADD_FAILURE() << "no error";
    } catch (const PasswordError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("the password command did not finish within 1 s"));
    }
}

} // namespace
