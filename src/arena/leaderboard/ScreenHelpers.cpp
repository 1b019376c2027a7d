/*
 * Finds nodes by path under a parent and reads or changes one thing on them, and starts a few
 * short tweens on nodes handed in directly. The path lookups go through Find, and a missing node
 * or component ends in a quiet no-op, null or false, so callers can address parts that a layout
 * lacks. No state is kept here between calls.
 */
#include "arena/leaderboard/ScreenHelpers.h"

#include "arena/leaderboard/LanguageControl.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/TextFormat.h"
#include "framework/ui/SceneObjectHelper.h"

namespace MyLeaderboard::screen {

using engine::SceneObject;

SceneObject* Find(const SceneObject* parent, std::string_view path) {
    return GameFrameWork::SceneObjectHelper::FindTheChildNode(parent, path);
}

void SetText(const SceneObject* parent, std::string_view path, const std::string& text) {
    if (SceneObject* node = Find(parent, path))
        if (auto* t = node->GetComponent<engine::ui::Text>()) t->text = text;
}

void SetActive(const SceneObject* parent, std::string_view path, bool active) {
    if (SceneObject* node = Find(parent, path)) node->SetActive(active);
}

bool IsActive(const SceneObject* parent, std::string_view path) {
    SceneObject* node = Find(parent, path);
    return node && node->ActiveSelf();
}

void SetSprite(const SceneObject* parent, std::string_view path, const std::string& sprite) {
    if (SceneObject* node = Find(parent, path))
        if (auto* image = node->GetComponent<engine::ui::Image>()) image->sprite = sprite;
}

engine::ui::Graphic* GraphicAt(const SceneObject* parent, std::string_view path) {
    SceneObject* node = Find(parent, path);
    return node ? node->GetComponent<engine::ui::Graphic>() : nullptr;
}

bool OnClick(const SceneObject* parent, std::string_view path, std::function<void()> onClick) {
    // An empty path means the button sits on `parent` itself; the cast is needed because Find
    // hands out mutable nodes while `parent` arrives const.
    SceneObject* node = path.empty() ? const_cast<SceneObject*>(parent) : Find(parent, path);
    auto* button = node ? node->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) return false;
    // Clearing first lets a screen wire the same button again without one click running two
    // handlers.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(onClick));
    return true;
}

std::string Text(const char* key, const std::vector<std::string>& args) {
    const std::string text = LanguageControl::GetText(key);
    // Without arguments the text skips Format, so braces in it stay as written.
    return args.empty() ? text : GameFrameWork::TextFormat::Format(text, args);
}

void Turn(SceneObject* node, float degrees, float seconds) {
    if (!node) return;
    // The turn below never ends by itself, so an earlier one has to go before a new one starts on
    // the same node.
    engine::tween::Kill(node);
    // Relative and incremental: each loop continues from where the last stopped, so 90 degrees
    // goes on to 180 and 270 instead of snapping back.
    engine::tween::Rotate(node, degrees, seconds)
        .SetEase(engine::tween::Ease::Linear)
        .SetRelative()
        .SetLoops(-1, engine::tween::LoopType::Incremental);
}

void SetSortingLayer(SceneObject* object, int layer) {
    if (!object) return;
    if (auto* canvas = object->GetComponent<engine::ui::Canvas>()) canvas->sortingLayer = layer;
}

void SetScale(SceneObject* node, float scale) {
    if (node) node->Transform().localScale = {scale, scale, scale};
}

void PopIn(SceneObject* node, engine::Vector3 scale, std::function<void()> done) {
    if (!node) return;
    // With a scale of 2 the node starts at 1, grows to 2.06 and settles at 2. A null node returns
    // above, and `done` is then not called.
    node->Transform().localScale = scale * 0.5f;
    auto seq = engine::tween::Sequence()
                   .SetTarget(node)
                   .Append(engine::tween::ScaleTo(node, scale * 1.03f, 0.4f)
                               .SetEase(engine::tween::Ease::OutQuart))
                   .Append(engine::tween::ScaleTo(node, scale, 0.2f));
    if (done) seq.AppendCallback(std::move(done));
}

void DimIn(SceneObject* screen) {
    if (auto* dimmer = screen ? screen->GetComponent<engine::ui::Image>() : nullptr) {
        // Set to clear before the tween, which would otherwise start from the colour the image
        // already has.
        dimmer->color = {0, 0, 0, 0};
        engine::tween::ColorTo(dimmer, {0, 0, 0, 150.0f / 255}, 0.3f);
    }
}

}  // namespace MyLeaderboard::screen
