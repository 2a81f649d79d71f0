#pragma once

#include <QString>
#include <optional>
#include <string_view>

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

    // The pattern's text before its first wildcard or list, as written.
    QString literalPrefix() const;

private:
    LikePattern() = default;
    // Internals are the implementer's choice.
};

} // namespace quillory
