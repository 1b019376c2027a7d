// The development arena server on its file: joins, uploads, claims, and what a
// missing or damaged file answers, each answer 2 s later on the game clock.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ArenaServers.h"
#include "GameStoreFixture.h"
#include "engine/Files.h"
#include "framework/Mydebug.h"
#include "sdk/facade/MySdkTool.h"
#include "support/LogLines.h"

using AnalogueArenaServers::ArenaServers;

namespace gametest {
namespace {

// What one answer slot has received. `calls` tells a missing or repeated answer from a single one,
// while `success` and `json` hold only the latest answer.
struct Heard {
    int calls = 0;
    bool success = false;
    std::string json;
};

// Points four static answer slots at members of the fixture, so one test can tell which request
// was answered and how often. The log switch is on only while a fixture lives.
class ArenaServersTest : public GameStoreTest {
  protected:
    ArenaServersTest() {
        GameFrameWork::Mydebug::EnableLog = true;
        // Each pair joins a slot's address to the record it fills. The lambda copies the `heard`
        // pointer, so it stays valid after the loop and for as long as the fixture lives.
        for (auto [slot, heard] : {std::pair{&ArenaServers::delRankJoin, &join},
                                   std::pair{&ArenaServers::delRankUploadScore, &upload},
                                   std::pair{&ArenaServers::delRankTryClaimReward, &claim},
                                   std::pair{&ArenaServers::delRankGetActiveTime, &timeRank}})
            *slot = [heard](bool ok, const std::string& json) {
                ++heard->calls;
                heard->success = ok;
                heard->json = json;
            };
        uid = MySdkTool::GetInstance()->GetTGADistinctID();
    }
    ~ArenaServersTest() override {
        // The slots are static and outlive the fixture. Left set, a later answer would write
        // through a pointer into a destroyed object.
        ArenaServers::delRankJoin = nullptr;
        ArenaServers::delRankUploadScore = nullptr;
        ArenaServers::delRankTryClaimReward = nullptr;
        ArenaServers::delRankGetActiveTime = nullptr;
        GameFrameWork::Mydebug::EnableLog = false;
    }
    std::string Folder() { return engine::Files::Combine(data.Path(), "AnalogueArenaData"); }
    // Init must follow the write, so that the server works from the new text. The ASSERT leaves
    // only this helper: if the write fails, Init is skipped but the calling test runs on.
    void WriteDoc(const std::string& text) {
        engine::Files::CreateDirectories(Folder());
        ASSERT_TRUE(
            engine::Files::WriteAtomic(engine::Files::Combine(Folder(), "Rank.json"), text));
        ArenaServers::Init();
    }
    // Needs a file that exists and holds valid JSON, because the optional is dereferenced
    // unchecked and the parse throws on bad text.
    nlohmann::json OnDisk() {
        return nlohmann::json::parse(
            *engine::Files::ReadText(engine::Files::Combine(Folder(), "Rank.json")));
    }
    // Answers come on the main-thread queue after 2 s of game time, not before.
    void AwaitAnswer(const Heard& heard) {
        // Call this straight after the request, with no game time in between. The count must be
        // unchanged at 1.9 s and exactly one higher at 2.1 s, which brackets the delay and also
        // catches a double answer.
        const int before = heard.calls;
        rt->RunFor(1.9);
        EXPECT_EQ(heard.calls, before) << "answered before its 2 s";
        rt->RunFor(0.2);
        EXPECT_EQ(heard.calls, before + 1);
    }
    // Builds the document as text. `rank` is spliced in as raw JSON, not as a quoted string, and
    // `reward` adds an empty array, so the key's presence is what differs. An `end` of 2099 keeps
    // the board open; one in 2000 has it over, even though the start stays at 2020.
    static std::string Board(const std::string& end, bool reward, const std::string& rank) {
        return std::string(R"({"gametype":"arena","start":"2020-01-01 00:00:00","end":")") + end +
               "\"" + (reward ? R"(,"reward":[])" : "") + R"(,"rank":)" + rank + "}";
    }

    Heard join, upload, claim, timeRank;
    // This player's own id. Tests splice it into a board to make the player a listed one.
    std::string uid;
};

TEST_F(ArenaServersTest, TwoJoinsLeaveOneElementWithTheSecondsValues) {
    WriteDoc(Board("2099-01-01 00:00:00", false, R"([{"AR_UID":"other","AR_SC":4}])"));
    ArenaServers::JoinActive(R"({"AR_UID":"p1","AR_NM":"First","AR_HD":"1"})");
    AwaitAnswer(join);
    EXPECT_TRUE(join.success);
    ArenaServers::JoinActive(R"({"AR_UID":"p1","AR_NM":"Second"})");
    AwaitAnswer(join);
    EXPECT_TRUE(join.success);
    const nlohmann::json doc = OnDisk();
    // One element for "other" and one for p1. A size of 3 would mean the second join was appended
    // instead of merged into the first.
    ASSERT_EQ(doc["rank"].size(), 2u);
    EXPECT_EQ(doc["rank"][0]["AR_UID"], "other");
    const auto& me = doc["rank"][1];
    EXPECT_EQ(me["AR_NM"], "Second");
    EXPECT_EQ(me["AR_HD"], "1") << "a property the second join did not send stays";
    // Fourteen digits and five separators make 19 characters. Only the length is checked, since
    // the value depends on the clock.
    EXPECT_EQ(me["AR_LU"].get<std::string>().size(), 19u) << "yyyy-MM-dd HH:mm:ss";
    EXPECT_EQ(nlohmann::json::parse(join.json), doc) << "the answer is the document";
}

TEST_F(ArenaServersTest, UploadsChangeOnlyTheirOwnGameTypesBoard) {
    // The board lists this player with 4 points, so an upload of 9 shows plainly whether it was
    // taken.
    WriteDoc(Board("2099-01-01 00:00:00", false, R"([{"AR_UID":")" + uid + R"(","AR_SC":4}])"));
    ArenaServers::ActiveUploadScore("tournament", 9);
    AwaitAnswer(upload);
    EXPECT_FALSE(upload.success);
    EXPECT_EQ(upload.json, "");
    EXPECT_EQ(OnDisk()["rank"][0]["AR_SC"], 4);
    ArenaServers::ActiveUploadScore("arena", 9);
    AwaitAnswer(upload);
    EXPECT_TRUE(upload.success);
    EXPECT_EQ(OnDisk()["rank"][0]["AR_SC"], 9);
    // A property change touches the listed element only, and answers nothing.
    ArenaServers::ActiveModifyProperty(R"({"AR_UID":")" + uid + R"(","AR_NM":"Renamed"})");
    // An id that is not on the board must not be added, hence the size of 1 below. The file is
    // read with no wait, so a property change is on disk when the call returns.
    ArenaServers::ActiveModifyProperty(R"({"AR_UID":"stranger","AR_NM":"X"})");
    EXPECT_EQ(OnDisk()["rank"][0]["AR_NM"], "Renamed");
    EXPECT_EQ(OnDisk()["rank"].size(), 1u);
}

// A claim needs three things at once: the end has passed, the document has a reward, and the
// player is listed. The first three cases each break just one of them, and the last meets them
// all.
TEST_F(ArenaServersTest, AClaimPaysOnlyAfterTheEndToAListedPlayer) {
    const std::string listed = R"([{"AR_UID":")" + uid + R"("}])";
    const struct {
        const char* name;
        std::string doc;
        bool success;
    } cases[] = {
        {"before the end", Board("2099-01-01 00:00:00", true, listed), false},
        {"no reward", Board("2000-01-01 00:00:00", false, listed), false},
        {"not listed", Board("2000-01-01 00:00:00", true, R"([{"AR_UID":"x"}])"), false},
        {"ended, listed, rewarded", Board("2000-01-01 00:00:00", true, listed), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteDoc(c.doc);
        ArenaServers::ClaimReward();
        AwaitAnswer(claim);
        EXPECT_EQ(claim.success, c.success);
        // The paid answer is compared as parsed JSON, so key order and spacing do not matter. The
        // refusal is compared as exact text.
        if (c.success)
            EXPECT_EQ(nlohmann::json::parse(claim.json), nlohmann::json::parse(c.doc));
        else
            EXPECT_EQ(claim.json, R"({"code":0,"msg":"no reward"})");
    }
}

TEST_F(ArenaServersTest, AMissingOrDamagedFileIsLoggedAndAnswersFailure) {
    // Has to exist before Init, or the line about the missing file would be logged unheard.
    testsupport::LogLines log;
    ArenaServers::Init();  // no file yet
    EXPECT_EQ(log.Containing("ArenaServers: ArenaManager rank json file not exist").size(), 1u);
    ArenaServers::GetActiveTimeAndRank();
    AwaitAnswer(timeRank);
    EXPECT_FALSE(timeRank.success);
    // Three kinds of damage: no text at all, an array cut off in the middle, and valid JSON whose
    // root is an array instead of an object.
    for (const char* bad : {"", "{\"rank\":[", "[1,2]"}) {
        SCOPED_TRACE(bad);
        WriteDoc(bad);
        ArenaServers::GetActiveTimeAndRank();
        AwaitAnswer(timeRank);
        EXPECT_FALSE(timeRank.success);
        EXPECT_EQ(timeRank.json, "");
    }
    // A document without "rank" takes no join, and a join that is not an object is refused.
    WriteDoc(R"({"gametype":"arena"})");
    // Reading succeeds without "rank", so the join's failure below comes from the missing list and
    // not from a rejected document.
    ArenaServers::GetActiveTimeAndRank();
    AwaitAnswer(timeRank);
    EXPECT_TRUE(timeRank.success);
    ArenaServers::JoinActive(R"({"AR_UID":"p1"})");
    AwaitAnswer(join);
    EXPECT_FALSE(join.success);
    WriteDoc(Board("2099-01-01 00:00:00", false, "[]"));
    ArenaServers::JoinActive("not json");
    AwaitAnswer(join);
    EXPECT_FALSE(join.success);
    EXPECT_TRUE(OnDisk()["rank"].empty());
}

}  // namespace
}  // namespace gametest
