// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace quillory {

// A name pattern as the contact book's LIKE reads it: '*' any run of characters, '?' one
// character, '#' one digit, '[abc]', '[a-z]' and '[!abc]' character lists. Letters match
// ignoring case, beyond ASCII too ("émile" matches "Émile").
class LikePattern final
{
public:
    // Empty for a malformed pattern (an unclosed '[').
    static std::optional<LikePattern> parse(const QString& pattern);

    bool matches(const QString& text) const;
    bool matches(std::string_view utf8) const;

    // A pattern that matches text letter for letter: each wildcard in it matches only itself.
    static QString escape(const QString& text);

    // The pattern's text before its first wildcard or list, as written.
    QString literalPrefix() const;

private:
    LikePattern() = default;

    // The pattern compiled once, so each row's text is matched without re-reading it.
    struct Token
    {
        enum class Kind
        {
            Literal,
            AnyChar,
            Digit,
            AnyRun,
            InList,
            NotInList
        };
        Kind kind;
        char32_t folded = 0;       // Literal: the character, case-folded
        std::size_t listBegin = 0; // InList / NotInList: its ranges in ranges_
        std::size_t listEnd = 0;
    };

    template <typename NextChar> bool matchText(std::size_t size, NextChar nextChar) const;
    bool tokenAccepts(const Token& token, char32_t c) const;

    std::vector<Token> tokens_;
    std::vector<std::pair<char32_t, char32_t>> ranges_; // case-folded, inclusive
    QString literalPrefix_;
};

} // namespace quillory
