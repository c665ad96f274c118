/*
 * Checks what closing a stream leaves behind: a closed memory stream keeps its bytes for Bytes()
 * but throws on Read, Write and Seek, and a file stream closed through a Stream reference has its
 * full size on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/storage/FileStream.h"
#include "engine/storage/MemoryStream.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(StreamClose, ClosedMemoryStreamKeepsItsBytesAndRefusesAccess) {
    MemoryStream stream;
    stream.Write("abc", 3);
    EXPECT_TRUE(stream.CanSeek());
    stream.Close();
    // The second Close must be harmless: it may neither throw nor disturb the state checked below.
    stream.Close();
    EXPECT_TRUE(stream.IsClosed());
    EXPECT_FALSE(stream.CanRead());
    EXPECT_FALSE(stream.CanWrite());
    EXPECT_FALSE(stream.CanSeek());
    EXPECT_EQ(std::string(stream.Bytes().begin(), stream.Bytes().end()), "abc");
    char byte = 0;
    EXPECT_THROW(stream.Read(&byte, 1), ObjectDisposedException);
    EXPECT_THROW(stream.Write("d", 1), ObjectDisposedException);
    EXPECT_THROW(stream.Seek(0), ObjectDisposedException);
}

TEST(StreamClose, FileStreamClosesThroughTheBaseClass) {
    const TobbleTestSupport::TempFolder folder("tobble-stream-close");
    const auto path = folder.Path() / "stream";
    {
        // Destroyed at the end of the inner scope, after Close, so the destructor has to cope with
        // a closed file.
        FileStream file(path.string(), FileMode::Create);
        Stream& stream = file;
        EXPECT_FALSE(stream.IsClosed());
        stream.Write("xyz", 3);
        stream.Close();
        EXPECT_TRUE(stream.IsClosed());
    }
    EXPECT_EQ(std::filesystem::file_size(path), 3u);
}

}  // namespace
}  // namespace engine
