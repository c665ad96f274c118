#pragma once

namespace engine {

class WebRequestState;

// Serves "file:" requests on the transport's worker thread: the file's bytes become the body (in
// memory or copied to the request's output file) with status 200; a missing or unreadable file is
// a network error, as a failed connection would be.
class LocalFileReader {
public:
    static void Run(WebRequestState& state);
};

}  // namespace engine
