#pragma once
// The cloud copy's summary record: what the choice screens show and what tells,
// without the archive, whether the cloud holds a save and how it compares. Its
// JSON text is the metadata of every upload. Every field is decimal text.

#include <optional>
#include <string>

namespace MyCloudSync {

struct CS_Version {
    std::string GameVersion = "0";
    bool operator==(const CS_Version&) const = default;
};

struct CS_MyData : CS_Version {
    std::string coins = "0";
    std::string maxlevel = "1";
    std::string levelTime = "0";
    std::string bestscore = "0";
    std::string propUndo = "0";
    std::string propFaucet = "0";
    std::string time;  // local date as yyyymmdd

    // The SDK's version and today's date; the other fields at their defaults.
    CS_MyData();

    // Fills every field from the local save: coins and prop counts from their
    // managers, the level values from the store, the version, today.
    void InitData();
    // Coins, top level, undo, faucet and date all missing or all "0".
    bool IsDataNull() const;
    // "yyyy.MM.dd" of `time`.
    std::string GetTimeTxt() const;
    // One compact JSON object, the eight fields in order, each a string.
    std::string ToJson() const;
    // The record of a JSON text; nothing (logged) when it is not one.
    static std::optional<CS_MyData> FromJson(const std::string& text);
    std::string ToString() const { return ToJson(); }

    bool operator==(const CS_MyData&) const = default;
};

}  // namespace MyCloudSync
