#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/AtomicFileWriter.h"

namespace engine {

class WebRequestState;

// One HTTP(S) transfer on a curl easy handle: configures it from the request, gathers the status
// line, headers and body while the multi loop drives it, and publishes the response when curl
// reports the end. Lives on the transport's worker thread only.
class CurlTransfer {
public:
    // A transfer ready to be added to the multi handle, or nullptr when it could not be set up (the
    // request is then finished with the failure).
    static std::unique_ptr<CurlTransfer> Create(std::shared_ptr<WebRequestState> state);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* Handle() const { return _easy; }
    WebRequestState& State() const { return *_state; }

    // Called once curl reports the end; publishes the response unless the owner aborted first.
    void Complete(CURLcode result);

private:
    explicit CurlTransfer(std::shared_ptr<WebRequestState> state);
    bool Configure();

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static int OnProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                          curl_off_t uploaded);

    std::shared_ptr<WebRequestState> _state;
    CURL* _easy = nullptr;
    CURLU* _url = nullptr;
    curl_slist* _headerList = nullptr;
    std::string _setupError;
    char _errorBuffer[CURL_ERROR_SIZE] = {};
    std::string _statusLine;
    std::vector<std::pair<std::string, std::string>> _headers;
    std::string _body;
    AtomicFileWriter _file;
    bool _writeFailed = false;
};

}  // namespace engine
