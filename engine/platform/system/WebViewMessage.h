#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// A link the page asked the host to handle ("scheme://path?key=value&..."):
// the page's way of saying "close" or "open <url>".
struct WebViewMessage {
    std::string rawMessage;
    std::string scheme;
    std::string path;
    std::map<std::string, std::string> args;

    // Splits the URL; query values are percent-decoded.
    static WebViewMessage Parse(std::string_view url);
};

}  // namespace engine
