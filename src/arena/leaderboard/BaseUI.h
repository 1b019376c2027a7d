#pragma once
// Base of every leaderboard screen: a scene component made from a template of
// the event's bundle, shown and closed by name through UIManager.

#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace MyLeaderboard {

class BaseUI : public engine::Component {
  public:
    bool IsGohomeLayer = false;
    // Cleared while an animation or a request runs; buttons are ignored meanwhile.
    bool CanClick = true;

    void SetUIName(std::string name) { uiName = std::move(name); }
    const std::string& UIName() const { return uiName; }
    void Display();
    void Hiding();
    void Remove();
    // UIManager::CloseUI with this screen's name.
    void CloseUIForm(bool isDestory);
    engine::SceneObject* FindSelfChildNode(std::string_view name) const;
    // Direct lookup (a "/" path too), then each child in order, depth first.
    static engine::SceneObject* FindTheChildNode(const engine::SceneObject* parent,
                                                 std::string_view name);

  protected:
    // The dimmed pop-up entrance: clicks wait while the screen's dimmer fades in and
    // "Root" pops in at the screen scale.
    void DimAndPopIn();

  private:
    std::string uiName;
};

}  // namespace MyLeaderboard
