// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/LikePattern.h"

#include <QChar>
#include <QStringView>

namespace quillory {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// One code point to one code point: a name typed as "STRASSE" does not find "straße", but
// "ÉMILE" finds "émile" and "ΣΟΦΊΑ" finds "σοφία". Most rows are ASCII, so they skip Qt's tables.
char32_t fold(char32_t c)
{
    if (c < 0x80)
        return (c >= U'A' && c <= U'Z') ? c + (U'a' - U'A') : c;
    return QChar::toCaseFolded(c);
}

// Reads the code point at pos and moves pos past it. A byte that does not start a well-formed
// sequence (stray continuation, overlong form, surrogate, past U+10FFFF, cut short at the end)
// is read alone as U+FFFD, so a damaged row still compares and never reads past its end.
char32_t nextUtf8(std::string_view s, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(s[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
        smallest = 0x10000;
    } else {
        ++pos;
        return Replacement;
    }
    if (s.size() - pos < length) {
        ++pos;
        return Replacement;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(s[pos + i]);
        if ((byte & 0xC0) != 0x80) {
            ++pos;
            return Replacement;
        }
        c = (c << 6) | (byte & 0x3F);
    }
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return Replacement;
    }
    pos += length;
    return c;
}

// A surrogate pair is one character; a lone surrogate reads as U+FFFD, as a bad UTF-8 byte does.
char32_t nextUtf16(const char16_t* s, std::size_t size, std::size_t& pos)
{
    const char16_t unit = s[pos++];
    if (!QChar::isSurrogate(unit))
        return unit;
    if (QChar::isHighSurrogate(unit) && pos < size && QChar::isLowSurrogate(s[pos]))
        return QChar::surrogateToUcs4(unit, s[pos++]);
    return Replacement;
}

std::vector<char32_t> codePoints(QStringView text)
{
    std::vector<char32_t> result;
    result.reserve(static_cast<std::size_t>(text.size()));
    const auto size = static_cast<std::size_t>(text.size());
    for (std::size_t pos = 0; pos < size;)
        result.push_back(nextUtf16(text.utf16(), size, pos));
    return result;
}

} // namespace

QString LikePattern::escape(const QString& text)
{
    QString pattern;
    pattern.reserve(text.size());
    for (const QChar c : text) {
        // A list of one character stands for that character alone: "[#]" is a '#'.
        if (QStringView(u"*?#[").contains(c))
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
        else
            pattern += c;
    }
    return pattern;
}

std::optional<LikePattern> LikePattern::parse(const QString& pattern)
{
    LikePattern result;
    qsizetype prefixEnd = 0;
    while (prefixEnd < pattern.size() && !QStringView(u"*?#[").contains(pattern[prefixEnd]))
        ++prefixEnd;
    result.literalPrefix_ = pattern.left(prefixEnd);

    const std::vector<char32_t> chars = codePoints(pattern);
    using Kind = Token::Kind;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (c == U'*') {
            // "a**b" is "a*b": one run token keeps backtracking to a single resume point.
            if (result.tokens_.empty() || result.tokens_.back().kind != Kind::AnyRun)
                result.tokens_.push_back({Kind::AnyRun});
        } else if (c == U'?') {
            result.tokens_.push_back({Kind::AnyChar});
        } else if (c == U'#') {
            result.tokens_.push_back({Kind::Digit});
        } else if (c == U'[') {
            std::size_t close = i + 1;
            while (close < chars.size() && chars[close] != U']')
                ++close;
            if (close == chars.size())
                return std::nullopt; // the query must fail rather than search for a typo
            std::size_t first = i + 1;
            i = close;
            if (first == close)
                continue; // "[]" stands for nothing at all and takes no character
            const bool negated = chars[first] == U'!';
            if (negated)
                ++first;
            const std::size_t listBegin = result.ranges_.size();
            for (std::size_t k = first; k < close; ++k) {
                // A '-' first or last has no two ends, so it is the character itself.
                if (k + 2 < close && chars[k + 1] == U'-') {
                    result.ranges_.emplace_back(fold(chars[k]), fold(chars[k + 2]));
                    k += 2;
                } else {
                    result.ranges_.emplace_back(fold(chars[k]), fold(chars[k]));
                }
            }
            // "[!]" excludes nothing, so it takes any one character.
            result.tokens_.push_back(
                {negated ? Kind::NotInList : Kind::InList, 0, listBegin, result.ranges_.size()});
        } else {
            result.tokens_.push_back({Kind::Literal, fold(c)});
        }
    }
    return result;
}

bool LikePattern::tokenAccepts(const Token& token, char32_t c) const
{
    switch (token.kind) {
    case Token::Kind::Literal:
        return c == token.folded || fold(c) == token.folded;
    case Token::Kind::AnyChar:
        return true;
    case Token::Kind::Digit:
        return c >= U'0' && c <= U'9';
    case Token::Kind::InList:
    case Token::Kind::NotInList: {
        const char32_t folded = fold(c);
        bool listed = false;
        for (std::size_t k = token.listBegin; k < token.listEnd && !listed; ++k)
            listed = folded >= ranges_[k].first && folded <= ranges_[k].second;
        return listed == (token.kind == Token::Kind::InList);
    }
    case Token::Kind::AnyRun:
        break;
    }
    return false;
}

// Every token but '*' takes exactly one character, so when a step fails only the last '*' needs
// to take one more character and the tokens after it are tried again from there. That bounds a
// row at (pattern length x text length) steps whatever the pattern, and decodes the text in place.
template <typename NextChar> bool LikePattern::matchText(std::size_t size, NextChar nextChar) const
{
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t token = 0;
    std::size_t pos = 0;
    std::size_t resumeToken = none;
    std::size_t resumePos = 0;
    while (true) {
        if (token < tokens_.size() && tokens_[token].kind == Token::Kind::AnyRun) {
            resumeToken = ++token;
            resumePos = pos;
            continue;
        }
        if (pos == size)
            return token == tokens_.size();
        std::size_t after = pos;
        const char32_t c = nextChar(after);
        if (token < tokens_.size() && tokenAccepts(tokens_[token], c)) {
            ++token;
            pos = after;
            continue;
        }
        if (resumeToken == none)
            return false;
        nextChar(resumePos);
        token = resumeToken;
        pos = resumePos;
    }
}

bool LikePattern::matches(const QString& text) const
{
    const char16_t* units = QStringView(text).utf16();
    const auto size = static_cast<std::size_t>(text.size());
    return matchText(size, [&](std::size_t& pos) { return nextUtf16(units, size, pos); });
}

bool LikePattern::matches(std::string_view utf8) const
{
    return matchText(utf8.size(), [&](std::size_t& pos) { return nextUtf8(utf8, pos); });
}

QString LikePattern::literalPrefix() const
{
    return literalPrefix_;
}

} // namespace quillory
