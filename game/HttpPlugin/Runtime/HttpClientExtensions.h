#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/HttpPlugin/Runtime/Abstractions/IHttpClient.h"

namespace Http {

// Client headers; each setter returns the client for chaining.
struct HttpClientExtensions {
    static std::optional<std::string> GetHeader(IHttpClient& client, const std::string& key) {
        const std::string* value = client.Headers().Find(key);
        return value != nullptr ? std::optional<std::string>(*value) : std::nullopt;
    }
    template <class C>
    static std::shared_ptr<C> SetHeader(std::shared_ptr<C> client, const std::string& key,
                                        const std::string& value) {
        client->Headers().Set(key, value);
        return client;
    }
    // "Authorization: Basic <token>" on every request of the client.
    template <class C>
    static std::shared_ptr<C> SetBasicAuthorizationToken(std::shared_ptr<C> client,
                                                         const std::string& token) {
        return SetHeader(std::move(client), "Authorization", "Basic " + token);
    }
};

}  // namespace Http
