/*
 * Serves one file request from start to end in a single blocking call. The path is resolved and
 * opened, its bytes are copied chunk by chunk into memory or through an AtomicFileWriter, and
 * state.Finish publishes the outcome. Progress goes out through the state's atomic counters, and
 * the same state is checked between chunks so that an abort ends the copy early.
 */
#include "engine/net/LocalFileReader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/net/AtomicFileWriter.h"
#include "engine/net/WebRequestState.h"
#include "engine/net/WebUrl.h"

namespace engine {

namespace {

constexpr std::size_t ChunkSize = 64 * 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

WebResponseData Failure(std::string error) {
    WebResponseData response;
    response.networkError = true;
    response.error = std::move(error);
    return response;
}

}  // namespace

void LocalFileReader::Run(WebRequestState& state) {
    if (state.method != WebRequestMethod::Get) {
        state.Finish([] { return Failure("Only GET is supported for file URLs"); });
        return;
    }
    // Game code writes raw paths after "file://"; an escaped URL is tried decoded when the raw
    // path names no file.
    std::string path = WebUrl::FilePath(state.url);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        std::string decoded = WebUrl::PercentDecode(path);
        if (decoded != path && ::stat(decoded.c_str(), &info) == 0) {
            path = std::move(decoded);
        }
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    // fopen can succeed on a directory, so the mode is checked as well. The test of the handle
    // comes first, which leaves errno as fopen set it for the message below.
    if (!file || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::string reason = file ? "not a regular file" : std::strerror(errno);
        state.Finish([&] { return Failure("Cannot open file " + path + ": " + reason); });
        return;
    }
    state.bytesExpected.store(static_cast<std::uint64_t>(info.st_size), std::memory_order_relaxed);

    AtomicFileWriter writer;
    bool toFile = !state.outputPath.empty();
    if (toFile && !writer.Open(state.outputPath)) {
        state.Finish([&] { return Failure(writer.Error()); });
        return;
    }
    std::string body;
    std::string buffer(ChunkSize, '\0');
    while (!state.IsFinished()) {
        std::size_t read = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (read > 0) {
            if (toFile) {
                if (!writer.Write(buffer.data(), read)) {
                    state.Finish([&] { return Failure(writer.Error()); });
                    return;
                }
            } else {
                body.append(buffer, 0, read);
            }
            state.bytesReceived.fetch_add(read, std::memory_order_relaxed);
        }
        // A short read means end of file or an error, which ferror tells apart after the loop. A
        // file of 150000 bytes gives reads of 65536, 65536 and 18928; one of exactly 131072 needs
        // a third read that returns 0.
        if (read < buffer.size()) {
            break;
        }
    }
    if (std::ferror(file.get())) {
        state.Finish([&] { return Failure("Cannot read file " + path); });
        return;
    }
    std::uint64_t size = state.bytesReceived.load(std::memory_order_relaxed);
    // Commit runs inside Finish, so an abort that got in first leaves the output file uncommitted.
    // Content-Length is the count of bytes copied, not the size stat gave.
    state.Finish([&] {
        if (toFile && !writer.Commit()) {
            return Failure(writer.Error());
        }
        WebResponseData response;
        response.responseCode = 200;
        response.headers.emplace_back("Content-Length", std::to_string(size));
        response.body = std::move(body);
        return response;
    });
}

}  // namespace engine
