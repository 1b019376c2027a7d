#pragma once
// Small lookups the leaderboard's screens share: elements by path, their
// texts, pictures, buttons and the event's texts by key.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace engine::ui {
class Graphic;
}

namespace MyLeaderboard::screen {

engine::SceneObject* Find(const engine::SceneObject* parent, std::string_view path);
void SetText(const engine::SceneObject* parent, std::string_view path, const std::string& text);
void SetActive(const engine::SceneObject* parent, std::string_view path, bool active);
bool IsActive(const engine::SceneObject* parent, std::string_view path);
// The image's sprite name (the event atlas's picture of that name).
void SetSprite(const engine::SceneObject* parent, std::string_view path, const std::string& sprite);
engine::ui::Graphic* GraphicAt(const engine::SceneObject* parent, std::string_view path);
// Replaces the button's listeners with `onClick`; false without a button there.
bool OnClick(const engine::SceneObject* parent, std::string_view path,
             std::function<void()> onClick);
// The event's text of `key`, with {0}, {1}... filled from `args`.
std::string Text(const char* key, const std::vector<std::string>& args = {});
// Endless linear turns about the depth axis.
void Turn(engine::SceneObject* node, float degrees, float seconds);
// The canvas of `object` (when it has one) to the sorting layer.
void SetSortingLayer(engine::SceneObject* object, int layer);
void SetScale(engine::SceneObject* node, float scale);
// The screens' entrance: `node` from half of `scale` to 1.03 of it in 0.4 s (out-quart),
// back to `scale` in 0.2 s, then `done`.
void PopIn(engine::SceneObject* node, engine::Vector3 scale, std::function<void()> done = {});
// The screen's own full-size image, its dimmer, from clear to 150/255 black in 0.3 s.
void DimIn(engine::SceneObject* screen);

}  // namespace MyLeaderboard::screen
