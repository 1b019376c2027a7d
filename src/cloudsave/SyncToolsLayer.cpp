/*
 * Lets a developer edit the local save through input fields and then writes the edited save out as
 * an archive. ConfirmAndSetFile checks the inputs, records a state for each kind of data in
 * DataErrorLogDic and keeps the parsed values in members. Only if something changed and no state
 * is wrong does it call SetPlayerData, which applies the values to the running game and then has
 * EditFile copy, rename and zip the save files. Clear is a separate path that wipes skins and, if
 * a date is given, that date's daily challenge. Both paths ask for the key through KeyMatches.
 */
#include "cloudsave/SyncToolsLayer.h"

// Sections: names - controller - screen - check - apply - export.

#include <charconv>

#include "cloudsave/CS_ConfigTable.h"
#include "economy/CoinManager.h"
#include "engine/DateTime.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "events/DailyChallengeManager.h"
#include "framework/Loom.h"
#include "framework/ZipWrapper.h"
#include "framework/store/MMKVWrapper.h"
#include "framework/store/StoreSettings.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "play/PlayDeveloperSetting.h"
#include "settings/AudioManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::StoreSettings;
using GameFrameWork::UserFileData;
using puzzle::PropType;
using VNGameFrameworkHelper::MMKV::MMKVWrapper;

// ---------------------------------------------------------------- names

const char* FileDataTypeName(FileDataType type) {
    // The switch has no default, so a compiler can warn when a new enumerator lacks a name. The
    // return after it covers values outside the enumeration.
    switch (type) {
        case FileDataType::None:
            return "None";
        case FileDataType::LevelData:
            return "LevelData";
        case FileDataType::CoinsData:
            return "CoinsData";
        case FileDataType::ItemAddData:
            return "ItemAddData";
        case FileDataType::ItemUndoData:
            return "ItemUndoData";
        case FileDataType::ItemFaucetData:
            return "ItemFaucetData";
        case FileDataType::TubeSkinData:
            return "TubeSkinData";
        case FileDataType::BGSkinData:
            return "BGSkinData";
        case FileDataType::mmkvKey:
            return "mmkvKey";
        case FileDataType::DailyChallenges:
            return "DailyChallenges";
    }
    return "None";
}

namespace {

// Accepts a text only if all of it is one int. "12a" fails because parsing stops before the end, "
// 12" and "+12" fail because from_chars skips neither blanks nor a plus sign, and 99999999999
// fails as out of range. "-5" is accepted, so callers check the range themselves.
std::optional<int> Number(const std::string& text) {
    int value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return value;
}

// Numbers joined by "^", empty parts skipped; none when a part is no number.
std::optional<std::vector<int>> Numbers(const std::string& text) {
    // "3^^12" gives 3 and 12, an empty text gives an empty list, and "3^x" gives no list at all,
    // so a caller never sees half of the numbers.
    std::vector<int> out;
    size_t start = 0;
    // The comparison includes the end of the text, so a trailing "^" yields one more empty part,
    // which is skipped. The last part sets start to size + 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('^', start);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(start, end - start);
        if (!part.empty()) {
            std::optional<int> n = Number(part);
            if (!n) return std::nullopt;
            out.push_back(*n);
        }
        start = end + 1;
    }
    return out;
}

// A calendar date that is today or earlier (local time).
bool PastOrToday(int year, int month, int day) {
    // Year and month are tested first, so DaysInMonth is called only with values in range.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > engine::DateTime::DaysInMonth(year, month))
        return false;
    const engine::DateTime today = engine::DateTime::Today();
    // Turns a date into a number that sorts like the date: 2024-03-07 becomes 20240307, which is
    // below 20240310.
    const auto key = [](int y, int m, int d) { return (y * 100 + m) * 100 + d; };
    return key(year, month, day) <= key(today.Year(), today.Month(), today.Day());
}

// In the order year, month, day; Clear and ConfirmAndSetFile pick the fields by index.
const char* const kDateInputs[] = {"DailyYearInput", "DailyMonthInput", "DailyDayInput"};

std::string Bool(bool b) {
    return b ? "True" : "False";
}

}  // namespace

// ---------------------------------------------------------------- controller

engine::SceneObject* SyncToolsLayerCtrl::Find(const std::string& name) const {
    return GameFrameWork::SceneObjectHelper::FindTheChildNode(Owner(), name);
}

engine::ui::InputField* SyncToolsLayerCtrl::Input(const std::string& name) const {
    engine::SceneObject* node = Find(name);
    return node ? node->GetComponent<engine::ui::InputField>() : nullptr;
}

void SyncToolsLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<SyncToolsLayerCtrl>("SyncToolsLayerCtrl");
}

// ---------------------------------------------------------------- screen

SyncToolsLayer::SyncToolsLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p)
    : UIViewBase("SyncToolsLayer", std::move(p)) {
    ResetErrorLog();
}

// Refuses to open the screen while the developer setting is off. True means that the opening was
// requested.
bool SyncToolsLayer::Open() {
    if (!play::DeveloperSettingOn()) {
        engine::Log::Warning("sync tools need the developer setting");
        return false;
    }
    OpenViewManager::OpenSyncToolsLayer();
    return true;
}

void SyncToolsLayer::LoadSuccess() {
    ctrl_ = CtrlAs<SyncToolsLayerCtrl>();
    if (!ctrl_) {
        engine::Log::Error("SyncToolsLayer: the layout has no SyncToolsLayerCtrl");
        return;
    }
    if (engine::SceneObject* panel = ctrl_->Find("Panel"))
        panel->Transform().localScale = PlayerSavedSetManager::Instance()->SetHWRelate();
    // Reset writes a status line of its own, so the help text has to be set after it to remain
    // visible.
    Reset();
    SetLog("Reset清空当前输入 Clear清空玩家瓶子、背景、每日挑战的存档");
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    for (const char* button : {"CloseBtn", "ConfirmSetBtn", "ResetBtn", "ClearBtn"})
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            ctrl_->Find(button),
            [weak](engine::SceneObject* clicked) {
                if (auto self = std::static_pointer_cast<SyncToolsLayer>(weak.lock()))
                    self->OnClick(clicked);
            },
            1);
}

void SyncToolsLayer::OnClick(engine::SceneObject* clicked) {
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    const std::string name = clicked ? clicked->Name() : std::string();
    if (name == "ConfirmSetBtn") {
        // The status is shown first and the check follows half a second later, so the text has
        // time to appear before the result replaces it. The inputs are read when the check runs,
        // not at the click, and if the screen is gone by then nothing is changed.
        SetLog("检测数据中...");
        std::weak_ptr<UIViewBase> weak = weak_from_this();
        GameFrameWork::Loom::Instance()->QueueOnMainThread(
            [weak] {
                if (auto self = std::static_pointer_cast<SyncToolsLayer>(weak.lock()))
                    self->ConfirmAndSetFile();
            },
            0.5f);
    } else if (name == "ResetBtn") {
        Reset();
    } else if (name == "ClearBtn") {
        Clear();
    } else if (name == "CloseBtn") {
        OpenViewManager::CloseSyncToolsLayer();
    } else {
        engine::Log::Error("sync tools 点击错误");
    }
}

// LogStr is kept even without a layout, because other methods append to it to extend the message
// on show.
void SyncToolsLayer::SetLog(const std::string& text) {
    LogStr = text;
    if (!ctrl_) return;
    if (engine::SceneObject* node = ctrl_->Find("LogTxt"))
        if (auto* t = node->GetComponentInChildren<engine::ui::Text>(true)) t->text = text;
}

void SyncToolsLayer::ResetErrorLog() {
    // The states are 0 for unchanged, 1 for a valid new value and -1 for a wrong one. The key
    // starts at -1, so edits stay blocked until KeyMatches has accepted one.
    DataErrorLogDic = {{FileDataType::LevelData, 0},      {FileDataType::CoinsData, 0},
                       {FileDataType::ItemAddData, 0},    {FileDataType::ItemUndoData, 0},
                       {FileDataType::ItemFaucetData, 0}, {FileDataType::TubeSkinData, 0},
                       {FileDataType::BGSkinData, 0},     {FileDataType::mmkvKey, -1},
                       {FileDataType::DailyChallenges, 0}};
}

// A field missing from the layout reads as empty and is therefore treated like one the user left
// blank.
std::string SyncToolsLayer::InputText(const char* name) const {
    engine::ui::InputField* field = ctrl_ ? ctrl_->Input(name) : nullptr;
    return field ? field->GetText() : std::string();
}

void SyncToolsLayer::ClearInput(const char* name) {
    if (engine::ui::InputField* field = ctrl_ ? ctrl_->Input(name) : nullptr)
        field->SetTextWithoutNotify("");
}

// Parsed values from an earlier check stay in their members. That does no harm, because a value is
// applied only where its state is 1, and the check sets that state together with the value.
void SyncToolsLayer::Reset() {
    for (const char* input : {"LevelsInput", "CoinsInput", "ItemAddInput", "ItemUndoInput",
                              "ItemFaucetInput", "TubeSkinInput", "BgSkinInput", "KeyInput"})
        ClearInput(input);
    ResetErrorLog();
    SetLog("缓存数据已经清空");
}

// Compares the typed key with the archive password and records the result as a state as well as
// returning it. MyMMKVKey is emptied first, so it holds a key only after a match.
bool SyncToolsLayer::KeyMatches(std::string& report, std::string& problems) {
    const std::string key = InputText("KeyInput");
    MyMMKVKey.clear();
    if (key.empty()) {
        DataErrorLogDic[FileDataType::mmkvKey] = -1;
        report += "未输入key ";
        problems += "未输入key ";
        return false;
    }
    const std::string password = StoreSettings::ArchivePassword();
    // With no password configured, no key is accepted and every edit is refused.
    if (password.empty() || key != password) {
        DataErrorLogDic[FileDataType::mmkvKey] = -1;
        problems += "Key错误 ";
        return false;
    }
    DataErrorLogDic[FileDataType::mmkvKey] = 1;
    MyMMKVKey = key;
    report += "key正确 ";
    return true;
}

void SyncToolsLayer::Clear() {
    engine::Log::Info("清空每日挑战和皮肤");
    // Clearing loses skins and daily records, so it asks for the key as every edit does.
    std::string report, problems;
    if (!KeyMatches(report, problems)) {
        SetLog(problems + "未作任何修改 ");
        return;
    }
    const std::string y = InputText(kDateInputs[0]), m = InputText(kDateInputs[1]),
                      d = InputText(kDateInputs[2]);
    // A date counts only when all three parts are filled in; otherwise just the skins are cleared.
    // A wrong date returns before anything is wiped, so the skins survive it too.
    if (!y.empty() && !m.empty() && !d.empty()) {
        const std::optional<int> year = Number(y), month = Number(m), day = Number(d);
        if (!year || !month || !day || !PastOrToday(*year, *month, *day)) {
            SetLog(LogStr + "清空每日挑战错误 ");
            return;
        }
        DailyChallengeManager::GetInstance()->ClearEditedDate(*year, *month, *day);
    }
    PlayerSavedSetManager::Instance()->ClearSkinData();
    // Empties the key input and puts its state back to -1, so the next edit needs the key typed
    // again. The closing message must come afterwards, since Reset sets its own.
    Reset();
    SetLog("已清空每日挑战和皮肤");
}

// ---------------------------------------------------------------- check

void SyncToolsLayer::ConfirmAndSetFile() {
    // Two messages grow side by side: report is shown on success, problems on failure. Notes about
    // unchanged fields go into both, new values only into report, and wrong values only into
    // problems.
    std::string report, problems;
    int changes = 0;

    // One row for each plain number field. The target is written only after the value has passed
    // its lower limit.
    struct Count {
        const char* input;
        FileDataType type;
        int lowest;
        const char* label;  // "关卡", "金币", "Add", ...
        int* target;
    };
    const Count counts[] = {
        {"LevelsInput", FileDataType::LevelData, 0, "关卡", &NewLevelData},
        {"CoinsInput", FileDataType::CoinsData, 0, "金币", &NewCoinsData},
        {"ItemAddInput", FileDataType::ItemAddData, 1, "Add", &NewItemAdd},
        {"ItemUndoInput", FileDataType::ItemUndoData, 1, "Undo", &NewItemUndo},
        {"ItemFaucetInput", FileDataType::ItemFaucetData, 1, "Faucet", &NewItemFaucet}};
    for (const Count& c : counts) {
        const std::string text = InputText(c.input);
        if (text.empty()) {
            DataErrorLogDic[c.type] = 0;
            report += std::string("未修改") + c.label + " ";
            problems += std::string("未修改") + c.label + " ";
            continue;
        }
        const std::optional<int> n = Number(text);
        if (!n) return;  // not a number: the check stops here, the status says it is checking
        // Level and coins may be 0 while the three item counts start at 1, so "0" is valid in
        // CoinsInput but sets -1 for ItemAddInput. The loop goes on after such an error, so that
        // one message can name several.
        if (*n < c.lowest) {
            DataErrorLogDic[c.type] = -1;
            problems += std::string("修改") + c.label + "错误 ";
            continue;
        }
        DataErrorLogDic[c.type] = 1;
        *c.target = *n;
        report += std::string("修改") + c.label + "为:" + std::to_string(*n) + " ";
        ++changes;
    }

    struct Skins {
        const char* input;
        FileDataType type;
        const char* label;
        std::vector<int>* target;
    };
    const Skins skins[] = {
        {"TubeSkinInput", FileDataType::TubeSkinData, "Tube", &UnlockTubeSkinData},
        {"BgSkinInput", FileDataType::BGSkinData, "Bg", &UnlockBgSkinData}};
    for (const Skins& s : skins) {
        const std::string text = InputText(s.input);
        if (text.empty()) {
            DataErrorLogDic[s.type] = 0;
            report += std::string("未修改") + s.label + " ";
            problems += std::string("未修改") + s.label + " ";
            continue;
        }
        // The whole list is parsed before the target is touched, so a bad part leaves the previous
        // list as it was.
        std::optional<std::vector<int>> numbers = Numbers(text);
        if (!numbers) return;
        DataErrorLogDic[s.type] = 1;
        *s.target = std::move(*numbers);
        report += std::string("修改") + s.label + "为:" + text + " ";
        ++changes;
    }

    const std::string y = InputText(kDateInputs[0]), m = InputText(kDateInputs[1]),
                      d = InputText(kDateInputs[2]);
    // One empty part is enough to treat the date as unchanged, whatever the other two hold.
    if (y.empty() || m.empty() || d.empty()) {
        DataErrorLogDic[FileDataType::DailyChallenges] = 0;
        report += "未修改每日挑战 ";
        problems += "未修改每日挑战 ";
    } else {
        const std::optional<int> year = Number(y), month = Number(m), day = Number(d);
        if (!year || !month || !day) return;
        // A day that does not exist or lies in the future is marked wrong, and the check carries
        // on to the key.
        if (!PastOrToday(*year, *month, *day)) {
            DataErrorLogDic[FileDataType::DailyChallenges] = -1;
            problems += "修改每日挑战错误 ";
        } else {
            DataErrorLogDic[FileDataType::DailyChallenges] = 1;
            EditYear = *year;
            EditMonth = *month;
            EditDay = *day;
            report += "修改每日挑战:" + std::to_string(*year) + "-" + std::to_string(*month) + "-" +
                      std::to_string(*day);
            ++changes;
        }
    }

    // The returned value is not needed here: a missing or wrong key leaves -1 in DataErrorLogDic,
    // and the loop below stops on it.
    KeyMatches(report, problems);

    // Also catches the case where the only input was wrong. With just coins at -1 the count stays
    // 0, and the message lists the problem and says that nothing was changed.
    if (changes == 0) {
        SetLog(problems + "未作任何修改 ");
        return;
    }
    // All or nothing: level 50 together with coins -1 counts one change, but the coins' state
    // blocks the level as well. The message names the first wrong kind the loop meets.
    for (const auto& [type, state] : DataErrorLogDic)
        if (state == -1) {
            SetLog(problems + "数据错误[" + FileDataTypeName(type) + ", -1]，所有数据未修改 ");
            return;
        }
    // The success text is set before applying, because SetPlayerData appends to it if the export
    // fails.
    SetLog(report + "已正常修改数据 ");
    SetPlayerData();
}

// ---------------------------------------------------------------- apply

void SyncToolsLayer::SetPlayerData() {
    // Applies the fields whose state is 1 and leaves the others alone. The export comes last, so
    // that the archive is made from the save with these edits in it.
    UserFileData* store = UserFileData::Instance();
    const auto valid = [this](FileDataType type) { return DataErrorLogDic[type] == 1; };
    if (valid(FileDataType::LevelData)) {
        LevelManager* levels = LevelManager::GetInstance();
        // Current and highest level both take the new number, so entering 12 on a save that had
        // reached 50 lowers the highest level too. The manager and the store are written together
        // to keep the running game and the saved values equal.
        levels->CurLevelSerial = NewLevelData;
        levels->MaxLevelSerial = NewLevelData;
        store->SetIntForKey("CurLevelSerial", NewLevelData);
        store->SetIntForKey("MaxLevelSerial", NewLevelData);
        engine::Log::Info("设置level");
    }
    if (valid(FileDataType::CoinsData)) {
        CoinManager::GetInstance()->SetCoinCount(NewCoinsData);
        CoinManager::GetInstance()->RefreshCoinBar();
    }
    const std::pair<FileDataType, std::pair<PropType, int>> props[] = {
        {FileDataType::ItemAddData, {PropType::Add, NewItemAdd}},
        {FileDataType::ItemUndoData, {PropType::Undo, NewItemUndo}},
        {FileDataType::ItemFaucetData, {PropType::Faucet, NewItemFaucet}}};
    for (const auto& [type, prop] : props) {
        if (!valid(type)) continue;
        // The count is replaced, not added to: entering 5 leaves 5 items, whatever was there
        // before. As with the level, memory and store are both updated.
        PropManager::GetInstance()->PropCountDic[prop.first] = prop.second;
        store->SetIntForKey("Prop" + PropManager::PropName(prop.first), prop.second);
    }
    PlayerSavedSetManager* skins = PlayerSavedSetManager::Instance();
    // The lists only unlock; a skin that is not listed is not locked by this. For "3^9", 3 goes
    // the ordinary way and 9 the festival way.
    if (valid(FileDataType::TubeSkinData))
        for (int skin : UnlockTubeSkinData) {
            // Festival bottles are numbered after the eight ordinary ones.
            if (skin > 8)
                skins->UnlockTubeSkin_FestivalGen2(skin);
            else
                skins->UnlockTubeSkin(skin);
        }
    if (valid(FileDataType::BGSkinData))
        for (int skin : UnlockBgSkinData) skins->UnlockBgSkin(skin);
    if (valid(FileDataType::DailyChallenges))
        DailyChallengeManager::GetInstance()->SetDailyChallengesData(EditYear, EditMonth, EditDay);
    // A failed export does not undo the edits made above; it only adds a note to the status.
    if (!EditFile()) SetLog(LogStr + "输出存档失败 ");
}

// ---------------------------------------------------------------- export

class SyncToolsLayer::ZipCallback : public ZipWrapper::ZipCallback {
  public:
    // This callback only logs the progress; EditFile takes its result from what Zip returns.
    bool OnPreZip(const ZipWrapper::Entry& e) override {
        engine::Log::Info("Login++++ OnPreZip Name： " + e.Name);
        engine::Log::Info("Login++++ OnPreZip IsFile：" + Bool(e.IsFile));
        return true;
    }
    void OnPostZip(const ZipWrapper::Entry& e) override {
        engine::Log::Info("OnPostZip Name： " + e.Name);
    }
    void OnFinished(bool result) override {
        engine::Log::Info("OnZipFinished _result： " + Bool(result));
        engine::Log::Info("输出存档： " + Bool(result));
    }
};

std::string SyncToolsLayer::OutputFolder() {
    return MyCloudSync::CS_ConfigTable::GetToolFolderPath();
}

// Works on copies in the tool's folder: it clears old files, copies the save, renames the copies
// and zips them. False means that a copy or a rename failed, or that the zip did.
bool SyncToolsLayer::EditFile() {
    using engine::Files::Combine;
    const std::string folder = OutputFolder();
    engine::Files::CreateDirectories(folder);
    // Removes what an earlier export left under either set of names, so that an old file cannot
    // pass for a fresh copy. This has to happen before the copying, or it would delete the new
    // files.
    for (size_t i = 0; i < 4; ++i) {
        UserFileData::FileDelete(folder, UserFileData::LiveFiles[i]);
        UserFileData::FileDelete(folder, UserFileData::StagedFiles[i]);
    }
    // The live store is copied as a checked snapshot (its latest commits may
    // still sit beside its file), then renamed as the cloud archive names them.
    bool copied = MMKVWrapper::CopyPlayerFile(folder, StoreSettings::CryptWord());
    std::vector<std::string> staged;
    for (size_t i = 0; i < 4; ++i) {
        // The move stands to the left of the "and", so every file is still moved after an earlier
        // failure, while one failure is enough to keep copied false. The same index pairs a live
        // name with its staged name.
        copied = UserFileData::FileMove(folder, folder, UserFileData::LiveFiles[i],
                                        UserFileData::StagedFiles[i]) &&
                 copied;
        staged.push_back(Combine(folder, UserFileData::StagedFiles[i]));
    }
    // An archive is made only from a complete set of four files; a partial set stops here.
    if (!copied) {
        engine::Log::Error("sync tools: the save files could not be copied; no archive written");
        return false;
    }
    // The callback lives on the stack and is valid only until this method returns.
    ZipCallback callback;
    return ZipWrapper::Zip(staged, MyCloudSync::CS_ConfigTable::GetCloudSyncFileToolPath(),
                           StoreSettings::ArchivePassword(), &callback);
}
