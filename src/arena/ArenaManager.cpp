/*
 * Carries the parts of the arena that do real work: clearing and logging the player record,
 * loading the word list, and turning server records from JSON text into structs and back. Reading
 * goes top down: JsonTimeAndRank::Read passes its arrays to the row readers, and a row of the
 * wrong kind ends in a thrown BadField. Writing goes bottom up: a parent's ToJson embeds the text
 * that its children's ToJson returns. The word list is filled inside a bundle callback, so it
 * stays empty until that callback has run with the right key.
 */
#include "arena/ArenaManager.h"

#include <algorithm>
#include <cctype>

#include "arena/JsonFields.h"
#include "engine/BundleObjects.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "framework/Extensions.h"
#include "framework/GameDef.h"
#include "framework/JsonModel.h"
#include "framework/assets/AssetManager.h"
#include "sdk/facade/MySdkTool.h"

void ArenaManager::Init() {
    MyLog(TAG, std::string("是否启用：") + (InEffect ? "True" : "False"));
}

bool ArenaManager::CheckArenaCondition() {
    // The public flag is written along with the return value, so code that reads the field
    // directly gets the same answer as a caller.
    CanShowLBEntrance = false;
    engine::Log::Info(std::string(TAG) + " CanShowLBEntrance = False");
    return false;
}

void ArenaManager::LoadSensitiveWords() {
    using GameFrameWork::AssetHelper::AssetManager;
    constexpr const char* kBundle = GameFrameWork::GameDef::ASSET_PATH_ROOT_SENSITIVEWORD;
    // The load may finish after this manager is gone, so the callback holds a handle and not the
    // bare pointer, and asks it again when it runs.
    engine::Handle<ArenaManager> self(this);
    AssetManager::GetInstance()->LoadAssetBundle(kBundle, kBundle, [self](const std::string& key) {
        ArenaManager* me = self.Get();
        // A callback for another bundle key is ignored, which leaves the word list as it was.
        if (!me || key != AssetManager::BundleKey(kBundle, kBundle)) return;
        auto text = AssetManager::GetInstance()->LoadObject<engine::TextAsset>(
            kBundle, kBundle, "sensitiveWord", false);
        if (!text) {
            engine::Log::Error(std::string(TAG) + " sensitiveWord.txt is missing");
            return;
        }
        me->_sensitiveWords =
            GameFrameWork::Extensions::StringSplitRemoveEmptyEntries(text->Text(), {"\n"});
        // Removing all white space also takes the carriage return of a "\r\n" line end and the
        // blanks inside an entry: "Foo Bar\r" becomes "foobar". A text compared with these words
        // has to be brought to the same form first.
        for (std::string& word : me->_sensitiveWords) {
            // The parameter is unsigned char because isspace and tolower are undefined for
            // negative values, which the bytes of non-ASCII text have where char is signed.
            std::erase_if(word, [](unsigned char c) { return std::isspace(c) != 0; });
            std::transform(word.begin(), word.end(), word.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        }
    });
}

std::string ArenaManager::LoadResInUseDir() const {
    // Prefix and directory are joined with + into one folder name; only the two Combine calls add
    // path levels. The path thus ends in the folder "Use_ArenaDownload" and the file
    // "arenares.ab".
    return engine::Files::Combine(engine::Files::Combine(MySdkTool::GetInternalPath(),
                                                         std::string(DIR_USE_PREFIX) + ArenaDir),
                                  std::string(ABName) + ABSuffix);
}

void ArenaManager::ClearPlayerRankData() {
    // Player is null until something makes a record, so there may be nothing to clear.
    if (Player) Player->ClearRankData();
}

void PlayerInfo::ClearArenaConfig() {
    // Touches the configured limits and ranges alone; the progress on a board is the business of
    // ClearRankData.
    UpperLimit = LevelRangeLeft = LevelRangeRight = StageLevel = 0;
    IsUpperLimit = false;
}

void PlayerInfo::ClearRankData() {
    LevelInitTime = 0;
    Score = 0;
    // The values here equal the member initialisers in the struct, so LevelSerial goes back to 1
    // and LastRuleIndex to -1, not to 0. Change both places together.
    LevelSerial = 1;
    Levels.clear();
    RuleVersion = 0;
    LastRuleIndex = -1;
    Rules.clear();
    EntranceShowed = false;
}

void PlayerInfo::Show() const {
    // ordered_json keeps the order of insertion; the plain json type would sort the keys by name
    // in the log.
    const nlohmann::ordered_json record = {
        {"UID", UID},
        {"Name", Name},
        {"Head", Head},
        {"FormerName", FormerName},
        {"Version", Version},
        {"StageLevel", StageLevel},
        {"IsUpperLimit", IsUpperLimit},
        {"UpperLimit", UpperLimit},
        {"LevelRangeLeft", LevelRangeLeft},
        {"LevelRangeRight", LevelRangeRight},
        {"LevelSerial", LevelSerial},
        {"InArenaLayer", InArenaLayer},
        {"Score", Score},
        {"Rank", Rank},
        {"LevelInitTime", LevelInitTime},
        {"Levels", Levels},
        {"RuleVersion", RuleVersion},
        {"LastRuleIndex", LastRuleIndex},
        {"Rules", Rules},
        {"EntranceShowed", EntranceShowed},
    };
    // A name is the player's own text: replaced, not refused, when it is no valid UTF-8.
    engine::Log::Info(std::string(ArenaManager::TAG) + " ArenaPlayer:" +
                      record.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

// ---------------------------------------------------------------- records

namespace {

using JsonFields::Array;
using JsonFields::BadField;
using JsonFields::Doc;
using JsonFields::Field;

RankItem ReadRankItem(const Doc& o) {
    // Fixes the row type of the shared template, so that Array can be given a plain function.
    return JsonFields::ReadRankRow<RankItem>(o);
}

RewardItem ReadRewardItem(const Doc& o) {
    if (!o.is_object()) throw BadField("reward row");
    RewardItem r;
    // A missing or null "reward" leaves all counts at 0 and the row is still accepted; any other
    // kind that is not an object throws.
    if (auto it = o.find("reward"); it != o.end() && !it->is_null()) {
        if (!it->is_object()) throw BadField("reward");
        RewardTypeCount& c = r.reward;
        Field(*it, "Add", c.Add);
        Field(*it, "Undo", c.Undo);
        Field(*it, "Hint", c.Hint);
        Field(*it, "Shuffle", c.Shuffle);
        Field(*it, "Ticket", c.Ticket);
        Field(*it, "Spin", c.Spin);
        Field(*it, "Faucet", c.Faucet);
        Field(*it, "ShopCoin", c.ShopCoin);
        Field(*it, "Tube_Skin", c.Tube_Skin);
    }
    Field(o, "min", r.min);
    Field(o, "max", r.max);
    return r;
}

// A member that is itself a record, printed by its own ToJson.
void SetRecord(Json::JsonObject& o, std::string_view key, const std::string& json) {
    o.Set(key, std::make_shared<Json::JsonProperty>(json));
}

template <class Row>
void SetRows(Json::JsonObject& o, std::string_view key, const std::vector<Row>& rows) {
    // The rows keep their order. An empty vector still writes its key, with an empty list as the
    // value.
    Json::JsonProperty::List list;
    list.reserve(rows.size());
    for (const Row& row : rows) list.push_back(std::make_shared<Json::JsonProperty>(row.ToJson()));
    o.Set(key, Json::JsonValue(std::move(list)));
}

}  // namespace

std::string RewardTypeCount::ToJson() const {
    // The keys must stay the same as those in ReadRewardItem: a count renamed on one side alone
    // would be read back as its default 0. Counts of 0 are written too.
    Json::JsonObject o;
    o.Set("Add", Add);
    o.Set("Undo", Undo);
    o.Set("Hint", Hint);
    o.Set("Shuffle", Shuffle);
    o.Set("Ticket", Ticket);
    o.Set("Spin", Spin);
    o.Set("Faucet", Faucet);
    o.Set("ShopCoin", ShopCoin);
    o.Set("Tube_Skin", Tube_Skin);
    return o.ToString();
}

std::string RankItem::ToJson() const {
    Json::JsonObject o;
    o.Set("AR_SC", AR_SC);
    o.Set("AR_LU", AR_LU);
    o.Set("AR_UID", AR_UID);
    o.Set("AR_NM", AR_NM);
    o.Set("AR_HD", AR_HD);
    return o.ToString();
}

std::string RewardItem::ToJson() const {
    Json::JsonObject o;
    SetRecord(o, "reward", reward.ToJson());
    o.Set("min", min);
    o.Set("max", max);
    return o.ToString();
}

std::string JsonTimeAndRank::ToJson() const {
    Json::JsonObject o;
    o.Set("gametype", gametype);
    o.Set("start", start);
    o.Set("end", end);
    SetRows(o, "rank", rank);
    SetRows(o, "reward", reward);
    return o.ToString();
}

std::optional<JsonTimeAndRank> JsonTimeAndRank::Read(std::string_view text) {
    auto record =
        JsonFields::ReadRecord<JsonTimeAndRank>(text, [](const Doc& o, JsonTimeAndRank& r) {
            Field(o, "gametype", r.gametype);
            Field(o, "start", r.start);
            Field(o, "end", r.end);
            // Array fills optionals, but the record holds plain vectors, so a missing array and an
            // empty one both end as an empty vector and can't be told apart afterwards.
            std::optional<std::vector<RankItem>> rank;
            std::optional<std::vector<RewardItem>> reward;
            Array(o, "rank", rank, ReadRankItem);
            Array(o, "reward", reward, ReadRewardItem);
            r.rank = rank.value_or(std::vector<RankItem>{});
            r.reward = reward.value_or(std::vector<RewardItem>{});
        });
    if (!record)
        engine::Log::Error(std::string(ArenaManager::TAG) + " time and rank record not read");
    return record;
}
