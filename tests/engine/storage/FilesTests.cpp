/*
 * Checks the file layer against a real file system, with each test that writes files working in
 * its own temporary folder. It covers path arithmetic, whole-file reads and writes, atomic
 * replacement and its leftovers, copies of damaged files, folder listings and streams. Failures
 * are compared by their kind, so callers can tell a missing file from a missing folder or an
 * existing target. Several tests use POSIX calls directly to set up or inspect what the file layer
 * itself doesn't show.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/DamagedFile.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/FileStream.h"
#include "engine/storage/FileSystemException.h"
#include "engine/storage/MemoryStream.h"
#include "engine/storage/Path.h"
#include "tests/support/ExpectThrow.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using TobbleTestSupport::TempFolder;

// Runs the call and returns the kind of its failure. A call that succeeds is recorded as a test
// failure here, and Other is returned only to have a value. Exceptions of other types pass through
// to the test framework.
template <class F>
IOErrorKind KindOfFailure(F&& call) {
    try {
        call();
    } catch (const FileSystemException& error) {
        return error.Kind();
    }
    ADD_FAILURE() << "expected a FileSystemException";
    return IOErrorKind::Other;
}

TEST(Path, CombineAndNameParts) {
    struct Case {
        const char* first;
        const char* second;
        const char* combined;
    };
    // A separator is added only where one is lacking, an empty part adds nothing, and an absolute
    // second path replaces the first entirely.
    for (const Case& c :
         {Case{"a", "b", "a/b"}, Case{"a/", "b", "a/b"}, Case{"", "b", "b"}, Case{"a", "", "a"},
          Case{"a/b", "/abs/c", "/abs/c"}, Case{"/root", "x/y.json", "/root/x/y.json"}}) {
        EXPECT_EQ(Path::Combine(c.first, c.second), c.combined) << c.first << " + " << c.second;
    }
    EXPECT_EQ(Path::Combine("a", "b", "c.txt"), "a/b/c.txt");

    EXPECT_EQ(Path::GetFileName("a/b/c.tar.gz"), "c.tar.gz");
    // Only the last extension is removed, so "c.tar.gz" becomes "c.tar".
    EXPECT_EQ(Path::GetFileNameWithoutExtension("a/b/c.tar.gz"), "c.tar");
    EXPECT_EQ(Path::GetExtension("a/b/c.tar.gz"), ".gz");
    // The dot belongs to the folder name, so the file has no extension.
    EXPECT_EQ(Path::GetExtension("a.b/c"), "");
    EXPECT_EQ(Path::GetDirectoryName("a/b/c.txt"), "a/b");
    // The root is its own folder name here, while a bare file name has an empty one.
    EXPECT_EQ(Path::GetDirectoryName("/c"), "/");
    EXPECT_EQ(Path::GetDirectoryName("c"), "");
}

TEST(Path, WildcardPatterns) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // A pattern has to cover the whole name, with case respected. "*" may match nothing, but "?"
    // needs exactly one character, so "a?.csv" rejects "a.csv". "a*a*a*a" needs four letters and
    // fails on "aaa" however the stars are shared out.
    for (const Case& c :
         {Case{"guids", "*", true}, Case{"a.json", "*.json", true}, Case{"a.json.bak", "*.json", false},
          Case{"ab.csv", "a?.csv", true}, Case{"a.csv", "a?.csv", false}, Case{"Data", "data", false},
          Case{"x_tmp.dat", "*_*.dat", true}, Case{"", "*", true}, Case{"aaa", "a*a*a*a", false}}) {
        EXPECT_EQ(Path::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
    }
}

TEST(File, TextIsUtf8WithoutByteOrderMarkAndAppendsCreate) {
    TempFolder folder;
    const std::string path = folder / "t.txt";
    File::WriteAllText(path, "Grüße");
    const std::vector<std::uint8_t> bytes = File::ReadAllBytes(path);
    ASSERT_FALSE(bytes.empty());
    // A UTF-8 byte order mark starts with 0xEF, whereas this text starts with a plain "G".
    EXPECT_NE(bytes[0], 0xEF);
    EXPECT_EQ(File::ReadAllText(path), "Grüße");

    // A mark already in a file is dropped on reading. The last hex escape ends only because "w" is
    // not a hex digit; text starting with a letter from a to f would be swallowed by it.
    File::WriteAllText(path, "\xEF\xBB\xBFwith mark");
    EXPECT_EQ(File::ReadAllText(path), "with mark");

    const std::string log = folder / "log.csv";
    File::AppendAllText(log, "a,1\n");
    File::AppendAllText(log, "b,2\n");
    EXPECT_EQ(File::ReadAllText(log), "a,1\nb,2\n");
}

TEST(File, MissingThingsAndExistingTargetsAreToldApart) {
    TempFolder folder;
    const std::string a = folder / "a.txt";
    const std::string b = folder / "b.txt";
    File::WriteAllText(a, "A");
    File::WriteAllText(b, "B");

    EXPECT_EQ(KindOfFailure([&] { File::ReadAllText(folder / "none.txt"); }), IOErrorKind::FileNotFound);
    EXPECT_EQ(KindOfFailure([&] { File::WriteAllText(folder / "no/such/dir/x.txt", "x"); }),
              IOErrorKind::DirectoryNotFound);
    // Deleting a file that isn't there is no error, but a missing folder on the way to it is.
    EXPECT_NO_THROW(File::Delete(folder / "none.txt"));
    EXPECT_EQ(KindOfFailure([&] { File::Delete(folder / "no-dir/x.txt"); }), IOErrorKind::DirectoryNotFound);

    // Moving and copying never replace an existing file unless told to.
    EXPECT_EQ(KindOfFailure([&] { File::Move(a, b); }), IOErrorKind::AlreadyExists);
    // A refused move must leave both files as they were, not just report the failure.
    EXPECT_EQ(File::ReadAllText(a), "A");
    EXPECT_EQ(File::ReadAllText(b), "B");
    EXPECT_EQ(KindOfFailure([&] { File::Copy(a, b); }), IOErrorKind::AlreadyExists);
    EXPECT_EQ(KindOfFailure([&] { File::Move(folder / "none.txt", folder / "c.txt"); }),
              IOErrorKind::FileNotFound);

    // The third argument permits overwriting.
    File::Copy(a, b, true);
    EXPECT_EQ(File::ReadAllText(b), "A");
    File::Move(a, folder / "c.txt");
    EXPECT_FALSE(File::Exists(a));
    EXPECT_EQ(File::ReadAllText(folder / "c.txt"), "A");
    File::Delete(b);
    EXPECT_FALSE(File::Exists(b));
}

TEST(File, AtomicWriteReplacesWholeAndLeavesNoTemporaryFiles) {
    TempFolder folder;
    const std::string path = folder / "Player.json";
    File::WriteAllTextAtomic(path, "{\"v\":1}");
    File::WriteAllTextAtomic(path, "{\"v\":2}");
    EXPECT_EQ(File::ReadAllText(path), "{\"v\":2}");

    // A failed replacement (the target is a folder) keeps nothing of the attempt.
    Directory::CreateDirectory(folder / "taken");
    // A file can't replace a folder, so the write fails at a point where a temporary file may
    // already exist. The listing below shows that it was removed.
    EXPECT_THROW(File::WriteAllTextAtomic(folder / "taken", "x"), FileSystemException);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Player.json", "taken"}));
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Sets the file's time back by an hour, which makes it older than this process as long as the test
// run has lasted less than that.
void MakeOld(const std::string& path) {
    std::filesystem::last_write_time(path,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

TEST(File, AtomicWritesRemoveTheTemporariesOfKilledRunsButNotOthers) {
    TempFolder folder;
    // Left by runs killed mid-write (older than this process), a write of a live process (new),
    // and files that only look similar.
    const pid_t gone = ::fork();
    // The child leaves through _exit, so it runs none of the test program's exit handlers. Once
    // waitpid has collected it, its id belongs to no process and can stand for a writer that was
    // killed.
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    // Temporary names have the form ".<target>.tmp-<process id>-<number>". With this process's own
    // id, the file looks like a write still under way.
    const std::string live = ".Player.json.tmp-" + std::to_string(::getpid()) + "-1";
    // The second one belongs to another target: an atomic write clears leftovers in the whole
    // folder, unlike the explicit sweep further down.
    const std::vector<std::string> stale = {".Player.json.tmp-4242-0", ".other.txt.tmp-17-3"};
    // The lookalikes each break the form in one place: a process id that isn't a number, no
    // leading dot, or no final number. They are made old as well, so only their names can save
    // them.
    const std::vector<std::string> kept = {live, ".Player.json.tmp-x-1", "Player.json.tmp-1-1",
                                           ".notes.tmp-1"};
    for (const auto& name : stale) {
        File::WriteAllText(folder / name, "partial");
        MakeOld(folder / name);
    }
    for (const auto& name : kept) {
        File::WriteAllText(folder / name, "partial");
        // Keeps its fresh time; ageing it would make it look like a leftover from an earlier run.
        if (name != live) {
            MakeOld(folder / name);
        }
    }
    // Killed a moment ago: new, but its process is gone.
    File::WriteAllText(folder / (".Player.json.tmp-" + std::to_string(gone) + "-0"), "partial");
    File::WriteAllTextAtomic(folder / "Player.json", "{}");
    // The file carrying the finished child's id is absent from the expected names, so it has to be
    // gone although it is new.
    std::vector<std::string> expected = kept;
    expected.push_back("Player.json");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(folder.Path()), expected);

    // The explicit sweep of one target, for callers that start before their first write.
    File::WriteAllText(folder / ".Player.json.tmp-9-9", "partial");
    MakeOld(folder / ".Player.json.tmp-9-9");
    File::WriteAllText(folder / ".other.txt.tmp-9-9", "partial");
    MakeOld(folder / ".other.txt.tmp-9-9");
    File::RemoveStaleTemporaries(folder / "Player.json");
    EXPECT_FALSE(File::Exists(folder / ".Player.json.tmp-9-9"));
    // The sweep was given "Player.json", so an equally old leftover of another target stays.
    EXPECT_TRUE(File::Exists(folder / ".other.txt.tmp-9-9"));
    EXPECT_TRUE(File::Exists(folder / live));  // a write of a running process
}

TEST(File, AnAtomicWriteOfASecretIsNeverReadableByOthers) {
    TempFolder folder;
    const std::string path = folder / "key.pem";
    File::WriteAllText(path, "old");
    ::chmod(path.c_str(), 0644);
    // The old file was readable by everyone, so the result shows that the requested mode applies
    // and the replaced file's mode isn't carried over.
    File::WriteAllTextAtomic(path, "secret", 0600);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits, which stat returns in the same field.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(File::ReadAllText(path), "secret");
}

TEST(DamagedFile, EverySetAsideKeepsItsOwnCopy) {
    TempFolder folder;
    const std::string path = folder / "store.json";
    std::vector<std::string> asides;
    for (const char* content : {"first damage", "second damage", "third damage"}) {
        // Setting aside moves the file away, so each round has to write it anew.
        File::WriteAllText(path, content);
        asides.push_back(DamagedFile::SetAside(path));
        EXPECT_FALSE(File::Exists(path));
    }
    // "<file>.corrupt-<yyyyMMddTHHmmssZ>", then "-1", "-2" within the same second.
    auto wellFormed = [&](const std::string& aside) {
        // A pattern of 16 characters in which "d" stands for any digit and everything else for
        // itself.
        const std::string stamp =
            "dddddddd"
            "T"
            "dddddd"
            "Z";
        const std::string prefix = path + ".corrupt-";
        // The length is checked first, so the loop below can't index past the end of the name.
        if (!aside.starts_with(prefix) || aside.size() < prefix.size() + stamp.size()) {
            return false;
        }
        for (std::size_t i = 0; i < stamp.size(); ++i) {
            const char c = aside[prefix.size() + i];
            // isdigit is undefined for negative values, which a plain char can hold, hence the
            // cast.
            if (stamp[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != stamp[i]) {
                return false;
            }
        }
        const std::string counter = aside.substr(prefix.size() + stamp.size());
        // Three copies need at most "-2". If the clock moves on to the next second between them,
        // the new stamp makes a counter unnecessary, so this doesn't depend on timing.
        return counter.empty() || counter == "-1" || counter == "-2";
    };
    for (const std::string& aside : asides) {
        EXPECT_TRUE(wellFormed(aside)) << aside;
    }
    EXPECT_EQ(File::ReadAllText(asides[0]), "first damage");
    EXPECT_EQ(File::ReadAllText(asides[1]), "second damage");
    EXPECT_EQ(File::ReadAllText(asides[2]), "third damage");
    // The file was moved away in the last round, so nothing is left to set aside.
    EXPECT_EQ(KindOfFailure([&] { DamagedFile::SetAside(path); }), IOErrorKind::FileNotFound);
}

TEST(File, AFullDiskIsItsOwnKindWithTheDiskFullCode) {
    // On Linux, writes to this device fail as if the disk were full, which tests that error
    // without filling one. Elsewhere the test is skipped.
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this machine";
    }
    if (const auto error = TobbleTestSupport::Caught<FileSystemException>(
            [&] { File::WriteAllText("/dev/full", "no room"); }, ::testing::Message()
                                                                     << "writing to /dev/full succeeded")) {
        EXPECT_TRUE(error->IsDiskFull());
        EXPECT_EQ(error->HResult(), FileSystemException::ErrorDiskFull);
    }
}

TEST(File, ResetAttributesMakesAReadOnlyFileWritable) {
    TempFolder folder;
    const std::string path = folder / "ro.txt";
    File::WriteAllText(path, "x");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    File::ResetAttributes(path);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Looks at the permission bit instead of trying a write, because a write by the root user
    // would succeed even on a read-only file.
    EXPECT_TRUE(info.st_mode & S_IWUSR);
}

TEST(Directory, CreateListAndDelete) {
    TempFolder folder;
    const std::string root = folder / "root";
    // Creates the missing parent "b", and the root itself, on the way.
    Directory::CreateDirectory(root + "/b/deep");
    Directory::CreateDirectory(root + "/a");
    Directory::CreateDirectory(root + "/a");  // existing: no error
    for (const char* name : {"z.json", "a.json", "x.txt", "a/one.json", "b/two.json", "b/deep/three.json"}) {
        File::WriteAllText(root + "/" + name, "{}");
    }

    // Without a search option only the folder's own files are listed, sorted by name.
    EXPECT_EQ(Directory::GetFiles(root, "*.json"),
              (std::vector<std::string>{root + "/a.json", root + "/z.json"}));
    // The order is part of the contract: a folder's own files come before those of its subfolders,
    // so "b/two.json" precedes "b/deep/three.json".
    EXPECT_EQ(Directory::GetFiles(root, "*.json", SearchOption::AllDirectories),
              (std::vector<std::string>{root + "/a.json", root + "/z.json", root + "/a/one.json",
                                        root + "/b/two.json", root + "/b/deep/three.json"}));
    EXPECT_EQ(Directory::GetDirectories(root), (std::vector<std::string>{root + "/a", root + "/b"}));
    EXPECT_EQ(Directory::GetDirectories(root, "d*", SearchOption::AllDirectories),
              (std::vector<std::string>{root + "/b/deep"}));

    EXPECT_EQ(KindOfFailure([&] { Directory::GetFiles(folder / "none"); }), IOErrorKind::DirectoryNotFound);
    EXPECT_EQ(KindOfFailure([&] { Directory::Delete(folder / "none"); }), IOErrorKind::DirectoryNotFound);
    // A folder with contents is refused and left in place; the second argument below allows
    // deleting it with everything inside.
    EXPECT_EQ(KindOfFailure([&] { Directory::Delete(root); }), IOErrorKind::DirectoryNotEmpty);
    EXPECT_TRUE(Directory::Exists(root));
    Directory::Delete(root, true);
    EXPECT_FALSE(Directory::Exists(root));
}

TEST(FileStream, BufferedReadsWritesAndSeeksAgree) {
    TempFolder folder;
    const std::string path = folder / "data.bin";
    std::vector<std::uint8_t> pattern(200'000);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // i * 7 alone would repeat every 256 bytes and hide data shifted by a whole block. The
        // second term breaks this: byte 0 is 0, while byte 256 is 1792 + 1, which is 1 after the
        // cast.
        pattern[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    }
    {
        FileStream out(path, FileMode::Create);
        // Odd-sized pieces cross the buffer boundary; one piece is larger than the buffer.
        std::size_t at = 0;
        for (std::size_t size : {1u, 1000u, 70000u, 3u, 65536u}) {
            out.Write(pattern.data() + at, size);
            at += size;
        }
        // The five pieces add up to 136540 bytes, so this writes the remaining 63460.
        out.Write(pattern.data() + at, pattern.size() - at);
        // Both are asked before Close, so they have to include bytes that are still in the buffer.
        EXPECT_EQ(out.Position(), static_cast<std::int64_t>(pattern.size()));
        EXPECT_EQ(out.Length(), static_cast<std::int64_t>(pattern.size()));
        // Makes sure that everything has reached the file before it is read back through another
        // path.
        out.Close();
    }
    EXPECT_EQ(File::ReadAllBytes(path), pattern);

    // This mode keeps the existing contents, which the reads below depend on.
    FileStream io(path, FileMode::OpenOrCreate);
    std::vector<std::uint8_t> piece(5);
    io.Seek(100'000);
    io.ReadExactly(piece.data(), piece.size());
    EXPECT_TRUE(std::equal(piece.begin(), piece.end(), pattern.begin() + 100'000));
    EXPECT_EQ(io.Position(), 100'005);
    // A write after a read lands at the read position, not where the read-ahead stopped.
    const std::uint8_t marker[] = {0xAB, 0xCD};
    io.Write(marker, 2);
    // The marker was written at 100005 and 100006. Starting one byte earlier also shows that both
    // neighbours kept their values.
    io.Seek(100'004);
    std::uint8_t around[4];
    io.ReadExactly(around, 4);
    EXPECT_EQ(around[0], pattern[100'004]);
    EXPECT_EQ(around[1], 0xAB);
    EXPECT_EQ(around[2], 0xCD);
    EXPECT_EQ(around[3], pattern[100'007]);
    io.Seek(static_cast<std::int64_t>(pattern.size()) - 1);
    // One byte is left and four are wanted, so this throws instead of returning a short count.
    EXPECT_THROW(io.ReadExactly(around, 4), FileSystemException);
}

TEST(MemoryStream, WritesGrowAndReadsStopAtTheEnd) {
    MemoryStream stream;
    stream.Write("abcdef", 6);
    stream.Seek(2);
    // Writing in the middle overwrites "cd" and keeps what follows; it neither inserts nor cuts
    // off the end.
    stream.Write("XY", 2);
    stream.Seek(4);
    char rest[8] = {};
    // Eight bytes are asked for, but only two remain after position 4. Read reports the shorter
    // count, where ReadExactly on a file stream throws.
    EXPECT_EQ(stream.Read(rest, sizeof rest), 2u);
    EXPECT_EQ(std::string(rest, 2), "ef");
    EXPECT_EQ(std::string(stream.Bytes().begin(), stream.Bytes().end()), "abXYef");
}

}  // namespace
}  // namespace engine
