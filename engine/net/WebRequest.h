#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/WebRequestState.h"

namespace engine {

class WebRequestTransport;

// One HTTP(S) request, or a read of a local "file:" / streaming-asset "jar:file:" URL, run
// asynchronously by a WebRequestTransport. The owner (normally on the main thread) configures it,
// sends it once, then either polls IsDone() or gets the completion callback, which the transport
// hands to the main thread through its poster. A finished request always has a result: an HTTP
// error status is a response like any other (IsHttpError), while a transport failure, time-out or
// abort gives IsNetworkError with a response code of 0. Destroying or disposing a request that is
// still running aborts it.
class WebRequest {
public:
    static constexpr int DefaultTimeoutSeconds = 30;
    static constexpr std::string_view DefaultContentType = "application/json";

    // GET with the body kept in memory.
    static std::unique_ptr<WebRequest> Get(std::string url);
    // POST of raw bytes, sent in one piece with their length. The type goes out as "Content-Type"
    // unless a request header of that name is set.
    static std::unique_ptr<WebRequest> Post(std::string url, std::string body,
                                            std::string contentType = std::string(DefaultContentType));
    // GET with the body written to `outputPath`; the file appears (or is replaced) only once a
    // response has arrived in full, whatever its status, and is left alone on a transport failure.
    static std::unique_ptr<WebRequest> Download(std::string url, std::string outputPath);

    WebRequest(WebRequestMethod method, std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    WebRequestMethod Method() const { return _state->method; }
    const std::string& Url() const { return _url; }

    // Sets or replaces a header; headers go out in the order they were first set. A name that is not
    // an HTTP token or a value holding CR, LF or NUL raises ArgumentException.
    void SetRequestHeader(std::string_view name, std::string_view value);
    std::optional<std::string> GetRequestHeader(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& RequestHeaders() const { return _state->headers; }

    void SetUploadData(std::string body, std::string contentType = std::string(DefaultContentType));
    const std::string& UploadData() const { return _state->uploadBody; }
    void SetOutputPath(std::string path);
    const std::string& OutputPath() const { return _state->outputPath; }

    // Whole seconds for the entire request. Without one (or with 0 or less) the default applies: the
    // request fails when connecting, or any later stretch without a single byte, takes
    // DefaultTimeoutSeconds, so a server that stops answering cannot hold its caller for good while a
    // long download that keeps moving is not cut off.
    void SetTimeout(int seconds);
    int Timeout() const;

    // Called once when the request finishes (aborts included), never after Dispose. Runs through the
    // transport's main-thread poster when one is set.
    void SetCompletionCallback(std::function<void()> callback);

    // Starts the request on the shared transport, or on the given one. A request is sent once.
    void Send();
    void Send(WebRequestTransport& transport);
    // Ends a running request at once as a network error "Request aborted"; its connection is torn
    // down by the worker right after. Does nothing before Send or once done.
    void Abort();
    // Aborts when running, drops the completion callback and frees the body.
    void Dispose();

    bool IsSent() const { return _sent; }
    bool IsDone() const { return _state->IsFinished(); }
    bool IsDisposed() const { return _disposed; }

    // Results; defaults until IsDone().
    std::int32_t ResponseCode() const { return Response().responseCode; }
    bool IsNetworkError() const { return Response().networkError; }
    bool IsHttpError() const { return Response().httpError; }
    const std::string& Error() const { return Response().error; }
    // Looked up without regard to letter case ("etag" finds "ETag").
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& ResponseHeaders() const {
        return Response().headers;
    }
    // The body kept in memory (empty for downloads to a file).
    const std::string& Text() const { return Response().body; }
    std::span<const std::uint8_t> Data() const;

    // Body bytes received so far, and the share of the announced length (0 while unknown, 1 once done).
    std::uint64_t DownloadedBytes() const;
    // The body length the response announced ("Content-Length"), readable while the body arrives;
    // 0 while unknown or when none was announced (a chunked answer).
    std::uint64_t ExpectedBytes() const;
    float DownloadProgress() const;

private:
    const WebResponseData& Response() const;
    void RequireUnsent() const;

    std::shared_ptr<WebRequestState> _state;
    std::string _url;
    bool _sent = false;
    bool _disposed = false;
};

}  // namespace engine
