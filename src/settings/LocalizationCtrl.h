#pragma once
// Binds a text element to a key of the language table. It refreshes when it
// switches on, when it starts (after fields set by code) and on every
// "MSG_SWITCH_LANGUAGE" from its switching on while it lives. Key "-1" leaves
// the layout's text as it is (the size override still applies).
//
// A layout switches its nodes on once every node and component is in place, in
// the frame it is made: the label then shows its language before that frame is
// drawn, whichever of its components the layout lists first; a node switched on
// later refreshes as it is.
//
// In layouts: {"type": "LocalizationCtrl", "Key": "b95", "myFontSize": 48}.

#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/MsgBaseComponent.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Text;
}

class LocalizationCtrl : public GameFrameWork::MsgBaseComponent {
  public:
    std::string Key = "-1";
    // Applied after every refresh; -1 keeps the element's size. (The renderer
    // draws one font, so there is no font override.)
    int myFontSize = -1;
    std::string OriginTextData;  // the element's text just before the last refresh
    engine::Handle<engine::ui::Text> textComponent;
    std::vector<std::string> UserData;  // format arguments; empty for none

    // Finds the text element of its object and refreshes.
    void Init();
    void SetKey(const std::string& key);
    void SetKey(const std::string& key, std::vector<std::string> userData);
    void ReplaceData(std::vector<std::string> userData);
    void SetTextByKey();
    // Shows `value` on `label`: as the one format argument of its key while it
    // keeps one (a language switch keeps the value), else as its text.
    static void ShowArgument(engine::SceneObject* label, const std::string& value);
    // Shows the text of `key` on `label`: as its key while it has this component
    // (a language switch keeps the word), else as the key's text in its text
    // element (its own, or its first child's).
    static void ShowKey(engine::SceneObject* label, const std::string& key);
    // Makes the text of `label` code's own: a key it kept is set to "-1", so
    // that no refresh takes back what code writes next.
    static void GiveUpKey(engine::SceneObject* label);

    void OnEnable() override;
    void Start() override;

    // Told when a refresh is about to replace a text that is not what the
    // label's last refresh wrote: code wrote into a label that keeps a key, and
    // the key takes it back (now, at a start or at a language switch). `found`
    // is the text code left, `next` what the key writes. Tests make it a
    // failure; the game sets none, and then a refresh keeps nothing for it.
    using OverwriteHook = void (*)(const LocalizationCtrl& label, const std::string& found,
                                   const std::string& next);
    static OverwriteHook overwriteHook;

    // Teaches the layout loader the type name. Idempotent.
    static void RegisterLayoutType();

  private:
    void OnSwitchLanguage() { SetTextByKey(); }
    bool listening_ = false;
    // What the last refresh wrote, kept only while a hook listens.
    std::optional<std::string> written_;
};
