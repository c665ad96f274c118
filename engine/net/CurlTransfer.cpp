/*
 * Runs one web request through a curl easy handle and delivers its outcome to the shared
 * WebRequestState. Create builds and configures the transfer; curl then calls OnHeader, OnBody and
 * OnProgress while it runs, and Complete must be called with curl's result to publish the
 * response. The callbacks gather headers and the body, or write the body to a file, and update the
 * byte counters in the state. Once the state is finished, OnBody and OnProgress make curl stop.
 */
#include "engine/net/CurlTransfer.h"

#include <cstdint>

#include "engine/net/WebHeaders.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestState.h"

namespace engine {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

WebResponseData Failure(std::string error) {
    WebResponseData response;
    response.networkError = true;
    response.error = std::move(error);
    return response;
}

}  // namespace

// Returns null when setup fails, after finishing the state with the reason, so the caller has
// nothing left to report.
std::unique_ptr<CurlTransfer> CurlTransfer::Create(std::shared_ptr<WebRequestState> state) {
    std::unique_ptr<CurlTransfer> transfer(new CurlTransfer(state));
    if (!transfer->Configure()) {
        std::string error = transfer->_setupError.empty() ? "Cannot set up the request for " + state->url
                                                          : transfer->_setupError;
        state->Finish([&] { return Failure(error); });
        return nullptr;
    }
    return transfer;
}

CurlTransfer::CurlTransfer(std::shared_ptr<WebRequestState> state) : _state(std::move(state)) {}

CurlTransfer::~CurlTransfer() {
    // The easy handle goes first, as it still points at the URL and header list released after it.
    if (_easy != nullptr) {
        curl_easy_cleanup(_easy);
    }
    curl_url_cleanup(_url);
    curl_slist_free_all(_headerList);
}

bool CurlTransfer::Configure() {
    _easy = curl_easy_init();
    if (_easy == nullptr) {
        return false;
    }
    const WebRequestState& request = *_state;
    bool ok = true;
    // After the first refused option the rest are skipped, and ok carries the failure to the end
    // of Configure.
    auto set = [&](CURLoption option, auto value) {
        ok = ok && curl_easy_setopt(_easy, option, value) == CURLE_OK;
    };

    // Callers build URLs by plain concatenation, spaces included; those are escaped rather than
    // refused. A URL without a scheme is refused instead of guessed.
    _url = curl_url();
    if (_url == nullptr) {
        return false;
    }
    if (CURLUcode parsed =
            curl_url_set(_url, CURLUPART_URL, request.url.c_str(), CURLU_ALLOW_SPACE | CURLU_URLENCODE);
        parsed != CURLUE_OK) {
        _setupError = "Malformed URL " + request.url + ": " + curl_url_strerror(parsed);
        return false;
    }
    set(CURLOPT_CURLU, _url);
    set(CURLOPT_PRIVATE, static_cast<void*>(this));
    set(CURLOPT_ERRORBUFFER, _errorBuffer);
    set(CURLOPT_NOSIGNAL, 1L);
    // Only the web; local files are served by our own reader, and a redirect may not leave the web.
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 32L);
    // A caller's timeout bounds the whole transfer. Without one, only connecting and stalling are
    // bounded: less than 1 byte per second for DefaultTimeoutSeconds ends it, so a long but steady
    // download can finish.
    if (request.timeoutSeconds > 0) {
        set(CURLOPT_TIMEOUT, static_cast<long>(request.timeoutSeconds));
    } else {
        set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(WebRequest::DefaultTimeoutSeconds));
        set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(WebRequest::DefaultTimeoutSeconds));
    }
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    set(CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(this));
    set(CURLOPT_XFERINFOFUNCTION, &CurlTransfer::OnProgress);
    set(CURLOPT_XFERINFODATA, static_cast<void*>(this));
    set(CURLOPT_NOPROGRESS, 0L);

    WebHeaders::List headers = request.headers;
    // curl does not copy the body given by POSTFIELDS: it must stay unchanged until the transfer
    // ends, and _state keeps it alive. The explicit size lets it contain zero bytes.
    if (request.method == WebRequestMethod::Post) {
        // The body goes out in one piece with its length; never chunked.
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.uploadBody.size()));
        set(CURLOPT_POSTFIELDS, request.uploadBody.data());
        if (WebHeaders::Find(headers, "Content-Type") == nullptr) {
            headers.emplace_back("Content-Type", request.uploadContentType);
        }
        // No "100-continue" round trip before large bodies.
        if (WebHeaders::Find(headers, "Expect") == nullptr) {
            // The empty value turns into "Expect:" below, which stops curl from adding its own.
            headers.emplace_back("Expect", "");
        }
    }
    for (const auto& [name, value] : headers) {
        // curl drops "Name:" (no value) from the request; "Name;" sends the header with an empty value,
        // except for Expect, whose removal is the point.
        std::string line =
            value.empty() ? name + (WebHeaders::NamesEqual(name, "Expect") ? ":" : ";") : name + ": " + value;
        // The pair ("A", "1") arrives here as "A: 1" and ("A", "") as "A;". If appending fails,
        // the old list is untouched and still held by _headerList, so the destructor frees it.
        curl_slist* extended = curl_slist_append(_headerList, line.c_str());
        if (extended == nullptr) {
            return false;
        }
        _headerList = extended;
    }
    set(CURLOPT_HTTPHEADER, _headerList);

    // Opened last, so a request that fails earlier in setup creates no file.
    if (ok && !request.outputPath.empty() && !_file.Open(request.outputPath)) {
        _setupError = _file.Error();
        return false;
    }
    return ok;
}

void CurlTransfer::Complete(CURLcode result) {
    long code = 0;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &code);
    _state->Finish([&] {
        std::string error;
        // A failed file write comes first, since curl itself would report just a generic write
        // error; next its detailed message, then the text for the code.
        if (result != CURLE_OK) {
            error = _writeFailed      ? _file.Error()
                    : _errorBuffer[0] ? std::string(_errorBuffer)
                                      : std::string(curl_easy_strerror(result));
        } else if (_file.IsOpen() && !_file.Commit()) {
            error = _file.Error();
        }
        if (!error.empty()) {
            return Failure(std::move(error));
        }
        WebResponseData response;
        response.responseCode = static_cast<std::int32_t>(code);
        response.headers = std::move(_headers);
        response.body = std::move(_body);
        // A status of 400 or more sets httpError and not networkError: the server did answer, so
        // the code, headers and any gathered body are still delivered.
        if (code >= 400) {
            response.httpError = true;
            response.error = _statusLine.empty() ? "HTTP " + std::to_string(code) : _statusLine;
        }
        return response;
    });
}

std::size_t CurlTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    std::size_t length = size * count;
    // Returning a count other than length makes curl abort the transfer.
    if (transfer._state->IsFinished()) {
        return 0;
    }
    if (transfer._file.IsOpen()) {
        if (!transfer._file.Write(data, length)) {
            transfer._writeFailed = true;
            return 0;
        }
    } else {
        transfer._body.append(data, length);
    }
    transfer._state->bytesReceived.fetch_add(length, std::memory_order_relaxed);
    return length;
}

// curl hands over one complete header line per call, line ending included; returning length, even
// for ignored lines, keeps the transfer going.
std::size_t CurlTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    std::size_t length = size * count;
    std::string_view line(data, length);
    if (line.starts_with("HTTP/")) {
        // A new response (after a redirect or an interim 1xx) replaces what came before.
        transfer._statusLine = std::string(Trim(line));
        transfer._headers.clear();
        transfer._body.clear();
        transfer._state->bytesReceived.store(0, std::memory_order_relaxed);
        transfer._state->bytesExpected.store(0, std::memory_order_relaxed);
        return length;
    }
    // Tested before Trim removes the leading blank that marks a continuation line.
    bool folded = !line.empty() && (line.front() == ' ' || line.front() == '\t');
    line = Trim(line);
    if (line.empty()) {
        return length;
    }
    if (folded) {
        // After "A: one", a line "  two" makes the value "one two"; with no header before it, it
        // is dropped.
        if (!transfer._headers.empty()) {
            transfer._headers.back().second.append(" ").append(line);
        }
        return length;
    }
    // Split at the first colon: "Host: a:80" gives "Host" and "a:80".
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        return length;
    }
    std::string_view name = Trim(line.substr(0, colon));
    std::string_view value = Trim(line.substr(colon + 1));
    for (auto& [key, existing] : transfer._headers) {
        if (WebHeaders::NamesEqual(key, name)) {
            // A repeated header is joined to the first: values "a" and "b" become "a, b".
            existing.append(", ").append(value);
            return length;
        }
    }
    transfer._headers.emplace_back(name, value);
    return length;
}

// curl also calls this while no data arrives, so an abort is noticed during a stall.
int CurlTransfer::OnProgress(void* self, curl_off_t downloadTotal, curl_off_t /*downloaded*/,
                             curl_off_t /*uploadTotal*/, curl_off_t /*uploaded*/) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    if (downloadTotal > 0) {
        transfer._state->bytesExpected.store(static_cast<std::uint64_t>(downloadTotal),
                                             std::memory_order_relaxed);
    }
    // Non-zero makes curl drop the transfer; the owner has already been told it was aborted.
    return transfer._state->IsFinished() ? 1 : 0;
}

}  // namespace engine
