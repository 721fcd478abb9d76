// The notice facility: one entry per id, shown once when due, handed to timers at quit, and
// every earlier run's timer stopped by name at start, whatever the schedule file holds.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/Config.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Notices.h"
#include "platform/Render.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// Runs the notice schedule against made-up clock times in milliseconds, given to Poll and AtQuit,
// so no test has to wait. A recording backend stands in for the desktop and collects what was
// shown, which timers were started and which names were stopped. Notices::Reset drops the schedule
// held in memory but leaves the file in dataDir, so a Reset followed by Pending or AtStart plays
// the next run of the game. The schedule, the backend and Config are shared by the process, so
// they are put back both before and after each test.
class NoticeFacility : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Config::Clear();
        Notices::Reset();
        rec = Notices::UseRecordingBackend();
    }
    void TearDown() override {
        Notices::Reset();
        Notices::UseRecordingBackend();
        Config::Clear();
        EngineTest::TearDown();
    }
    static Notice N(int id, long long at, const std::string& text = "t") { return {id, "Velloquin", text, at, "channelId"}; }
    std::string File() const { return FileSystem::Join(dataDir, Notices::FileName); }
    RecordingNoticeBackend* rec = nullptr;
};

} // namespace

TEST_F(NoticeFacility, AScheduleReplacesTheEntryWithItsIdAndACancelDropsIt) {
    Notices::Schedule(N(0, 1000, "first"));
    Notices::Schedule(N(1, 2000));
    Notices::Schedule(N(0, 3000, "second"));
    auto pending = Notices::Pending();
    ASSERT_EQ(pending.size(), 2u);
    // Id 0 still comes first although it now fires at 3000, after id 1 at 2000, so the list is not
    // sorted by time.
    EXPECT_EQ(pending[0].text, "second");
    EXPECT_EQ(pending[0].fireAtMs, 3000);
    Notices::Cancel(0);
    Notices::Cancel(7);  // nothing to drop
    EXPECT_FALSE(Notices::Has(0));
    EXPECT_TRUE(Notices::Has(1));
    Notices::CancelAll();
    EXPECT_TRUE(Notices::Pending().empty());
}

TEST_F(NoticeFacility, ADueNoticeIsShownOnceAndStaysMarkedUntilCancelled) {
    Notices::Schedule(N(0, 1000));
    Notices::Schedule(N(1, 5000));
    // One millisecond early shows nothing, while the poll at exactly 1000 does: a notice is due
    // once its time is at or below the clock.
    Notices::Poll(999);
    EXPECT_TRUE(rec->shown.empty());
    Notices::Poll(1000);
    Notices::Poll(4000);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].id, 0);
    // A shown notice stays in the list with its mark, and the poll at 4000 must not show it a
    // second time.
    EXPECT_TRUE(Notices::Pending()[0].shown);
    // A delay of zero or less fires at once.
    Notices::Schedule(N(2, -50));
    Notices::Poll(4000);
    // The time -50 lies below the clock and is shown at once. Id 0 is not repeated and id 1 still
    // waits for 5000, so the total is two.
    EXPECT_EQ(rec->shown.size(), 2u);
}

TEST_F(NoticeFacility, TheScheduleFileIsOwnerOnlyAndReadAgainByTheNextRun) {
    Notices::Schedule(N(3, 123456789, "エサ"));
    // At time 0 the notice is far from due, so this poll leaves it pending for the reload below.
    Notices::Poll(0);
    struct stat st {};
    ASSERT_EQ(::stat(File().c_str(), &st), 0);
    // The mask strips the file type bits from st_mode; what is left must be read and write for the
    // owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // With the memory dropped, Pending can only answer from the file, so this also checks that
    // text outside ASCII survives the round trip.
    Notices::Reset();
    auto pending = Notices::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].text, "エサ");
    EXPECT_EQ(pending[0].fireAtMs, 123456789);
}

TEST_F(NoticeFacility, ADamagedFileIsSetAsideAndTheStartStillStopsEveryEarlierTimer) {
    // JSON cut off in the middle of an entry, so no id can be read back from it.
    ASSERT_TRUE(FileSystem::WriteFileAtomic(File(), "{\"notices\": [ {\"id\": 1,", true));
    Notices::Reset();
    LogCapture log;
    Notices::AtStart();
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_TRUE(Notices::Pending().empty());
    // Earlier timers are stopped by one name pattern instead of by the ids in the file, which is
    // why a damaged file does not leave them running.
    EXPECT_EQ(rec->stopped, std::vector<std::string>{Notices::UnitPattern()});
    // rfind with position 0 looks only at the start of the string, so a result of 0 means the name
    // begins with this prefix.
    EXPECT_EQ(Notices::UnitName(4).rfind("velloquin-notice-", 0), 0u);
    EXPECT_EQ(Notices::UnitName(4).substr(Notices::UnitName(4).size() - 2), "-4");
    // Dropping the pattern's last character and the single digit of id 4 must leave the same stem;
    // otherwise the pattern would not cover the unit names.
    EXPECT_EQ(Notices::UnitPattern().substr(0, Notices::UnitPattern().size() - 1),
              Notices::UnitName(4).substr(0, Notices::UnitName(4).size() - 1));
}

TEST_F(NoticeFacility, AtQuitEachLaterNoticeBecomesATimer) {
    Notices::Schedule(N(0, 10'000));   // due: shown while the game ran
    Notices::Schedule(N(1, 70'500));   // 60.5 s later: a timer of 61 s
    Notices::Schedule(N(4, 3'610'000));
    Notices::Poll(10'000);
    Notices::AtQuit(10'000);
    ASSERT_EQ(rec->started.size(), 2u);
    EXPECT_EQ(rec->started[0].unit, Notices::UnitName(1));
    // 70500 - 10000 leaves 60.5 s, rounded up so that the timer never fires ahead of its time.
    EXPECT_EQ(rec->started[0].delaySeconds, 61);
    EXPECT_EQ(rec->started[1].unit, Notices::UnitName(4));
    // 3610000 - 10000 is exactly 3600 s, and a whole number of seconds is not raised by one.
    EXPECT_EQ(rec->started[1].delaySeconds, 3600);
}

TEST_F(NoticeFacility, WithoutAUserManagerOrWithTheSwitchOffTheQuitStartsNoTimer) {
    Notices::Schedule(N(1, 60'000));
    {
        // The notice lies 60 s ahead and would otherwise get a timer; without a user manager the
        // quit logs a single line instead.
        rec->userManager = false;
        LogCapture log;
        Notices::AtQuit(0);
        EXPECT_EQ(log.Count("come only while the game runs"), 1);
    }
    // Switched back on so that only the setting can hold the timer back in the second quit. The
    // check at the end covers both quits.
    rec->userManager = true;
    Config::Set("notices.afterQuit", "false");
    Notices::AtQuit(0);
    EXPECT_TRUE(rec->started.empty());
}

TEST_F(NoticeFacility, TheAppsIconsAreBuiltPngsThatTimersAndTheFileCarry) {
    for (const char* icon : {Notices::SmallIcon, Notices::LargeIcon}) {
        const std::string file = Notices::IconFile(icon);
        ASSERT_NE(file, "") << icon << ": not in the build's assets";
        const auto bytes = FileSystem::ReadFile(file);
        ASSERT_TRUE(bytes);
        Texture picture(1, 1);
        EXPECT_TRUE(picture.LoadImage(*bytes)) << file;
        // The texture began as 1 x 1, so a width of 32 or more also shows that the decoded picture
        // replaced it.
        EXPECT_GE(picture.Width(), 32) << file;
    }
    // A name that is no plain icon name reaches no file.
    for (const char* bad : {"", "../icon_0", "/etc/passwd", "icon_unknown"}) EXPECT_EQ(Notices::IconFile(bad), "") << bad;

    Notice n = N(2, 5000, "A davorevo grew up.");
    n.smallIcon = Notices::SmallIcon;
    n.largeIcon = Notices::LargeIcon;
    const auto argv = Notices::TimerCommand(Notices::UnitName(2), n, 61);
    // The "--" ends the options, so a title or text that begins with a dash is still taken as
    // text.
    const std::vector<std::string> tail{"--icon=" + Notices::IconFile("icon_0"),
                                        "--hint=string:image-path:" + Notices::IconFile("icon_large"), "--", "Velloquin",
                                        "A davorevo grew up."};
    // Must hold before the next line, which steps back five places from the end and would leave
    // the vector if it were shorter.
    ASSERT_GE(argv.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(argv.end() - static_cast<long>(tail.size()), argv.end()), tail);
    EXPECT_EQ(argv[0], "systemd-run");

    // The icons travel in the schedule file to the next run.
    Notices::Schedule(n);
    Notices::Poll(0);
    Notices::Reset();
    ASSERT_EQ(Notices::Pending().size(), 1u);
    EXPECT_EQ(Notices::Pending()[0].smallIcon, "icon_0");
    EXPECT_EQ(Notices::Pending()[0].largeIcon, "icon_large");
}

TEST_F(NoticeFacility, ANoticeDueAtTheQuitIsShownThenNotLeftToATimer) {
    Notices::Schedule(N(0, 10'000));  // a delay of zero, scheduled by the quit itself
    Notices::Schedule(N(1, 9'000));   // a negative one
    Notices::Schedule(N(2, 70'000));
    // No poll came before, so the quit itself has to show what is due at 10000, and only the
    // notice at 70000 is left for a timer.
    Notices::AtQuit(10'000);
    ASSERT_EQ(rec->shown.size(), 2u);
    // The order is that of the schedule, not of the times: id 0 at 10000 comes before id 1 at
    // 9000.
    EXPECT_EQ(rec->shown[0].id, 0);
    EXPECT_EQ(rec->shown[1].id, 1);
    ASSERT_EQ(rec->started.size(), 1u);
    EXPECT_EQ(rec->started[0].unit, Notices::UnitName(2));
}
