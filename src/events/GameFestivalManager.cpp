/*
 * Keeps the festival units in step with the stored id list and the downloaded configuration.
 * Start-up builds units from the stored ids; a loaded bundle updates known units, adds new ones
 * and saves the list again. A routine then checks the states once per second, while scoring,
 * button and scene calls are passed by id to the matching unit. The cached id list and
 * GameFestivalList are the shared state, and the first id decides which festival is in focus.
 */
#include "events/GameFestivalManager.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/BundleObjects.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "events/FestivalConfig.h"
#include "events/GameFestivalUnit.h"
#include "events/TimeHelper.h"
#include "framework/GameDef.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/SingleABLoader.h"
#include "framework/store/UserFileData.h"
#include "levels/RemoteBottleManager.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"

using GameFrameWork::GameDef;

namespace {
using GameFrameWork::UserFileData;
constexpr const char* kIdListKey = "H_FestivalIDListDataFestivalManager";
constexpr const char* kSkinKey = "H_skinIsDownLoadFinish";

// Checks first and waits afterwards, so the first check does not come a second late. The loop has
// no end of its own.
engine::Routine TimeUpdata(GameFestivalManager* manager) {
    for (;;) {
        manager->StateChangeCheck();
        co_await engine::WaitRealSeconds{1.0};
    }
}
}  // namespace

FestivalUnitList::iterator FestivalUnitList::find(const std::string& id) {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const Entry& e) { return e.first == id; });
}

// Replacing a unit releases the list's hold on the old one, so raw pointers from Get must not be
// kept across this call.
void FestivalUnitList::Add(const std::string& id, std::shared_ptr<GameFestivalUnit> unit) {
    if (auto it = find(id); it != end())
        it->second = std::move(unit);
    else
        entries_.emplace_back(id, std::move(unit));
}

GameFestivalUnit* FestivalUnitList::Get(const std::string& id) {
    auto it = find(id);
    return it == end() ? nullptr : it->second.get();
}

GameFestivalManager::~GameFestivalManager() = default;

void GameFestivalManager::OnCreate() {}

void GameFestivalManager::Init() {
    if (clockRunning_) return;  // one clock, one set of units
    // Units come before the clock, so the first check already finds them.
    InitAllFestival();
    clock_ = StartRoutine(TimeUpdata(this));
    clockRunning_ = true;
}

void GameFestivalManager::InitAllFestival() {
    for (const auto& id : FestivalIDList()) CreatFestival(id);
}

void GameFestivalManager::CreatFestival(const std::string& ID) {
    auto unit = std::make_shared<GameFestivalUnit>(ID);
    // Init builds the stages from stored values, so a unit made from just an id is complete
    // without the bundle.
    GameFestivalList.Add(ID, unit);
    unit->Init();
}

// Adds units for ids that have none, then refreshes old and new units alike from the store.
void GameFestivalManager::Init_Sync() {
    // The id list in memory, not the restored store's.
    for (const auto& id : Ids())
        if (!GameFestivalList.Get(id))
            GameFestivalList.Add(id, std::make_shared<GameFestivalUnit>(id));
    // The cached lists are dropped before Init_Sync, so that the lists read afterwards come from
    // the store and not from memory.
    for (auto& [id, unit] : GameFestivalList) unit->ClearDataSync();
    for (auto& [id, unit] : GameFestivalList) unit->Init_Sync();
    // Starts the clock if Init has not done so; the shared flag keeps it to one routine.
    if (!clockRunning_) {
        clock_ = StartRoutine(TimeUpdata(this));
        clockRunning_ = true;
    }
}

void GameFestivalManager::LoadForRemot(const std::string& path, bool isUpdata) {
    if (FestivalABLoader) {
        // A load still under way is called off; only a loaded bundle has anything to unload.
        if (FestivalABLoader->IsLoaded())
            FestivalABLoader->Dispose();
        else
            FestivalABLoader->Cancel();
        FestivalABLoader.reset();
    }
    // A completion of a replaced load carries an old generation and is dropped.
    const std::uint64_t generation = ++loadGeneration_;
    engine::Handle<GameFestivalManager> self(this);
    FestivalABLoader = std::make_shared<GameFrameWork::AssetHelper::SingleABLoader>(
        BundleName, path,
        [self, generation, isUpdata](const std::string&) {
            // The completion counts just when the manager still exists, no later call has raised
            // the generation, and the loader is present and loaded.
            GameFestivalManager* me = self.Get();
            if (!me || generation != me->loadGeneration_ || !me->FestivalABLoader ||
                !me->FestivalABLoader->IsLoaded())
                return;
            GameFrameWork::AssetHelper::AssetManager::GetInstance()->AllLoadBundle.Add(
                BundleName, me->FestivalABLoader);
            // The old festivals are forgotten here, after a successful load, so a failed download
            // leaves them in place.
            if (isUpdata) me->Reset();
            me->InitForABLoader();
        },
        true);
    // Started after the member is assigned, because the completion reads FestivalABLoader.
    StartRoutine(FestivalABLoader->LoadAssetBundleLocalAsync());
}

void GameFestivalManager::InitForABLoader() {
    if (!FestivalABLoader) return;
    auto text = FestivalABLoader->LoadResource<engine::TextAsset>(ConfigAsset, false);
    if (!text) {
        engine::Log::Error(std::string("festival bundle has no ") + ConfigAsset);
        return;
    }
    ApplyConfig(text->Text());
}

void GameFestivalManager::ApplyConfig(std::string_view text) {
    auto data = FestivalFormat::ParseConfig(text);
    // A text that does not parse changes neither the units nor the id list.
    if (!data) return;
    // A reference into the cache: the ids added below change the list in memory, and the call at
    // the end writes it to the store.
    auto& ids = Ids();
    for (const auto& record : data->FestivalJsonUnitList) {
        if (GameFestivalUnit* unit = GameFestivalList.Get(record.ID)) {
            // A known festival takes the new values and keeps its place, so the focus does not
            // move. A second record with the same id also lands here.
            unit->LoadJsonData(record);
            continue;
        }
        auto unit = std::make_shared<GameFestivalUnit>(record.ID);
        // A rejected record leaves no unit and no id behind. LoadJsonData must run before Init,
        // which reads the targets and rewards it stores.
        if (!unit->LoadJsonData(record)) continue;
        GameFestivalList.Add(record.ID, unit);
        ids.push_back(record.ID);
        unit->Init();
    }
    SetFestivalIDList(ids);
}

void GameFestivalManager::Reset() {
    GameFestivalList.clear();
    SetFestivalIDList({});
    SetLastSkinIsDownLoadFinish(false);
}

void GameFestivalManager::Clear() {
    // Has to come before Reset, which drops the units that know their own keys.
    for (auto& [id, unit] : GameFestivalList) unit->DataClear();
    Reset();
}

// Reads the store on first use and then answers from memory. Changes made through the reference
// reach the store when SetFestivalIDList is called.
std::vector<std::string>& GameFestivalManager::Ids() {
    if (!FestivalIDListData)
        FestivalIDListData =
            FestivalFormat::SplitTexts(UserFileData::Instance()->GetStringForKey(kIdListKey, ""));
    return *FestivalIDListData;
}

std::vector<std::string> GameFestivalManager::FestivalIDList() {
    return Ids();
}

void GameFestivalManager::SetFestivalIDList(std::vector<std::string> ids) {
    // Joined and stored before the move below empties the argument.
    UserFileData::Instance()->SetStringForKey(kIdListKey, FestivalFormat::JoinTexts(ids), true);
    FestivalIDListData = std::move(ids);
}

std::string GameFestivalManager::FocusFestivalID() {
    const auto& ids = Ids();
    return ids.empty() ? std::string() : ids.front();
}

// Ready means a focus id, a unit for it, and that unit being unlocked; its state is not asked.
bool GameFestivalManager::isReady() {
    if (Ids().empty()) return false;
    GameFestivalUnit* unit = GameFestivalList.Get(FocusFestivalID());
    return unit && unit->IsUnLockFestival();
}

GameFestivalUnit* GameFestivalManager::focusFestival() {
    return isReady() ? GameFestivalList.Get(FocusFestivalID()) : nullptr;
}

bool GameFestivalManager::CheckIsFestivalResDownLoadFinish() const {
    return engine::Files::Exists(MySdkTool::GetInternalPath() + UsePath);
}

int GameFestivalManager::GetBottleID() {
    GameFestivalUnit* unit = GameFestivalList.Get(FocusFestivalID());
    if (!unit || unit->FestivalRewardList().empty()) return 0;
    const auto& last = unit->FestivalRewardList().back();
    // Uses the ninth number of the last reward row; a row of eight or fewer gives 0, as does a
    // missing unit or an empty list.
    return last.size() > 8 ? last[8] : 0;
}

bool GameFestivalManager::CurSkinIsDownLoadFinish() {
    return !RemoteBottleManager::GetInstance()->GetStorePath(GetBottleID()).empty();
}

bool GameFestivalManager::LastSkinIsDownLoadFinish() const {
    return UserFileData::Instance()->GetBoolForKey(kSkinKey, false);
}

// GameFestivalUnit::Init reads this flag to choose between the last stage's own reward and its
// backup, so it affects stages built afterwards.
void GameFestivalManager::SetLastSkinIsDownLoadFinish(bool value) {
    UserFileData::Instance()->SetBoolForKey(kSkinKey, value, true);
}

std::shared_ptr<engine::SpriteAtlas> GameFestivalManager::FestivalAtlas() {
    if (!FestivalABLoader || !FestivalABLoader->IsLoaded()) return nullptr;
    return FestivalABLoader->LoadResource<engine::SpriteAtlas>("FestivalGen2Layer", true);
}

void GameFestivalManager::AddScore(const std::string& ID, int getScoreScene) {
    GameFestivalUnit* unit = GameFestivalList.Get(ID);
    if (!unit) return;
    // Points need a connection and a network time other than 0. An unknown id has already returned
    // above, without setting the error.
    if (MySdkTool::Instance()->IsNetworkConnected() && VNSDK::getRealNetUTCTimeSec() != 0) {
        unit->AddScore(getScoreScene);
    } else {
        GameDef::MyError = ErrorCode::code_3;
    }
}

void GameFestivalManager::RefreshEntranceView(const std::string& ID,
                                              engine::SceneObject* Entrance) {
    if (GameFestivalUnit* unit = GameFestivalList.Get(ID)) unit->RegisterEntrance(Entrance);
}

void GameFestivalManager::SceneCheck(const std::string& ID, CheckScene scene) {
    if (GameFestivalUnit* unit = GameFestivalList.Get(ID)) unit->SceneCheck(scene);
}

void GameFestivalManager::StateChangeCheck() {
    ++stateChecks_;
    for (auto& [id, unit] : GameFestivalList) {
        // Counts checks down. Set to 60, it leaves this check at 59, reaches 0 after the sixtieth
        // and opens the branch again in the sixty-first, about a minute later.
        if (UpDateOffset <= 0) {
            if (VNSDK::getRealNetUTCTimeSec() != 0)
                unit->SetTime(GameFestivalUnit::TimeKind::LastNetworkTimeStamp,
                              GameFrameWork::TimeHelper::CurTime());
            UpDateOffset = 60;
        }
        // A locked festival keeps the state it had until it is unlocked again.
        if (!unit->IsUnLockFestival()) continue;
        unit->ChangeState(unit->StateAt(GameFrameWork::TimeHelper::CurTime()));
    }
    --UpDateOffset;
}
