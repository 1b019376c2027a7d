// Ad pacing: whether a level end or a restart shows an interstitial, the
// cool-downs that space them, the coins after repeated restarts, and the
// interstitial test record.

#include <cmath>

#include "arena/ArenaManager.h"
#include "engine/Time.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "framework/Extensions.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "remote/CloudCtrlManager.h"
#include "settings/AudioManager.h"

namespace Flaskwise::Manager {

namespace {

MySdkTool* Sdk() {
    return MySdkTool::Instance();
}
LevelManager* LM() {
    return LevelManager::Instance();
}
std::string F(float v) {
    return GameFrameWork::Extensions::ConvertToString(v);
}
void PauseMusic() {
    AudioManager::Instance()->PauseBGM(false);
}
void ResumeMusic() {
    AudioManager::Instance()->PauseBGM(true);
}
// HasInstance is asked before Instance for each manager, so a manager that was not started counts
// as having no special level open.
bool SpecialLevelOpen() {
    return (DailyChallengeManager::HasInstance() &&
            DailyChallengeManager::Instance()->IsOpenDaliyLevel) ||
           (CyclicalFestivalManager::HasInstance() &&
            CyclicalFestivalManager::Instance()->IsOpenCyclicalLevel) ||
           (ArenaManager::HasInstance() && ArenaManager::Instance()->IsOpenArenaLevel);
}

// Reach, trigger, "gga_interstitial_should" and the readiness question.
bool Ask(MySdkTool::INTERSTITIAL_INDEX placement) {
    auto* sdk = Sdk();
    const std::string name = PlacementText(placement);
    sdk->Test_reach_Placement_Interstitial(name);
    sdk->Test_trigger_Placement_Interstitial(name);
    // Sent before the readiness question, so the event counts a placement that came due even when
    // no ad turns out to be ready.
    sdk->MyTGAEvent("gga_interstitial_should", {"location"}, {name}, true, false);
    return sdk->MyIsCanShowInterstitialGroupByVNSDK(placement);
}

// Both TryPlay methods come here last, once an ad is known to be ready and the music is paused.
void Show(MySdkTool::INTERSTITIAL_INDEX placement) {
    auto* sdk = Sdk();
    const std::string name = PlacementText(placement);
    sdk->CurBigAdType = MySdkTool::BigAdType::Interstitial;
    sdk->MyTGAEvent("gga_interstitial", {"location", "level"},
                    {name, std::to_string(LM()->CurLevelSerial)}, true, false);
    sdk->MyShowInterstitialGroup(name);
}

}  // namespace

// Runs one of two sets of cool-downs, never both: the dynamic one, or the three timers kept in the
// SDK object. Nothing clamps them at zero; with 0.01 left and a frame of 0.016, RestartCD_CC
// becomes -0.006, which the <= 0 test in TryPlayRestartAD accepts.
void CloudCtrlManager::Update() {
    const float dt = engine::Time::DeltaTime();
    if (IsUseDynamicCD_CC) {
        if (IsRunCdTimer) RestartCD_CC -= dt;
    } else if (IsRunNormalCdTimer && MySdkTool::HasInstance()) {
        auto* sdk = Sdk();
        sdk->RestartIntersTimer -= dt;
        sdk->EndIntersTimer -= dt;
        sdk->RestartShouldTimer -= dt;
    }
}

// Decides from the stored rule number whether ads may run at the player's progress. -99 and 6
// admit at once; another value must be strictly below the highest level, so rule 20 refuses at
// MaxLevelSerial 20 and admits at 21. A missing key reads as 0.
bool CloudCtrlManager::LevelRuleAdmits() const {
    const int rule = GameFrameWork::UserFileData::Instance()->GetIntForKey("FirebaseRule_Key1", 0);
    return rule == -99 || rule == 6 || rule < LM()->MaxLevelSerial;
}

// Stops the dynamic cool-down but keeps its remaining time, so ResumeCdTimer goes on from the same
// value. The SDK timers follow IsRunNormalCdTimer instead.
void CloudCtrlManager::PauseCdTimer() {
    IsRunCdTimer = false;
    MyLog("==cc== 暂停倒计时 " + F(RestartCD_CC));
}

void CloudCtrlManager::ResumeCdTimer() {
    IsRunCdTimer = true;
    MyLog("==cc== 开始倒计时 " + F(RestartCD_CC));
}

// Pauses the dynamic cool-down in any case, then shortens it if dynamic mode is on and the level
// rule admits. With 40 left and an EndDynamicCd of 60 it becomes -20, and the next restart may ask
// for an ad at once.
void CloudCtrlManager::TryRefreshRestartCD() {
    PauseCdTimer();
    if (IsUseDynamicCD_CC && LevelRuleAdmits()) {
        RestartCD_CC -= EndDynamicCd;
        MyLog("==cc== TryRefreshRestartCD 降低60s后 当前重试按钮cd为：" + F(RestartCD_CC));
    }
}

// Passes four gates in order: minimum level, level rule, SDK readiness and the odd/even rule. A
// true result does not prove that an ad ran, because the first two gates also return true, with
// the music paused.
bool CloudCtrlManager::TryPlayEvenEndAD(Placement placement) {
    const int maxLevel = LM()->MaxLevelSerial;
    if (maxLevel < 6) {
        MyLog("==cc== TryPlayEvenEndAD 小于五关 不播放");
        PauseMusic();
        return true;
    }
    if (!LevelRuleAdmits()) {
        MyLog("==cc== TryPlayEvenEndAD 接受云控 不播放");
        PauseMusic();
        return true;
    }
    const int rule = GameFrameWork::UserFileData::Instance()->GetIntForKey("FirebaseRule_Key1", 0);
    MyLog("==cc== TryPlayEvenEndAD 不接受云控 " + std::to_string(rule));
    auto* sdk = Sdk();
    sdk->CurIntersIndex = placement;
    bool ready = false;
    // The short circuit matters: Ask sends its reports as a side effect, and they do not go out
    // when the Firebase check has refused the placement.
    if (sdk->MyShouldShowInterstitialByFirebase(placement) && Ask(placement)) {
        MyLog("==cc== TryPlayEvenEndAD 有广告可以播放");
        ready = true;
    }
    if (ready)
        PauseMusic();
    else
        ResumeMusic();
    if (!ready) {
        MyLog("==cc== TryPlayEvenEndAD 不播放广告");
        sdk->CurIntersIndex = Placement::Null;
        return false;
    }
    if (!IsUseEvenEndAD_CC) {
        MyLog("==cc== TryPlayEvenEndAD play ad");
    } else {
        // The odd/even rule works on the serial one below the current one. Take EvenStartLevel 10
        // and EvenEndLevel 20: n = 21 plays, n = 13 plays because it is odd, n = 8 is cancelled,
        // and n = 12 is decided by the flag.
        const int n = LM()->CurLevelSerial - 1;
        const std::string range =
            std::to_string(EvenStartLevel) + "到" + std::to_string(EvenEndLevel);
        if (n > EvenEndLevel) {
            MyLog("==cc== TryPlayEvenEndAD 大于" + std::to_string(EvenEndLevel) + " play ad");
        } else if (n % 2 != 0) {
            MyLog(n <= EvenStartLevel ? "==cc== TryPlayEvenEndAD 小于" +
                                            std::to_string(EvenStartLevel) + " 奇数 play ad"
                                      : "==cc== TryPlayEvenEndAD " + range + " 奇数 play ad");
        } else if (n <= EvenStartLevel) {
            MyLog("==cc== TryPlayEvenEndAD " + range + " 偶数 cancel ad");
            return false;
        } else if (EvenEndADFlag_CC) {
            // The flag alternates the even serials inside the range: a skipped one sets it, so the
            // next one plays and clears it. It is a member because the alternation spans calls.
            MyLog("==cc== TryPlayEvenEndAD " + range + " flag为True play ad");
            EvenEndADFlag_CC = false;
        } else {
            MyLog("==cc== TryPlayEvenEndAD " + range + " flag为False 跳过 ad");
            EvenEndADFlag_CC = true;
            return false;
        }
    }
    Show(placement);
    MyLog("==cc== 播放插页广告 " + PlacementText(placement));
    return true;
}

// Chooses between two pacing schemes after the same level gates as TryPlayEvenEndAD, which also
// return true without an ad. In dynamic mode RestartCD_CC alone decides; otherwise the SDK object
// has one timer for the report and another for the ad.
bool CloudCtrlManager::TryPlayRestartAD(Placement placement) {
    if (LM()->MaxLevelSerial < 6) {
        PauseMusic();
        MyLog("==cc== TryPlayRestartAD 小于5关 不播放广告");
        return true;
    }
    const int rule = GameFrameWork::UserFileData::Instance()->GetIntForKey("FirebaseRule_Key1", 0);
    MyLog("==cc== firebaseKey1:" + std::to_string(rule));
    if (!LevelRuleAdmits()) {
        PauseMusic();
        MyLog("==cc== TryPlayRestartAD 广告云控 不播放广告");
        return true;
    }
    auto* sdk = Sdk();
    sdk->CurIntersIndex = placement;
    bool shown = false;
    if (IsUseDynamicCD_CC) {
        if (RestartCD_CC <= 0) {
            if (Ask(placement)) {
                MyLog("==cc== TryPlayRestartAD 当前重试按钮cd为：" + F(RestartCD_CC) + " 播放广告");
                // Rewound only when an ad was ready. If Ask says no, the cool-down stays expired
                // and the following restart asks again.
                RestartCD_CC = BaseDynamicCd;
                shown = true;
            } else {
                MyLog("==cc== TryPlayRestartAD 当前重试按钮cd为：" + F(RestartCD_CC) +
                      " 无广告播放");
            }
        } else {
            MyLog("==cc== TryPlayRestartAD 当前重试按钮cd为：" + F(RestartCD_CC) + " 不播放广告");
            // A restart before the cool-down ends pushes the ad further away, up to a ceiling:
            // with 50 left, a step of 10 and a ceiling of 55, the result is 55.
            RestartCD_CC = std::min(RestartCD_CC + ClickDynamicCd, UpperDynamicCd);
        }
    } else if (sdk->MyShouldShowInterstitialByFirebase(placement)) {
        const std::string name = PlacementText(placement);
        if (sdk->MyShouldShowInterstitialByShouldCD(placement)) {
            sdk->MyTGAEvent("gga_interstitial_should", {"location"}, {name}, true, false);
            // The report has its own cool-down, rewound here whether or not an ad follows. That is
            // why this branch does not call Ask, which would send the event without regard to this
            // timer.
            sdk->RestartShouldTimer = static_cast<float>(sdk->RestartIntersIntervalCD);
        } else {
            MyLog("==cc== MyShouldShowInterstitialByShouldCD error " + F(sdk->RestartShouldTimer));
        }
        if (sdk->MyShouldShowInterstitialByCD(placement)) {
            sdk->Test_reach_Placement_Interstitial(name);
            sdk->Test_trigger_Placement_Interstitial(name);
            if (sdk->MyIsCanShowInterstitialGroupByVNSDK(placement)) {
                MyLog("==cc== TryPlayRestartAD 普通CD:" + F(sdk->RestartIntersTimer) + " 播放广告");
                shown = true;
            } else {
                MyLog("==cc== TryPlayRestartAD 普通CD:" + F(sdk->RestartIntersTimer) +
                      " 无广告播放");
            }
        } else {
            MyLog("==cc== TryPlayRestartAD 普通CD:" + F(sdk->RestartIntersTimer) + " 不播放广告");
        }
    }
    if (shown)
        PauseMusic();
    else
        ResumeMusic();
    if (!shown) return false;
    Show(placement);
    return true;
}

bool CloudCtrlManager::CanSetRestartIntersIntervalCD() const {
    return LevelManager::HasInstance() && LM()->MaxLevelSerial > 19;
}

// Applies the configured interval and rewinds both restart timers to its full length, so time that
// ran under the former interval no longer counts.
void CloudCtrlManager::SetRestartIntersIntervalCD() {
    auto* sdk = Sdk();
    sdk->RestartIntersIntervalCD = RestartIntersIntervalCD_CC;
    sdk->RestartIntersTimer = static_cast<float>(RestartIntersIntervalCD_CC);
    sdk->RestartShouldTimer = static_cast<float>(RestartIntersIntervalCD_CC);
    MyLog("==cc== 设置restart插页CD为 " + std::to_string(RestartIntersIntervalCD_CC));
}

// Returns the coins to grant for this restart, 0 for none. Restarts count only on the highest
// level reached and outside special levels. Counting from zero with RestartLimit_CC 3, the first
// two give 0 and the third reaches the switch.
int CloudCtrlManager::TryGetRestartCoins() {
    if (RestartCoinState == RestartCoinType::off || SpecialLevelOpen()) return 0;
    auto* lm = LM();
    if (lm->CurLevelSerial != lm->MaxLevelSerial) return 0;
    // RestartCoinsLevel_CC holds the highest level already served, so a second payout on the same
    // level stops here, before the restart is counted.
    if (RestartCoinsLevel_CC >= lm->MaxLevelSerial) return 0;
    ++RestarCount_CC;
    MyLog("==cc== 当前重试次数：" + std::to_string(RestarCount_CC) + " 目标次数：" +
          std::to_string(RestartLimit_CC));
    if (RestarCount_CC < RestartLimit_CC) return 0;
    auto serve = [&] {
        RestartCoinsLevel_CC = lm->MaxLevelSerial;
        GameFrameWork::UserFileData::Instance()->SetIntForKey("RestartCoinsLevel",
                                                              RestartCoinsLevel_CC, true);
    };
    switch (RestartCoinState) {
        case RestartCoinType::Dynamic: {
            serve();
            // The amount is looked up by the exact restart count. The level is marked before the
            // lookup, so a count without an entry returns 0 and still uses up the level.
            auto it = RandRestartCoinsNumDic.find(RestarCount_CC);
            return it == RandRestartCoinsNumDic.end() ? 0 : it->second;
        }
        case RestartCoinType::Static:
            serve();
            return RestartCoinsNum;
        default:
            return 0;
    }
}

// ---------------------------------------------------------------- the test record

void CloudCtrlManager::OnUseProp(int levelSerial, int propType) {
    IntersCDTestInfo.PropUsageRecord[propType][levelSerial] += 1;
    SetIntersCDTestInfo();
}

// Overwrites the level's three records, so a repeated completion replaces the earlier figures
// instead of adding to them.
void CloudCtrlManager::OnNewLevelComplete(int levelSerial, int lastTime, int time, int oldLevel) {
    MyLog("== cc == OnNewLevelComplete " + std::to_string(levelSerial) + " " +
          std::to_string(lastTime) + " " + std::to_string(time) + " " + std::to_string(oldLevel));
    IntersCDTestInfo.LastTimeRecord[levelSerial] = static_cast<float>(lastTime);
    IntersCDTestInfo.TimeRecord[levelSerial] = static_cast<float>(time);
    IntersCDTestInfo.OldLevelRecord[levelSerial] = static_cast<float>(oldLevel);
    SetIntersCDTestInfo();
}

// Copies the running count to a key of its own, so later growth does not change the figure for
// level 19. The interval is applied only if MaxLevelSerial has already moved past 19 by this call.
void CloudCtrlManager::OnLevel19Complete() {
    auto* store = GameFrameWork::UserFileData::Instance();
    store->SetIntForKey("RVShowedCount19", store->GetIntForKey("RVShowedCount", 0), true);
    if (CanSetRestartIntersIntervalCD()) SetRestartIntersIntervalCD();
}

// A fixed decision tree over the test record, giving 2 to 5, or 0 without a verdict, as when level
// 19 has no entry. The summed LastTimeRecord is split at 1085.5 and the mean of OldLevelRecord at
// 4.5; each of the four corners then has finer tests.
int CloudCtrlManager::GetIntersCDTestLevel() {
    const auto& info = IntersCDTestInfo;
    if (!info.LastTimeRecord.count(19)) return 0;
    float total = 0;
    for (const auto& [level, t] : info.LastTimeRecord) total += t;
    float avg = 0;
    for (const auto& [level, r] : info.OldLevelRecord) avg += r;
    // The mean of no ratings is NaN, which fails every comparison below.
    avg = info.OldLevelRecord.empty() ? std::nanf("")
                                      : avg / static_cast<float>(info.OldLevelRecord.size());
    auto at = [](const std::map<int, float>& m, int k, float absent) {
        auto it = m.find(k);
        return it == m.end() ? absent : it->second;
    };
    auto uses = [&](int type, int level) {
        auto t = info.PropUsageRecord.find(type);
        if (t == info.PropUsageRecord.end()) return 0;
        auto l = t->second.find(level);
        return l == t->second.end() ? 0 : l->second;
    };
    // A missing level 6 time counts as very long and lands on the > 31.5 side, while missing times
    // for levels 17 and 14 read as 0 and land on the low side.
    const float time6 = at(info.TimeRecord, 6, 100000000.0f);
    const int faucet19 = uses(static_cast<int>(puzzle::PropType::Faucet), 19);
    const int add19 = uses(static_cast<int>(puzzle::PropType::Add), 19);
    // Undo is summed over the recorded levels, unlike Faucet and Add, which look at level 19
    // alone.
    int undo = 0;
    if (auto t = info.PropUsageRecord.find(static_cast<int>(puzzle::PropType::Undo));
        t != info.PropUsageRecord.end())
        for (const auto& [level, n] : t->second) undo += n;
    const float last17 = at(info.LastTimeRecord, 17, 0);
    const float last14 = at(info.LastTimeRecord, 14, 0);

    int result = 0;
    std::string rule;
    auto pick = [&](int r, const char* text) {
        result = r;
        rule = text;
    };
    const bool aYes = total > 1085.5f, aNo = total <= 1085.5f;
    // Both directions are spelled out because !bYes would be true for a NaN mean. With no ratings
    // bYes and bNo are both false, no corner is entered and the result stays 0.
    const bool bYes = avg > 4.5f, bNo = avg <= 4.5f;
    // With total 1200, mean 5, time6 40 and no Faucet use on level 19 the result is 4; with time6
    // 30 it is 5.
    if (aYes && bYes) {
        if (time6 > 31.5f && faucet19 >= 1)
            pick(3, "A B time6>31.5 faucet19>=1");
        else if (time6 > 31.5f && faucet19 <= 0)
            pick(4, "A B time6>31.5 faucet19<=0");
        else if (time6 <= 31.5f)
            pick(5, "A B time6<=31.5");
    } else if (aYes && bNo) {
        if (avg > 2.5f)
            pick(3, "A !B avg>2.5");
        else if (avg <= 2.5f)
            pick(2, "A !B avg<=2.5");
    } else if (aNo && bYes) {
        // With total 700 and mean 5 the first two tests fail and undo decides: four uses give 4,
        // three give 5.
        if (total > 714.5f && add19 >= 1)
            pick(3, "!A B total>714.5 add19>=1");
        else if (total > 714.5f && add19 <= 0)
            pick(4, "!A B total>714.5 add19<=0");
        else if (total <= 714.5f && undo >= 4)
            pick(4, "!A B total<=714.5 undo>=4");
        else if (total <= 714.5f && undo <= 3)
            pick(5, "!A B total<=714.5 undo<=3");
    } else if (aNo && bNo) {
        if (last17 > 68.5f && last14 > 61.5f)
            pick(2, "!A !B last17>68.5 last14>61.5");
        else if (last17 > 68.5f && last14 <= 61.5f)
            pick(3, "!A !B last17>68.5 last14<=61.5");
        else if (last17 <= 68.5f && avg > 3.5f)
            pick(4, "!A !B last17<=68.5 avg>3.5");
        else if (last17 <= 68.5f && avg <= 3.5f)
            pick(3, "!A !B last17<=68.5 avg<=3.5");
    }
    if (result) MyLog("==cc== When " + rule + " then " + std::to_string(result));
    MyLog("==cc== lastTimeTotal:" + F(total) + ",oldLevelAVG:" + F(avg) + ",time6:" + F(time6) +
          ",faucet19:" + std::to_string(faucet19) + ",add19:" + std::to_string(add19) +
          ",undoTotal:" + std::to_string(undo) + ",lastTime17:" + F(last17) +
          ",lastTime14:" + F(last14) + ",level:" + std::to_string(result));
    return result;
}

}  // namespace Flaskwise::Manager
