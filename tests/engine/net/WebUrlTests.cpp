/*
 * Checks how asset URLs are rewritten to file URLs and how file paths and percent escapes are read
 * from them.
 */
#include "engine/net/WebUrl.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WebUrlTests, StreamingAssetUrlsMapOntoFiles) {
    struct Case {
        const char* url;
        const char* mapped;
    };
    // The "jar:" prefix goes away in front of a file URL and "!/" becomes "/", with the case of
    // the rest kept. Other schemes pass unchanged, even with "!/" inside.
    for (const Case& c :
         {Case{"jar:file:///sdcard/x", "file:///sdcard/x"},
          Case{"jar:file:///data/app/base.apk!/assets/guids", "file:///data/app/base.apk/assets/guids"},
          Case{"JAR:FILE:///a", "FILE:///a"}, Case{"jar:http://host/x", "jar:http://host/x"},
          Case{"https://host/a!/b", "https://host/a!/b"}}) {
        EXPECT_EQ(WebUrl::MapStreamingAssetUrl(c.url), c.mapped) << c.url;
    }
}

TEST(WebUrlTests, FilePathsAndEscapes) {
    EXPECT_EQ(WebUrl::FilePath("file:///a/b c"), "/a/b c");
    EXPECT_EQ(WebUrl::FilePath("file://localhost/a"), "/a");
    EXPECT_EQ(WebUrl::FilePath("file:/a"), "/a");
    // A host other than localhost is kept as the first part of the path.
    EXPECT_EQ(WebUrl::FilePath("file://content/x.png"), "content/x.png");
    EXPECT_TRUE(WebUrl::IsFileUrl("FILE:///a"));
    EXPECT_FALSE(WebUrl::IsFileUrl("http://file/"));

    EXPECT_EQ(WebUrl::PercentDecode("a%20b%2Fc"), "a b/c");
    EXPECT_EQ(WebUrl::PercentDecode("100%"), "100%");
    EXPECT_EQ(WebUrl::PercentDecode("%4"), "%4");
    // A malformed escape is copied as it stands and decoding goes on behind it, so %41 still
    // becomes "A".
    EXPECT_EQ(WebUrl::PercentDecode("%zz%41"), "%zzA");
}

}  // namespace
}  // namespace engine
