/*
 * Turns a link into scheme, path and arguments. The text is split at its separators first and each
 * piece is decoded afterwards, so an encoded "%26" inside a value becomes "&" without starting a
 * new argument.
 */
#include "engine/platform/system/WebViewMessage.h"

#include <cctype>

namespace engine {

namespace {

// Turns "a%20b+c" into "a b c". A percent sign not followed by two hex digits is kept as it
// stands, which also keeps stoi from throwing.
std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            decoded += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else if (text[i] == '+') {
            decoded += ' ';
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

}  // namespace

WebViewMessage WebViewMessage::Parse(std::string_view url) {
    WebViewMessage message;
    message.rawMessage = std::string(url);
    auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        message.path = PercentDecoded(url);
        return message;
    }
    message.scheme = std::string(url.substr(0, schemeEnd));
    auto rest = url.substr(schemeEnd + 3);
    auto queryStart = rest.find('?');
    message.path = PercentDecoded(rest.substr(0, queryStart));
    while (!message.path.empty() && message.path.back() == '/') {
        message.path.pop_back();
    }
    if (queryStart == std::string_view::npos) {
        return message;
    }
    auto query = rest.substr(queryStart + 1);
    while (!query.empty()) {
        auto end = query.find('&');
        auto pair = query.substr(0, end);
        auto equals = pair.find('=');
        if (!pair.empty()) {
            // A repeated key keeps its last value.
            message.args[PercentDecoded(pair.substr(0, equals))] =
                equals == std::string_view::npos ? std::string() : PercentDecoded(pair.substr(equals + 1));
        }
        if (end == std::string_view::npos) {
            break;
        }
        query = query.substr(end + 1);
    }
    return message;
}

}  // namespace engine
