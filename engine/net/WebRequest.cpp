/*
 * Gives the owner its handle on a web request: setters fill the shared WebRequestState, Send hands
 * it to a transport, and getters read back progress or the response. The setters go through
 * RequireUnsent, so they refuse to write once the worker may be reading. Abort and the worker
 * compete through the state's Finish, and the loser leaves the published response as it is.
 * Destruction goes through Dispose.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/net/WebHeaders.h"
#include "engine/net/WebRequestTransport.h"
#include "engine/net/WebUrl.h"

namespace engine {

namespace {

// One static instance, so references handed out by accessors such as Error() stay valid before the
// request is done.
const WebResponseData& EmptyResponse() {
    static const WebResponseData empty;
    return empty;
}

}  // namespace

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_unique<WebRequest>(WebRequestMethod::Get, std::move(url));
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto request = std::make_unique<WebRequest>(WebRequestMethod::Post, std::move(url));
    request->SetUploadData(std::move(body), std::move(contentType));
    return request;
}

std::unique_ptr<WebRequest> WebRequest::Download(std::string url, std::string outputPath) {
    auto request = std::make_unique<WebRequest>(WebRequestMethod::Get, std::move(url));
    request->SetOutputPath(std::move(outputPath));
    return request;
}

WebRequest::WebRequest(WebRequestMethod method, std::string url)
    : _state(std::make_shared<WebRequestState>()), _url(std::move(url)) {
    _state->method = method;
    _state->uploadContentType = DefaultContentType;
}

WebRequest::~WebRequest() {
    Dispose();
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    RequireUnsent();
    if (!WebHeaders::IsValidName(name)) {
        throw ArgumentException("Header name is not a valid HTTP token.", "name");
    }
    if (!WebHeaders::IsValidValue(value)) {
        throw ArgumentException("Header value may not contain CR, LF or NUL characters.", "value");
    }
    WebHeaders::Set(_state->headers, name, value);
}

std::optional<std::string> WebRequest::GetRequestHeader(std::string_view name) const {
    return WebHeaders::Get(_state->headers, name);
}

void WebRequest::SetUploadData(std::string body, std::string contentType) {
    RequireUnsent();
    // Sent as the Content-Type header: the same rule as any header value.
    if (!WebHeaders::IsValidValue(contentType)) {
        throw ArgumentException("Header value may not contain CR, LF or NUL characters.", "contentType");
    }
    _state->uploadBody = std::move(body);
    _state->uploadContentType = std::move(contentType);
}

void WebRequest::SetOutputPath(std::string path) {
    RequireUnsent();
    _state->outputPath = std::move(path);
}

void WebRequest::SetTimeout(int seconds) {
    RequireUnsent();
    // SetTimeout(-5) stores 0, which Timeout() reports as 30 while the state still records that
    // the caller gave no limit.
    _state->timeoutSeconds = seconds > 0 ? seconds : 0;
}

int WebRequest::Timeout() const {
    return _state->timeoutSeconds > 0 ? _state->timeoutSeconds : DefaultTimeoutSeconds;
}

void WebRequest::SetCompletionCallback(std::function<void()> callback) {
    RequireUnsent();
    _state->completionCallback = std::move(callback);
}

void WebRequest::Send() {
    Send(WebRequestTransport::Shared());
}

void WebRequest::Send(WebRequestTransport& transport) {
    RequireUnsent();
    _sent = true;
    // The mapped URL goes into the state while _url keeps what the caller gave. These fields are
    // filled before Start, since the worker may read them as soon as it has the state.
    _state->url = WebUrl::MapStreamingAssetUrl(_url);
    _state->poster = transport.MainThreadPoster();
    _state->transport = &transport;
    transport.Start(_state);
}

void WebRequest::Abort() {
    if (!_sent || _state->IsFinished()) {
        return;
    }
    // Finish can still return false after the check above, when the worker publishes in between;
    // its result then stands and there is nothing to cancel.
    if (_state->Finish([] { return WebRequestState::Aborted(); })) {
        _state->transport->Cancel(_state);
    }
}

void WebRequest::Dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    // The callback is dropped before Abort, so the abort notifies nobody. If the worker is
    // publishing at that moment, Abort waits on the finish lock, so ReleaseBody finds a sent
    // request finished.
    _state->Dispose();
    Abort();
    _state->ReleaseBody();
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    return WebHeaders::Get(Response().headers, name);
}

std::span<const std::uint8_t> WebRequest::Data() const {
    // The span views the stored body without a copy; Dispose empties that body, so the span must
    // not be used afterwards.
    const std::string& body = Response().body;
    return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

std::uint64_t WebRequest::DownloadedBytes() const {
    return _state->bytesReceived.load(std::memory_order_relaxed);
}

std::uint64_t WebRequest::ExpectedBytes() const {
    return _state->bytesExpected.load(std::memory_order_relaxed);
}

float WebRequest::DownloadProgress() const {
    if (_state->IsFinished()) {
        return 1.0f;
    }
    std::uint64_t expected = _state->bytesExpected.load(std::memory_order_relaxed);
    if (expected == 0) {
        return 0.0f;
    }
    // For example, 512 of 2048 bytes gives 0.25. The clamp holds the share at 1 should more bytes
    // arrive than were announced.
    double share = static_cast<double>(DownloadedBytes()) / static_cast<double>(expected);
    return static_cast<float>(std::clamp(share, 0.0, 1.0));
}

const WebResponseData& WebRequest::Response() const {
    return _state->IsFinished() ? _state->Response() : EmptyResponse();
}

void WebRequest::RequireUnsent() const {
    // Disposal is tested first, so a request both sent and disposed raises
    // ObjectDisposedException.
    if (_disposed) {
        throw ObjectDisposedException("WebRequest");
    }
    if (_sent) {
        throw InvalidOperationException("The request has already been sent.");
    }
}

}  // namespace engine
