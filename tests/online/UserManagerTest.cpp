/*
 * Runs user registration and login against the fixture's server and checks the callbacks, the
 * fields sent and the id kept on disk. A test passes an Outcome to both callbacks, steps the
 * engine until one of them has run, then compares the counters. The stored id links the calls: a
 * successful Register writes it and Login sends it back, so Register has to finish first. Failure
 * paths must report once and leave the stored id as it was.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "framework/FileExtensions.h"
#include "online/ServiceFixture.h"
#include "online/UserManager.h"
#include "platform/FileSystem.h"
#include "platform/Locale.h"
#include "platform/Log.h"

using VQ::User::UserJson;
using VQ::User::UserManager;

namespace {

class UserManagerTest : public vqtest::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        VQ::FileExtensions::ResetBasePath();
        const std::string locale = "ja_JP.UTF-8";
        // Pins the language the client reports: Register has to send "Japanese" for ja_JP.UTF-8,
        // whatever locale the test machine runs in.
        Platform::Locale::SetForTests(&locale);
    }
    void TearDown() override {
        Platform::Locale::SetForTests(nullptr);
        VQ::FileExtensions::ResetBasePath();
        ServiceTest::TearDown();
    }
    std::string IdFile() const { return Platform::FileSystem::Join(dataDir, "GenerateId.txt"); }

    // Counts both callbacks separately, so a test can tell one failure from a success followed by
    // a failure.
    struct Outcome {
        int successes = 0, failures = 0;
        std::optional<UserJson> reply;
    };
    // The returned callback holds a reference to the Outcome, so the Outcome must outlive the
    // request. The reply is copied and stays readable after the callback returns.
    UserManager::Success OnSuccess(Outcome& o) {
        return [&o](const UserJson& r) {
            ++o.successes;
            o.reply = r;
        };
    }
    UserManager::Failure OnFailure(Outcome& o) {
        return [&o] { ++o.failures; };
    }
    // Becomes true at the first callback of either kind and doesn't wait for a second. The result
    // says only that the call ended, so callers still check which counter moved.
    bool Ended(const Outcome& o) {
        return StepUntilReal([&] { return o.successes + o.failures > 0; });
    }
};

} // namespace

TEST_F(UserManagerTest, RegisterWritesTheIdFileAndLoginSendsIt) {
    Outcome reg;
    UserManager::Register(OnSuccess(reg), OnFailure(reg));
    ASSERT_TRUE(Ended(reg));
    // Must hold before the reply is dereferenced, because a failure leaves it empty.
    ASSERT_EQ(reg.successes, 1);
    const std::string id = reg.reply->user.GenerateId;
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(UserManager::GenerateId(), id);
    auto sent = server->Last("/Register");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->fields, (vqtest::Fields{{"language", "Japanese"}, {"appVer", "1.2.3"}, {"model", "TestPhone"}}));

    // In the private data folder, owner-only, nothing left beside it.
    ASSERT_TRUE(Platform::FileSystem::Exists(IdFile()));
    EXPECT_EQ(*Platform::FileSystem::ReadFile(IdFile()), id);
    struct stat st {};
    ASSERT_EQ(::stat(IdFile().c_str(), &st), 0);
    // The mask drops the file type bits and keeps the nine permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    for (const auto& name : Platform::FileSystem::List(dataDir)) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;

    Outcome login;
    UserManager::Login(OnSuccess(login), OnFailure(login));
    ASSERT_TRUE(Ended(login));
    EXPECT_EQ(login.successes, 1);
    EXPECT_EQ(login.reply->user.GenerateId, id);
    sent = server->Last("/Login");
    ASSERT_TRUE(sent);
    // Login carries the id in place of the language field that Register sends.
    EXPECT_EQ(sent->fields, (vqtest::Fields{{"generateId", id}, {"appVer", "1.2.3"}, {"model", "TestPhone"}}));
}

// Runs Register against four kinds of bad answer, with an id already stored. A failed reply must
// neither blank nor replace that id, or the player's link to the account would be lost.
TEST_F(UserManagerTest, AFailedRegisterLeavesTheFileUntouched) {
    UserManager::SetGenerateId("U700123");
    for (auto fault : {VQTest::Fault::ErrorSet, VQTest::Fault::EofFalse, VQTest::Fault::Http500, VQTest::Fault::NotJson}) {
        server->SetFault("/Register", fault);
        // A fresh Outcome for each fault, so the expected count stays at one.
        Outcome o;
        UserManager::Register(OnSuccess(o), OnFailure(o));
        ASSERT_TRUE(Ended(o));
        EXPECT_EQ(o.failures, 1);
        EXPECT_EQ(UserManager::GenerateId(), "U700123");
    }
}

TEST_F(UserManagerTest, AnEmptyIdNeverReplacesAStoredOne) {
    EXPECT_EQ(UserManager::GenerateId(), "");  // no file yet
    UserManager::SetGenerateId("U700001");
    UserManager::SetGenerateId("");
    EXPECT_EQ(UserManager::GenerateId(), "U700001");
    // Overwriting in place without truncating would put "U7" over "U700001" and leave the old text
    // looking unchanged.
    UserManager::SetGenerateId("U7");  // a shorter id replaces the whole text
    EXPECT_EQ(*Platform::FileSystem::ReadFile(IdFile()), "U7");
}

TEST_F(UserManagerTest, WithoutAUserServerBothCallsFailOnce) {
    Platform::Config::Clear();
    // Clearing the configuration isn't enough by itself; the addresses are reloaded so that the
    // calls see no server.
    VQ::Url::Reload();
    Outcome reg, login;
    UserManager::Register(OnSuccess(reg), OnFailure(reg));
    UserManager::Login(OnSuccess(login), OnFailure(login));
    // A fixed number of steps rather than Ended, so that both calls get time to finish and a
    // repeated failure would show in the counters.
    Step(3);
    EXPECT_EQ(reg.failures, 1);
    EXPECT_EQ(login.failures, 1);
    EXPECT_EQ(reg.successes + login.successes, 0);
    EXPECT_FALSE(Platform::FileSystem::Exists(IdFile()));
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(UserManagerTest, TheLogNamesTheFileNeverTheId) {
    Platform::LogCapture logs;
    Outcome o;
    UserManager::Register(OnSuccess(o), OnFailure(o));
    ASSERT_TRUE(Ended(o));
    // Reading the id back is also what puts the Read line into the log, so it comes before the log
    // checks.
    const std::string id = UserManager::GenerateId();
    EXPECT_TRUE(logs.Contains("GenerateId Write : GenerateId.txt"));
    EXPECT_TRUE(logs.Contains("GenerateId Read : GenerateId.txt"));
    for (const auto& line : logs.Lines()) EXPECT_EQ(line.find(id), std::string::npos) << line;
}

// Building from a dto drops the numeric Id, 9 becoming 0, but carries GenerateId over unchanged.
TEST(UserJsonTest, TheDtoConstructorClearsTheId) {
    VQ::User::UserDto dto;
    dto.Id = 9;
    dto.GenerateId = "U1";
    UserJson j(dto);
    EXPECT_EQ(j.user.Id, 0);
    EXPECT_EQ(j.user.GenerateId, "U1");
}
