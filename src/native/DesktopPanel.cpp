#include "native/DesktopPanel.h"

#include <cstring>

#include "engine/Component.h"
#include "engine/PlayerTexts.h"
#include "engine/SceneObject.h"
#include "engine/ui/Events.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace native::panel {

namespace {

// Runs its action when the back key comes to its panel.
class BackKeyAction : public engine::Component, public engine::ui::BackKeyHandler {
  public:
    std::function<void()> action;
    void OnBackKey() override {
        if (action) action();
    }
};

// Reads its text again when the player's language is another than it was shown in.
class LanguageFollower : public engine::Component {
  public:
    engine::Handle<engine::ui::Text> text;
    std::string key;
    void LateUpdate() override {
        const char* now = engine::PlayerTexts::Language();
        // The codes are compared as text and the pointer only tells whether a language was shown
        // yet, so a different pointer to the same code causes no new lookup.
        if (shownIn_ && std::strcmp(now, shownIn_) == 0) return;
        shownIn_ = now;
        // The handle gives null once the text is destroyed, and the follower then does nothing.
        if (engine::ui::Text* t = text.Get()) t->text = engine::PlayerTexts::Get(key);
    }

  private:
    const char* shownIn_ = nullptr;  // a code the source keeps for the run
};

}  // namespace

engine::SceneObject* Node(const char* name, engine::SceneObject* parent, engine::Vector2 min,
                          engine::Vector2 max, engine::Vector2 position, engine::Vector2 size) {
    engine::SceneObject* node = engine::CreateObject(name, parent);
    engine::RectTransform& t = node->Transform();
    t.anchorMin = min;
    t.anchorMax = max;
    t.anchoredPosition = position;
    t.sizeDelta = size;
    return node;
}

engine::SceneObject* Part(const char* name, engine::SceneObject* parent, engine::Vector2 position,
                          engine::Vector2 size) {
    return Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

engine::ui::Text* Label(engine::SceneObject* node, const std::string& text, int size,
                        engine::Color colour) {
    auto* t = node->AddComponent<engine::ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = engine::ui::TextAnchor::MiddleCenter;
    // Size 56 is the first bold one: 72 comes out bold, 48 normal.
    t->fontStyle = size >= 56 ? engine::ui::FontStyle::Bold : engine::ui::FontStyle::Normal;
    t->color = colour;
    // Words never catch a tap, so it reaches the button or panel behind them.
    t->raycastTarget = false;
    return t;
}

void Paint(engine::SceneObject* node, const char* sprite, engine::Color colour) {
    auto* image = node->AddComponent<engine::ui::Image>();
    image->sprite = sprite;
    image->color = colour;
}

engine::SceneObject* AddButton(const char* name, engine::SceneObject* parent,
                               engine::Vector2 position, engine::Vector2 size, const char* sprite,
                               engine::Color colour, const std::string& word) {
    engine::SceneObject* b = Part(name, parent, position, size);
    Paint(b, sprite, colour);
    // The word sits on the face, above the button's lip.
    Label(Node("Label", b, {0, 0}, {1, 1}, {0, size.y * 0.04f}, {0, 0}), word, 48)->fontStyle =
        engine::ui::FontStyle::Bold;
    // Added after Paint, so the node already has the image that takes the taps.
    b->AddComponent<engine::ui::Button>();
    return b;
}

void FollowLanguage(engine::ui::Text* text, std::string key) {
    // Set here as well, so the words are right before the follower's first LateUpdate.
    text->text = engine::PlayerTexts::Get(key);
    auto* follower = text->Owner()->AddComponent<LanguageFollower>();
    follower->text = text;
    follower->key = std::move(key);
}

void OnBackKey(engine::SceneObject* root, std::function<void()> action) {
    root->AddComponent<BackKeyAction>()->action = std::move(action);
}

}  // namespace native::panel
