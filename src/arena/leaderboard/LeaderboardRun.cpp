/*
 * Drives the event from bundle download to reward. InitConfig starts the download, whose end leads
 * through OnDownloaded and OnABLoad to the loader, the atlas sprites and the language table, while
 * InitUIRoot separately supplies the scene objects. Many entry points check IsInitAll first.
 * Finished levels come in through OnLevelComplete, which uploads a score, joins a window or asks
 * the service for one, depending on the time state held in DataController.
 */
#include "arena/leaderboard/LeaderboardRun.h"

#include "arena/DataController.h"
#include "arena/UIManager.h"
#include "arena/leaderboard/Downloader.h"
#include "arena/leaderboard/LeaderboardHead.h"
#include "arena/leaderboard/LeaderboardSDK.h"
#include "engine/BundleObjects.h"
#include "engine/Log.h"
#include "engine/render/SpriteSource.h"
#include "framework/assets/AssetLoader.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "settings/PlayerSavedSetManager.h"

namespace MyLeaderboard {

namespace {
DataController* Data() {
    return DataController::GetInstance();
}
void Log(const std::string& text) {
    engine::Log::Info("Leaderboard " + text);
}
// Gives null both for a null asset and for one of another type, so callers need a single check.
template <class T>
std::shared_ptr<T> As(std::shared_ptr<engine::AssetObject> asset) {
    return std::dynamic_pointer_cast<T>(std::move(asset));
}
}  // namespace

// ---------------------------------------------------------------- queries

int LeaderboardRun::GetCurLevel() const {
    return LevelManager::GetInstance()->MaxLevelSerial;
}

int LeaderboardRun::GetRank() const {
    return Data()->MyRank;
}

bool LeaderboardRun::IsUnLock() const {
    // With UnlockLevel 10 the level serial must be 11 or more. Players of test group "3" stay
    // locked at any level.
    return GetCurLevel() >= DataController::UnlockLevel + 1 &&
           Data()->FireBaseABTestGroupID() != "3";
}

// ---------------------------------------------------------------- bundle contents

std::shared_ptr<engine::TextAsset> LeaderboardRun::GetTemplate(const std::string& name,
                                                               bool isCache) {
    // There is no loader until OnABLoad has received one, so callers must expect null before that
    // as well as for a missing asset.
    if (!mAssetLoader) return nullptr;
    return As<engine::TextAsset>(
        mAssetLoader->LoadResource(name, engine::AssetKind::Text, isCache));
}

std::shared_ptr<engine::TextAsset> LeaderboardRun::GetTextAsset(const std::string& name) {
    return GetTemplate(name, false);
}

std::shared_ptr<engine::Sprite> LeaderboardRun::GetSprite(const std::string& name) {
    if (!mAssetLoader) return nullptr;
    // The atlas is requested with caching on, since sprites are asked for one by one by name.
    auto atlas = As<engine::SpriteAtlas>(
        mAssetLoader->LoadResource("mainTex", engine::AssetKind::SpriteAtlas, true));
    return atlas ? atlas->GetSprite(name) : nullptr;
}

std::shared_ptr<engine::AudioClip> LeaderboardRun::GetBgmAsset() {
    if (!IsInitAll() || !mAssetLoader) return nullptr;
    return As<engine::AudioClip>(
        mAssetLoader->LoadResource("bgm", engine::AssetKind::Audio, false));
}

// ---------------------------------------------------------------- set-up

void LeaderboardRun::InitConfig() {
    Downloader* downloader = Downloader::Instance();
    // A repeated InitConfig replaces its own subscription; otherwise one finished download would
    // call OnDownloaded twice.
    if (subscription) downloader->RemoveDownloadFinish(subscription);
    subscription =
        downloader->AddDownloadFinish([] { LeaderboardRun::GetInstance()->OnDownloaded(); });
    // Started only after subscribing, so a download that finishes at once is still noticed.
    downloader->DownloadAllAssets();
}

void LeaderboardRun::OnDownloaded() {
    Downloader::Instance()->GetAssetLoaderAsyn(
        DataController::Id,
        [this](int id, std::shared_ptr<AssetLoader> loader) { OnABLoad(id, std::move(loader)); });
}

void LeaderboardRun::OnABLoad(int, std::shared_ptr<AssetLoader> loader) {
    // A failed load keeps the earlier loader, sprites and ready flag as they were.
    if (!loader) return;
    mAssetLoader = std::move(loader);
    // RegisterAtlas and GetTextAsset both read mAssetLoader, so the new loader has to be stored
    // before them.
    RegisterAtlas();
    auto language = GetTextAsset("ActivityLanguage");
    if (!language) {
        engine::Log::Error("Leaderboard bundle has no ActivityLanguage; the event stays off");
        return;
    }
    LanguageControl::Init(language->Text());
    // Set last, when the loader, the sprites and the texts are in place. A bundle without its
    // language text returns above and never gets here.
    mIsInitConfig = true;
}

void LeaderboardRun::RegisterAtlas() {
    mAtlasSprites.clear();  // the earlier bundle's sprites leave the lookup first
    auto atlas = As<engine::SpriteAtlas>(
        mAssetLoader->LoadResource("mainTex", engine::AssetKind::SpriteAtlas, true));
    if (!atlas) return;
    // The list holds the decoded sprites so that they stay in the lookup; one that does not decode
    // is left out and the rest still go in.
    for (const auto& sprite : atlas->GetSprites())
        if (auto shown = engine::render::RuntimeSprite::FromPng(sprite->Name(), sprite->PngBytes()))
            mAtlasSprites.push_back(std::move(shown));
}

void LeaderboardRun::InitUIRoot(engine::SceneObject* mount, engine::SceneObject* titleRoot,
                                int gameLanguage) {
    UIManager::GetInstance()->SetUIRoot(mount, titleRoot);
    // An index outside 0 to 7 keeps the current language, and the UI still counts as initialised.
    LanguageControl::SetLanguageType(gameLanguage);
    mIsInitUI = true;
}

void LeaderboardRun::InitUIRoot(engine::SceneObject* mount, engine::SceneObject* titleRoot,
                                LanguageType language) {
    UIManager::GetInstance()->SetUIRoot(mount, titleRoot);
    LanguageControl::SetLanguageType(language);
    mIsInitUI = true;
}

// ---------------------------------------------------------------- joining and scoring

void LeaderboardRun::JoinNewActivity(const JsonTimeAndRank& record, int score) {
    if (!IsUnLock()) return;
    LeaderboardSDK* sdk = LeaderboardSDK::Instance();
    if (!sdk) return;
    // The values are copied because the answer may come after this call has returned, when the
    // record reference need no longer be valid.
    const std::string gameType = record.gametype;
    const engine::DateTime start = record.GetStartTime(), end = record.GetEndTime();
    sdk->LeaderboardJoinActive(gameType, score, LeaderboardHead::Head(), LeaderboardHead::Name(),
                               [gameType, score, start, end](bool ok) {
                                   // A refused join leaves the former score, mode and window
                                   // untouched.
                                   if (!ok) return;
                                   auto* data = Data();
                                   data->SetCurStar(score);
                                   data->SetCurMode(gameType);
                                   data->SetCurEndTime(end);
                                   data->SetCurStartTime(start);
                               });
}

void LeaderboardRun::JoinNewActivity(int) {
    if (!IsUnLock()) return;
    Log("尝试加入排行榜");
    if (const JsonTimeAndRank* record = Data()->GetCurTimeJsonTimeAndRank()) {
        // The pointer leads into data held by DataController, so a copy keeps the record usable
        // whatever the join changes there.
        const JsonTimeAndRank copy = *record;
        JoinNewActivity(copy, 0);
        if (LeaderboardHead* head = LeaderboardHead::Instance()) head->DeleteLastActivityHeadImg();
        Log("加入排行榜成功");
        Data()->SetCurTimeState(TimeState::IsRunning);  // before the answer, as the service expects
        return;
    }
    // No current window is known, so the service is asked first. On success OnLevelComplete(0)
    // takes over and, while the state is NotStart, joins with a score of 0 if a window is now
    // there.
    if (LeaderboardSDK* sdk = LeaderboardSDK::Instance())
        sdk->LeaderboardGetTimeAndRank([](bool ok) {
            if (ok) LeaderboardRun::GetInstance()->OnLevelComplete(0);
        });
}

void LeaderboardRun::OnLevelComplete(int stars) {
    // With UnlockLevel 10 the serial 11 still returns here, and 12 is the first that goes on.
    if (!IsInitAll() || GetCurLevel() <= DataController::UnlockLevel + 1) return;
    auto* data = Data();
    LeaderboardSDK* sdk = LeaderboardSDK::Instance();
    switch (data->CurTimeState()) {
        case TimeState::IsRunning:
            // The end moment itself still counts as running. Past it the stars of this level are
            // not added, and the state turns to End.
            if (data->GetNowTime() > data->CurEndTime()) {
                data->SetCurTimeState(TimeState::End);
                break;
            }
            // The running total is uploaded, not the gain: 20 stars plus 3 sends 23, so a later
            // upload makes up for one that was lost.
            data->SetCurStar(data->CurStar() + stars);
            if (data->MyRankItem) data->MyRankItem->AR_LU = DateTimeText(data->GetNowTime());
            if (sdk) sdk->LeaderboardUploadScore(data->CurMode(), data->CurStar(), nullptr);
            break;
        case TimeState::NotStart:
            if (const JsonTimeAndRank* record = data->GetCurTimeJsonTimeAndRank()) {
                const JsonTimeAndRank copy = *record;
                // The stars of this level become the starting score of the join, so they are not
                // added again elsewhere.
                JoinNewActivity(copy, stars);
                if (LeaderboardHead* head = LeaderboardHead::Instance())
                    head->DeleteLastActivityHeadImg();
            } else if (sdk) {
                // The same level result is replayed once the windows have arrived, so its stars
                // are kept; they are captured by value because this call has returned by then.
                sdk->LeaderboardGetTimeAndRank([stars](bool ok) {
                    if (ok) LeaderboardRun::GetInstance()->OnLevelComplete(stars);
                });
            }
            break;
        case TimeState::End:
            break;
    }
    // Reached from all three states, also by the break above, so a state that has just turned to
    // End shows at once. Answers from the service arrive independently of this refresh.
    UIManager::GetInstance()->RefreshTranceTitle();
}

// ---------------------------------------------------------------- claiming and closing

void LeaderboardRun::CliamReward(const std::vector<std::pair<RewardType, int>>& rewards) {
    if (!IsInitAll()) return;
    auto* props = PropManager::GetInstance();
    // Pairs are applied one by one in the given order, so a prop kind listed twice with 2 and 3
    // leads to two separate changes.
    for (const auto& [type, count] : rewards) {
        Log(std::string("领取排行榜奖励：类型：") + RewardTypeName(type) + " 数量：" +
            std::to_string(count));
        switch (type) {
            case RewardType::Hint:
                props->ChangeCount(puzzle::PropType::Hint, count, true);
                break;
            case RewardType::Undo:
                props->ChangeCount(puzzle::PropType::Undo, count, true);
                break;
            case RewardType::Shuffle:
                props->ChangeCount(puzzle::PropType::Shuffle, count, true);
                break;
            case RewardType::Bottle:
                // The bottle reward is paid as the prop kind Add.
                props->ChangeCount(puzzle::PropType::Add, count, true);
                break;
            case RewardType::Spin:
                PlayerSavedSetManager::GetInstance()->SetTurntableChance(count);
                break;
            case RewardType::Ticket:
                break;
        }
    }
    // Cleared after the rewards are paid, and also when the list is empty, so the claim counts as
    // done either way. The event data is reset last.
    Data()->SetCanClaimReward(false);
    Data()->ResetParam();
}

void LeaderboardRun::CloseLeaderboard() {
    // Only the flag drops; the loader and sprites stay, and a later OnABLoad with a complete
    // bundle sets it again.
    mIsInitConfig = false;
    UIManager::GetInstance()->CloseLeaderboard();
}

void LeaderboardRun::CloseRank() {
    // LeaderboardHead reads this switch only at creation, so a component already running goes on.
    DataController::SetRankSwitch(false);
    UIManager::GetInstance()->HideTranceTitle();
}

// ---------------------------------------------------------------- hooks

void LeaderboardRun::OnHomeUpdate() {
    if (IsInitAll()) UIManager::GetInstance()->RefreshTranceTitle();
}

void LeaderboardRun::OnGoHome() {
    // For whole numbers this is the level bound of IsUnLock: with UnlockLevel 10, serial 11
    // passes. The test group is not asked here.
    if (IsInitAll() && GetCurLevel() > DataController::UnlockLevel)
        UIManager::GetInstance()->ShowTranceAction();
}

void LeaderboardRun::OnChangeLanguage(LanguageType language) {
    // Stored even before the event is ready, so texts loaded later are looked up in the right
    // language.
    LanguageControl::SetLanguageType(language);
    if (IsInitAll()) UIManager::GetInstance()->RefreshTranceTitle();
}

void LeaderboardRun::OnCloudSync() {
    if (!IsInitAll()) return;
    if (LeaderboardSDK* sdk = LeaderboardSDK::Instance()) sdk->OnCloudSync();
}

engine::SceneObject* LeaderboardRun::CreateMainItem() {
    // Callers get null until set-up is complete and have to check for it.
    return IsInitAll() ? UIManager::GetInstance()->CreateMainItem() : nullptr;
}

void LeaderboardRun::RefreshMainItem() {
    if (IsInitAll()) UIManager::GetInstance()->RefreshMainItem();
}

void LeaderboardRun::UpdateMainItemTime() {
    if (IsInitAll()) UIManager::GetInstance()->UpdateMainItemTime();
}

void LeaderboardRun::ShowTranceAction() {
    if (IsInitAll()) UIManager::GetInstance()->ShowTranceAction();
}

void LeaderboardRun::OnDestroy() {
    // The sprites leave the lookup before the loader of their bundle is released, and the base
    // class finishes last.
    mAtlasSprites.clear();
    mAssetLoader.reset();
    MonoSingleton::OnDestroy();
}

}  // namespace MyLeaderboard
