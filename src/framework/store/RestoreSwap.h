#pragma once
// Puts a checked, staged save in place of the live store files so that the
// swap can be cut at any moment: a marker in the staging folder first says
// "the staged set goes in"; then each staged file replaces its live file by
// one rename; the marker goes last. A start that finds the marker finishes
// the swap; without it the live files were never touched. Never an empty save.
//
// The store must be closed while the swap runs.

#include <string>

namespace GameFrameWork {

class RestoreSwap {
  public:
    static constexpr const char* MarkerName = "restore_swap";
    // Begin and one per staged file; the last step also removes the marker.
    static constexpr int StepCount = 5;

    RestoreSwap(std::string rootFolder, std::string stagingFolder);

    // Step 0 writes the marker (flushed); steps 1 to 4 move the staged files
    // in the order of UserFileData::StagedFiles, the last one removing the
    // marker. False (logged) when a step fails; the next start goes on from there.
    bool RunStep(int step);
    // All steps in order.
    bool Run();
    // At start, before the store opens: finishes a swap a cut run left.
    void ResumeIfCut();

  private:
    std::string MarkerPath() const;
    bool MoveIn(int file);

    std::string root_;
    std::string staging_;
};

}  // namespace GameFrameWork
