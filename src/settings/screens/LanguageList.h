#pragma once
// The list of language buttons shared by the language screen and the settings
// screen's language panel: one button per available language, labelled with
// the key "b77" in its own language; the current one shows the picture
// "yuyan_xuanzhong", the others "yuyan_xuan". A tap switches the language,
// tells the leaderboard texts and re-sends the pending reminders in it.

#include <vector>

#include "engine/Object.h"

namespace engine {
class SceneObject;
}

namespace settings {

class LanguageList {
  public:
    // Fills `content` with copies of `buttonTemplate` (then hidden), highlights
    // the current language and binds the taps. A second call does nothing.
    void Build(engine::SceneObject* content, engine::SceneObject* buttonTemplate);
    // Position `k` gets the chosen picture, every other button the plain one.
    void Highlight(int k);
    // Switches to the language at position `i` (the same one switches again).
    void Switch(int i);

    bool Built() const { return built_; }
    // The buttons in list order.
    std::vector<engine::Handle<engine::SceneObject>> LanguageBt;

  private:
    bool built_ = false;
};

}  // namespace settings
