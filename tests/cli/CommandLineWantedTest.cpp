// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace quillory;

namespace {

// Which arguments the command line takes, before any display is asked for; the rest start the
// tray program.
TEST(CommandLineWantedTest, EveryArgumentButASessionRestoreIsTheCommandLines)
{
    const struct
    {
        std::vector<std::string> arguments;
        // A restore is exactly "-session" with one value after it; "-session" alone, or with a
        // further argument behind the value, belongs to the command line.
        bool wanted;
    } cases[] = {
        {{}, false},
        {{"--import", "a.vcf"}, true},
        {{"--bogus"}, true},
        {{"contacts.vcf"}, true},
        {{"-platform", "offscreen"}, true},
        {{"-session", "1a2b3c"}, false},
        {{"-session"}, true},
        {{"-session", "1a2b3c", "--bogus"}, true},
    };
    for (const auto& c : cases) {
        // The program's name comes first, as in a real argv, so the empty row is passed with a
        // count of 1.
        std::vector<std::string> owned{"quillory"};
        owned.insert(owned.end(), c.arguments.begin(), c.arguments.end());
        // Points into the strings of owned, so it is filled only once that vector has stopped
        // growing.
        std::vector<char*> argv;
        for (std::string& argument : owned)
            argv.push_back(argument.data());
        EXPECT_EQ(CommandLine::wanted(int(argv.size()), argv.data()), c.wanted)
            << "arguments: " << testing::PrintToString(c.arguments);
    }
}

} // namespace
