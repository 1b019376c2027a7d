#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "PuzzleTestUtil.h"
#include "ReferenceSearch.h"
#include "engine/Random.h"
#include "puzzle/HintSolver.h"
#include "puzzle/Level.h"
#include "puzzle/LevelText.h"
#include "puzzle/Resolver.h"
#include "puzzle/SolverSearch.h"

using puzzle::HintSolver;
using puzzle::Level;
using puzzle::PlayPath;
using puzzle::Resolver;
using puzzle::SolverSearch;
using puzzletest::LevelFrom;
using puzzletest::LevelOf;

namespace {

// Random full bottles of `colours` colours followed by `empties` empty ones,
// with optional mode flags, short bottles and fog pour limits.
std::unique_ptr<Level> RandomLevel(engine::Random& random, int colours, int empties, bool modes) {
    std::vector<int> units;
    for (int c = 1; c <= colours; ++c) units.insert(units.end(), 4, c);
    for (int i = static_cast<int>(units.size()) - 1; i > 0; --i) {
        std::swap(units[static_cast<std::size_t>(i)],
                  units[static_cast<std::size_t>(random.Range(0, i + 1))]);
    }
    std::vector<std::vector<int>> bottles;
    for (int b = 0; b < colours; ++b) {
        bottles.emplace_back(units.begin() + b * 4, units.begin() + b * 4 + 4);
    }
    for (int e = 0; e < empties; ++e) bottles.push_back({0, 0, 0, 0});
    auto level = LevelOf(bottles, colours);
    if (!modes) return level;
    for (auto& b : level->BottleList) {
        const int roll = random.Range(0, 12);
        if (b->IsEmpty()) {
            if (roll == 0) {
                b->Content.assign(3, 0);
                b->Capacity = 3;
            }
            continue;
        }
        if (roll == 0) b->IsSink = true;
        if (roll == 1) b->IsRise = true;
        if (roll == 2) b->IsOil = true;
        if (roll == 3) b->mMax = 1;
        if (roll == 4) b->mMax = 2;
    }
    return level;
}

void ExpectSameMove(const PlayPath& a, const PlayPath& b, const std::string& what) {
    EXPECT_EQ(a.IsEmpty, b.IsEmpty) << what;
    EXPECT_EQ(a.OutIndex, b.OutIndex) << what;
    EXPECT_EQ(a.IntoIndex, b.IntoIndex) << what;
    EXPECT_EQ(a.Count, b.Count) << what;
    EXPECT_EQ(a.ColorIndex, b.ColorIndex) << what;
    EXPECT_EQ(a.Content, b.Content) << what;
}

}  // namespace

TEST(SolverTest, AlreadySolvedLevelHasNoMove) {
    HintSolver hint;
    auto done = LevelFrom("1^1^1^1^0^0^0^0");
    EXPECT_TRUE(hint.GetResolvePlayPath(*done).IsEmpty);
    int calls = 0;
    PlayPath told(PlayPath(puzzle::PathType::Normal, {}, 0, 1, 1, 1));
    Resolver resolver("1^1^1^1^0^0^0^0", [&](const PlayPath& p) {
        ++calls;
        told = p;
    });
    resolver.RunResolve();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(told.IsEmpty);
    EXPECT_TRUE(resolver.IsCompleted);
}

TEST(SolverTest, EmptyOrUnreadableTextCallsBackAtOnce) {
    for (const char* text : {"", "::", "^^"}) {
        int calls = 0;
        Resolver resolver(text, [&](const PlayPath& p) {
            ++calls;
            EXPECT_TRUE(p.IsEmpty);
        });
        EXPECT_EQ(calls, 1) << text;
        resolver.RunResolve();
        EXPECT_EQ(calls, 1) << text;
    }
}

TEST(SolverTest, OnePourLevelAnswersThatPour) {
    auto level = LevelFrom("0^0^2^2^1^1^1^1^0^0^2^2");
    HintSolver hint;
    const PlayPath move = hint.GetResolvePlayPath(*level);
    ASSERT_FALSE(move.IsEmpty);
    EXPECT_EQ(move.Type, puzzle::PathType::Normal);
    EXPECT_EQ(move.Count, 2);
    EXPECT_EQ(move.ColorIndex, 2);
    EXPECT_TRUE((move.OutIndex == 0 && move.IntoIndex == 2) ||
                (move.OutIndex == 2 && move.IntoIndex == 0));
    EXPECT_EQ(move.Content, level->GetContentCopy());
    EXPECT_EQ(hint.DOFCoeIndex(), 0);
    // The hint applies to the played level and solves it.
    ASSERT_TRUE(level->DoResolveByPlayPath(move));
    EXPECT_TRUE(level->IsCompleted());
}

TEST(SolverTest, SplitMoveSharesTwoTopUnits) {
    // No bottle has a degree of freedom, so there is no whole-run pour; the
    // full bottle 0 with two 1s on top is shared between the two rising
    // bottles that each have one free slot above a 1.
    auto level = LevelFrom("1^1^2^2^0&&2^1^3^3^0&&2^1^4^4^2^2^3^3^4^4^5^5^0^0^5^5");
    SolverSearch search;
    ASSERT_EQ(search.Reset(*level, 600), SolverSearch::Status::Running);
    search.Step();
    EXPECT_EQ(search.GetStats().Splits, 1);
    const auto after = search.CurrentContent();
    EXPECT_EQ(after[0], (std::vector<int>{0, 0, 2, 2}));
    EXPECT_EQ(after[1], (std::vector<int>{1, 1, 3, 3}));
    EXPECT_EQ(after[2], (std::vector<int>{1, 1, 4, 4}));
    search.Run();
    const auto reference = puzzletest::ReferenceSolve(*level, 600, 5000);
    if (reference.Ended) {
        EXPECT_EQ(search.GetStatus() == SolverSearch::Status::Solved, reference.Solved);
        ExpectSameMove(search.FirstMove(), reference.Move, "split");
    }
}

TEST(SolverTest, NoLegalMoveClimbsToTheRootAndGivesUp) {
    auto level = LevelOf({{1, 2, 1, 2}, {2, 1, 2, 1}}, 2);
    HintSolver hint;
    EXPECT_TRUE(hint.GetResolvePlayPath(*level).IsEmpty);
    EXPECT_EQ(hint.DOFCoeIndex(), 0);
    EXPECT_EQ(hint.Search().FailReason(), "no move left at the start position");
}

TEST(SolverTest, BudgetExhaustedUnderEveryWeightingGivesNoMove) {
    // Find a level that the plain search gives up on only after the fourth
    // weighting; with a small budget that is common.
    engine::Random random(99);
    int found = 0;
    for (int round = 0; round < 400 && found < 3; ++round) {
        auto level = RandomLevel(random, 4, 1, false);
        const auto reference = puzzletest::ReferenceSolve(*level, 3, 6000);
        if (!reference.Ended || reference.Solved || reference.DOFCoeIndex < 4) continue;
        ++found;
        SolverSearch search;
        search.Reset(*level, 3);
        EXPECT_EQ(search.Run(), SolverSearch::Status::Failed);
        EXPECT_EQ(search.DOFCoeIndex(), 4);
    }
    EXPECT_GT(found, 0);
}

TEST(SolverTest, DofOrderPlacesAnEqualDofAfterTheFirstEqual) {
    // Bottle DOFs 5, 3, 1 then 3: the last goes right after the first 3.
    auto level = LevelOf({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    std::vector<puzzle::Bottle*> placed;
    const int dofs[] = {5, 3, 1, 3};
    // The insertion rule alone, as GetBottleListByDOF applies it.
    for (int i = 0; i < 4; ++i) {
        puzzle::Bottle* b = level->BottleList[static_cast<std::size_t>(i)].get();
        b->DOF = dofs[i];
        if (placed.empty() || b->DOF <= placed.back()->DOF) {
            placed.push_back(b);
            continue;
        }
        for (std::size_t k = 0; k < placed.size(); ++k) {
            if (placed[k]->DOF <= b->DOF) {
                placed.insert(placed.begin() +
                                  static_cast<std::ptrdiff_t>(placed[k]->DOF < b->DOF ? k : k + 1),
                              b);
                break;
            }
        }
    }
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(placed[1]->Index, 1);
    EXPECT_EQ(placed[2]->Index, 3);
    EXPECT_EQ(placed[3]->Index, 2);
    // And on a real position: equal DOFs are listed as the rule says.
    auto real = LevelOf({{0, 0, 1, 2}, {0, 0, 2, 1}, {0, 0, 1, 2}, {0, 0, 0, 0}}, 2);
    const int w[4] = {1, 2, 3, 4};
    const auto ordered = real->GetBottleListByDOF(w);
    ASSERT_EQ(ordered.size(), 4u);
    EXPECT_EQ(ordered.back()->Index, 3);
    EXPECT_EQ(ordered.front()->DOF, ordered[1]->DOF);
}

TEST(SolverTest, WeightsLogText) {
    EXPECT_EQ(puzzle::WeightsText(0), "[1,2,3,4]");
    EXPECT_EQ(puzzle::WeightsText(3), "[1,3,1,2]");
}

// The compact search answers what the plain search answers wherever the plain
// search ends: same outcome, same first move with the same board, same
// weighting and backtrack count.
struct CrossCase {
    const char* name;
    int colours, empties, budget;
    bool modes;
    std::uint32_t seed;
    int rounds;
    // Empty bottles after the first hold one or two slots: targets of split
    // moves that take any colour (one slot) or sit on one unit (two).
    bool shortEmpties = false;
};

class SolverCrossTest : public ::testing::TestWithParam<CrossCase> {};

TEST_P(SolverCrossTest, SameAnswerAsThePlainSearch) {
    const auto& c = GetParam();
    engine::Random random(c.seed);
    int compared = 0, solved = 0, restarted = 0;
    for (int round = 0; round < c.rounds; ++round) {
        auto level = RandomLevel(random, c.colours, c.empties, c.modes);
        if (c.shortEmpties) {
            bool first = true;
            for (auto& b : level->BottleList) {
                if (!b->IsEmpty() || std::exchange(first, false)) continue;
                b->Capacity = random.Range(1, 3);
                b->Content.assign(static_cast<std::size_t>(b->Capacity), 0);
            }
        }
        const auto reference = puzzletest::ReferenceSolve(*level, c.budget, 6000);
        SolverSearch search;
        search.Reset(*level, c.budget);
        const auto status = search.Run();
        if (!reference.Ended) {
            // The plain search runs on (or for very long); ours must have ended.
            EXPECT_NE(status, SolverSearch::Status::Running);
            continue;
        }
        ++compared;
        const std::string what = level->LevelDataToString();
        EXPECT_EQ(status == SolverSearch::Status::Solved, reference.Solved) << what;
        if (reference.Solved) {
            ++solved;
            ExpectSameMove(search.FirstMove(), reference.Move, what);
            EXPECT_EQ(search.DOFCoeIndex(), reference.DOFCoeIndex) << what;
            EXPECT_EQ(search.BacktrackTimes(), reference.BacktrackTimes) << what;
        }
        if (reference.DOFCoeIndex > 0) ++restarted;
    }
    // The cases must exercise what they are meant to.
    EXPECT_GT(compared, c.rounds / 3);
    EXPECT_GT(solved, 0);
    RecordProperty("compared", compared);
    RecordProperty("restarted", restarted);
}

INSTANTIATE_TEST_SUITE_P(RandomLevels, SolverCrossTest,
                         ::testing::Values(CrossCase{"small", 4, 2, 600, false, 1, 150},
                                           CrossCase{"tightBudget", 5, 2, 20, false, 2, 150},
                                           CrossCase{"oneEmpty", 4, 1, 40, false, 3, 150},
                                           CrossCase{"modes", 5, 2, 60, true, 4, 200},
                                           CrossCase{"modesTight", 4, 2, 8, true, 5, 200},
                                           CrossCase{"wider", 7, 2, 100, false, 6, 60},
                                           CrossCase{"shortEmpties", 5, 4, 60, false, 7, 200,
                                                     true}),
                         [](const auto& info) { return info.param.name; });

TEST(SolverTest, CyclicPositionEnds) {
    // Positions where the plain search would pour back and forth for ever:
    // ours ends, with the repeat cut as a dead end.
    engine::Random random(2024);
    int cyclic = 0;
    for (int round = 0; round < 300 && cyclic < 5; ++round) {
        auto level = RandomLevel(random, 4, 2, true);
        SolverSearch search;
        search.Reset(*level, 600);
        const auto status = search.Run();
        ASSERT_NE(status, SolverSearch::Status::Running);
        if (!search.GetStats().Diverged) continue;
        ++cyclic;
        const auto reference = puzzletest::ReferenceSolve(*level, 600, 5000);
        EXPECT_FALSE(reference.Ended) << level->LevelDataToString();
    }
    EXPECT_GT(cyclic, 0);
}

namespace {

// Hints pressed again and again, each applied as the play screen does, walk
// the first solve's line to the win without searching again: a search from
// each new position may lead back to one already played.
TEST(HintLine, RepeatedHintsWalkTheFirstSolvesLineToTheWin) {
    engine::Random random(20240611);
    int walked = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        auto level = RandomLevel(random, 3 + round % 4, 2, round % 2 == 1);
        HintSolver reference;
        if (reference.GetResolvePlayPath(*level).IsEmpty) continue;
        const auto line = reference.Search().SolutionLine();
        HintSolver hint;
        std::size_t k = 0;
        std::int64_t searched = -1;
        for (; k < line.size(); ++k) {
            const PlayPath move = hint.GetResolvePlayPath(*level);
            ASSERT_FALSE(move.IsEmpty) << "step " << k;
            // Only the first press searches.
            if (k == 0) searched = hint.Search().GetStats().Steps;
            EXPECT_EQ(hint.Search().GetStats().Steps, searched) << "step " << k;
            if (move.OutIndex != line[k].Out || move.IntoIndex != line[k].Into) break;
            ASSERT_TRUE(level->DoResolveByPlayPath(move)) << "step " << k;
        }
        if (k == line.size()) {
            EXPECT_TRUE(level->IsCompleted());
            ++walked;
        }
    }
    EXPECT_GT(walked, 20);
}

TEST(HintLine, AMoveOffTheLineIsAnsweredByAFreshSearch) {
    engine::Random random(7);
    auto level = RandomLevel(random, 4, 2, false);
    HintSolver hint;
    const PlayPath first = hint.GetResolvePlayPath(*level);
    ASSERT_FALSE(first.IsEmpty);
    // The player makes some other allowed move instead.
    bool moved = false;
    const int n = static_cast<int>(level->BottleList.size());
    for (int a = 0; a < n && !moved; ++a)
        for (int b = 0; b < n && !moved; ++b) {
            if (a == b || (a == first.OutIndex && b == first.IntoIndex) ||
                !level->CanPour(a, b, false))
                continue;
            int count = 0;
            moved = level->SimulatePourColor(a, b, false, count);
        }
    ASSERT_TRUE(moved);
    HintSolver fresh;
    const std::int64_t before = hint.Search().GetStats().Steps;
    const PlayPath kept = hint.GetResolvePlayPath(*level);
    EXPECT_NE(hint.Search().GetStats().Steps, before);
    const PlayPath anew = fresh.GetResolvePlayPath(*level);
    ExpectSameMove(kept, anew, "after leaving the line");
}

}  // namespace
