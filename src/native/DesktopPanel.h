#pragma once
// The desktop stand-ins' own panels (the ad panel, the privacy page, the hand-over
// notice) in the game's look: the shared rounded buttons and panels of the
// start-up bundle's atlas, the palette's colours and bold white words. The
// sprite names are written out whole here, so that tools/art/paint_layouts.py,
// which draws every sprite named in a layout or in the sources, keeps them.

#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace native::panel {

// Palette colours (docs/art-direction.md).
inline constexpr engine::Color Deep = *engine::ParseHexColor("#121C33");
inline constexpr engine::Color Cream = *engine::ParseHexColor("#FFF4DE");
inline constexpr engine::Color Ink = *engine::ParseHexColor("#3A2412");
inline constexpr engine::Color Green = *engine::ParseHexColor("#2E8B3A");
inline constexpr engine::Color Blue = *engine::ParseHexColor("#2A63C9");
inline constexpr engine::Color Red = *engine::ParseHexColor("#C62F3B");
inline constexpr engine::Color Slate = *engine::ParseHexColor("#56657F");

// Shared sprites, by the shape they are drawn for (width / height).
inline constexpr const char* Backdrop = "ui_backdrop";
inline constexpr const char* WideButton = "ui_btn_5";  // 620 x 130
inline constexpr const char* Button = "ui_btn_3";      // 360 x 130
inline constexpr const char* TallPanel = "ui_panel_0p8_r4";  // 900 x 1120
inline constexpr const char* StripPanel = "ui_panel_6_r16";  // 960 x 160

// A node under `parent` (none: a root), anchored between `min` and `max`.
engine::SceneObject* Node(const char* name, engine::SceneObject* parent, engine::Vector2 min,
                          engine::Vector2 max, engine::Vector2 position, engine::Vector2 size);
// A centred node, for the parts of a panel.
engine::SceneObject* Part(const char* name, engine::SceneObject* parent, engine::Vector2 position,
                          engine::Vector2 size);
// A centred text filling `node`: white unless told, bold from 56 units up.
engine::ui::Text* Label(engine::SceneObject* node, const std::string& text, int size,
                        engine::Color colour = {1, 1, 1, 1});
// Gives `node` the picture `sprite` tinted `colour`; the panel or button takes taps.
void Paint(engine::SceneObject* node, const char* sprite, engine::Color colour);
// A button of the shape `sprite` and colour `colour` with its word in bold white.
engine::SceneObject* AddButton(const char* name, engine::SceneObject* parent,
                               engine::Vector2 position, engine::Vector2 size, const char* sprite,
                               engine::Color colour, const std::string& word);
// Keeps `text` showing the player's text `key`, read again whenever the player's
// language changes: for a panel that stays up while the settings switch it.
void FollowLanguage(engine::ui::Text* text, std::string key);
// Runs `action` when the back key (Esc) is pressed while `root` is the top-most
// panel that takes it: a page goes back to the screen it was opened over, and no
// screen beneath sees the key.
void OnBackKey(engine::SceneObject* root, std::function<void()> action);

}  // namespace native::panel
