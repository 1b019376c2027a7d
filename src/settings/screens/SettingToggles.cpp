/*
 * Redraws the on/off rows from the stored settings. RefreshRemindImg reads the value that kOrder
 * names for a row and passes it to DrawToggle, which switches the images, sets the text and moves
 * knob and label through MoveTo. No state is held here, so a row can be redrawn at will.
 */
#include "settings/screens/SettingToggles.h"

#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerDataType.h"
#include "settings/PlayerSavedSetManager.h"

namespace settings {

namespace {

// Index i here belongs to row i of ToggleRows, so the two orders must change together: row 2 reads
// BGMState.
constexpr PlayerDataType kOrder[] = {PlayerDataType::AchromatopsiaState, PlayerDataType::PlugState,
                                     PlayerDataType::BGMState, PlayerDataType::ClipState,
                                     PlayerDataType::VibrateState};

// Takes the first direct child that has a Text; a deeper one is not found.
engine::ui::Text* Label(engine::SceneObject* row) {
    for (size_t i = 0; i < row->ChildCount(); ++i)
        if (auto* text = row->Child(i)->GetComponent<engine::ui::Text>()) return text;
    return nullptr;
}

void MoveTo(engine::SceneObject* object, engine::Vector2 to, float duration) {
    if (!object) return;
    // A slide still running from an earlier change would go on moving the object, so it is stopped
    // first, before an immediate placement too.
    engine::tween::Kill(object);
    if (duration <= 0)
        object->Transform().anchoredPosition = to;
    else
        engine::tween::AnchorPos(object, to, duration);
}

}  // namespace

void DrawToggle(engine::SceneObject* row, bool on, float duration) {
    if (!row) return;
    if (engine::SceneObject* image = row->FindChild("ImageOn")) image->SetActive(on);
    if (engine::SceneObject* image = row->FindChild("ImageOff")) image->SetActive(!on);
    MoveTo(row->FindChild("ImagePoint"), on ? engine::Vector2{0, 0} : engine::Vector2{-100, 0},
           duration);
    if (engine::ui::Text* label = Label(row)) {
        label->text = LocalizationManager::GetInstance()->GetText(on ? "b40" : "b41");
        label->alignment =
            on ? engine::ui::TextAnchor::MiddleRight : engine::ui::TextAnchor::MiddleLeft;
        MoveTo(label->Owner(), on ? engine::Vector2{-86, 0} : engine::Vector2{0, 0}, duration);
    }
}

void RefreshRemindImg(const ToggleRows& rows, float duration) {
    for (size_t i = 0; i < rows.size(); ++i)
        DrawToggle(rows[i], PlayerSavedSetManager::GetPlayerData(kOrder[i]) == "1", duration);
}

}  // namespace settings
