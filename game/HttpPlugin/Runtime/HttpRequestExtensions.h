/*
 * Reads and writes the headers and query parameters of a request through the dictionaries the
 * request itself exposes. The getters take a plain reference, while the setters are templates over
 * the concrete request type, so a chain keeps that type and can still end in its own SendAsync.
 * The keyed operations check the key before they touch a dictionary.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Exceptions.h"
#include "game/HttpPlugin/Runtime/Abstractions/IHttpClient.h"
#include "game/HttpPlugin/Runtime/Abstractions/IHttpRequestBase.h"

namespace Http {

// Request headers and query parameters; setters return the request for chaining. An empty key is
// the missing key (ArgumentNullException "key"); a missing value (nullopt) changes nothing.
struct HttpRequestExtensions {
    // Gives a copy, so the result stays valid when the headers change later. A header present with
    // an empty value gives "", an absent one nullopt.
    static std::optional<std::string> GetHeader(IHttpRequestBase& request, const std::string& key) {
        RequireKey(key);
        const std::string* value = request.Headers().Find(key);
        return value != nullptr ? std::optional<std::string>(*value) : std::nullopt;
    }
    template <class R>
    static std::shared_ptr<R> SetHeader(std::shared_ptr<R> request, const std::string& key,
                                        const std::optional<std::string>& value) {
        // Checked before the value, so an empty key throws even when the value is nullopt and
        // nothing would be set.
        RequireKey(key);
        if (value) {
            request->Headers().Set(key, *value);
        }
        return request;
    }
    static std::optional<std::string> GetParameter(IHttpRequestBase& request, const std::string& key) {
        RequireKey(key);
        const std::string* value = request.Parameters().Find(key);
        return value != nullptr ? std::optional<std::string>(*value) : std::nullopt;
    }
    // The number is stored as decimal text: 25 becomes "25". Unlike the text overloads, this one
    // has no way to express a missing value.
    template <class R>
    static std::shared_ptr<R> SetParameter(std::shared_ptr<R> request, const std::string& key, int value) {
        RequireKey(key);
        request->Parameters().Set(key, std::to_string(value));
        return request;
    }
    template <class R>
    static std::shared_ptr<R> SetParameter(std::shared_ptr<R> request, const std::string& key,
                                           const std::optional<std::string>& value) {
        RequireKey(key);
        if (value) {
            request->Parameters().Set(key, *value);
        }
        return request;
    }
    // Lets a null pointer count as a missing value; building a std::string from it directly would
    // be undefined behaviour. The explicit optional makes the call go to the overload above, not
    // back to this one.
    template <class R>
    static std::shared_ptr<R> SetParameter(std::shared_ptr<R> request, const std::string& key,
                                           const char* value) {
        return SetParameter(std::move(request), key,
                            value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    // Copies the client's "Authorization" header into the request when it is not empty.
    template <class R>
    static std::shared_ptr<R> UseAuthorizationHeader(std::shared_ptr<R> request) {
        // The value is taken at the time of the call, so a later change of the client's header
        // does not alter the request's own. When the client has none, the request keeps what it
        // had.
        const std::string* value = request->HttpClient().Headers().Find("Authorization");
        if (value != nullptr && !value->empty()) {
            request->Headers().Set("Authorization", *value);
        }
        return request;
    }

private:
    static void RequireKey(const std::string& key) {
        if (key.empty()) {
            throw engine::ArgumentNullException("key");
        }
    }
};

}  // namespace Http
