/*
 * Runs a SolverSearch over one level text and reports the outcome through a callback. The
 * constructor reads the text and prepares the search, ResolveUpdate advances it in bounded
 * portions, and RunResolve repeats that until it is done. Finish ends a search, whether solved or
 * failed.
 */
#include "puzzle/Resolver.h"

#include "engine/DateTime.h"
#include "framework/Mydebug.h"
#include "puzzle/HintSolver.h"
#include "puzzle/LevelText.h"

namespace puzzle {

namespace {

using GameFrameWork::Mydebug;

std::string Now() {
    return engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss.fff");
}

}  // namespace

std::unique_ptr<Level> Resolver::GetLevelByString(std::string_view text) {
    return LevelText::Read(text, LevelTextReader::Solver);
}

std::unique_ptr<Level> Resolver::StartOf(const Level& level) {
    auto start = std::make_unique<Level>(level.BottleCount, level.ColorCount, &level.BottleList,
                                         nullptr, false, false);
    start->RefreshMaxAndDFShow();
    return start;
}

Resolver::Resolver(std::string_view levelConfigString, delResolverCallback callback) {
    std::unique_ptr<Level> read;
    if (!levelConfigString.empty()) read = GetLevelByString(levelConfigString);
    if (read == nullptr) {
        // Marked complete first, so later updates return at once and the callback is not called
        // again.
        IsCompleted = true;
        if (callback) callback(puzzle::PlayPath());
        return;
    }
    str = std::string(levelConfigString);
    Start(*read, std::move(callback));
}

void Resolver::Start(const Level& read, delResolverCallback callback) {
    BottleCount = read.BottleCount;
    ColorCount = read.ColorCount;
    ResolveCurLevel = StartOf(read);
    Callback = std::move(callback);
    if (Mydebug::EnableLog) Mydebug::Log("Resolver " + str + "\nstart " + Now());
    // Reset can fail straight away, for instance on a solved position. Its status is not needed
    // here: the first Step returns it again and ResolveUpdate then finishes as usual.
    search_.Reset(*ResolveCurLevel, BacktrackRestrict);
}

void Resolver::RunResolve() {
    while (!IsCompleted) ResolveUpdate();
}

void Resolver::ResolveUpdate() {
    if (IsCompleted) return;
    if (Mydebug::EnableLog) Mydebug::Log("Resolver update " + Now());
    // A search that ends on step 1200 takes three updates, of 500, 500 and 200 steps.
    for (int i = 0; i < StepsPerUpdate && !IsCompleted; ++i) {
        const SolverSearch::Status status = search_.Step();
        if (status == SolverSearch::Status::Failed) {
            PlayPath = puzzle::PlayPath();
            if (Mydebug::EnableLog) {
                Mydebug::Log("求解失败 回溯限制：" + std::to_string(BacktrackRestrict) + " " + str);
            }
            Finish();
        } else if (status == SolverSearch::Status::Solved) {
            PlayPath = search_.FirstMove();
            if (Mydebug::EnableLog) {
                Mydebug::Log(SolvedLogText(BacktrackRestrict, search_.BacktrackTimes(),
                                           search_.DOFCoeIndex(), PlayPath));
            }
            Finish();
        }
    }
}

void Resolver::Finish() {
    // Set before the callback runs, so a callback that calls ResolveUpdate finds the work done
    // instead of searching on.
    IsCompleted = true;
    if (Mydebug::EnableLog) Mydebug::Log("Resolver end " + Now() + "  " + str);
    if (Callback) Callback(PlayPath);
}

}  // namespace puzzle
