#pragma once

#include <string>

namespace Http {

// How an entity tag goes out in "If-None-Match": a bare tag (as answers report it) is quoted, a
// tag already in its quoted form ("x", W/"x") or the wildcard * is sent unchanged.
struct HttpEntityTag {
    static std::string ForRequest(const std::string& tag) {
        const bool quoted = tag.size() >= 2 && tag.back() == '"' &&
                            (tag.front() == '"' || (tag.size() >= 4 && tag.compare(0, 3, "W/\"") == 0));
        if (quoted || tag == "*") {
            return tag;
        }
        return "\"" + tag + "\"";
    }
};

}  // namespace Http
