#pragma once
// A developer screen for preparing save data: it sets the level reached, the
// coin balance and three prop counts, unlocks skins, marks a daily-challenge
// day as done or clears the skins and a month of daily challenges, then
// exports the save files as an archive of the same form as the cloud copy, in
// its own folder beside the store. Opens only with the developer setting on;
// nothing is changed without the archive password typed as the key, and the
// key is never written anywhere.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace engine {
class SceneObject;
namespace ui {
class InputField;
class Text;
}  // namespace ui
}  // namespace engine

class SyncToolsLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

// The order of the values is the order in which problems are looked for.
enum class FileDataType {
    None = 0,
    LevelData = 1,
    CoinsData = 2,
    ItemAddData = 3,
    ItemUndoData = 4,
    ItemFaucetData = 5,
    TubeSkinData = 6,
    BGSkinData = 7,
    mmkvKey = 8,
    DailyChallenges = 9,
};
const char* FileDataTypeName(FileDataType type);

class SyncToolsLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    // The element of that name under the screen, or null.
    engine::SceneObject* Find(const std::string& name) const;
    engine::ui::InputField* Input(const std::string& name) const;
    static void RegisterLayoutType();
};

class SyncToolsLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    static constexpr const char* Bundle = "synctoolslayer";
    // Logs each entry of the export as it goes into the archive.
    class ZipCallback;

    explicit SyncToolsLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    // Opens the tool; false (nothing opened) without the developer setting.
    static bool Open();

    void LoadSuccess() override;
    // Plays the button sound and dispatches by the clicked element's name.
    void OnClick(engine::SceneObject* clicked);

    // Empties the typed values (not the date) and forgets the last check.
    void Reset();
    // Resets the skins and, with a date given that is not after today, that
    // month's daily challenges. Needs the key like every other edit.
    void Clear();
    // Checks every input; applies and exports only when every given input is
    // valid and the key matches. The outcome is the status line.
    void ConfirmAndSetFile();
    // Writes the export; false (logged) when a copy or the archive could not be made.
    static bool EditFile();
    // Under the store's root folder; the cloud copy's staging folder is never touched.
    static std::string OutputFolder();

    std::string LogStr;
    std::map<FileDataType, int> DataErrorLogDic;  // 0 not given, 1 valid, -1 invalid
    int NewLevelData = 0;
    int NewCoinsData = 0;
    int NewItemAdd = 0;
    int NewItemUndo = 0;
    int NewItemFaucet = 0;
    std::vector<int> UnlockTubeSkinData;
    std::vector<int> UnlockBgSkinData;
    int EditYear = 0;
    int EditMonth = 0;
    int EditDay = 0;
    std::string MyMMKVKey;  // the accepted key; never logged or shown

  private:
    void SetLog(const std::string& text);
    void ResetErrorLog();
    std::string InputText(const char* name) const;
    void ClearInput(const char* name);
    // Whether the typed key equals the archive password; the status notes why not.
    bool KeyMatches(std::string& report, std::string& problems);
    void SetPlayerData();

    SyncToolsLayerCtrl* ctrl_ = nullptr;
};
