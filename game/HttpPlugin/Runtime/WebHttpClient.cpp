/*
 * Turns GET, POST and download requests into engine web requests and their answers into response
 * objects. The client's factory methods complete the URL and create a request that shares
 * ownership of the client; the query is added only when the request is sent. All three kinds then
 * go through one polling coroutine, which applies headers and timeout, starts the transfer and
 * returns the response code. Cancellation leaves that coroutine as an exception, while HTTP error
 * statuses come back as ordinary responses, so callers have to look at the code.
 */
#include "game/HttpPlugin/Runtime/WebHttpClient.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/async/Tasks.h"
#include "engine/async/TimeClock.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/net/WebRequest.h"
#include "game/HttpPlugin/Runtime/HttpResponseCode.h"

namespace Http {

namespace {

// Compares header names without regard to case. Only A to Z are folded, independent of the locale,
// so "ETag" equals "etag" while bytes outside ASCII must match exactly.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// A strong tag "abc" becomes abc; a weak W/"abc" and anything unquoted stay as sent.
std::string StripStrongTag(const std::string& tag) {
    // The length test keeps a lone quote out: its one character would pass as both front and back,
    // and size - 2 would wrap around. An empty pair of quotes becomes an empty string.
    if (tag.size() >= 2 && tag.front() == '"' && tag.back() == '"') {
        return tag.substr(1, tag.size() - 2);
    }
    return tag;
}

// Removes a file without letting a failed removal surface: the error_code overload reports a
// missing or locked file there instead of throwing, so the download's own exception stays the one
// the caller gets.
void DeleteQuietly(const std::string& path) {
    if (path.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::remove(path, error);
}

}  // namespace

WebHttpClient::WebHttpClient(std::string endpointText) : endpoint(std::move(endpointText)) {
    // "base//" becomes "base", so adding "/items" later gives a single slash. An endpoint made
    // only of slashes ends up empty.
    while (!endpoint.empty() && endpoint.back() == '/') {
        endpoint.pop_back();
    }
}

// With endpoint "base", "/items" gives "base/items", but "items" stays "items": no slash is
// supplied. An empty URL throws here, thus already when the request is created and not at its
// send.
std::string WebHttpClient::GetCompleteUrl(const std::string& url) const {
    if (url.empty()) {
        throw engine::ArgumentException("An empty URL cannot be requested.", "url");
    }
    return url.front() == '/' ? endpoint + url : url;
}

std::shared_ptr<IHttpGetRequest> WebHttpClient::Get(const std::string& url) {
    // shared_from_this needs the client to be owned by a shared_ptr already; on a stack object it
    // throws std::bad_weak_ptr.
    return std::make_shared<HttpGetRequest>(shared_from_this(), GetCompleteUrl(url));
}

std::shared_ptr<IHttpPostRequest> WebHttpClient::Post(const std::string& url, const std::string& postData) {
    return std::make_shared<HttpPostRequest>(shared_from_this(), GetCompleteUrl(url), postData);
}

std::shared_ptr<IHttpDownloadFileRequest> WebHttpClient::DownloadFile(const std::string& url,
                                                                      const std::string& outputPath) {
    return std::make_shared<HttpDownloadFileRequest>(shared_from_this(), GetCompleteUrl(url), outputPath);
}

std::string WebHttpClient::EscapeQueryText(const std::string& text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed, and a negative value would make the shift below index outside
        // Hex. As unsigned, byte 0xC3 gives 12 and 3, written "%C3"; a space becomes "%20", not
        // "+".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(Hex[byte >> 4]);
            out.push_back(Hex[byte & 0x0F]);
        }
    }
    return out;
}

std::string WebHttpClient::BuildUrl(const std::string& url, const HttpDictionary* parameters) {
    if (parameters == nullptr || parameters->IsEmpty()) {
        return url;
    }
    std::string out = url;
    // "list" with a=b becomes "list?a=b", and "list?x=1" becomes "list?x=1&a=b". The text of the
    // URL itself is not escaped, only the added keys and values.
    out.push_back(url.find('?') == std::string::npos ? '?' : '&');
    bool first = true;
    for (const auto& [key, value] : *parameters) {
        if (!first) {
            out.push_back('&');
        }
        first = false;
        out += EscapeQueryText(key);
        out.push_back('=');
        out += EscapeQueryText(value);
    }
    return out;
}

// Returns the first entry whose name matches in any case, as a copy, or nullopt when there is
// none. A header present with an empty value is still found, which differs from a missing one.
std::optional<std::string> WebHttpClient::FindHeader(const HttpDictionary& headers, const std::string& name) {
    for (const auto& [key, value] : headers) {
        if (SameName(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

HttpDictionary WebHttpClient::GetResponseHeaders(const engine::WebRequest& request) {
    HttpDictionary headers;
    for (const auto& [name, value] : request.ResponseHeaders()) {
        // Only the entity tag is rewritten, whatever case its name was sent in; ETag() on the
        // responses therefore yields the unquoted form.
        headers.Set(name, SameName(name, "ETag") ? StripStrongTag(value) : value);
    }
    return headers;
}

// The request and both dictionaries are taken by reference and used inside a coroutine, so the
// caller must keep them alive until it ends. The Send methods do this by holding them in their own
// frames while they await.
engine::Task<std::int32_t> WebHttpClient::SendWebRequestAsync(engine::WebRequest& request,
                                                              const HttpDictionary& clientHeaders,
                                                              const HttpDictionary& requestHeaders,
                                                              int timeoutSeconds,
                                                              engine::CancellationToken cancellationToken) {
    // The order of the two loops decides which value wins for a name set in both; swapping them
    // would let client defaults override a single request.
    for (const auto& [name, value] : clientHeaders) {
        request.SetRequestHeader(name, value);
    }
    for (const auto& [name, value] : requestHeaders) {
        request.SetRequestHeader(name, value);
    }
    if (timeoutSeconds > 0) {
        request.SetTimeout(timeoutSeconds);
    }
    request.Send();
    bool canceled = false;
    try {
        // Completion is tested before each wait, so a request that is already done costs no delay;
        // otherwise its end is noticed up to about one poll interval late.
        while (!request.IsDone()) {
            co_await engine::Tasks::Delay(PollIntervalMilliseconds, cancellationToken,
                                          engine::TimeClock::Realtime);
        }
    } catch (const engine::OperationCanceledException&) {
        canceled = true;
    }
    // The transfer is stopped before the exception leaves, because the caller's frame, which owns
    // the request, may unwind right after it.
    if (canceled) {
        request.Abort();
        throw engine::TaskCanceledException();
    }
    // A transport failure is logged but not thrown; the caller still receives a response code.
    if (request.IsNetworkError()) {
        engine::Log::Error("Network exception", "WebHttpClient");
    }
    co_return request.ResponseCode();
}

engine::Task<std::shared_ptr<IHttpGetResponse>> WebHttpClient::HttpGetRequest::SendAsync(
    engine::CancellationToken cancellationToken) {
    // The static coroutine takes the request as a shared_ptr by value, so its frame keeps the
    // request, and through it the client, alive even if the caller drops its own handle during the
    // transfer.
    return Send(shared_from_this(), std::move(cancellationToken));
}

engine::Task<std::shared_ptr<IHttpGetResponse>> WebHttpClient::HttpGetRequest::Send(
    std::shared_ptr<HttpGetRequest> self, engine::CancellationToken cancellationToken) {
    // The query is built here, so parameters added after creation but before the send are
    // included.
    auto request = engine::WebRequest::Get(self->BuiltUrl());
    // A copy, so later edits of the client's headers do not reach this request.
    const HttpDictionary clientHeaders = self->httpClient->Headers();
    const std::int32_t code = co_await SendWebRequestAsync(*request, clientHeaders, self->headers,
                                                           self->httpClient->Timeout(), cancellationToken);
    co_return std::make_shared<HttpGetResponse>(code, GetResponseHeaders(*request), request->Text());
}

engine::Task<std::shared_ptr<IHttpPostResponse>> WebHttpClient::HttpPostRequest::SendAsync(
    engine::CancellationToken cancellationToken) {
    return Send(shared_from_this(), std::move(cancellationToken));
}

engine::Task<std::shared_ptr<IHttpPostResponse>> WebHttpClient::HttpPostRequest::Send(
    std::shared_ptr<HttpPostRequest> self, engine::CancellationToken cancellationToken) {
    const HttpDictionary clientHeaders = self->httpClient->Headers();
    // The web request needs its content type when it is constructed, before the header loops run.
    // The request's own header is tried first, then the client's, then the engine default: with
    // "application/json" set only on the client, that is what is used.
    std::optional<std::string> contentType = FindHeader(self->headers, "Content-Type");
    if (!contentType) {
        contentType = FindHeader(clientHeaders, "Content-Type");
    }
    auto request =
        engine::WebRequest::Post(self->BuiltUrl(), self->postData,
                                 contentType.value_or(std::string(engine::WebRequest::DefaultContentType)));
    const std::int32_t code = co_await SendWebRequestAsync(*request, clientHeaders, self->headers,
                                                           self->httpClient->Timeout(), cancellationToken);
    co_return std::make_shared<HttpPostResponse>(code, GetResponseHeaders(*request), request->Text());
}

engine::Task<std::shared_ptr<IHttpDownloadFileResponse>> WebHttpClient::HttpDownloadFileRequest::SendAsync(
    engine::CancellationToken cancellationToken) {
    return Send(shared_from_this(), std::move(cancellationToken));
}

engine::Task<std::shared_ptr<IHttpDownloadFileResponse>> WebHttpClient::HttpDownloadFileRequest::Send(
    std::shared_ptr<HttpDownloadFileRequest> self, engine::CancellationToken cancellationToken) {
    const std::string path = self->outputPath;
    std::int32_t code = 0;
    std::exception_ptr failure;
    std::unique_ptr<engine::WebRequest> request;
    try {
        request = engine::WebRequest::Download(self->BuiltUrl(), path);
        const HttpDictionary clientHeaders = self->httpClient->Headers();
        code = co_await SendWebRequestAsync(*request, clientHeaders, self->headers,
                                            self->httpClient->Timeout(), cancellationToken);
    } catch (...) {
        // Catches cancellation as well as errors, so that the cleanup below runs for both before
        // the same exception goes on to the caller.
        failure = std::current_exception();
    }
    if (failure) {
        DeleteQuietly(path);
        std::rethrow_exception(failure);
    }
    // An answer that is not the file (no answer, not modified, an error body) leaves no file behind.
    if (code < 0 || code == HttpResponseCode::NotModified || code >= HttpResponseCode::BadRequest) {
        DeleteQuietly(path);
    }
    // The response names the output path even when the file has just been deleted, so the code
    // must be checked before the file is opened.
    co_return std::make_shared<HttpDownloadFileResponse>(code, GetResponseHeaders(*request), path);
}

}  // namespace Http
