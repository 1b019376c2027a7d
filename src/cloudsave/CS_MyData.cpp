/*
 * Builds the summary of a save from the running game and converts it to and from JSON text.
 * InitData takes a snapshot of the managers and the store, ToJson writes it out, and FromJson
 * rebuilds a record that IsDataNull can judge and GetTimeTxt can format for display. Writing and
 * reading go through one shared field list, so both sides agree on the names.
 */
#include "cloudsave/CS_MyData.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "economy/CoinManager.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/NativeBridge.h"
#include "framework/Extensions.h"
#include "framework/store/UserFileData.h"
#include "levels/PropManager.h"
#include "sdk/bridge/VNSDK.h"

namespace MyCloudSync {

namespace {

std::string Today() {
    const engine::DateTime today = engine::DateTime::Now();
    // Packs the date into one number: 7 March 2024 gives 2024 * 10000 + 3 * 100 + 7 = 20240307.
    // GetTimeTxt takes it apart again.
    return std::to_string(today.Year() * 10000 + today.Month() * 100 + today.Day());
}

int PropCount(puzzle::PropType type) {
    return PropManager::HasInstance() ? PropManager::Instance()->GetCount(type) : 0;
}

// The fields in their order, for printing and reading.
template <class Record, class F>
void EachField(Record& r, F f) {
    // These names are the JSON keys. After a renaming, FromJson would read the field as empty from
    // records already written.
    f("GameVersion", r.GameVersion);
    f("coins", r.coins);
    f("maxlevel", r.maxlevel);
    f("levelTime", r.levelTime);
    f("bestscore", r.bestscore);
    f("propUndo", r.propUndo);
    f("propFaucet", r.propFaucet);
    f("time", r.time);
}

// The SDK's version as text; "0" while no SDK answers (the records that live
// for the whole run are made before the native classes are registered).
std::string VersionText() {
    try {
        return std::to_string(VNSDK::getVersion());
    } catch (const engine::NativeCallError&) {
        return "0";
    }
}

}  // namespace

CS_MyData::CS_MyData() : time(Today()) {
    GameVersion = VersionText();
}

void CS_MyData::InitData() {
    auto* store = GameFrameWork::UserFileData::Instance();
    GameVersion = VersionText();
    coins = std::to_string(CoinManager::HasInstance() ? CoinManager::Instance()->CoinCount() : 0);
    maxlevel = std::to_string(store->GetIntForKey("MaxLevelSerial", 0));
    levelTime = std::to_string(store->GetIntForKey("InfiniteLevelTime", 0));
    bestscore = std::to_string(store->GetIntForKey("InfiniteLevelBaseScore", 0));
    propUndo = std::to_string(PropCount(puzzle::PropType::Undo));
    propFaucet = std::to_string(PropCount(puzzle::PropType::Faucet));
    time = Today();
}

bool CS_MyData::IsDataNull() const {
    const std::string* key[] = {&coins, &maxlevel, &propUndo, &propFaucet, &time};
    // A mix of empty and "0" fields does not count as null. A default record is not null, since
    // its maxlevel is "1"; one read from "{}" is, because every field is then empty.
    bool allMissing = true, allZero = true;
    for (const std::string* v : key) {
        allMissing = allMissing && v->empty();
        allZero = allZero && *v == "0";
    }
    return allMissing || allZero;
}

std::string CS_MyData::GetTimeTxt() const {
    int t = 0;
    GameFrameWork::Extensions::IntTryParse(time, t);
    char text[32];
    // 20240307 splits into 2024, 307 / 100 = 3 and 7, printed as 2024.03.07.
    std::snprintf(text, sizeof text, "%d.%02d.%02d", t / 10000, t % 10000 / 100, t % 100);
    return text;
}

std::string CS_MyData::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    EachField(*this, [&json](const char* name, const std::string& v) { json[name] = v; });
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<CS_MyData> CS_MyData::FromJson(const std::string& text) {
    // With exceptions off, bad text yields a discarded value, which the next test catches.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error("CS_MyData: not a summary record: " + text);
        return std::nullopt;
    }
    CS_MyData record;
    // A field that is absent or not text reads as missing.
    EachField(record, [&json](const char* name, std::string& v) {
        auto it = json.find(name);
        v = it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
    });
    return record;
}

}  // namespace MyCloudSync
