/*
 * Answers pour-angle queries from two layers: angles parsed out of a skin's CSV table into one of
 * two static maps, and constexpr arrays that step in when the configured answer is 0.
 * AddBottleAngleConfig fills the maps; skin queries pass through Find, which picks one config, and
 * Lookup, which picks the slot. Short and dynamic bottles bypass the maps and read constants
 * alone. The maps are shared state without a lock, and a table has to be added before the queries
 * that should see it.
 */
#include "puzzle/view/BottleParametersManager.h"

#include <array>
#include <string>

#include "framework/CSVTable.h"
#include "framework/Extensions.h"

namespace puzzle {

using GameFrameWork::Extensions;

namespace {

// An index outside the array, negative included, yields 0 instead of reading past it. N comes from
// the array, so index 3 is valid for a four-slot table and gives 0 for a three-slot one.
template <std::size_t N>
float At(const std::array<float, N>& values, int index) {
    return index >= 0 && index < static_cast<int>(N) ? values[static_cast<std::size_t>(index)] : 0;
}

constexpr std::array<float, 4> kStart{45.5f, 64, 72, 82};
constexpr std::array<float, 4> kNormalEnd{55.5f, 68, 78.5f, 90};
constexpr std::array<float, 4> kSinkEnd{62, 75.5f, 90, 90};
// Each short slot ends where the next one starts: 38 to 60, 60 to 75, 75 to 90.
constexpr std::array<float, 3> kShortStart{38, 60, 75};
constexpr std::array<float, 3> kShortEnd{60, 75, 90};
constexpr std::array<float, 2> kDynamic2Start{39, 71};
constexpr std::array<float, 2> kDynamic2End{78.5f, 90};
constexpr std::array<float, 3> kDynamic3Start{40, 61, 74.9f};
constexpr std::array<float, 3> kDynamic3End{68, 78.5f, 90};

bool HasColumn(const GameFrameWork::CSVTable& table, const std::string& column) {
    for (const auto& k : table.AtrributeKeys())
        if (k == column) return true;
    return false;
}

// Builds column names from the prefix and a counter: "N" with n = 4 looks for N0, N1, N2 and N3. A
// missing column or a cell that is no number leaves its slot out of the map, and n of 0 or less
// reads nothing.
void ReadAngles(const GameFrameWork::CSVTable& table, const GameFrameWork::CSVDataObject& row,
                const char* prefix, int n, std::map<int, float>& into) {
    for (int i = 0; i < n; ++i) {
        const std::string column = prefix + std::to_string(i);
        if (!HasColumn(table, column)) continue;
        // A short row lacks its last cells: those slots are not configured.
        for (const auto& [key, text] : row) {
            float value = 0;
            if (key == column && Extensions::FloatTryParse(text, value)) into[i] = value;
        }
    }
}

// The choice falls per skin, not per slot: a remote entry hides the local one entirely, so a slot
// missing remotely reads as 0 even if the local config has it. The pointer aims into a static map
// and holds only while that entry is not erased.
const BottleAngleConfig* Find(int index) {
    auto& remote = BottleParametersManager::RemoteBottleAngleConfig();
    if (auto it = remote.find(index); it != remote.end()) return &it->second;
    auto& local = BottleParametersManager::LocalBottleAngleConfig();
    if (auto it = local.find(index); it != local.end()) return &it->second;
    return nullptr;
}

float Lookup(const std::map<int, float>& map, int index) {
    auto it = map.find(index);
    return it == map.end() ? 0 : it->second;
}

}  // namespace

std::map<int, BottleAngleConfig>& BottleParametersManager::RemoteBottleAngleConfig() {
    static std::map<int, BottleAngleConfig> map;
    return map;
}

std::map<int, BottleAngleConfig>& BottleParametersManager::LocalBottleAngleConfig() {
    static std::map<int, BottleAngleConfig> map;
    return map;
}

bool BottleParametersManager::AddBottleAngleConfig(int index, const GameFrameWork::CSVTable* table,
                                                   bool local) {
    if (table == nullptr) return false;
    auto find = [&](const char* key) -> GameFrameWork::CSVTable::Row {
        for (const auto& [k, row] : *table)
            if (k == key) return row;
        return nullptr;
    };
    auto serial = find("Serial");
    auto start = find("Start");
    auto end = find("End");
    int n = 0;
    // The null tests must come first, because the parse at the end dereferences the serial row.
    // Its "Value" cell gives the number of slots to read.
    if (!serial || !start || !end || !HasColumn(*table, "Value") ||
        !Extensions::IntTryParse(serial->GetValue("Value"), n))
        return false;
    // Built apart and moved in whole, so a second table for the same index replaces the first
    // instead of merging with it.
    BottleAngleConfig config;
    ReadAngles(*table, *start, "N", n, config.NormalStart);
    ReadAngles(*table, *start, "S", n, config.SinkStart);
    ReadAngles(*table, *end, "N", n, config.NormalEnd);
    ReadAngles(*table, *end, "S", n, config.SinkEnd);
    (local ? LocalBottleAngleConfig() : RemoteBottleAngleConfig())[index] = std::move(config);
    return true;
}

float BottleParametersManager::GetBottleStartAngleConfig(int index, int startIndex, bool isSink) {
    const BottleAngleConfig* c = Find(index);
    return c ? Lookup(isSink ? c->SinkStart : c->NormalStart, startIndex) : 0;
}

float BottleParametersManager::GetBottleEndAngleConfig(int index, int endIndex, bool isSink) {
    const BottleAngleConfig* c = Find(index);
    return c ? Lookup(isSink ? c->SinkEnd : c->NormalEnd, endIndex) : 0;
}

float BottleParametersManager::DefaultStartAngle(int startIndex) {
    return At(kStart, startIndex);
}

float BottleParametersManager::DefaultEndAngle(int endIndex, bool isSink) {
    return At(isSink ? kSinkEnd : kNormalEnd, endIndex);
}

// 0 doubles as "not configured", so an explicit 0 in the table also selects the built-in angle.
// With nothing configured, slot 1 starts at 64 whether or not the bottle sinks.
float BottleParametersManager::GetPourOutStartAngle(int skinIndex, int startIndex, bool isSink) {
    const float configured = GetBottleStartAngleConfig(skinIndex, startIndex, isSink);
    return configured != 0 ? configured : DefaultStartAngle(startIndex);
}

// Here the fallback does depend on isSink: an unconfigured slot 1 ends at 75.5 when sinking and at
// 68 otherwise.
float BottleParametersManager::GetPourOutEndAngle(int skinIndex, int endIndex, bool isSink) {
    const float configured = GetBottleEndAngleConfig(skinIndex, endIndex, isSink);
    return configured != 0 ? configured : DefaultEndAngle(endIndex, isSink);
}

float BottleParametersManager::GetShortBottlePourOutStartAngle(int startIndex) {
    return At(kShortStart, startIndex);
}

float BottleParametersManager::GetShortBottlePourOutEndAngle(int endIndex) {
    return At(kShortEnd, endIndex);
}

// Capacity 1 ignores the slot. Index 2 gives 74.9 at capacity 3 but 0 at capacity 2, whose table
// has two slots.
float BottleParametersManager::GetDynamicBottlePourOutStartAngle(int startIndex, int capacity) {
    switch (capacity) {
        case 1:
            return 55;
        case 2:
            return At(kDynamic2Start, startIndex);
        case 3:
            return At(kDynamic3Start, startIndex);
        default:
            return 0;
    }
}

float BottleParametersManager::GetDynamicBottlePourOutEndAngle(int endIndex, int capacity) {
    switch (capacity) {
        case 1:
            return 90;
        case 2:
            return At(kDynamic2End, endIndex);
        case 3:
            return At(kDynamic3End, endIndex);
        default:
            return 0;
    }
}

}  // namespace puzzle
