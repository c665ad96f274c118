/*
 * Runs downloads to files and reads of file and jar URLs, then checks what is left on disk. SetUp
 * points folder at a fresh scratch directory, SendDownload starts a request on the fixture's
 * transport, and WaitDone polls it to its end. After that ReadFile compares the bytes and Entries
 * compares the folder listing. The listing matters as much as the contents, because a leftover
 * temporary shows up there and nowhere else.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/engine/net/WebRequestFixture.h"
#include "tests/support/TempFolder.h"

namespace engine::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Downloads to files and reads of local URLs, in a scratch folder per test.
class WebRequestFileTests : public WebRequestFixture {
protected:
    void SetUp() override { folder = scratch.Path(); }

    // A file that can't be opened reads as an empty string, so comparing with "" would not tell a
    // missing file from an empty one. Binary mode keeps the bytes unchanged.
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteFile(const fs::path& path, const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the caller goes on.
        std::ofstream(path, std::ios::binary) << text;
    }
    // Names in the folder; a finished download leaves nothing but its file.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no defined order, so the names are sorted; expected lists must
        // be in sorted order too.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The caller has to hold on to the returned request, since destroying a running one aborts its
    // transfer.
    std::unique_ptr<WebRequest> SendDownload(const std::string& url, const fs::path& path) {
        auto request = WebRequest::Download(url, path.string());
        request->Send(transport);
        return request;
    }

    TobbleTestSupport::TempFolder scratch{"tobble-net"};
    fs::path folder;
};

TEST_F(WebRequestFileTests, DownloadWritesTheBodyOfAnyAnswer) {
    const fs::path target = folder / "big.bin";
    auto big = SendDownload(server.Url("/big"), target);
    ASSERT_TRUE(WaitDone(*big));
    EXPECT_EQ(big->ResponseCode(), 200);
    // The body goes to the file and not to memory, so Text() stays empty while DownloadedBytes
    // still counts it.
    EXPECT_EQ(big->Text(), "");
    EXPECT_EQ(ReadFile(target), LoopbackServer::BigBody());
    EXPECT_EQ(big->DownloadedBytes(), LoopbackServer::BigBody().size());
    EXPECT_EQ(big->GetResponseHeader("Content-Length"), std::to_string(LoopbackServer::BigBody().size()));

    // An error answer is a response too; what to keep is the caller's choice.
    const fs::path error = folder / "error.txt";
    auto bad = SendDownload(server.Url("/status/400"), error);
    ASSERT_TRUE(WaitDone(*bad));
    EXPECT_EQ(bad->ResponseCode(), 400);
    EXPECT_EQ(ReadFile(error), "status 400");

    const fs::path etag = folder / "etag.txt";
    auto conditional = WebRequest::Download(server.Url("/etag"), etag.string());
    conditional->SetRequestHeader("If-None-Match", "\"v1\"");
    conditional->Send(transport);
    ASSERT_TRUE(WaitDone(*conditional));
    EXPECT_EQ(conditional->ResponseCode(), 304);
    EXPECT_EQ(conditional->GetResponseHeader("ETag"), "\"v1\"");

    // The 304 answer has no body, yet etag.txt is listed: the target is created even then.
    // Comparing the whole listing also shows that no temporary stayed behind.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"big.bin", "error.txt", "etag.txt"}));
}

TEST_F(WebRequestFileTests, FailedDownloadLeavesTheOldFileAlone) {
    const fs::path target = folder / "kept.txt";
    WriteFile(target, "old copy");

    auto aborted = SendDownload(server.Url("/slow"), target);
    // Waiting for the first bytes makes the abort hit a transfer that already has partial data to
    // throw away.
    ASSERT_TRUE(WaitFor([&] { return aborted->DownloadedBytes() > 0; }, 2s));
    aborted->Abort();
    // Abort marks the request as done at once, but the transfer ends a little later on the
    // transport's side. The folder is looked at after that, so the listing doesn't race with the
    // cleanup.
    ASSERT_TRUE(WaitFor([&] { return transport.ActiveTransfers() == 0; }, 500ms));

    auto refused =
        SendDownload("http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort()) + "/x", target);
    ASSERT_TRUE(WaitDone(*refused));
    EXPECT_TRUE(refused->IsNetworkError());

    EXPECT_EQ(ReadFile(target), "old copy");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"kept.txt"}));

    // The parent folder "missing" is never created, so the target can't be opened. This has to
    // surface as a network error with code 0, not as the status the server would have given.
    auto nowhere = SendDownload(server.Url("/big"), folder / "missing" / "file.bin");
    ASSERT_TRUE(WaitDone(*nowhere));
    EXPECT_TRUE(nowhere->IsNetworkError());
    EXPECT_EQ(nowhere->ResponseCode(), 0);
    EXPECT_NE(nowhere->Error().find("Cannot create file"), std::string::npos) << nowhere->Error();
}

TEST_F(WebRequestFileTests, TheFirstDownloadIntoAFolderRemovesTheTemporariesOfKilledRuns) {
    // The child exits at once, which yields the pid of a process that no longer runs. _exit skips
    // the exit handlers copied from the test process, and waitpid reaps the child, because an
    // unreaped one would still count as existing.
    const pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    // Temporaries are named target.part-pid-number. This one carries the pid of the running test,
    // so it belongs to a live process and must survive; the next one carries the dead child's pid
    // and must go although it is fresh.
    const std::string live = "big.bin.part-" + std::to_string(::getpid()) + "-999";
    const std::string killed = "big.bin.part-" + std::to_string(gone) + "-1";
    for (const std::string& name :
         std::vector<std::string>{"old.bin.part-1-1", "big.bin.part-x-1", live, killed}) {
        WriteFile(folder / name, "partial");
    }
    // Pid 1 is in use on a running system, so old.bin.part-1-1 can be recognised as stale by its
    // age alone. The name with "x" is just as old but has no numeric pid, so it doesn't count as a
    // temporary and stays.
    for (const char* name : {"old.bin.part-1-1", "big.bin.part-x-1"}) {
        fs::last_write_time(folder / name, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    auto download = SendDownload(server.Url("/big"), folder / "big.bin");
    ASSERT_TRUE(WaitDone(*download));
    std::vector<std::string> expected = {"big.bin", "big.bin.part-x-1", live};
    // The place of the live name depends on the pid: big.bin.part-4242-999 sorts before
    // big.bin.part-x-1, as digits come before letters.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
}

TEST_F(WebRequestFileTests, LocalUrlsReadThroughTheSameRequests) {
    fs::create_directories(folder / "with space");
    const fs::path asset = folder / "with space" / "guids";
    WriteFile(asset, "{\"a\":\"b\"}");
    const std::string path = asset.string();
    std::string escaped = path;
    escaped.replace(escaped.find(' '), 1, "%20");
    const std::string parent = (folder / "with space").string();

    for (const std::string& url :
         {"file://" + path, "file://localhost" + path, "file:" + path, "file://" + escaped,
          "jar:file://" + path, "jar:file://" + parent + "!/guids"}) {
        SCOPED_TRACE(url);
        auto request = WebRequest::Get(url);
        request->Send(transport);
        ASSERT_TRUE(WaitDone(*request));
        EXPECT_FALSE(request->IsNetworkError()) << request->Error();
        // A file read has no HTTP status of its own, yet success is reported as 200 with a
        // Content-Length, so callers can treat local and remote URLs alike. The text {"a":"b"} is
        // 9 bytes long.
        EXPECT_EQ(request->ResponseCode(), 200);
        EXPECT_EQ(request->Text(), "{\"a\":\"b\"}");
        EXPECT_EQ(request->GetResponseHeader("Content-Length"), "9");
    }

    auto missing = WebRequest::Get("file://" + (folder / "absent.png").string());
    missing->Send(transport);
    ASSERT_TRUE(WaitDone(*missing));
    EXPECT_TRUE(missing->IsNetworkError());
    EXPECT_LT(missing->ResponseCode(), 100);
    EXPECT_FALSE(missing->Error().empty());

    // A directory exists but is no readable asset, so it must end as an error and not as an empty
    // success.
    auto directory = WebRequest::Get("file://" + parent);
    directory->Send(transport);
    ASSERT_TRUE(WaitDone(*directory));
    EXPECT_TRUE(directory->IsNetworkError());

    const fs::path copy = folder / "copy";
    auto download = SendDownload("file://" + path, copy);
    ASSERT_TRUE(WaitDone(*download));
    EXPECT_EQ(download->ResponseCode(), 200);
    EXPECT_EQ(ReadFile(copy), "{\"a\":\"b\"}");
}

}  // namespace
}  // namespace engine::testing
