/*
 * Writes a level as one line of text and builds a level back from such a line. The writer gives a
 * bottle at least four tokens, and the reader relies on that by cutting the token stream into
 * groups of four. Reading splits the text into parts, counts the slot tokens to refuse oversized
 * input early, then gathers values and flags until a bottle is full. Fog, seed and point are set
 * last, on the finished level, and the chosen reader decides which of them apply.
 */
#include "puzzle/LevelText.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/Extensions.h"
#include "framework/Mydebug.h"
#include "puzzle/Level.h"

namespace puzzle {

using GameFrameWork::Extensions;

namespace {

// Slot tokens are plain whole numbers, read directly; anything else (spaces,
// a plus sign, a number too large) goes to the lenient reader of stored texts.
int ReadIntOrZero(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, value);
    // from_chars also succeeds on the leading digits of "12x", so the end check is what sends such
    // a token on to the lenient reader.
    if (read.ec == std::errc{} && read.ptr == end) return value;
    if (!Extensions::IntTryParse(text, value)) return 0;
    return value;
}

// Calls `piece` with each non-empty piece of `text` between `separator`s, in
// order, until it answers false (the split-without-empties of the stored form,
// without a string per piece).
template <class F>
void ForEachPiece(std::string_view text, std::string_view separator, F&& piece) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        // Empty pieces are skipped without a call, so "2^^3" gives two tokens and not three, and
        // the gap takes up no slot.
        if (end > start && !piece(text.substr(start, end - start))) return;
        start = end + separator.size();
    }
}

}  // namespace

std::string Level::LevelDataToString() const {
    std::string text;
    for (const auto& bottle : BottleList) {
        if (bottle == nullptr) continue;
        const auto& content = bottle->Content;
        // Padding goes in front because index 0 is the top slot: a content of 3, 3 becomes
        // "-1^-1^3^3". Without it a short bottle would shift every bottle after it when the tokens
        // are read in fours.
        for (std::size_t missing = content.size(); missing < 4; ++missing) {
            text += bottle->IsDynamic ? "-2^" : "-1^";
        }
        // Sink is written on the last slot, rise and oil on the first one, a label on its own
        // slot. A sink and rise bottle holding 5, 5, 2, 2 gives "5&&2^5^2^2&&1".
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
    // Drops the last "^". Without any slot text there is nothing to drop, and pop_back on an empty
    // string is undefined.
    if (!text.empty()) {
        text.pop_back();
        if (IsDF) text += "::8";
        if (IsAllDF) text += "::9";
    }
    text += "::" + Seed + "_" + std::to_string(Point);
    if (GameFrameWork::Mydebug::EnableLog)
        GameFrameWork::Mydebug::Log("LevelDataToString: " + text);
    return text;
}

std::unique_ptr<Level> LevelText::Read(std::string_view text, LevelTextReader reader) {
    // The slots, then up to two more parts: fog, seed and point.
    std::string_view parts[3];
    std::size_t partCount = 0;
    ForEachPiece(text, "::", [&](std::string_view part) {
        // Parts after the third are counted but not stored, so a longer text cannot write past the
        // array.
        if (partCount < std::size(parts)) parts[partCount] = part;
        ++partCount;
        return true;
    });
    if (partCount == 0) return nullptr;
    const std::string_view slots = parts[0];

    // Counting first lets an oversized text be refused before any bottle is built, and gives the
    // size to reserve. The limit is 256 * 4 = 1024 tokens.
    std::size_t tokenCount = 0;
    ForEachPiece(slots, "^", [&](std::string_view) { return ++tokenCount, true; });
    if (tokenCount == 0) return nullptr;
    if (tokenCount > static_cast<std::size_t>(MaxBottles) * 4) {
        engine::Log::Error("LevelText: a level text with " + std::to_string(tokenCount) +
                           " slot tokens is refused (at most " + std::to_string(MaxBottles * 4) +
                           ")");
        return nullptr;
    }

    // One bottle's reading, reused from bottle to bottle; a missing token of the
    // last bottle reads as "0".
    BottleListType bottles;
    // Rounds up, so that five tokens reserve two bottles.
    bottles.reserve((tokenCount + 3) / 4);
    std::vector<int> values, labels, colours;
    values.reserve(4);
    bool sink = false, rise = false, oil = false, dynamicFlag = false, dynamicMarker = false;
    int position = 0;
    // Closes the current bottle, numbered by its place in the list. Everything gathered is reset
    // afterwards, or its slots and flags would carry over into the next bottle.
    auto endBottle = [&] {
        const bool isDynamic = reader == LevelTextReader::PlayedLevel ? dynamicMarker : dynamicFlag;
        bottles.push_back(std::make_unique<Bottle>(nullptr, static_cast<int>(bottles.size()), 4,
                                                   &values, sink, rise, &labels, oil, isDynamic));
        values.clear();
        labels.clear();
        sink = rise = oil = dynamicFlag = dynamicMarker = false;
        position = 0;
    };
    ForEachPiece(slots, "^", [&](std::string_view token) {
        bool first = true;
        // The first piece is the slot's value and the later ones are flags. "3&&2&&4" as a
        // bottle's second token stores 3, sets rise and labels position 1.
        ForEachPiece(token, "&&", [&](std::string_view piece) {
            const int number = ReadIntOrZero(piece);
            if (first) {
                values.push_back(number);
                if (number == -2) dynamicMarker = true;
                // Only positive numbers are colours; the markers -1 and -2 and an empty 0 must not
                // raise the colour count.
                if (number > 0) colours.push_back(number);
                first = false;
                return true;
            }
            switch (number) {
                case 1:
                    sink = true;
                    break;
                case 2:
                    rise = true;
                    break;
                case 4:
                    if (std::find(labels.begin(), labels.end(), position) == labels.end())
                        labels.push_back(position);
                    break;
                case 5:
                    oil = true;
                    break;
                case 7:
                    dynamicFlag = true;
                    break;
                default:
                    break;
            }
            return true;
        });
        // Each token has to add exactly one value, or the values would fall out of step with the
        // position.
        if (first) values.push_back(0);  // a token of flags only, or "&&" alone
        if (++position == 4) endBottle();
        return true;
    });
    // One to three tokens are left over here. Six tokens make one full bottle and a second one of
    // two values followed by two zeros.
    if (position != 0) {
        values.resize(4, 0);
        endBottle();
    }
    // unique only drops equal neighbours, so the sort must come first: 3, 1, 3, 1 becomes 1, 1, 3,
    // 3 and counts two colours.
    std::sort(colours.begin(), colours.end());
    const auto colourCount = std::unique(colours.begin(), colours.end()) - colours.begin();

    const int bottleCount = static_cast<int>(bottles.size());
    auto level = std::make_unique<Level>(bottleCount, static_cast<int>(colourCount), &bottles,
                                         nullptr, false, false);
    if (reader == LevelTextReader::Solver) return level;

    if (partCount >= 2) {
        // With no fog part, the second part is already the seed and point, as in "77_3". The "_"
        // test keeps the played reader from taking that for a fog number.
        const bool fogAllowed =
            reader == LevelTextReader::PooledLevel || parts[1].find('_') == std::string_view::npos;
        int fog = 0;
        if (fogAllowed && Extensions::IntTryParse(parts[1], fog)) {
            if (fog == 9) level->AddLabel2();
            if (fog == 8) level->AddLabel1();
        }
    }
    if (reader == LevelTextReader::PlayedLevel && partCount >= 2) {
        // The seed part moves with the fog: it is third in "slots::8::77_3" but second in
        // "slots::77_3".
        const std::string_view seedPart = partCount >= 3 ? parts[2] : parts[1];
        if (seedPart.find('_') != std::string_view::npos) {
            std::string_view pieces[2];
            std::size_t pieceCount = 0;
            ForEachPiece(seedPart, "_", [&](std::string_view piece) {
                if (pieceCount < std::size(pieces)) pieces[pieceCount] = piece;
                // Goes on up to a third piece, so that "a_b_3" ends with a count of three and is
                // rejected below instead of passing as "a" and "b".
                return ++pieceCount <= std::size(pieces);
            });
            int point = 0;
            // Seed and point are set together or not at all; a missing piece or an unreadable
            // point leaves both as they were.
            if (pieceCount == 2 && Extensions::IntTryParse(pieces[1], point)) {
                level->Seed = std::string(pieces[0]);
                level->Point = point;
            }
        }
    }
    return level;
}

}  // namespace puzzle
