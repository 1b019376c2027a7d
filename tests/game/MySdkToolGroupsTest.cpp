// Test groups and the remote ad rule of the facade.

#include <gtest/gtest.h>

#include "MySdkToolTestSupport.h"
#include "engine/Files.h"
#include "remote/FirebaseSetManager.h"
#include "remote/OverwriteManager.h"

namespace gametest {
namespace {

// Turns on both switches that the remote ad rule depends on, so that a test which wants the rule
// skipped has only to turn one off.
class GroupsTest : public MySdkToolTest {
  protected:
    GroupsTest() {
        FirebaseSetManager::IsCtrlByFbValue = true;
        CloudCtrlManager::GetInstance()->IsUseAdRule_CC = true;
    }
    ~GroupsTest() override { FirebaseSetManager::IsCtrlByFbValue = ctrlByFb; }
    int Rule() { return Store()->GetIntForKey("FirebaseRule_Key1", 0); }
    std::vector<std::string> Shunts() { return Sent("TGE", "gga_shunt"); }
    // Member initialisers run before the constructor body, so this keeps the value from before the
    // body sets the switch to true. The destructor puts it back, since the switch is static and
    // would reach later tests.
    bool ctrlByFb = FirebaseSetManager::IsCtrlByFbValue;
};

TEST_F(GroupsTest, TheRuleFollowsTheCountryMapOnceTheCountryIsReported) {
    struct Case {
        const char* country;
        const char* map;
        int rule;
        const char* key;
    };
    // A map lists country^rule entries separated by #. US finds its own 10, and FR falls back to
    // default, 6. In the last row FR has neither an entry nor a default and gets -99, and the
    // malformed entries, such as DE^ without a number, are passed over without harming the rest.
    const Case cases[] = {
        {"US", "US^10#default^6", 10, "ad_playtime_android+1"},
        {"FR", "US^10#default^6", 6, "ad_playtime_android-1"},
        {"FR", "US^10#bad#^x#DE^", -99, "ad_playtime_android+1"},
    };
    LM()->MaxLevelSerial = 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        // Country, sent mark and rule are cleared for each row; otherwise the country resolved in
        // the row before would still be stored.
        Store()->SetStringForKey("CountryMaxCode", "", true);
        Store()->SetBoolForKey("IsSendCountryCodeMax", false, true);
        Store()->SetIntForKey("FirebaseRule_Key1", 0, true);
        CloudCtrlManager::Instance()->CountryCode = c.country;
        MySdkTool* tool = Tool();
        tool->AdControlDic_1 = MySdkTool::ParseRuleMap(c.map);
        // Counted only after the tool exists and has its map, so that nothing sent while it is
        // created is taken for this rule's event.
        const size_t before = Shunts().size();
        tool->SetFirebaseRule1();
        EXPECT_EQ(Rule(), c.rule);
        EXPECT_EQ(tool->FirebaseKey1, c.rule);
        ASSERT_EQ(Shunts().size(), before + 1);
        EXPECT_EQ(Shunts().back(),
                  std::string(R"(gga_shunt {"key": ")") + c.key + R"(","level": 9})");
        tool->SetFirebaseRule1();
        EXPECT_EQ(Shunts().size(), before + 1) << "an unchanged rule sends nothing";
    }
}

TEST_F(GroupsTest, WithoutAMapOnlyLevelSixStoresMinus99) {
    MySdkTool* tool = Tool();
    LM()->MaxLevelSerial = 5;
    tool->SetFirebaseRule1();
    // The default 1 is a value this path does not store, so getting it back shows that the key is
    // still absent at level 5.
    EXPECT_EQ(Store()->GetIntForKey("FirebaseRule_Key1", 1), 1) << "nothing stored";
    EXPECT_EQ(tool->FirebaseKey1, 0);
    LM()->MaxLevelSerial = 6;
    tool->SetFirebaseRule1();
    EXPECT_EQ(Rule(), -99);
    EXPECT_EQ(tool->FirebaseKey1, -99);
    EXPECT_TRUE(Shunts().empty());
}

TEST_F(GroupsTest, TheRuleIsSkippedWhileTheRemoteSwitchIsOff) {
    CloudCtrlManager::Instance()->IsUseAdRule_CC = false;
    // At level 6 without a map the rule would become -99, so the 0 below shows that the switch
    // stopped it.
    LM()->MaxLevelSerial = 6;
    Tool()->SetFirebaseRule1();
    EXPECT_EQ(Rule(), 0);
}

// With no country known, level 6 settles on the text empty and reports it, while level 7 only
// stores it and leaves the sent mark off. A real country arriving later replaces empty or a
// different country and is reported; the same country, or no remote answer, changes nothing.
TEST_F(GroupsTest, TheCountryIsResolvedByTheFirstMatchingRow) {
    struct Case {
        bool sent;
        const char* stored;
        const char* remote;
        int top;
        const char* storedAfter;
        bool sentAfter;
        const char* event;  // the "max" sent, or null
    };
    const Case cases[] = {
        {false, "", "US", 7, "US", true, "US"},     {false, "", "", 6, "empty", true, "empty"},
        {true, "empty", "DE", 7, "DE", true, "DE"}, {false, "", "", 7, "empty", false, nullptr},
        {true, "US", "", 7, "US", true, nullptr},   {true, "US", "US", 7, "US", true, nullptr},
        {true, "US", "FR", 7, "FR", true, "FR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << "/" << c.remote << " at " << c.top);
        Store()->SetBoolForKey("IsSendCountryCodeMax", c.sent, true);
        Store()->SetStringForKey("CountryMaxCode", c.stored, true);
        CloudCtrlManager::GetInstance()->CountryCode = c.remote;
        LM()->MaxLevelSerial = c.top;
        const size_t before = Sent("TGE", "gga_countrymax").size();
        EXPECT_EQ(Tool()->GetCountryByMax(), c.storedAfter);
        EXPECT_EQ(Store()->GetBoolForKey("IsSendCountryCodeMax", false), c.sentAfter);
        const auto events = Sent("TGE", "gga_countrymax");
        if (c.event) {
            ASSERT_EQ(events.size(), before + 1);
            EXPECT_EQ(events.back(), std::string(R"(gga_countrymax {"max": ")") + c.event + "\"}");
        } else {
            EXPECT_EQ(events.size(), before);
        }
    }
}

TEST_F(GroupsTest, RemotePacingArrivesTwentySecondsAfterTheStart) {
    // The file has to be in place before the tool is created, since the remote values come from
    // it.
    ASSERT_TRUE(engine::Files::WriteAtomic(
        data.Path() + "/desktop_sdk.json",
        R"({"testValues1": {"1": "0", "2": "x"}, "testValues2": {"1": "abc", "2": "45"},)"
        R"( "remote": {"ad_playtime_android": "default^6"}})"));
    LM()->MaxLevelSerial = 9;
    MySdkTool* tool = Tool();
    // Set to a value other than 0, so that the 0 below is seen to come from the unreadable text
    // abc and not from an untouched field.
    tool->EndIntersIntervalCd = 30;
    // The two runs stop at 19.5 and 20.5 seconds, one on each side of the delay.
    rt->RunFor(19.5);
    EXPECT_TRUE(tool->isEndtIntersOn);
    rt->RunFor(1.0);
    EXPECT_FALSE(tool->isEndtIntersOn);
    EXPECT_EQ(tool->EndIntersIntervalCd, 0) << "a second value that does not read";
    EXPECT_TRUE(tool->isRestartIntersOn) << "other texts leave the switch";
    EXPECT_EQ(tool->RestartIntersIntervalCD, 45);
    ASSERT_TRUE(tool->AdControlDic_1.has_value());
    EXPECT_EQ(tool->AdControlDic_1->at("default"), 6);
    EXPECT_FALSE(tool->LevelControlDic_1.has_value());
}

TEST_F(GroupsTest, OldGroupsRetireOneSecondAfterTheStartExceptTwoFamilies) {
    for (const char* key : {"FirebaseGroup", "SpinFirebaseGroup", "OverwriteInstallFirebaseGroup",
                            "FestivalFirebaseGroup", "DailyChallengeIOSFirebaseGroup"})
        Store()->SetIntForKey(key, 50, true);
    MySdkTool* tool = Tool();
    // The level group is stored under the plain key FirebaseGroup, so the field and its key do not
    // share a name.
    EXPECT_EQ(tool->LevelFirebaseGroup, 50);
    EXPECT_EQ(tool->OverwriteInstallFirebaseGroup, 50);
    EXPECT_TRUE(tool->IsOverwriteDone());
    rt->RunFor(1.1);
    EXPECT_EQ(tool->LevelFirebaseGroup, 0);
    EXPECT_EQ(tool->SpinFirebaseGroup, 0);
    // The default is -1, so the 0 was written to the store and the group will not return at the
    // next start.
    EXPECT_EQ(Store()->GetIntForKey("SpinFirebaseGroup", -1), 0);
    EXPECT_EQ(tool->FestivalFirebaseGroup, 50);
    EXPECT_EQ(tool->DailyChallengeIOSFirebaseGroup, 50);
    EXPECT_TRUE(OverwriteManager::Instance()->IsSecondLoad);
    // Until the groups retired, the stored group 50 made the overwrite count as done; from the
    // second load on the answer follows the switch mark.
    EXPECT_EQ(tool->IsOverwriteDone(), OverwriteManager::Instance()->IsSwitchVersion);
    // A downloaded save replaced the store: the device keeps its own groups and rule.
    Store()->SetIntForKey("FestivalFirebaseGroup", 3, true);
    tool->FirebaseKey1 = 10;
    // The fields in memory win over the store: festival group 3 is overwritten by the 50 still
    // held, and rule 10 is written back.
    tool->ResumeFirebaseKey();
    EXPECT_EQ(Store()->GetIntForKey("FestivalFirebaseGroup", 0), 50);
    EXPECT_EQ(Store()->GetIntForKey("FirebaseRule_Key1", 0), 10);
}

}  // namespace
}  // namespace gametest
