// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/LikePattern.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using quillory::LikePattern;

namespace {

// One pattern, one text and the answer both overloads must give. The strings end at the first NUL,
// so texts with an embedded NUL or damaged bytes go through ByteCase further down instead.
struct MatchCase
{
    const char* pattern; // UTF-8
    const char* text;    // UTF-8
    bool expected;
};

// Checks each case through both matches(): the QString one the program's own code calls and
// the UTF-8 one the database calls per row. They must never disagree.
void expectCases(const std::vector<MatchCase>& cases)
{
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(std::string("pattern \"") + c.pattern + "\" text \"" + c.text + "\"");
        const auto pattern = LikePattern::parse(QString::fromUtf8(c.pattern));
        // ASSERT_TRUE leaves only this helper, which must return void for it to compile. A pattern
        // that fails to parse therefore skips the rest of its list, but not the calling test's
        // later statements.
        ASSERT_TRUE(pattern.has_value());
        EXPECT_EQ(pattern->matches(QString::fromUtf8(c.text)), c.expected) << "QString";
        EXPECT_EQ(pattern->matches(std::string_view(c.text)), c.expected) << "UTF-8";
    }
}

} // namespace

TEST(LikePatternWildcards, StarQuestionAndDigit)
{
    // A star may take nothing, so "Smi*" takes "Smi" and "J*n" takes "Jn", and two stars in a row
    // act as one. '?' and '#' each need exactly one character, so both fail on an empty text.
    expectCases({
        {"*", "", true},
        {"*", "anything at all", true},
        {"Smi*", "Smith", true},
        {"Smi*", "Smi", true},
        {"Smi*", "Sm", false},
        {"*son", "Johnson", true},
        {"*son", "Johnsen", false},
        {"J*n", "Jn", true},
        {"J**n", "John", true},
        {"?", "a", true},
        {"?", "", false},
        {"?", "ab", false},
        {"J?n", "Jon", true},
        {"J?n", "Jn", false},
        {"J?n", "Joan", false},
        {"#", "7", true},
        {"#", "x", false},
        {"#", "", false},
        {"###-####", "555-1234", true},
        {"###-####", "555-12a4", false},
        {"#", "٣", false}, // Arabic-Indic three: '#' takes ASCII digits only
        {"", "", true},
        {"", "a", false},
    });
}

// Matching is anchored at both ends: "ann" is not found inside "joann" or "anna" unless a star
// covers the rest.
TEST(LikePatternWildcards, WholeTextMustMatch)
{
    expectCases({
        {"ann", "ann", true},
        {"ann", "anna", false},
        {"ann", "joann", false},
        {"ann", "an", false},
        {"*ann", "joann", true},
        {"ann*", "anna", true},
        {"a?", "abc", false},
    });
}

// A star's first guess can be wrong and must be taken back. For "*aab" on "aaab" the star first
// takes nothing, "aa" fits and 'b' fails on the third 'a'; the star then takes one 'a' and the
// rest fits. In "*a?c" on "abcabc" the first "abc" fits but leaves text over, so the star has to
// move on. The long run of 'a' has no 'b': a matcher that tries each split of each star would need
// an enormous number of steps to say no.
TEST(LikePatternWildcards, StarBacktracks)
{
    expectCases({
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "abc", true},
        {"a*b*c", "aXbYbZ", false},
        {"a*b*c", "acb", false},
        {"*ab", "aab", true},
        {"*ab", "abab", true},
        {"*aab", "aaab", true},
        {"*a?c", "abcabc", true},
        {"*#*", "no digits here", false},
        {"*#*", "flat 4b", true},
        {"*x*y*z*", "axbyczd", true},
        {"*x*y*z*", "azbycxd", false},
        {"a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        {"*é", "ééé", true},
    });
}

TEST(LikePatternLists, ListsRangesAndNegation)
{
    // A list stands for exactly one character, so even a negated one fails on an empty text. Only
    // a '[' opens a list; inside one, a further '[' is a plain member, which is why "[[]" takes
    // "[".
    expectCases({
        {"[abc]", "b", true},      {"[abc]", "d", false},
        {"[abc]", "", false},      {"[abc]", "ab", false},
        {"[a-c]x", "bx", true},    {"[a-c]x", "dx", false},
        {"[0-9a-f]", "e", true},   {"[0-9a-f]", "5", true},
        {"[0-9a-f]", "g", false},  {"[!abc]", "d", true},
        {"[!abc]", "a", false},    {"[!abc]", "", false},
        {"[!a-m]*", "Nora", true}, {"[!a-m]*", "Kim", false},
        {"[a!]", "!", true},                              // '!' later in the list is itself
        {"[a!]", "b", false},      {"[!]", "z", true},    // excludes nothing: any one character
        {"[!]", "", false},        {"[z-a]", "m", false}, // reversed range holds nothing
        {"[é-ë]", "ê", true},      {"[[]", "[", true},
        {"]", "]", true}, // a lone ']' is an ordinary character
        {"a]b", "a]b", true},
    });
}

// Case is ignored before the list is negated: 'Q' counts as inside a-z, so "[!a-z]" refuses it.
// Folding only the result of the range test would get this case wrong.
TEST(LikePatternLists, RangesIgnoreCase)
{
    expectCases({
        {"[a-z]", "Q", true},
        {"[A-Z]", "q", true},
        {"[A-Z]", "5", false},
        {"[!a-z]", "Q", false},
        {"[Ab]", "a", true},
        {"[Ab]", "B", true},
        {"[é]", "É", true},
        {"[а-я]", "Ж", true}, // Cyrillic
    });
}

// Putting a wildcard in a list is how a pattern asks for that character itself: "5[*]" takes "5*",
// and "[#]" takes "#" but no digit.
TEST(LikePatternLists, WildcardCharactersAreLiteralInside)
{
    expectCases({
        {"[*]", "*", true},
        {"[*]", "a", false},
        {"[*]", "", false},
        {"[?]", "?", true},
        {"[?]", "x", false},
        {"[#]", "#", true},
        {"[#]", "3", false},
        {"5[*]", "5*", true},
    });
}

// "[]" consumes nothing, so "a[]b" behaves as "ab". It is the opposite of "[!]", which has nothing
// to exclude and takes exactly one character.
TEST(LikePatternLists, EmptyListTakesNoCharacter)
{
    expectCases({
        {"[]", "", true},
        {"[]", "a", false},
        {"a[]b", "ab", true},
        {"a[]b", "axb", false},
        {"[]*", "xyz", true},
    });
}

// A dash forms a range only between two members. In "[!-a]" it comes straight after the '!', so
// '-' and 'a' are both excluded and 'b' is taken.
TEST(LikePatternLists, DashAtEitherEndIsLiteral)
{
    expectCases({
        {"[-a]", "-", true},
        {"[-a]", "a", true},
        {"[-a]", "b", false},
        {"[a-]", "-", true},
        {"[a-]", "a", true},
        {"[a-]", "b", false},
        {"[!-]", "-", false},
        {"[!-]", "x", true},
        {"[!-a]", "a", false},
        {"[!-a]", "-", false},
        {"[!-a]", "b", true},
        {"[-]", "-", true},
        {"[a-c-e]", "d", false}, // after a range, "-e" is '-' and 'e'
        {"[a-c-e]", "-", true},
        {"[a-c-e]", "e", true},
    });
}

TEST(LikePatternCase, AsciiIgnoresCase)
{
    // In ASCII '[' and '{', like '@' and '`', differ by the same single bit as an upper and a
    // lower case letter. Folding by that bit without first checking for a letter would make these
    // pairs equal.
    expectCases({
        {"smith", "SMITH", true},
        {"SMITH", "smith", true},
        {"sMi*", "SmItH", true},
        {"smith", "smyth", false},
        {"a", "@", false}, // neighbours of the letter ranges are not letters
        {"[[]", "{", false},
        {"@", "`", false},
    });
}

TEST(LikePatternCase, NonAsciiIgnoresCase)
{
    // The Greek name ends in a final sigma, 'ς', while its capital form ends in 'Σ', whose plain
    // lower case is 'σ'. All three must fold to one character, so comparing simple lower-case
    // forms would fail here.
    expectCases({
        {"émile", "Émile", true},
        {"ÉMILE", "émile", true},
        {"ÅSA", "åsa", true},
        {"åsa", "Åsa", true},
        {"åsa", "asa", false}, // case, not accents
        {"σοφία", "ΣΟΦΊΑ", true},
        {"ΣΟΦΊΑ", "σοφία", true},
        {"ΟΔΥΣΣΕΑΣ", "οδυσσεας", true},
        {"οδυσσεας", "οδυσσεαζ", false},
        {"иван", "ИВАН", true},
        {"ИВАН*", "Иванова", true},
        {"иван", "иваН", true},
        {"иван", "ивак", false},
        // One code point folds to one: 'ß' is not widened to "ss".
        {"straße", "STRAßE", true},
        {"straße", "STRASSE", false},
    });
}

TEST(LikePatternCodePoints, OneCharacterIsOneCodePoint)
{
    expectCases({
        {"?", "é", true}, // two bytes in UTF-8
        {"?", "😀", true}, // a surrogate pair in UTF-16, four bytes in UTF-8
        {"??", "😀", false},
        {"?", "😀😀", false},
        {"J?", "J😀", true},
        {"*😀", "smile😀", true},
        {"[😀]", "😀", true},
        {"[!😀]", "😀", false},
        {"😀", "😃", false},
        {"?", "中", true},
        {"王?", "王小明", false},
        {"王??", "王小明", true},
    });
}

// The apostrophe has no quoting role in a pattern: "''" means two apostrophes and does not match
// one, unlike a doubled quote inside an SQL string.
TEST(LikePatternNames, ApostrophesAreOrdinary)
{
    expectCases({
        {"O'Brien", "o'brien", true},
        {"O'B*", "O'Brien", true},
        {"O'Brien", "OBrien", false},
        {"O?Brien", "O'Brien", true},
        {"d'*", "D'Angelo", true},
        {"'", "'", true},
        {"''", "'", false},
    });
}

// An escaped name matches that very name (ignoring case) and nothing its wildcards would.
TEST(LikePatternEscape, EscapedTextMatchesOnlyItself)
{
    // Each "other" is a text the unescaped name would match as a pattern: in "Star*Gazer" the star
    // would cover "ry " of "Starry Gazer". An escape that missed one special character would fail
    // on its row.
    const struct
    {
        const char* text;
        const char* same;
        const char* other;
    } cases[] = {{"Room #5", "room #5", "Room 55"},
                 {"[Bracket] Bob", "[bracket] bob", "B Bob"},
                 {"Star*Gazer", "STAR*GAZER", "Starry Gazer"},
                 {"Who?", "who?", "Whom"},
                 {"[!x] and ]", "[!X] AND ]", "y and ]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto pattern = LikePattern::parse(LikePattern::escape(QString::fromUtf8(c.text)));
        ASSERT_TRUE(pattern.has_value());
        EXPECT_TRUE(pattern->matches(QString::fromUtf8(c.same)));
        EXPECT_FALSE(pattern->matches(QString::fromUtf8(c.other)));
        EXPECT_FALSE(pattern->matches(std::string_view(c.other)));
    }
}

TEST(LikePatternParse, UnclosedListIsRejected)
{
    // In "[][" the first ']' closes the list at once, as an empty one, and the second '[' is then
    // left open. A ']' straight after '[' is never a member of the list.
    for (const char* text : {"[abc", "ab[", "[!", "[", "x*[a-", "[]["}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(LikePattern::parse(QString::fromUtf8(text)).has_value());
    }
}

TEST(LikePatternParse, WellFormedPatternsAreAccepted)
{
    // A ']' with no list open needs no partner, and "[a-]" is complete because its last dash is a
    // plain member.
    for (const char* text : {"", "abc", "[]", "]", "a]", "[!]", "[[]", "*?#", "[a-]"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(LikePattern::parse(QString::fromUtf8(text)).has_value());
    }
}

TEST(LikePatternParse, LiteralPrefixIsTextBeforeFirstWildcard)
{
    struct PrefixCase
    {
        const char* pattern;
        const char* prefix;
    };
    // Any list ends the prefix, even one with a single member: "[a]bc" gives "". A pattern without
    // wildcards is its own prefix, so "abc" gives "abc". The prefix does not show whether more may
    // follow, so it can narrow a search but not stand in for matches().
    const PrefixCase cases[] = {
        {"Smi*", "Smi"}, {"*x", ""},        {"abc", "abc"},  {"", ""},        {"ab?c", "ab"},
        {"555#", "555"}, {"Mc[dk]*", "Mc"}, {"[a]bc", ""},   {"O'B*", "O'B"}, {"ÉMI*", "ÉMI"},
        {"a]b*", "a]b"}, {"😀x?", "😀x"},     {"Ab*Cd", "Ab"}, {"[]x", ""},
    };
    for (const PrefixCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        const auto pattern = LikePattern::parse(QString::fromUtf8(c.pattern));
        ASSERT_TRUE(pattern.has_value());
        // As written, not case-folded: callers use it to narrow the search by the text itself.
        EXPECT_EQ(pattern->literalPrefix(), QString::fromUtf8(c.prefix));
    }
}

TEST(LikePatternUtf8, DamagedBytesReadAsReplacementCharacter)
{
    struct ByteCase
    {
        const char* pattern;
        // A std::string with its length given, because a const char* would end at the NUL in
        // "a\0b".
        std::string text;
        bool expected;
    };
    // The "b" is added as a separate string because 'b' is a hex digit: written inside the literal
    // it would become part of the \x80 escape.
    const ByteCase cases[] = {
        {"?", std::string("\xff", 1), true},
        {"a?b", std::string("a\x80z", 3) + "b", false}, // stray continuation byte, then 'z'
        {"a?b", std::string("a\x80", 2) + "b", true},
        {"??", std::string("\xc3", 1), false}, // cut short at the end: one bad byte
        {"?", std::string("\xc3", 1), true},
        {"??", std::string("\xe2\x82", 2), true}, // each byte of a cut sequence on its own
        {"??", std::string("\xc0\xaf", 2), true}, // overlong '/' is two bad bytes
        {"?", std::string("\xc0\xaf", 2), false},
        {"?(?", std::string("\xe2\x28\xa1", 3), true}, // bad continuation: U+FFFD '(' U+FFFD
        {"??", std::string("\xe2\x28\xa1", 3), false},
        {"???", std::string("\xed\xa0\x80", 3), true},      // encoded surrogate: three bad bytes
        {"????", std::string("\xf4\x90\x80\x80", 4), true}, // past U+10FFFF
        {"*", std::string("\xf0\x9f\x98", 3), true},
        {"x", std::string("\xf0\x9f\x98", 3), false},
        {"�", std::string("\xfe", 1), true}, // reads as U+FFFD itself
        {"[!a]", std::string("\xfe", 1), true},
        {"ab", std::string("a\0b", 3), false}, // an embedded NUL is a character, not an end
        {"a?b", std::string("a\0b", 3), true},
    };
    for (const ByteCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        const auto pattern = LikePattern::parse(QString::fromUtf8(c.pattern));
        ASSERT_TRUE(pattern.has_value());
        // Only the UTF-8 overload is tried. Converting the text to a QString first would replace
        // the damaged bytes before matches() saw them.
        EXPECT_EQ(pattern->matches(std::string_view(c.text)), c.expected);
    }
}

TEST(LikePatternUtf8, LoneSurrogateInQStringCountsAsOneCharacter)
{
    const auto pattern = LikePattern::parse(QStringLiteral("a?b"));
    ASSERT_TRUE(pattern.has_value());
    // Built from single QChars because a lone surrogate has no valid UTF-8 form that a literal
    // could go through.
    QString lone = QStringLiteral("a");
    lone.append(QChar(0xD83D)); // high surrogate with no low one after it
    lone.append(QLatin1Char('b'));
    EXPECT_TRUE(pattern->matches(lone));
    // This text has four units. Joining the two surrogates regardless of their order would leave
    // three characters, and "a?b" would wrongly match.
    QString reversed = QStringLiteral("a");
    reversed.append(QChar(0xDE00));
    reversed.append(QChar(0xD83D));
    reversed.append(QLatin1Char('b'));
    EXPECT_FALSE(pattern->matches(reversed)); // a low then a high surrogate are two characters
}
