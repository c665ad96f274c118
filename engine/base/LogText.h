#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace engine {

// Text that goes into log lines from outside the program (links, keys and names read from files,
// answers of other programs). A log line is one line: whatever the outside text holds must not
// start a new one or drive the terminal that shows it.
class LogText {
public:
    // The text with every control character written as an escape: "\r", "\n", "\t", "\\" for a
    // backslash, "\xNN" for other C0 controls, DEL and bytes that are not UTF-8, "\u0085" and the
    // like for C1 controls and the Unicode line and paragraph separators. Other text is unchanged.
    static std::string Escape(std::string_view outside);

    // Describes a JSON library error without quoting its message, which can repeat the text that
    // was being read: "syntax error at byte 17", "a value of the wrong kind (type_error.302)".
    static std::string DescribeJsonError(const std::exception& error);
};

}  // namespace engine
