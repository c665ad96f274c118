/*
 * Checks how outside text and JSON errors are made fit for a log line. Control characters become
 * visible escapes while printable UTF-8 passes through, so one value can't spread over several
 * lines. JSON errors are reduced to their kind or position, because the parser's own messages can
 * quote the input.
 */
#include "engine/base/LogText.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/base/Json.h"

namespace engine {
namespace {

TEST(LogText, EscapesEveryControlCharacterOfOutsideText) {
    struct Case {
        std::string_view outside;
        std::string_view logged;
    };
    const Case cases[] = {
        {"https://example.com\r\nX: y", "https://example.com\\r\\nX: y"},
        {"tab\there", "tab\\there"},
        {"back\\slash", "back\\\\slash"},
        {std::string_view("nul\0end", 7), "nul\\x00end"},
        {"\x1b[2Jbell\x07 del\x7f", "\\x1B[2Jbell\\x07 del\\x7F"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82"},
        {"c1 \xc2\x9b csi, \xc2\x85 next line", "c1 \\u009B csi, \\u0085 next line"},
        {"line\xe2\x80\xa8sep", "line\\u2028sep"},
        {"lone \x9b, cut \xe2\x82, overlong \xc0\xaf", "lone \\x9B, cut \\xE2\\x82, overlong \\xC0\\xAF"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LogText::Escape(c.outside), c.logged);
    }
}

TEST(LogText, JsonErrorsAreDescribedWithoutTheTextTheyRead) {
    const std::string secret = "tok-0123456789abcdef";
    auto describe = [](auto&& action) {
        try {
            action();
        } catch (const std::exception& error) {
            return LogText::DescribeJsonError(error);
        }
        return std::string("no error");
    };
    const std::string syntax =
        describe([&] { const Json parsed = Json::parse("{\"t\": \"" + secret + "\" x}"); });
    // The opening {"t": " takes 7 bytes and the token 20; then come the quote, the space and the
    // x, which is byte 30 counting from 1.
    EXPECT_EQ(syntax, "syntax error at byte 30");
    const std::string kind = describe([&] { (void)Json{{"t", secret}}.at("t").get<int>(); });
    EXPECT_EQ(kind, "a value of the wrong kind (type_error.302)");
    const std::string missing = describe([&] { (void)Json{{"t", secret}}.at("u"); });
    EXPECT_EQ(missing, "a missing member or a number out of range (out_of_range.403)");
    EXPECT_EQ(describe([] { throw FormatException("bad " + std::string("tok-0123456789abcdef")); }),
              "a value that does not read (FormatException)");
}

}  // namespace
}  // namespace engine
