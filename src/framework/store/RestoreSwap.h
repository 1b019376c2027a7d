#pragma once
// Puts a checked, staged save in place of the live store files so that the
// swap can be cut at any moment: a marker in the staging folder first says
// "the staged set goes in"; then each live file is moved aside (kept in the
// staging folder) and its staged file takes its place, each by one rename;
// the marker goes, then the set aside. A start that finds the marker finishes
// the swap; without it the live files were never touched. A rename that fails
// during a run puts the whole previous set back. Never an empty save.
//
// The store must be closed while the swap runs.

#include <functional>
#include <string>

namespace GameFrameWork {

class RestoreSwap {
  public:
    static constexpr const char* MarkerName = "restore_swap";
    // Begin and one per staged file; the last step also removes the marker.
    static constexpr int StepCount = 5;
    // What a live file is kept as in the staging folder while the swap runs.
    static std::string PreviousName(int file);

    // The renames of every swap, so that tests can fail one; std::rename by default.
    using Rename = std::function<int(const char* from, const char* to)>;
    static void SetRename(Rename rename);
    // Told after every step of a cloud restore (the swap's, and the store's
    // around it, through Reached), counted from 0 since it was set, so that
    // tests can cut the restore at any; none by default.
    using StepHook = std::function<void(int step)>;
    static void SetStepHook(StepHook hook);
    static void Reached();

    RestoreSwap(std::string rootFolder, std::string stagingFolder);

    // Step 0 writes the marker (flushed); steps 1 to 4 move the staged files
    // in the order of UserFileData::StagedFiles, the last one removing the
    // marker and the previous set. False (logged) when a step fails; the next
    // start goes on from there.
    bool RunStep(int step);
    // All steps in order. False (logged) when one failed: the previous set is
    // then back in place and the marker gone (or, when even that failed, the
    // marker stays and the next start finishes the swap).
    bool Run();
    // At start, before the store opens: finishes a swap a cut run left.
    // False when it could not be finished (the marker then stays).
    bool ResumeIfCut();

  private:
    std::string MarkerPath() const;
    std::string Staged(int file) const;
    std::string Live(int file) const;
    std::string Previous(int file) const;
    bool MoveIn(int file);
    bool PutBack(int file);
    void RemovePrevious();

    std::string root_;
    std::string staging_;
};

}  // namespace GameFrameWork
