// Every test of the game fails on a label that keeps a key and whose text code
// wrote: its key's refresh takes the text back (at once, at the label's start
// or at the next language switch), so the player sees code's text for a frame,
// or sees it lost. Code sets such a label's key (with its values), or gives it
// the key "-1" where the text is code's own.

#include <gtest/gtest.h>

#include <string>

#include "engine/SceneObject.h"
#include "settings/LocalizationCtrl.h"

namespace gametest {
namespace {

void FailOnTakenBack(const LocalizationCtrl& label, const std::string& found,
                     const std::string& next) {
    std::string path;
    for (const engine::SceneObject* at = label.Owner(); at; at = at->Parent())
        path = "/" + at->Name() + path;
    ADD_FAILURE() << path << " keeps the key \"" << label.Key << "\", and code wrote \"" << found
                  << "\" into it: the key's refresh takes it back as \"" << next << "\"";
}

class KeyedLabelGuard : public ::testing::Environment {
  public:
    void SetUp() override { LocalizationCtrl::overwriteHook = &FailOnTakenBack; }
    void TearDown() override { LocalizationCtrl::overwriteHook = nullptr; }
};

[[maybe_unused]] const ::testing::Environment* const kGuard =
    ::testing::AddGlobalTestEnvironment(new KeyedLabelGuard);

}  // namespace
}  // namespace gametest
