/*
 * Exercises the engine's dates, stored preferences, files, log and random numbers through their
 * public calls. Tests that need a clock or a data folder create a TestRuntime first, because the
 * static calls of DateTime and Preferences then work on that runtime's hand-set clock and its
 * folder. The file tests work in a TempDir and build their starting files with WriteAtomic, the
 * call that the first of them checks. The log listener and the path refusal outlast the statement
 * that sets them, so their tests take them away again before the locals they capture end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "support/TestRuntime.h"

using engine::DateTime;
using engine::TimeSpan;

TEST(DateTime, CalendarPartsRoundTripThroughTicks) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
    };
    // The cases sit at the edges of the calendar: the first day of year 1, the last millisecond of
    // 9999, and a leap day in 2000, which is a leap year because 400 divides it.
    for (Case c : {Case{1, 1, 1, 0, 0, 0, 0}, Case{1970, 1, 1, 0, 0, 0, 0},
                   Case{2000, 2, 29, 23, 59, 59, 999}, Case{2024, 12, 31, 12, 30, 5, 7},
                   Case{9999, 12, 31, 23, 59, 59, 999}}) {
        DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.Millisecond(), c.ms);
    }
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime(2026, 3, 1).DayOfWeek(), 0);  // a Sunday
    // A day the target month lacks is pulled back to its last day, not carried into March: 31
    // February becomes the 29th, as 2024 is a leap year.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
}

TEST(DateTime, FormatsAndParsesTheInvariantForms) {
    // One-digit parts make padding visible: MM gives 07 where M gives 7, and 42 ms must come out
    // as 042 under fff.
    DateTime t(2026, 7, 4, 9, 5, 3, 42);
    EXPECT_EQ(t.ToString("yyyy-MM-dd HH:mm:ss"), "2026-07-04 09:05:03");
    EXPECT_EQ(t.ToString("yyyyMMdd"), "20260704");
    EXPECT_EQ(t.ToString("M/d/yy h:mm tt"), "7/4/26 9:05 AM");
    EXPECT_EQ(t.ToString("HH:mm:ss.fff"), "09:05:03.042");
    EXPECT_EQ(t.ToString(), "07/04/2026 09:05:03");

    struct Case {
        const char* text;
        bool ok;
        DateTime expected;
    };
    // A fraction is read as part of a second, so .5 is 500 ms, not 5. Missing time parts become
    // zero and outer spaces are ignored. Values out of range, such as 30 February or hour 25, are
    // refused instead of carried over, and so is text left after a complete date.
    for (const Case& c : {Case{"2026-07-04 09:05:03", true, DateTime(2026, 7, 4, 9, 5, 3)},
                          Case{"2026/07/04", true, DateTime(2026, 7, 4)},
                          Case{"07/04/2026 09:05:03", true, DateTime(2026, 7, 4, 9, 5, 3)},
                          Case{"2026-07-04T09:05:03.5Z", true, DateTime(2026, 7, 4, 9, 5, 3, 500)},
                          Case{" 2026-7-4 9:05 ", true, DateTime(2026, 7, 4, 9, 5, 0)},
                          Case{"2026-02-30", false, {}}, Case{"2026-07-04 25:00", false, {}},
                          Case{"yesterday", false, {}}, Case{"", false, {}},
                          Case{"2026-07-04 09:05:03 junk", false, {}}}) {
        auto parsed = DateTime::TryParse(c.text);
        EXPECT_EQ(parsed.has_value(), c.ok) << c.text;
        // Guards the dereference: a wrong verdict has already been reported above, and an empty
        // result has no value to compare.
        if (parsed && c.ok) {
            EXPECT_EQ(*parsed, c.expected) << c.text;
        }
    }
}

TEST(DateTime, NowFollowsTheHandDrivenClockAndItsZone) {
    testsupport::TestRuntime rt;
    // Half an hour before midnight UTC, an offset of two hours gives 01:30 on the next day, so
    // mixing up the local and UTC dates would show in Today.
    rt.Clock().SetUtcTicks(DateTime(2026, 1, 1, 23, 30).Ticks());
    rt.Clock().SetLocalOffsetHours(2);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 1, 1, 23, 30));
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 1, 2, 1, 30));
    EXPECT_EQ(DateTime::Today(), DateTime(2026, 1, 2));
    // Advances the clock by a minute, from 23:30 to 23:31; Now and UtcNow must both follow it for
    // the conversion below to agree.
    rt.Step(60);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 1, 1, 23, 31));
    EXPECT_EQ(DateTime::ToUniversal(DateTime::Now()), DateTime::UtcNow());
}

TEST(Preferences, ValuesSurviveAReloadAndWrongTypesReadAsDefault) {
    testsupport::TestRuntime rt;
    engine::Preferences::SetInt("vn_1", 1);
    engine::Preferences::SetString("vn_2", "2026-01-01 00:00:00");
    engine::Preferences::SetFloat("volume", 0.5f);
    // No save call comes between the setters and this, so values that lived in memory alone would
    // be lost here.
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt("vn_1"), 1);
    EXPECT_EQ(engine::Preferences::GetString("vn_2"), "2026-01-01 00:00:00");
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("volume"), 0.5f);
    // The key exists but holds a string, so the caller's fallback 7 comes back; the text is not
    // parsed for a leading 2026.
    EXPECT_EQ(engine::Preferences::GetInt("vn_2", 7), 7);
    EXPECT_EQ(engine::Preferences::GetInt("missing"), 0);
    engine::Preferences::DeleteKey("vn_1");
    EXPECT_FALSE(engine::Preferences::HasKey("vn_1"));
}

TEST(Preferences, ACorruptFileStartsFromDefaults) {
    testsupport::TestRuntime rt;
    // Needs the runtime above, whose data folder holds the file that Reload reads.
    ASSERT_TRUE(engine::Files::WriteAtomic(rt.DataPath() + "/prefs.json", "{not json"));
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt("vn_1", 3), 3);
    // The broken file must not block later writes: this value has to replace it on disk, or the
    // second Reload would lose it again.
    engine::Preferences::SetInt("vn_1", 1);
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt("vn_1"), 1);
}

TEST(Files, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile) {
    testsupport::TempDir dir;
    // The folder "sub" does not exist yet, so the first write has to create it.
    std::string path = dir.Path() + "/sub/save.dat";
    ASSERT_TRUE(engine::Files::WriteAtomic(path, "first"));
    ASSERT_TRUE(engine::Files::WriteAtomic(path, "second"));
    EXPECT_EQ(engine::Files::ReadText(path).value_or(""), "second");
    // Counts what the two writes left in the folder; a forgotten temporary file would make it more
    // than one.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Path() + "/sub")) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    // save.dat is a file, so it cannot serve as a folder; the write must report false.
    EXPECT_FALSE(engine::Files::WriteAtomic(dir.Path() + "/sub/save.dat/inside", "x"));
    EXPECT_EQ(engine::Files::Combine("a/", "/b"), "a/b");
    EXPECT_EQ(engine::Files::FileName("a/b/c.txt"), "c.txt");
}

// A write cut before its rename (a kill) leaves its temporary file, named as
// the write names it: the file's name, ".tmp" and a number. Those go, and
// nothing else: not a file merely named alike, nor another file's, nor a
// folder or a link of such a name.
TEST(Files, TheTemporaryFilesOfWritesCutShortGoAndNothingElse) {
    testsupport::TempDir dir;
    // cut marks the names that must go. The number has to be plain decimal as the write prints it:
    // 0, 7 and 483920 count, while a leading zero, a sign, a space, trailing characters or the too
    // large 1000000 do not.
    const struct {
        const char* name;
        bool cut;
    } files[] = {
        {"mark.tmp483920", true},      {"mark.tmp7", true},
        {"mark.tmp0", true},           {"mark", false},
        {"mark.tmp", false},           {"mark.tmp1000000", false},
        {"mark.tmp048392", false},     {"mark.tmp12ab", false},
        {"mark.tmp-5", false},         {"mark.tmp 12", false},
        {"mark.old.tmp483920", false}, {"amark.tmp483920", false},
        {"mark.tmp483920~", false},
    };
    for (const auto& f : files)
        ASSERT_TRUE(engine::Files::WriteAtomic(dir.Path() + "/" + f.name, "content"));
    ASSERT_TRUE(engine::Files::WriteAtomic(dir.Path() + "/mark.tmp55/inside", "a folder's"));
    // The link points to an existing regular file, so a check that followed links would take it
    // for a leftover and remove it.
    std::filesystem::create_symlink(dir.Path() + "/mark", dir.Path() + "/mark.tmp66");

    engine::Files::RemoveCutWrites(dir.Path() + "/mark");
    // Both sides are bools, so "not equal" means a file exists exactly when it was not marked as
    // cut.
    for (const auto& f : files)
        EXPECT_NE(engine::Files::Exists(dir.Path() + "/" + f.name), f.cut) << f.name;
    EXPECT_TRUE(engine::Files::Exists(dir.Path() + "/mark.tmp55/inside"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() + "/mark.tmp66"));
}

// A refused path (an immutable file, a read-only mount) is neither written,
// replaced, moved nor removed, nor is anything in a refused folder; what lies
// beside it in a folder being removed goes. Lifted, all is as before.
TEST(Files, ARefusedPathAndWhatIsInItStayAsTheyAre) {
    testsupport::TempDir dir;
    const std::string kept = dir.Path() + "/copies/kept", other = dir.Path() + "/copies/other";
    const std::string folder = dir.Path() + "/locked", inside = folder + "/inside";
    for (const std::string& path : {kept, other, inside})
        ASSERT_TRUE(engine::Files::WriteAtomic(path, "old"));
    // The predicate matches two exact paths, so "inside" is refused only if the file calls also
    // ask about the folders above a path. It captures locals by reference and must be lifted
    // before they go.
    engine::Files::SetRefusal(
        [&](std::string_view path) { return path == kept || path == folder; });
    EXPECT_FALSE(engine::Files::WriteAtomic(kept, "new"));
    EXPECT_FALSE(engine::Files::WriteAtomic(inside, "new"));
    EXPECT_FALSE(engine::Files::Rename(other, kept));
    EXPECT_FALSE(engine::Files::Rename(inside, other));
    EXPECT_FALSE(engine::Files::Remove(inside));
    // Removing what is not there succeeds even in a refused folder, since nothing has to change.
    EXPECT_TRUE(engine::Files::Remove(folder + "/never-there"));
    // False reports that something stayed, yet the removal goes on past the refused file and still
    // takes its neighbour.
    EXPECT_FALSE(engine::Files::RemoveAll(dir.Path() + "/copies"));
    EXPECT_FALSE(engine::Files::Exists(other)) << "what lies beside a refused file goes";
    EXPECT_EQ(engine::Files::ReadText(kept).value_or(""), "old");
    EXPECT_EQ(engine::Files::ReadText(inside).value_or(""), "old");
    engine::Files::SetRefusal(nullptr);
    EXPECT_TRUE(engine::Files::RemoveAll(dir.Path() + "/copies"));
    EXPECT_TRUE(engine::Files::Rename(inside, folder + "/moved"));
}

TEST(Log, ListenersHearLinesFromAnyThreadWithTheirType) {
    // Atomic because the listener may run on the worker's thread while these belong to the test's.
    std::atomic<int> exceptions{0}, infos{0};
    int id = engine::Log::Subscribe([&](std::string_view msg, std::string_view, engine::LogType t) {
        // Lines logged by anything else are skipped, so the exact counts below hold.
        if (msg.rfind("probe", 0) != 0) return;
        if (t == engine::LogType::Exception) ++exceptions;
        if (t == engine::LogType::Log) ++infos;
    });
    std::thread worker([] {
        for (int i = 0; i < 100; ++i) engine::Log::Info("probe info");
        engine::Log::Exception("probe exception", "at somewhere");
    });
    worker.join();
    // Comes after the join, so the worker's 101 lines have been sent, and before the counters end,
    // as the listener refers to them. The line logged next would make infos 101 if the listener
    // were still there.
    engine::Log::Unsubscribe(id);
    engine::Log::Info("probe after unsubscribe");
    EXPECT_EQ(infos.load(), 100);
    EXPECT_EQ(exceptions.load(), 1);
}

TEST(Random, SameSeedSameStreamAndRangesStayInBounds) {
    engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 10);
        EXPECT_EQ(x, b.Range(0, 10));
        // Two seeds may agree on a single draw from ten values, so one difference in a hundred
        // draws is enough.
        differs |= x != c.Range(0, 10);
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 10);
        float f = a.Range(1.0f, 2.0f);
        // The results are not needed, but b and c must make the same calls as a, or their streams
        // would fall out of step and the next comparison would fail.
        b.Range(1.0f, 2.0f);
        c.Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_TRUE(differs);
    // An empty range gives its lower bound. For integers the upper bound is left out, so -3 to -2
    // can only give -3, while the float range above may reach its end.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(-3, -2), -3);
}
