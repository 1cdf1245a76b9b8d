#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text of a settings file in the INI form Qt's QSettings reads and writes:
// groups as "[Name]" with their names escaped ("[Recent%20File%20List]"),
// "key=value" lines, a value that is UTF-8 as text (quoted and escaped where
// needed) and any other bytes in the byte-array form "@ByteArray(...)". A
// change rewrites only the lines it touches: other groups, keys, comments and
// the order of the lines stay as they were.
class AfxProfileText {
public:
    AfxProfileText() = default;
    explicit AfxProfileText(std::string_view text);

    // The value's bytes, or nothing when the group has no such key (or holds
    // a value of a type other than text or bytes).
    std::optional<std::string> Value(std::string_view group, std::string_view key) const;
    // A value of nothing removes the key, and the group with its last key.
    void SetValue(std::string_view group, std::string_view key, const std::optional<std::string>& value);

    std::string Text() const;

private:
    struct Line {
        std::string text;
        // The unescaped group a header names, or the key of an entry; empty
        // for a comment or a blank line.
        std::string group;
        std::string key;
        bool bHeader = false;
    };

    std::vector<Line> m_lines;
};
