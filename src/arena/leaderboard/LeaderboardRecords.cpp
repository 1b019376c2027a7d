/*
 * Converts the event's records between JSON text and structs. Each Read hands ReadRecord a lambda
 * that fills the fields by key, with rank and reward rows going through one reader each. Writing
 * goes through Json::JsonObject, where SetValueText is used for texts that may enter as JSON
 * values, and both backups share BackupJson. A key written for a backup has to match the one its
 * Read asks for.
 */
#include "arena/leaderboard/LeaderboardRecords.h"

#include "arena/JsonFields.h"
#include "framework/JsonModel.h"

namespace MyLeaderboard {

namespace {

using JsonFields::Array;
using JsonFields::BadField;
using JsonFields::Doc;
using JsonFields::Field;
using JsonFields::ReadRecord;

RankItem ReadRankItem(const Doc& o) {
    return JsonFields::ReadRankRow<RankItem>(o);
}

RewardItem ReadRewardItem(const Doc& o) {
    // A row of another shape raises an error instead of passing as a row with zero counts.
    if (!o.is_object()) throw BadField("reward row");
    RewardItem r;
    // A missing or null "reward" leaves all six counts at 0, while a number, text or array there
    // is rejected.
    if (auto it = o.find("reward"); it != o.end() && !it->is_null()) {
        if (!it->is_object()) throw BadField("reward");
        Field(*it, "Hint", r.reward.Hint);
        Field(*it, "Undo", r.reward.Undo);
        Field(*it, "Shuffle", r.reward.Shuffle);
        Field(*it, "Bottle", r.reward.Bottle);
        Field(*it, "Spin", r.reward.Spin);
        Field(*it, "Ticket", r.reward.Ticket);
    }
    Field(o, "min", r.min);
    Field(o, "max", r.max);
    return r;
}

// A text that reads as a JSON value goes in as that value, any other as a string.
void SetValueText(Json::JsonObject& object, std::string_view key, const std::string& text) {
    object.Set(key, std::make_shared<Json::JsonProperty>(text));
}

}  // namespace

// ---------------------------------------------------------------- rows

std::string RankItem::ToJson() const {
    Json::JsonObject o;
    o.Set("AR_SC", AR_SC);
    // With SetValueText a distinct id "12345" is written as the number 12345. Name and head below
    // take the plain string call, unlike in the requests, where a head "3" becomes a number.
    SetValueText(o, "AR_LU", AR_LU);
    SetValueText(o, "AR_UID", AR_UID);
    o.Set("AR_NM", AR_NM);
    o.Set("AR_HD", AR_HD);
    return o.ToString();
}

const char* RewardTypeName(RewardType type) {
    switch (type) {
        case RewardType::Hint:
            return "Hint";
        case RewardType::Undo:
            return "Undo";
        case RewardType::Shuffle:
            return "Shuffle";
        case RewardType::Bottle:
            return "Bottle";
        case RewardType::Spin:
            return "Spin";
        case RewardType::Ticket:
            return "Ticket";
    }
    // Reached only by a value outside the six enumerators, such as one cast from an int. The
    // switch has no default, so a compiler can warn when a new kind lacks a case.
    return "?";
}

int RewardTypeCount::Count(RewardType type) const {
    switch (type) {
        case RewardType::Hint:
            return Hint;
        case RewardType::Undo:
            return Undo;
        case RewardType::Shuffle:
            return Shuffle;
        case RewardType::Bottle:
            return Bottle;
        case RewardType::Spin:
            return Spin;
        case RewardType::Ticket:
            return Ticket;
    }
    // A value outside the enumerators counts as none, so callers need no range check.
    return 0;
}

std::string RewardTypeCount::ToJson() const {
    Json::JsonObject o;
    o.Set("Hint", Hint);
    o.Set("Undo", Undo);
    o.Set("Shuffle", Shuffle);
    o.Set("Bottle", Bottle);
    o.Set("Spin", Spin);
    o.Set("Ticket", Ticket);
    return o.ToString();
}

std::string RewardItem::ToJson() const {
    Json::JsonObject o;
    // The nested counts are first written as their own JSON text; SetValueText then puts them in
    // as an object that ReadRewardItem can read back, where a quoted string would be rejected.
    SetValueText(o, "reward", reward.ToJson());
    o.Set("min", min);
    o.Set("max", max);
    return o.ToString();
}

// ---------------------------------------------------------------- answers

void JsonTimeAndRank::InitTime() {
    // The lambda in Read fills only the texts, so this has to run before GetStartTime and
    // GetEndTime give the window. It must run again if start or end changes.
    startTime = ParseDateTime(start);
    endTime = ParseDateTime(end);
}

std::string JsonTimeAndRank::ToJson() const {
    // The rank and reward lists and the parsed times are left out, so a record read back from this
    // text has no lists and needs InitTime again.
    Json::JsonObject o;
    SetValueText(o, "gametype", gametype);
    SetValueText(o, "start", start);
    SetValueText(o, "end", end);
    o.Set("UnlockLevel", UnlockLevel);
    o.Set("AssetsVersion", AssetsVersion);
    SetValueText(o, "AssetsUrlAndroid", AssetsUrlAndroid);
    SetValueText(o, "AssetsUrlIOS", AssetsUrlIOS);
    return o.ToString();
}

std::optional<JsonTimeAndRank> JsonTimeAndRank::Read(std::string_view text) {
    return ReadRecord<JsonTimeAndRank>(text, [](const Doc& o, JsonTimeAndRank& r) {
        Field(o, "gametype", r.gametype);
        Field(o, "start", r.start);
        Field(o, "end", r.end);
        Array(o, "rank", r.rank, ReadRankItem);
        Array(o, "reward", r.reward, ReadRewardItem);
        Field(o, "UnlockLevel", r.UnlockLevel);
        Field(o, "AssetsVersion", r.AssetsVersion);
        Field(o, "AssetsUrlAndroid", r.AssetsUrlAndroid);
        Field(o, "AssetsUrlIOS", r.AssetsUrlIOS);
    });
}

std::optional<JsonJoinOrUploadscore> JsonJoinOrUploadscore::Read(std::string_view text) {
    return ReadRecord<JsonJoinOrUploadscore>(text, [](const Doc& o, JsonJoinOrUploadscore& r) {
        Field(o, "gametype", r.gametype);
        Array(o, "rank", r.rank, ReadRankItem);
        Array(o, "reward", r.reward, ReadRewardItem);
    });
}

std::optional<JsonClaimReward> JsonClaimReward::Read(std::string_view text) {
    return ReadRecord<JsonClaimReward>(text, [](const Doc& o, JsonClaimReward& r) {
        Field(o, "gametype", r.gametype);
        Array(o, "reward", r.reward, ReadRewardItem);
        Array(o, "rank", r.rank, ReadRankItem);
    });
}

std::optional<LeaderboardFaildMSG> LeaderboardFaildMSG::Read(std::string_view text) {
    // Both keys are optional: {"msg":"x"} reads with code 0, so a code of 0 may also mean that
    // none was sent.
    return ReadRecord<LeaderboardFaildMSG>(text, [](const Doc& o, LeaderboardFaildMSG& r) {
        Field(o, "code", r.code);
        Field(o, "msg", r.msg);
    });
}

// ---------------------------------------------------------------- backups

namespace {
// Shared by both backups; Rows is any vector whose elements have a ToJson, and key names the one
// array in the object.
template <class Rows>
std::string BackupJson(const char* key, const std::optional<Rows>& rows) {
    // A missing and an empty list both give the empty text rather than an object with an empty
    // array. The empty text is no JSON, so reading it back fails and yields nullopt.
    if (!rows || rows->empty()) return {};
    Json::JsonObject o;
    Json::JsonProperty::List list;
    list.reserve(rows->size());
    // Each row's text is parsed back into a value, so two rows give {"rankItems":[{...},{...}]}
    // with objects in the array, the only shape the row readers accept.
    for (const auto& row : *rows)
        list.push_back(std::make_shared<Json::JsonProperty>(row.ToJson()));
    o.Set(key, Json::JsonValue(std::move(list)));
    return o.ToString();
}
}  // namespace

std::string BackupRankData::ToJson() const {
    // The key is also the one in backups already stored; changing it here or in Read alone would
    // make old rows read as missing.
    return BackupJson("rankItems", rankItems);
}

std::optional<BackupRankData> BackupRankData::Read(std::string_view text) {
    return ReadRecord<BackupRankData>(text, [](const Doc& o, BackupRankData& r) {
        Array(o, "rankItems", r.rankItems, ReadRankItem);
    });
}

std::string BackupRewardData::ToJson() const {
    // The same rule holds for this key and the Read below.
    return BackupJson("rewardItems", rewardItems);
}

std::optional<BackupRewardData> BackupRewardData::Read(std::string_view text) {
    return ReadRecord<BackupRewardData>(text, [](const Doc& o, BackupRewardData& r) {
        Array(o, "rewardItems", r.rewardItems, ReadRewardItem);
    });
}

// ---------------------------------------------------------------- requests

std::string JoinJson(const std::string& gameType, int score, const std::string& head,
                     const std::string& name) {
    // A score of 5 with head "3" and no name gives AR_FT, AR_SC 5 and AR_HD 3, without an AR_NM
    // key.
    Json::JsonObject o;
    o.Set("AR_FT", gameType);
    o.Set("AR_SC", score);
    if (!head.empty()) SetValueText(o, "AR_HD", head);
    if (!name.empty()) SetValueText(o, "AR_NM", name);
    return o.ToString();
}

std::string ModifyPropertyJson(const std::string& name, const std::string& head) {
    // With both arguments empty the result is an object without fields, not an empty text.
    Json::JsonObject o;
    if (!name.empty()) SetValueText(o, "AR_NM", name);
    if (!head.empty()) SetValueText(o, "AR_HD", head);
    return o.ToString();
}

std::string DateTimeText(engine::DateTime time) {
    // Parts have a fixed width and run from year to second, so two such texts compare as strings
    // in time order.
    return time.ToString("yyyy-MM-dd HH:mm:ss");
}

engine::DateTime ParseDateTime(std::string_view text) {
    // The failure value is an ordinary DateTime, so callers cannot tell it from a parsed one. As
    // the minimum it lies before any real time: an unreadable end makes a window look long over.
    return engine::DateTime::TryParse(text).value_or(engine::DateTime());
}

}  // namespace MyLeaderboard
