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

#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/MsgBaseComponent.h"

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

    void OnEnable() override;
    void Start() override;

    // Teaches the layout loader the type name. Idempotent.
    static void RegisterLayoutType();

  private:
    void OnSwitchLanguage() { SetTextByKey(); }
    bool listening_ = false;
};
