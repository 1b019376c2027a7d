/*
 * Keeps the player's name and head in the player store, sends changes to the rank service and
 * fetches social-login pictures one at a time. QuestFacebookHeadImg queues user ids, Update
 * requests the front one while no answer is outstanding, the answer pops it, and a success makes
 * the next Update decode the file. The static name and head functions work without a running
 * component, while the queue, the file list and the pictures belong to the instance.
 */
#include "arena/leaderboard/LeaderboardHead.h"

#include <algorithm>

#include "arena/DataController.h"
#include "arena/leaderboard/LeaderboardSDK.h"
#include "engine/Files.h"
#include "engine/NativeBridge.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/render/SpriteSource.h"
#include "framework/store/UserFileData.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"

namespace MyLeaderboard {

namespace {
GameFrameWork::UserFileData* Store() {
    return GameFrameWork::UserFileData::Instance();
}
std::string DistinctId() {
    return ::MySdkTool::GetInstance()->GetTGADistinctID();
}
}  // namespace

// ---------------------------------------------------------------- name and head

std::string LeaderboardHead::Name() {
    std::string name = Store()->GetStringForKey(KeyName, "");
    if (name.empty()) {
        const std::string id = DistinctId();
        // An id "ab12-cd" gives "guest ab12"; without a "-" find returns npos and substr takes the
        // whole id.
        name = "guest " + id.substr(0, id.find('-'));
        SetName(name);
    }
    return name;
}

std::string LeaderboardHead::Head() {
    std::string head = Store()->GetStringForKey(KeyHead, "");
    if (head.empty()) {
        // For "a0b7-3" the result is "7": letters and 0 are passed over and the search stops at
        // the first match.
        for (char c : DistinctId())
            if (c >= '1' && c <= '9') {
                head = std::string(1, c);
                break;
            }
        if (head.empty()) head = std::to_string(engine::Random::Shared().Range(1, 11));
        SetHead(head);
    }
    return head;
}

void LeaderboardHead::SetName(const std::string& value) {
    Store()->SetStringForKey(KeyName, value, true);
}

void LeaderboardHead::SetHead(const std::string& value) {
    Store()->SetStringForKey(KeyHead, value, true);
}

void LeaderboardHead::LoginSuccess() {
    // With both logins active only this branch runs. The Google branch takes a name but no head,
    // so the stored head stays.
    if (VNSDK::isFacebookAlreadyLogin()) {
        const std::string name = VNSDK::getFacebookUserName();
        // An empty answer never overwrites the stored name. Name() may itself store a guest name
        // here, which the login's name then replaces.
        if (!name.empty() && name != Name()) SetName(name);
        const std::string id = VNSDK::getFacebookUserID();
        if (!id.empty() && id != Head()) SetHead(id);
    } else if (VNSDK::isGoogleAlreadyLogin()) {
        const std::string name = VNSDK::getGoogleUserName();
        if (!name.empty() && name != Name()) SetName(name);
    }
}

void LeaderboardHead::ResetUserName() {
    const auto& row = DataController::GetInstance()->MyRankItem;
    // Without an own rank row there is nothing to compare with, so the login is not read and no
    // pictures are queued either.
    if (!row) return;
    LoginSuccess();
    const std::string name = Name(), head = Head();
    // Compared after LoginSuccess, so a name or head just taken from the login is sent in this
    // same call.
    const bool nameDiffers = row->AR_NM != name, headDiffers = row->AR_HD != head;
    if (nameDiffers || headDiffers)
        LeaderboardSDK::LeaderboardModifyProperty(nameDiffers ? name : "", headDiffers ? head : "");
    QuestFacebookHeadImg();
}

void LeaderboardHead::ChangeInfo(const std::string& head, const std::string& name) {
    // Both are stored first because ResetUserName compares the stored values with the rank row.
    SetHead(head);
    SetName(name);
    ResetUserName();
    auto* data = DataController::GetInstance();
    data->SetChangeNameTime(data->ChangeNameTime() + 1);
}

void LeaderboardHead::QuestFacebookHeadImg() {
    for (const RankItem& row : DataController::GetInstance()->GetRankItems()) {
        const std::string& head = row.AR_HD;
        // Built-in heads run from "1" to "10", so a text of three or more characters is a user id
        // that needs a download.
        if (head.size() <= 2 || headDatas.count(head)) continue;
        // The id being fetched also stays in the queue until its answer, so this search keeps it
        // from being requested twice.
        if (std::find(needQuestHead.begin(), needQuestHead.end(), head) != needQuestHead.end())
            continue;
        needQuestHead.push_back(head);
    }
}

std::shared_ptr<engine::render::RuntimeSprite> LeaderboardHead::GetFacebookHeadImg(
    const std::string& userId) const {
    auto it = headImgs.find(userId);
    return it == headImgs.end() ? nullptr : it->second;
}

void LeaderboardHead::DeleteLastActivityHeadImg() {
    const std::string own = Head();
    headImgs.clear();
    // The waiting queue is left alone, so an answer still under way finds its own id at the front.
    for (const auto& [id, path] : headDatas)
        if (id != own && engine::Files::Exists(path)) engine::Files::Remove(path);
    headDatas.clear();
    SaveHeadFile();
}

void LeaderboardHead::OnGetImageSuccess(const std::string& filePath) {
    // The answer carries only a path, so its id is taken from the front of the queue. That holds
    // because Update has one request out at a time and other code only appends.
    if (!needQuestHead.empty()) {
        const std::string id = needQuestHead.front();
        needQuestHead.pop_front();
        if (!headDatas.count(id)) {
            headDatas[id] = filePath;
            SaveHeadFile();
        }
    }
    canQuestFacebook = true;
    // Decoding is left to the next Update; here only the path is recorded.
    isQuestFacebookImgSuc = true;
}

void LeaderboardHead::OnGetImageFailed() {
    // The failed id is dropped so that it cannot block those behind it. As it has no entry in
    // headDatas, a later QuestFacebookHeadImg may queue it again.
    if (!needQuestHead.empty()) needQuestHead.pop_front();
    canQuestFacebook = true;
}

// ---------------------------------------------------------------- component

void LeaderboardHead::OnCreate() {
    if (!DataController::RankSwitch()) {
        SetEnabled(false);  // start-up and the per-frame step never run
        return;
    }
    instance_ = this;
}

void LeaderboardHead::Start() {
    headFilePath = engine::Files::Combine(VNSDK::GetInternalPath(), "FbHead.txt");
    if (!engine::Files::Exists(headFilePath)) engine::Files::WriteAtomic(headFilePath, "");
    const std::string text = engine::Files::ReadText(headFilePath).value_or("");
    std::size_t begin = 0;
    // "12#a.png|34#b.png|" has its bars at 8 and 17; begin goes 0, 9, 18, and 18 is the size, so
    // the closing bar yields no empty part.
    while (begin < text.size()) {
        std::size_t end = text.find('|', begin);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(begin, end - begin);
        begin = end + 1;
        const std::size_t hash = part.find('#');
        // A part needs exactly one "#" to split id from path. A skipped part is gone from the file
        // after the next SaveHeadFile, which rewrites it from headDatas.
        if (part.empty() || hash == std::string::npos ||
            part.find('#', hash + 1) != std::string::npos)
            continue;
        headDatas.emplace(part.substr(0, hash), part.substr(hash + 1));
    }
    LoadHeadImages();
    engine::NativeBridge::AddReceiver(this, "OnGetImageSuccess",
                                      [this](const std::string& path) { OnGetImageSuccess(path); });
    engine::NativeBridge::AddReceiver(this, "OnGetImageFailed",
                                      [this](const std::string&) { OnGetImageFailed(); });
    // The names given here match the receivers registered just above, which have to be in place
    // before an answer arrives.
    VNSDK::setFacebookGetFriendsImageCallBack(Owner()->Name(), {"OnGetImageSuccess"},
                                              {"OnGetImageFailed"});
}

void LeaderboardHead::Update() {
    if (isQuestFacebookImgSuc) {
        isQuestFacebookImgSuc = false;
        LoadHeadImages();
    }
    if (canQuestFacebook && !needQuestHead.empty()) {
        // Cleared before the call, so that an answer delivered during it can set the flag again
        // without being overwritten.
        canQuestFacebook = false;
        VNSDK::getFacebookFriendsImage(needQuestHead.front());
    }
}

void LeaderboardHead::OnDestroy() {
    // The receivers capture this component, so they must go before it does.
    engine::NativeBridge::RemoveReceivers(this);
    // A component that was disabled at creation never set the handle and must not clear another
    // one's.
    if (instance_.Get() == this) instance_.Reset();
}

void LeaderboardHead::LoadHeadImages() {
    for (const auto& [id, path] : headDatas) {
        // Pictures already decoded are kept, so a pass costs only the new files and those that
        // failed before, which are tried again.
        if (headImgs.count(id)) continue;
        auto bytes = engine::Files::ReadBytes(path);
        if (!bytes) continue;  // a file that cannot be read is skipped
        // A damaged picture is logged and skipped: the row keeps its default head.
        if (auto picture = engine::render::RuntimeSprite::FromPng("LeaderboardHead:" + id, *bytes))
            headImgs[id] = std::move(picture);
    }
}

void LeaderboardHead::SaveHeadFile() const {
    // The path is set in Start; before that there is no file to write.
    if (headFilePath.empty()) return;
    std::string text;
    for (const auto& [id, path] : headDatas) text += id + "#" + path + "|";
    engine::Files::WriteAtomic(headFilePath, text);
}

}  // namespace MyLeaderboard
