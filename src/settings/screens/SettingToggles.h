#pragma once
// The look of the on/off rows shared by the settings screen, the home settings
// panel and the pause screen: each row holds "ImageOn", "ImageOff", the knob
// "ImagePoint" and one label, and is redrawn from the stored setting.

#include <array>

namespace engine {
class SceneObject;
}

namespace settings {

// The rows in drawing order: colour-blind, stoppers, music, sound effects, vibration.
// A missing row is skipped.
using ToggleRows = std::array<engine::SceneObject*, 5>;

// Draws one row on or off; the knob and the label move over `duration` seconds
// (at once for 0). The label reads "b40" (on) or "b41" (off) in the current language.
void DrawToggle(engine::SceneObject* row, bool on, float duration);
// Draws every row from its setting ("1" is on).
void RefreshRemindImg(const ToggleRows& rows, float duration);

}  // namespace settings
