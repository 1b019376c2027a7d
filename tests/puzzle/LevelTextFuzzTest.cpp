// Random and damaged level texts through every reader, the writer and a short
// solve: nothing may crash or throw, and whatever reads back writes a text
// that reads again.

#include <gtest/gtest.h>

#include <string>

#include "engine/Random.h"
#include "puzzle/HintSolver.h"
#include "puzzle/Level.h"
#include "puzzle/LevelText.h"
#include "puzzle/Resolver.h"

using puzzle::LevelText;
using puzzle::LevelTextReader;

namespace {

// Between them the seeds carry labels, short, sink, rise, oil and dynamic bottles, both fog
// numbers and a negative point, so that edits hit many kinds of syntax. The first test picks one
// by round % 4, which ties it to four entries.
const char* const kSeeds[] = {
    "3^1&&4^2^1&&1^0&&2^2^3^2^1&&5^3^2^3^-1^0^0^0::k4_12",
    "1^2^1^2^2^1^2^1^0^0^0^0^0^0^0^0::8::NULL_-2147483648",
    "-2^-2^0^3^1^1^1^0::9::s_-5",
    "0&&7^0^0^3::7_15",
};

std::string Mutate(engine::Random& random, std::string text) {
    static const std::string alphabet = "0123456789^&:_-+., x\t\n\xff";
    const int edits = random.Range(1, 6);
    for (int e = 0; e < edits && !text.empty(); ++e) {
        // Range leaves out its upper bound, so this is a valid index, and the loop condition keeps
        // the text from being empty here, even after a cut at 0.
        const auto at = static_cast<std::size_t>(random.Range(0, static_cast<int>(text.size())));
        switch (random.Range(0, 4)) {
            case 0:
                text.erase(at, static_cast<std::size_t>(random.Range(1, 4)));
                break;
            case 1:
                text.insert(at, 1,
                            alphabet[static_cast<std::size_t>(
                                random.Range(0, static_cast<int>(alphabet.size())))]);
                break;
            case 2:
                text[at] = alphabet[static_cast<std::size_t>(
                    random.Range(0, static_cast<int>(alphabet.size())))];
                break;
            default:
                text.resize(at);
                break;  // truncated
        }
    }
    return text;
}

std::string RandomBytes(engine::Random& random) {
    // Up to 79 bytes, zero bytes included, which the string keeps because its length is set here.
    std::string text(static_cast<std::size_t>(random.Range(0, 80)), '\0');
    for (auto& ch : text) ch = static_cast<char>(random.Range(0, 256));
    return text;
}

// Sends one text through all three readers and, where a level results, through writing, rereading,
// hint search, pours and undo. It returns void because the ASSERT macros need that; a failed one
// ends this call but not the caller's loop.
void Exercise(const std::string& text) {
    for (auto reader :
         {LevelTextReader::PlayedLevel, LevelTextReader::PooledLevel, LevelTextReader::Solver}) {
        std::unique_ptr<puzzle::Level> level;
        ASSERT_NO_THROW(level = LevelText::Read(text, reader)) << text;
        if (level == nullptr) continue;
        const std::string written = level->LevelDataToString();
        // Grown bottles cannot be written in groups of four; all else reads back.
        bool grown = false;
        for (const auto& b : level->BottleList) grown = grown || b->Content.size() > 4;
        if (!grown) {
            auto again = LevelText::Read(written, reader);
            ASSERT_NE(again, nullptr) << written;
            EXPECT_EQ(again->GetContentCopy(), level->GetContentCopy()) << text;
        }
        puzzle::HintSolver hint;
        hint.BacktrackRestrict = 20;
        ASSERT_NO_THROW(hint.GetResolvePlayPath(*level));
        int count = 0;
        for (int a = 0; a < static_cast<int>(level->BottleList.size()) && a < 4; ++a) {
            for (int b = 0; b < static_cast<int>(level->BottleList.size()) && b < 4; ++b) {
                if (level->CanPour(a, b, false)) level->SimulatePourColor(a, b, false, count);
                if (level->CanPour(a, b, true)) level->SimulatePourColor(a, b, true, count);
            }
        }
        // Undo has to answer false once the history is used up, or this would not end.
        while (level->UndoWhenPlay()) {
        }
    }
    int calls = 0;
    puzzle::Resolver resolver(text, [&](const puzzle::PlayPath&) { ++calls; });
    resolver.RunResolve();
    // The callback must have run once before RunResolve returns, even for a text that yields no
    // level.
    EXPECT_EQ(calls, 1) << text;
}

}  // namespace

TEST(LevelTextFuzzTest, DamagedTextsNeverCrashTheReaders) {
    engine::Random random(20240601);
    for (int round = 0; round < 1500; ++round) {
        const std::string base = kSeeds[round % 4];
        Exercise(Mutate(random, base));
        // Every third round also cuts an intact seed at a random point. As 3 and 4 share no
        // factor, each seed gets its turn: rounds 0, 3, 6 and 9 use seeds 0, 3, 2 and 1.
        if (round % 3 == 0)
            Exercise(base.substr(
                0, static_cast<std::size_t>(random.Range(0, static_cast<int>(base.size())))));
    }
}

TEST(LevelTextFuzzTest, RandomBytesNeverCrashTheReaders) {
    engine::Random random(77);
    for (int round = 0; round < 1500; ++round) Exercise(RandomBytes(random));
}
