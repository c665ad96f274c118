#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/HttpPlugin/Runtime/Abstractions/HttpHeaders.h"
#include "game/HttpPlugin/Runtime/Abstractions/IHttpClient.h"

namespace engine {
class WebRequest;
}

namespace Http {

// The SDK's HTTP client over the engine's web requests. Every trailing "/" of the endpoint is
// removed; a URL starting with "/" is appended to it, any other is used as it is. Each request has
// its own headers: at send time the client's headers go out first, then the request's (a request's
// value wins). Query parameters are percent-encoded. A request is polled every 100 ms of real time
// (never the scaled clock), so nothing holds the frame; HTTP error statuses are responses, a
// transport failure logs "Network exception" and answers 0, a cancel aborts the transfer.
// Clients are shared objects (std::make_shared): their requests keep them alive.
class WebHttpClient : public IHttpClient, public std::enable_shared_from_this<WebHttpClient> {
public:
    static constexpr int PollIntervalMilliseconds = 100;

    explicit WebHttpClient(std::string endpoint);

    const std::string& Endpoint() const { return endpoint; }
    HttpDictionary& Headers() override { return headers; }
    std::shared_ptr<IHttpGetRequest> Get(const std::string& url) override;
    std::shared_ptr<IHttpPostRequest> Post(const std::string& url, const std::string& postData) override;
    std::shared_ptr<IHttpDownloadFileRequest> DownloadFile(const std::string& url,
                                                           const std::string& outputPath) override;

    // Whole seconds allowed for each request this client sends, a transport failure when passed;
    // 0 (the default) leaves the web layer's own limit (30 s connecting or without a byte).
    int Timeout() const { return timeoutSeconds; }
    void SetTimeout(int seconds) { timeoutSeconds = seconds; }

    // The complete URL for a request of this client.
    std::string GetCompleteUrl(const std::string& url) const;
    // The URL followed by its percent-encoded query ("?" or, when the URL holds one, "&").
    static std::string BuildUrl(const std::string& url, const HttpDictionary* parameters);
    // RFC 3986: every byte other than letters, digits and "-._~" as %XX.
    static std::string EscapeQueryText(const std::string& text);
    // The answer's headers; a strong entity tag loses its pair of quotes, a weak one is kept as sent.
    static HttpDictionary GetResponseHeaders(const engine::WebRequest& request);
    static std::optional<std::string> FindHeader(const HttpDictionary& headers, const std::string& name);

    // Sends the prepared web request with the client's and then the request's headers and polls it
    // until done; the result is its response code. A cancel aborts it and ends cancelled.
    static engine::Task<std::int32_t> SendWebRequestAsync(engine::WebRequest& request,
                                                          const HttpDictionary& clientHeaders,
                                                          const HttpDictionary& requestHeaders,
                                                          int timeoutSeconds,
                                                          engine::CancellationToken cancellationToken);

    template <class Interface>
    class HttpRequest;
    class HttpGetRequest;
    class HttpPostRequest;
    class HttpDownloadFileRequest;
    template <class Response>
    class HttpBodyResponse;
    using HttpGetResponse = HttpBodyResponse<IHttpGetResponse>;
    using HttpPostResponse = HttpBodyResponse<IHttpPostResponse>;
    class HttpDownloadFileResponse;

private:
    std::string endpoint;
    HttpDictionary headers;
    int timeoutSeconds = 0;
};

// What the three request kinds share.
template <class Interface>
class WebHttpClient::HttpRequest : public Interface {
public:
    HttpRequest(std::shared_ptr<WebHttpClient> client, std::string completeUrl)
        : httpClient(std::move(client)), url(std::move(completeUrl)) {}

    IHttpClient& HttpClient() override { return *httpClient; }
    HttpDictionary& Headers() override { return headers; }
    HttpDictionary& Parameters() override {
        if (!parameters) {
            parameters = std::make_unique<HttpDictionary>();
        }
        return *parameters;
    }
    const std::string& Url() const override { return url; }

protected:
    std::string BuiltUrl() const { return BuildUrl(url, parameters.get()); }

    std::shared_ptr<WebHttpClient> httpClient;
    HttpDictionary headers;
    std::unique_ptr<HttpDictionary> parameters;
    std::string url;
};

class WebHttpClient::HttpGetRequest : public HttpRequest<IHttpGetRequest>,
                                      public std::enable_shared_from_this<HttpGetRequest> {
public:
    using HttpRequest::HttpRequest;
    engine::Task<std::shared_ptr<IHttpGetResponse>> SendAsync(
        engine::CancellationToken cancellationToken) override;

private:
    static engine::Task<std::shared_ptr<IHttpGetResponse>> Send(std::shared_ptr<HttpGetRequest> self,
                                                                engine::CancellationToken cancellationToken);
};

class WebHttpClient::HttpPostRequest : public HttpRequest<IHttpPostRequest>,
                                       public std::enable_shared_from_this<HttpPostRequest> {
public:
    HttpPostRequest(std::shared_ptr<WebHttpClient> client, std::string completeUrl, std::string data = {})
        : HttpRequest(std::move(client), std::move(completeUrl)), postData(std::move(data)) {}

    const std::string& PostData() const override { return postData; }
    void SetPostData(std::string value) override { postData = std::move(value); }
    engine::Task<std::shared_ptr<IHttpPostResponse>> SendAsync(
        engine::CancellationToken cancellationToken) override;

private:
    static engine::Task<std::shared_ptr<IHttpPostResponse>> Send(std::shared_ptr<HttpPostRequest> self,
                                                                 engine::CancellationToken cancellationToken);
    std::string postData;
};

class WebHttpClient::HttpDownloadFileRequest : public HttpRequest<IHttpDownloadFileRequest>,
                                               public std::enable_shared_from_this<HttpDownloadFileRequest> {
public:
    HttpDownloadFileRequest(std::shared_ptr<WebHttpClient> client, std::string completeUrl, std::string path)
        : HttpRequest(std::move(client), std::move(completeUrl)), outputPath(std::move(path)) {}

    const std::string& OutputPath() const override { return outputPath; }
    engine::Task<std::shared_ptr<IHttpDownloadFileResponse>> SendAsync(
        engine::CancellationToken cancellationToken) override;

private:
    static engine::Task<std::shared_ptr<IHttpDownloadFileResponse>> Send(
        std::shared_ptr<HttpDownloadFileRequest> self, engine::CancellationToken cancellationToken);
    std::string outputPath;
};

// An answer that carries its body as text: the GET and POST responses.
template <class Response>
class WebHttpClient::HttpBodyResponse : public Response {
public:
    HttpBodyResponse(std::int32_t responseCode, HttpDictionary responseHeaders, std::string bodyText)
        : code(responseCode), headers(std::move(responseHeaders)), body(std::move(bodyText)) {}
    std::int32_t ResponseCode() const override { return code; }
    const HttpDictionary& Headers() const override { return headers; }
    std::optional<std::string> ETag() const override { return FindHeader(headers, "ETag"); }
    const std::string& Body() const override { return body; }

private:
    std::int32_t code;
    HttpDictionary headers;
    std::string body;
};

class WebHttpClient::HttpDownloadFileResponse : public IHttpDownloadFileResponse {
public:
    HttpDownloadFileResponse(std::int32_t responseCode, HttpDictionary responseHeaders, std::string path)
        : code(responseCode), headers(std::move(responseHeaders)), outputPath(std::move(path)) {}
    std::int32_t ResponseCode() const override { return code; }
    const HttpDictionary& Headers() const override { return headers; }
    std::optional<std::string> ETag() const override { return FindHeader(headers, "ETag"); }
    const std::string& OutputPath() const override { return outputPath; }

private:
    std::int32_t code;
    HttpDictionary headers;
    std::string outputPath;
};

}  // namespace Http
