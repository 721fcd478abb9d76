/*
 * Checks where text files are stored, how they are read and written, and how files are created
 * along with their folders. Each test gets its own temporary data root. The base path comes from
 * the storage plugin if one is installed, otherwise from that root, and is then remembered in
 * static state. It must therefore be reset after the root changes, and a plugin has to be
 * installed before the first BasePath call.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "framework/FileExtensions.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Plugins.h"
#include "support/EngineFixture.h"

using VQ::FileExtensions;

namespace {
class FileExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = vqtest::MakeTempDir("fileext");
        Platform::FileSystem::SetDataRoot(dir);
        FileExtensions::ResetBasePath();
    }
    // The plugin is removed here too, so a test that stops early does not leave it to the next
    // one. With an error_code, remove_all reports a failed deletion instead of throwing.
    void TearDown() override {
        Platform::Plugins::Uninstall("android.os.Environment");
        FileExtensions::ResetBasePath();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
};
} // namespace

TEST_F(FileExtensionsTest, WithoutSharedStorageFilesLandInTheDataFolder) {
    EXPECT_EQ(FileExtensions::BasePath(), dir);
    FileExtensions::WriteTextFile("GenerateId", "abc");
    EXPECT_EQ(*Platform::FileSystem::ReadFile(dir + "/GenerateId.txt"), "abc");
    FileExtensions::WriteTextFile("GenerateId.txt", "de");  // shorter: replaced entirely
    EXPECT_EQ(FileExtensions::ReadTextFile("GenerateId"), "de");
    // A name that already holds .txt before another ending is used as it stands.
    FileExtensions::WriteTextFile("a.txt.bak", "x");
    EXPECT_TRUE(Platform::FileSystem::Exists(dir + "/a.txt.bak"));
    FileExtensions::WriteTextFile("GenerateId", "");
    EXPECT_TRUE(Platform::FileSystem::Exists(dir + "/GenerateId.txt"));
    EXPECT_EQ(FileExtensions::ReadTextFile("GenerateId"), "");
    // Reading a name that was never written returns normally instead of throwing.
    EXPECT_EQ(FileExtensions::ReadTextFile("missing"), "");
    struct stat st {};
    ASSERT_EQ(::stat((dir + "/GenerateId.txt").c_str(), &st), 0);
    // The mask keeps the permission bits; 0600 lets only the owner read and write.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FileExtensionsTest, ReadHonoursAByteOrderMark) {
    // The three mark bytes are dropped, leaving two characters. The last hex escape ends at the i;
    // text starting with a hex digit would be swallowed by it.
    Platform::FileSystem::WriteFileAtomic(dir + "/bom.txt", "\xEF\xBB\xBFid");
    EXPECT_EQ(FileExtensions::ReadTextFile("bom"), "id");
}

TEST_F(FileExtensionsTest, SharedStorageAddsCompanyAndPackageAndIsKept) {
    const std::string shared = dir + "/sdcard";
    Platform::PluginClassDef env;
    env.statics["getExternalStorageDirectory"] = [shared](const Platform::PluginArgs&) {
        return Platform::PluginValue{shared};
    };
    Platform::Plugins::Install("android.os.Environment", env);
    const std::string base = FileExtensions::BasePath();
    // rfind from position 0 finds a match only at the start, so this is a prefix test and the rest
    // of the path stays open.
    EXPECT_EQ(base.rfind(shared + "/Talvern/", 0), 0u) << base;
    Platform::Plugins::Uninstall("android.os.Environment");
    EXPECT_EQ(FileExtensions::BasePath(), base);  // the first answer stays for the run
    FileExtensions::WriteTextFile("GenerateId", "v");
    EXPECT_EQ(*Platform::FileSystem::ReadFile(base + "/GenerateId.txt"), "v");
}

TEST_F(FileExtensionsTest, FailingStorageQueryReachesTheCallerAndIsAskedAgain) {
    Platform::PluginClassDef env;
    env.statics["getExternalStorageDirectory"] = [](const Platform::PluginArgs&) -> Platform::PluginValue {
        throw std::runtime_error("no permission");
    };
    Platform::Plugins::Install("android.os.Environment", env);
    // The exception must leave nothing remembered, or the second call could not fall back to the
    // data folder.
    EXPECT_THROW(FileExtensions::BasePath(), std::runtime_error);
    Platform::Plugins::Uninstall("android.os.Environment");
    EXPECT_EQ(FileExtensions::BasePath(), dir);
}

TEST_F(FileExtensionsTest, CreateFile) {
    const std::string path = dir + "/sub/deeper/f.bin";
    {
        // Each block closes its file before the next opens it. The second argument decides whether
        // the old content is kept (false) or dropped (true).
        auto f = FileExtensions::CreateFile(path);
        ASSERT_TRUE(f);
        f->Write("hello");
    }
    {
        auto f = FileExtensions::CreateFile(path, false);
        ASSERT_TRUE(f);
        EXPECT_EQ(*f->ReadToEnd(), "hello");
    }
    {
        auto f = FileExtensions::CreateFile(path, true);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Length(), 0);
    }
    EXPECT_FALSE(FileExtensions::CreateFile(""));
    Platform::FileSystem::WriteFileAtomic(dir + "/plain", "x");
    Platform::LogCapture log;
    EXPECT_FALSE(FileExtensions::CreateFile(dir + "/plain/child.txt"));  // a file where a folder must go
    EXPECT_TRUE(log.Contains("フォルダ作成失敗"));

    EXPECT_FALSE(Morva::FileCustom::Create(""));
    {
        auto f = Morva::FileCustom::Create(dir + "/c/x.txt");
        f->Write("abc");
    }
    EXPECT_EQ(*Morva::FileCustom::Create(dir + "/c/x.txt", false)->ReadToEnd(), "abc");
    EXPECT_EQ(Morva::FileCustom::Create(dir + "/c/x.txt", true)->Length(), 0);
    // The same obstacle that made FileExtensions::CreateFile log and return nothing makes this one
    // throw.
    EXPECT_THROW(Morva::FileCustom::Create(dir + "/plain/child.txt"), std::runtime_error);
}
