#pragma once
// The emergency help screen: when start-up does not finish in time it offers to
// mail the player's save files to support, so that a game that cannot load can
// be repaired. Its texts are built in, in the eight languages, because the
// localisation tables may not have loaded. It stays open (the player may send
// again) until the loading screen closes it.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/Object.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace engine::ui {
class Text;
}

class EmergenHelpLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class EmergenHelpLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    engine::Handle<engine::SceneObject> Panel;
    engine::Handle<engine::SceneObject> ConnectBtn;  // its text is among its descendants
    engine::Handle<engine::ui::Text> DescriptionText;

    // Finds the elements and scales the panel to the screen. Idempotent.
    void Bind();

    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

class EmergenHelpLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit EmergenHelpLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    // The attachment folder under the store's root folder.
    static constexpr const char* AttachFolder = GameFrameWork::UserFileData::MailFolderName;

    void LoadSuccess() override;
    // The click handler of the button: "ConnectBtn" mails the save files.
    void OnClick(engine::SceneObject* clicked);
    // Puts "vnuserdata" and "vnuserdata.crc" into the attachment folder (a
    // snapshot of the open store; a store that never opened is copied as it
    // lies, with its "-wal" when there is one), opens the emergency mail, with
    // them when both are there, and says under the description whether they went.
    void ConnectUS();

    EmergenHelpLayerCtrl* _LayerCtrl = nullptr;
    std::string languagecode;
    // Language code to (button title, description).
    std::map<std::string, std::pair<std::string, std::string>> LanguageText;
    // Language code to (the save went with the mail, it did not).
    std::map<std::string, std::pair<std::string, std::string>> SentText;
};
