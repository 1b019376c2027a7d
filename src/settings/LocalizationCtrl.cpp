/*
 * Writes the language table's text for a key into the text element of the same object. Setters,
 * lifecycle calls and the language message all end in SetTextByKey, which reads the current text,
 * asks LocalizationManager for the new one and writes it back. The static helpers let other code
 * write to a label without knowing whether a key controls it.
 */
#include "settings/LocalizationCtrl.h"

#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "framework/GameDef.h"
#include "settings/LocalizationManager.h"

LocalizationCtrl::OverwriteHook LocalizationCtrl::overwriteHook = nullptr;

void LocalizationCtrl::Init() {
    SetTextByKey();
}

// UserData stays, so arguments given for the earlier key are formatted into the new text too.
void LocalizationCtrl::SetKey(const std::string& key) {
    Key = key;
    SetTextByKey();
}

void LocalizationCtrl::SetKey(const std::string& key, std::vector<std::string> userData) {
    Key = key;
    UserData = std::move(userData);
    SetTextByKey();
}

void LocalizationCtrl::ReplaceData(std::vector<std::string> userData) {
    UserData = std::move(userData);
    SetTextByKey();
}

void LocalizationCtrl::ShowArgument(engine::SceneObject* label, const std::string& value) {
    if (!label) return;
    // A label with key "-1" is written directly, since its refresh would not show the argument.
    if (auto* ctrl = label->GetComponent<LocalizationCtrl>(); ctrl && ctrl->Key != "-1")
        ctrl->ReplaceData({value});
    else if (auto* text = label->GetComponent<engine::ui::Text>())
        text->text = value;
}

void LocalizationCtrl::ShowKey(engine::SceneObject* label, const std::string& key) {
    if (!label) return;
    if (auto* ctrl = label->GetComponent<LocalizationCtrl>()) {
        // An unchanged key skips the refresh, so repeated calls cost no table lookup.
        if (ctrl->Key != key) ctrl->SetKey(key);
    } else if (auto* text = label->GetComponentInChildren<engine::ui::Text>(true)) {
        text->text = LocalizationManager::GetInstance()->GetText(key);
    }
}

void LocalizationCtrl::GiveUpKey(engine::SceneObject* label) {
    if (auto* ctrl = label ? label->GetComponent<LocalizationCtrl>() : nullptr;
        ctrl && ctrl->Key != "-1")
        ctrl->SetKey("-1");
}

void LocalizationCtrl::SetTextByKey() {
    // Found at the first refresh: a code's own call may come before the label switches on.
    if (!textComponent) textComponent = Owner()->GetComponent<engine::ui::Text>();
    engine::ui::Text* text = textComponent.Get();
    if (Key != "-1" && text) {
        // The present text doubles as the fallback: when the table has no value and there are no
        // arguments, the label keeps what it shows.
        OriginTextData = text->text;
        std::string next =
            LocalizationManager::GetInstance()->SetText(OriginTextData, Key, UserData);
        if (overwriteHook) {
            // If the last refresh wrote "Play", code then wrote "3" and the key gives "Play"
            // again, the hook is told. If the key also gives "3", nothing is lost and it stays
            // quiet.
            if (written_ && *written_ != OriginTextData && next != OriginTextData)
                overwriteHook(*this, OriginTextData, next);
            written_ = next;
        }
        text->text = std::move(next);
    } else {
        written_.reset();  // the text is code's own under key "-1"
    }
    if (text && myFontSize != -1) text->fontSize = myFontSize;
}

void LocalizationCtrl::OnEnable() {
    Init();
    // Switching the node on again refreshes the text but must not register a second listener.
    if (!listening_) {
        AddListener(GameFrameWork::GameDef::MSG_SWITCH_LANGUAGE,
                    GameFrameWork::MsgCallback<>(this, &LocalizationCtrl::OnSwitchLanguage));
        listening_ = true;
    }
}

void LocalizationCtrl::Start() {
    Init();
}

void LocalizationCtrl::RegisterLayoutType() {
    engine::ui::RegisterLayoutComponent(
        "LocalizationCtrl", [](engine::SceneObject& node, const engine::ui::LayoutFields& f) {
            auto* ctrl = node.AddComponent<LocalizationCtrl>();
            ctrl->Key = f.String("Key", "-1");
            ctrl->myFontSize = f.Int("myFontSize", -1);
            ctrl->UserData = f.Strings("UserData");
        });
}
