/*
 * Turns a seed text and a level shape into a solvable level by trying several random fillings and
 * keeping the one whose search effort fits the type. The seed text is reduced to a 32-bit base,
 * and each attempt mixes that base with its attempt number to seed its own generator. A filling
 * becomes a candidate after it has been written as text, read back and solved by two solvers. The
 * call without a seed makes one up and goes through the seeded overload, so both share the shape
 * checks and the selection loop.
 */
#include "puzzle/LevelData.h"

#include <atomic>
#include <chrono>
#include <random>

#include "engine/Log.h"
#include "framework/Mydebug.h"
#include "puzzle/GeneratorRule.h"
#include "puzzle/Level.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/LevelText.h"
#include "puzzle/Resolver.h"
#include "puzzle/SolverSearch.h"

namespace puzzle {

namespace {

// Decimal text of up to ten digits that fits 32 bits stands for itself, so "42" gives 42 and a
// seed reported in LevelData::Seed maps back to the same base. "4294967296" has ten digits but is
// one too large, so it is hashed like ordinary text. Empty text is not numeric and yields the
// hash's start value.
std::uint32_t SeedValue(std::string_view seed) {
    std::uint32_t value = 0;
    bool numeric = !seed.empty() && seed.size() <= 10;
    for (char ch : seed) numeric = numeric && ch >= '0' && ch <= '9';
    if (numeric) {
        std::uint64_t v = 0;
        for (char ch : seed) v = v * 10 + static_cast<std::uint64_t>(ch - '0');
        if (v <= 0xFFFFFFFFull) return static_cast<std::uint32_t>(v);
    }
    // Any other text: FNV-1a.
    value = 2166136261u;
    for (char ch : seed) {
        value ^= static_cast<std::uint8_t>(ch);
        value *= 16777619u;
    }
    return value;
}

// Seed and attempt occupy separate halves of the 64-bit input, so no two pairs start equal. The
// shifts and multiplications spread neighbouring attempts apart before the result is cut to 32
// bits. Changing a constant changes the level every existing seed gives.
std::uint32_t Mix(std::uint32_t seed, std::uint32_t attempt) {
    std::uint64_t z = (static_cast<std::uint64_t>(seed) << 32 | attempt) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>(z ^ (z >> 31));
}

struct Candidate {
    std::string slots;
    int effort = 0;
};

// Fills the bottles with the rule-driven search and vets the level with both
// solvers the game will ask (pool task and on-the-spot check).
std::optional<Candidate> MakeCandidate(std::uint32_t seed, int bottleCount, int colorCount) {
    std::vector<int> capacities(static_cast<std::size_t>(bottleCount), 4);
    std::vector<int> colours;
    // Four units per colour: a colorCount of 2 gives 1,1,1,1,2,2,2,2. With the empty rule list
    // below, every unit is placed by the automatic fill.
    for (int c = 1; c <= colorCount; ++c) colours.insert(colours.end(), 4, c);
    LevelGenerator generator(seed);
    generator.InitData(capacities, colours, {});
    if (!generator.GeneratorByIterationAuto() || generator.CurLevel == nullptr) return std::nullopt;
    std::string text = generator.CurLevel->LevelDataToString();
    // Keeps what precedes the first "::", since LevelData::Level holds the slots alone and the
    // seed and point travel in their own fields.
    const auto cut = text.find("::");
    if (cut != std::string::npos) text.resize(cut);

    // The solvers get a level parsed from the very text that is returned, so the verdict applies
    // to that text and not to the generator's in-memory node.
    auto level = LevelText::Read(text, LevelTextReader::PooledLevel);
    if (level == nullptr) return std::nullopt;
    SolverSearch background;
    background.Reset(*level, Resolver::DefaultBacktrackRestrict);
    if (background.Run() != SolverSearch::Status::Solved) return std::nullopt;
    HintSolver hint;
    if (hint.GetResolvePlayPath(*level).IsEmpty) return std::nullopt;
    const auto& stats = background.GetStats();
    // A higher DOFCoeIndex outweighs many steps: 40 steps at index 1 score 640, above 500 steps at
    // index 0. The sum is formed in 64 bits and capped at 2^30 so that it fits the int.
    const auto effort = stats.Steps + 600 * static_cast<std::int64_t>(background.DOFCoeIndex());
    return Candidate{std::move(text), static_cast<int>(std::min<std::int64_t>(effort, 1 << 30))};
}

}  // namespace

// For type 0 the result is a ceiling, for the others a floor; a type outside 0 and 1, negative
// ones included, gets 250.
int LevelDataGenerator::TargetEffort(int levelType) {
    switch (levelType) {
        case 0:
            return 60;
        case 1:
            return 120;
        default:
            return 250;
    }
}

std::optional<LevelData> LevelDataGenerator::GenerateLevelData(int levelType, int bottleCount,
                                                               int capacity, int colorCount) {
    static std::atomic<std::uint32_t> counter{0};
    const auto now =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::random_device device;
    // The counter separates calls that read the same clock value. The result is passed on as
    // decimal text, which SeedValue returns unchanged.
    const std::uint32_t seed =
        Mix(static_cast<std::uint32_t>(now ^ (now >> 32)) ^ device(), counter.fetch_add(1));
    return GenerateLevelData(levelType, bottleCount, capacity, colorCount, std::to_string(seed));
}

std::optional<LevelData> LevelDataGenerator::GenerateLevelData(int levelType, int bottleCount,
                                                               int capacity, int colorCount,
                                                               std::string_view seed) {
    if (capacity != 4) {
        engine::Log::Warning("GenerateLevelData: only four-slot bottles can be solved, asked " +
                             std::to_string(capacity));
        return std::nullopt;
    }
    // At least one bottle more than colours leaves four or more slots empty for pouring. The
    // palette size includes the transparent entry, so 14 entries admit colours 1 to 13 and a
    // colorCount of 14 is refused.
    if (colorCount < 1 || bottleCount <= colorCount || bottleCount > SolverSearch::MaxBottles ||
        colorCount >= Level::WaterPaletteSize.load()) {
        engine::Log::Warning("GenerateLevelData: no level of " + std::to_string(bottleCount) +
                             " bottles and " + std::to_string(colorCount) + " colours");
        return std::nullopt;
    }
    const std::uint32_t base = SeedValue(seed);
    const int target = TargetEffort(levelType);
    const bool easy = levelType == 0;
    std::optional<Candidate> best;
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        auto candidate =
            MakeCandidate(Mix(base, static_cast<std::uint32_t>(attempt)), bottleCount, colorCount);
        if (!candidate) continue;
        // Type 0 keeps the lowest effort, the others the highest; on a tie the earlier attempt
        // stays, which keeps the outcome repeatable.
        const bool better =
            !best || (easy ? candidate->effort < best->effort : candidate->effort > best->effort);
        if (better) best = std::move(candidate);
        // best is set here because a failed attempt has already continued. For type 1, efforts 80,
        // 95 and 130 stop the loop at the third, as 130 reaches 120. If no attempt reaches the
        // target, the closest one is still returned.
        if (easy ? best->effort <= target : best->effort >= target) break;
    }
    if (!best) {
        engine::Log::Warning("GenerateLevelData: no solvable level for seed " + std::string(seed));
        return std::nullopt;
    }
    LevelData data;
    // Stores the base and not the winning attempt's mixed seed: passing it back with the same type
    // and shape replays the same attempts and picks the same winner.
    data.Seed = std::to_string(base);
    data.Point = best->effort;
    data.Level = std::move(best->slots);
    GameFrameWork::Mydebug::Log("GenerateLevelData " + data.Level + "::" + data.Seed + "_" +
                                std::to_string(data.Point));
    return data;
}

std::optional<LevelData> GenerateLevelData(int levelType, int bottleCount, int capacity,
                                           int colorCount) {
    return LevelDataGenerator::GenerateLevelData(levelType, bottleCount, capacity, colorCount);
}

}  // namespace puzzle
