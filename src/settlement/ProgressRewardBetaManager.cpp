/*
 * Reads the card table into one reward text per row, finds the ten-level segment the player is in,
 * and looks up the reward that belongs to it. SetProgress leaves the row key in ProgressData, and
 * GetRewardDate turns that key, or a remembered one, into a text through RowFor. The table arrives
 * in a bundle callback, so SetProgress does nothing until TableRead is set. Segment and row count
 * are static, shared by all users of the class.
 */
#include "settlement/ProgressRewardBetaManager.h"

#include <charconv>
#include <vector>

#include "engine/Log.h"
#include "framework/CSVDataHelper.h"
#include "framework/CSVTable.h"
#include "framework/Extensions.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "remote/MonetizeManager.h"

using GameFrameWork::AssetHelper::AssetManager;

using GameFrameWork::Extensions;

namespace {

constexpr const char* kFile = "csvconfig";
constexpr const char* kBundle = "progressrewardbeta";

// The whole text must be a number: "12" passes, while "12x", " 12", an empty text and a value too
// large for int fail.
bool ToInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

void ProgressRewardBetaManager::Init() {
    InitDataForCSV();
}

void ProgressRewardBetaManager::InitDataForCSV() {
    // The default table counts the rows afresh: a second reading must not double them.
    maxRewardIndex = 0;
    ReadTable("ProgressRewardConfigBeta0", true);
}

void ProgressRewardBetaManager::AddRemotePrgRewardConfig(int firebaseCode) {
    if (firebaseCode == 0) {
        engine::Log::Info("ProgressRewardBetaManager: the default card table stays");
        return;
    }
    // The old rows go at once, so GetRewardDate finds nothing until the callback has read the new
    // table. The row count stays that of the default table, because this read does not count.
    prgRewardData.clear();
    ReadTable("ProgressRewardConfigBeta" + std::to_string(firebaseCode), false);
}

void ProgressRewardBetaManager::ReadTable(const std::string& name, bool count) {
    engine::Handle<ProgressRewardBetaManager> self(this);
    AssetManager::GetInstance()->LoadAssetBundle(
        kFile, kBundle, [self, name, count](const std::string& key) {
            ProgressRewardBetaManager* me = self.Get();
            // The callback acts only while the manager still exists and only for the key of its
            // own bundle.
            if (!me || key != std::string(kFile) + "/" + kBundle + ".ab") return;
            auto csv = GameFrameWork::CSVDataHelper::GetInstance()->LoadFromAssetBundle(
                kFile, kBundle, name, false);
            if (csv)
                me->ReadRows(csv->GetContent(), count);
            else
                engine::Log::Error("ProgressRewardBetaManager: no table " + name);
            // The rows are copied into prgRewardData by now, so the bundle can go, whether or not
            // the table was found.
            AssetManager::GetInstance()->DisposeAssetBundle(kFile, kBundle, true);
        });
}

void ProgressRewardBetaManager::ReadRows(const std::string& content, bool count) {
    const auto lines = Extensions::StringSplitRemoveEmptyEntries(content, {"\r\n", "\n"});
    for (size_t i = 1; i < lines.size(); ++i) {
        const auto c = Extensions::StringSplitRemoveEmptyEntries(lines[i], {","});
        int key = 0;
        if (c.size() < 2 || !ToInt(c[0], key) || prgRewardData.count(key)) continue;
        // A full row has 14 cells: key, lead and four boxes of three cells each. The counts stand
        // in cells 3, 6, 9 and 12. Empty cells are dropped by the split, so a row with a gap comes
        // out short.
        bool numbers = c.size() >= 14;
        for (size_t box = 0; numbers && box < 4; ++box) {
            int n = 0;
            numbers = ToInt(c[3 + box * 3], n);
        }
        if (!numbers) {
            engine::Log::Warning(
                "ProgressRewardBetaManager: row skipped, it is short or not numbers: " + lines[i]);
            continue;
        }
        std::string text = c[1] + "#";
        for (size_t box = 0; box < 4; ++box)
            text += c[2 + box * 3] + "^" + c[3 + box * 3] + "^" + c[4 + box * 3] + "#";
        prgRewardData[key] = text;
        if (count) ++maxRewardIndex;
    }
    TableRead = true;
}

// The four tail rows repeat in turn: key 501 reads row 497, 502 reads 498, 503 reads 499 and 504
// reads 500. The table has to hold these rows, or GetRewardDate finds nothing for such keys.
int ProgressRewardBetaManager::RowFor(int key) const {
    if (key < maxRewardIndex) return key;
    static constexpr int tail[4] = {500, 497, 498, 499};
    return tail[key % 4];
}

void ProgressRewardBetaManager::SetProgress() {
    LevelManager* lm = LevelManager::GetInstance();
    const int cur = lm->MaxLevelSerial - 1;
    UnlockLevel = 5;  // the progress bar is unlocked on every install
    if (cur <= 0 || !TableRead) {
        engine::Log::Info("ProgressRewardBetaManager: no bar yet (no level won or no table)");
        return;
    }
    // From level 31 on the walk skips the early rows but still starts far enough back to build the
    // current segment. MaxLevelSerial 58 gives start 4 and t 35.
    const int start = lm->MaxLevelSerial >= 31 ? lm->MaxLevelSerial / 10 - 1 : 1;
    const int levels = static_cast<int>(lm->LevelConfigDic.size());
    int low = 0, high = 0, t = 10 * start - 5;
    for (int i = 0; i < 1000; ++i, t += 10) {
        const int key = start + i;
        if (cur < UnlockLevel) {
            engine::Log::Info("ProgressRewardBetaManager: the bar is not unlocked yet");
            return;
        }
        // Every configured level is won: only the last flag changes, the segment keeps its former
        // values.
        if (cur >= levels) {
            ProgressData[3] = 1;
            return;
        }
        ProgressData[3] = 0;
        // Past the table the segments go on in steps of ten, until one holds the won levels or
        // ends beyond the last configured level.
        if (key > maxRewardIndex) {
            if ((low <= cur && cur < high) || levels < high) return;
            ProgressData[0] = t - 10;
            ProgressData[1] = t;
            ProgressData[2] = key;
            low = t - 10;
            high = t;
            continue;
        }
        // The segment written by the pass before already holds the won levels, so its key stands.
        // With 12 levels won, key 1 sets low to 5, key 2 makes 5 to 15, and the pass for key 3
        // returns here.
        if (low <= cur && cur < high) return;
        if (low == 0 && high == 0) {
            low = t;
        } else if (high == 0) {
            high = t;
        } else if (low != 0) {
            low = high;
            high = t;
        }
        ProgressData[0] = low;
        ProgressData[1] = high;
        ProgressData[2] = key;
    }
}

// A remembered card goes before the current bar, so a reward still owed is paid first.
std::optional<std::string> ProgressRewardBetaManager::GetRewardDate() const {
    const int key = RowFor(IsForgerMainReward >= 1 ? IsForgerMainReward : ProgressData[2]);
    auto it = prgRewardData.find(key);
    if (it == prgRewardData.end() || it->second.empty()) return std::nullopt;
    engine::Log::Info("ProgressRewardBetaManager: card reward " + it->second);
    return it->second;
}

void ProgressRewardBetaManager::SetForgetRewardData(int index) {
    if (MonetizeManager::GetInstance()->IsRemoveMonetiza) return;
    // Row keys start at 1, since 0 stands for no card owed.
    if (index < 1) {
        engine::Log::Error("ProgressRewardBetaManager: no card reward at index " +
                           std::to_string(index));
        return;
    }
    IsForgerMainReward = index;
    GameFrameWork::UserFileData::Instance()->SetIntForKey("ForgetMainReawrd", index, true);
}

// Memory and store are reset together, so the same card is not offered again after a restart.
void ProgressRewardBetaManager::ClearForgetRewardData() {
    IsForgerMainReward = 0;
    GameFrameWork::UserFileData::Instance()->SetIntForKey("ForgetMainReawrd", 0, true);
}
