// The atomic writer, the data root's modes and the privacy of every file the game writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "platform/AtomicFile.h"
#include "platform/FileStream.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Sqlite.h"
#include "support/EngineFixture.h"
#include "support/FileSizeLimit.h"

using namespace Platform;

namespace {

// Permission bits of the path itself, without following a link. A missing path gives -1, which
// can't equal a real mode.
int Mode(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return -1;
    return static_cast<int>(st.st_mode & 0777);
}

// Sorted because a directory listing has no promised order.
std::vector<std::string> Names(const std::string& dir) {
    auto names = FileSystem::List(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// Runs the body under a umask, then puts the old one back.
class Umask {
public:
    // The umask belongs to the whole process, so the old one must come back even when an assertion
    // leaves the scope early.
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }

private:
    mode_t old_;
};

class AtomicFileTest : public vqtest::EngineTest {};

TEST_F(AtomicFileTest, WritesAreOwnerOnlyWhateverTheUmaskAndLeaveNothingBeside) {
    const std::string path = dataDir + "/private.json";
    // The masks pull in opposite directions. With 0 nothing is removed from the requested mode,
    // while 0277 would cut 0600 down to 0400, so the mode can't be left to file creation alone.
    // The later rounds also replace an existing file.
    for (mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0277}}) {
        Umask m(mask);
        ASSERT_TRUE(AtomicFile::Write(path, "v" + std::to_string(mask))) << mask;
        EXPECT_EQ(Mode(path), 0600) << mask;
        EXPECT_EQ(*FileSystem::ReadFile(path), "v" + std::to_string(mask));
    }
    // Three writes leave one name in the folder, so the temporary files are gone too.
    EXPECT_EQ(Names(dataDir), std::vector<std::string>{"private.json"});
}

TEST_F(AtomicFileTest, TheTemporaryNameIsUniqueSoNothingInTheWayStopsAWrite) {
    const std::string path = dataDir + "/prefs";
    // What a fixed temporary name would run into: a folder, or a link planted by someone else.
    std::filesystem::create_directories(path + ".tmp");
    // The link points to a file that doesn't exist. Writing through it would create that file,
    // which the last check would notice.
    std::filesystem::create_symlink(dataDir + "/elsewhere", path + ".tmp2");
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, "kept"));
    EXPECT_EQ(*FileSystem::ReadFile(path), "kept");
    EXPECT_FALSE(FileSystem::Exists(dataDir + "/elsewhere"));
}

TEST_F(AtomicFileTest, AFailedWriteLeavesThePreviousFileWholeAndNoTemporaryFile) {
    const std::string path = dataDir + "/state";
    ASSERT_TRUE(AtomicFile::Write(path, "previous"));
    LogCapture log;
    {
        // The limit of 16 bytes makes the 4096-byte write fail partway. It ends with the block,
        // before the log and the old file are examined.
        vqtest::FileSizeLimit full(16);
        EXPECT_FALSE(AtomicFile::Write(path, std::string(4096, 'x')));
    }
    EXPECT_TRUE(log.Contains("cannot write " + path));
    EXPECT_EQ(*FileSystem::ReadFile(path), "previous");
    EXPECT_EQ(Names(dataDir), std::vector<std::string>{"state"});
}

TEST_F(AtomicFileTest, TheDataRootIsPrivateAndStaleTemporaryFilesGoAtStart) {
    const std::string root = dataDir + "/root";
    {
        Umask m(022);
        ASSERT_TRUE(FileSystem::CreateDirectories(root + "/databases"));
    }
    EXPECT_EQ(Mode(root), 0700);
    EXPECT_EQ(Mode(root + "/databases"), 0700);
    ::chmod(root.c_str(), 0755);  // an older install
    // Names the cleanup must recognise: a leading dot, then ".vqtmp-" and exactly six characters.
    // One lies in a subfolder, so the search has to go below the root.
    const std::vector<std::string> stale = {root + "/.preferences.json.vqtmp-a1B2c3",
                                            root + "/databases/.master.bytes.vqtmp-zzzzzz"};
    // Near misses that must survive: an ordinary file, a name without the leading dot, and one
    // with eight characters after the marker instead of six.
    const std::vector<std::string> kept = {root + "/preferences.json", root + "/notes.vqtmp-abcdef",
                                           root + "/.x.vqtmp-toolong1"};
    for (const auto& f : stale) std::ofstream(f) << "half";
    for (const auto& f : kept) std::ofstream(f) << "whole";

    LogCapture log;
    ASSERT_TRUE(FileSystem::PrepareDataRoot(root));
    // The root was widened to 0755 above, so preparing it must also tighten a folder that already
    // exists.
    EXPECT_EQ(Mode(root), 0700);
    for (const auto& f : stale) EXPECT_FALSE(FileSystem::Exists(f)) << f;
    for (const auto& f : kept) EXPECT_TRUE(FileSystem::Exists(f)) << f;
    EXPECT_TRUE(log.Contains("2 unfinished temporary files removed"));
}

TEST_F(AtomicFileTest, DatabasesAndStreamsTheGameWritesAreOwnerOnly) {
    Umask m(022);
    const std::string db = dataDir + "/UserDatabase.db";
    {
        SqliteConnection c(db);
        // Write-ahead logging makes SQLite keep the -wal and -shm files beside the database. They
        // hold user data as well, so they need the same mode.
        c.Execute("PRAGMA journal_mode=WAL");
        c.Execute("CREATE TABLE t (a INTEGER)");
        c.Execute("INSERT INTO t VALUES (1)");
        // Checked while the connection is open, because SQLite normally removes both side files
        // when the last connection closes.
        for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(Mode(db + suffix), 0600) << suffix;
    }
    // The files of an older install are brought down to owner-only when opened.
    ::chmod(db.c_str(), 0644);
    { SqliteConnection c(db); }
    EXPECT_EQ(Mode(db), 0600);

    const std::string stream = dataDir + "/stream.txt";
    { auto f = FileStream::Open(stream, FileStream::Mode::Create); ASSERT_TRUE(f); f->Write("x"); }
    EXPECT_EQ(Mode(stream), 0600);
}

} // namespace
