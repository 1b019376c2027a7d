#include "puzzle/LevelText.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/Extensions.h"
#include "framework/Mydebug.h"
#include "puzzle/Level.h"

namespace puzzle {

using GameFrameWork::Extensions;

namespace {

int ReadIntOrZero(std::string_view text) {
    int value = 0;
    if (!Extensions::IntTryParse(text, value)) return 0;
    return value;
}

}  // namespace

std::string Level::LevelDataToString() const {
    std::string text;
    for (const auto& bottle : BottleList) {
        if (bottle == nullptr) continue;
        const auto& content = bottle->Content;
        for (std::size_t missing = content.size(); missing < 4; ++missing) {
            text += bottle->IsDynamic ? "-2^" : "-1^";
        }
        for (std::size_t i = 0; i < content.size(); ++i) {
            text += std::to_string(content[i]);
            if (i + 1 == content.size() && bottle->IsSink) text += "&&1";
            if (i == 0 && bottle->IsRise) text += "&&2";
            const auto& labels = bottle->LabelIndexList;
            if (std::find(labels.begin(), labels.end(), static_cast<int>(i)) != labels.end()) {
                text += "&&4";
            }
            if (i == 0 && bottle->IsOil) text += "&&5";
            text += '^';
        }
    }
    if (!text.empty()) {
        text.pop_back();
        if (IsDF) text += "::8";
        if (IsAllDF) text += "::9";
    }
    text += "::" + Seed + "_" + std::to_string(Point);
    GameFrameWork::Mydebug::Log("LevelDataToString: " + text);
    return text;
}

std::unique_ptr<Level> LevelText::Read(std::string_view text, LevelTextReader reader) {
    if (text.empty()) return nullptr;
    const std::vector<std::string> parts = Extensions::StringSplitRemoveEmptyEntries(text, {"::"});
    if (parts.empty() || parts.front().empty()) return nullptr;
    std::vector<std::string> tokens =
        Extensions::StringSplitRemoveEmptyEntries(parts.front(), {"^"});
    if (tokens.empty()) return nullptr;
    if (tokens.size() > static_cast<std::size_t>(MaxBottles) * 4) {
        engine::Log::Error("LevelText: a level text with " + std::to_string(tokens.size()) +
                           " slot tokens is refused (at most " + std::to_string(MaxBottles * 4) +
                           ")");
        return nullptr;
    }
    while (tokens.size() % 4 != 0) tokens.emplace_back("0");

    BottleListType bottles;
    std::set<int> colours;
    for (std::size_t first = 0; first < tokens.size(); first += 4) {
        std::vector<int> values;
        std::vector<int> labels;
        std::set<int> flags;
        bool hasDynamicMarker = false;
        for (int position = 0; position < 4; ++position) {
            const auto pieces = Extensions::StringSplitRemoveEmptyEntries(
                tokens[first + static_cast<std::size_t>(position)], {"&&"});
            const int value = pieces.empty() ? 0 : ReadIntOrZero(pieces.front());
            values.push_back(value);
            if (value == -2) hasDynamicMarker = true;
            if (value > 0) colours.insert(value);
            for (std::size_t p = 1; p < pieces.size(); ++p) {
                const int flag = ReadIntOrZero(pieces[p]);
                if (flag == 0) continue;
                if (flag == 4 &&
                    std::find(labels.begin(), labels.end(), position) == labels.end()) {
                    labels.push_back(position);
                }
                flags.insert(flag);
            }
        }
        const bool isDynamic =
            reader == LevelTextReader::PlayedLevel ? hasDynamicMarker : flags.count(7) > 0;
        bottles.push_back(std::make_unique<Bottle>(nullptr, static_cast<int>(bottles.size()), 4,
                                                   &values, flags.count(1) > 0, flags.count(2) > 0,
                                                   &labels, flags.count(5) > 0, isDynamic));
    }

    const int bottleCount = static_cast<int>(bottles.size());
    auto level = std::make_unique<Level>(bottleCount, static_cast<int>(colours.size()), &bottles,
                                         nullptr, false, false);
    if (reader == LevelTextReader::Solver) return level;

    if (parts.size() >= 2) {
        const bool fogAllowed =
            reader == LevelTextReader::PooledLevel || parts[1].find('_') == std::string::npos;
        int fog = 0;
        if (fogAllowed && Extensions::IntTryParse(parts[1], fog)) {
            if (fog == 9) level->AddLabel2();
            if (fog == 8) level->AddLabel1();
        }
    }
    if (reader == LevelTextReader::PlayedLevel && parts.size() >= 2) {
        const std::string& seedPart = parts.size() >= 3 ? parts[2] : parts[1];
        if (seedPart.find('_') != std::string::npos) {
            const auto pieces = Extensions::StringSplitRemoveEmptyEntries(seedPart, {"_"});
            int point = 0;
            if (pieces.size() == 2 && Extensions::IntTryParse(pieces[1], point)) {
                level->Seed = pieces[0];
                level->Point = point;
            }
        }
    }
    return level;
}

}  // namespace puzzle
