#pragma once
// The player's event name and head, and the pictures of players whose head is
// a social-login user id: downloaded files are remembered across runs in
// "FbHead.txt" ("id#path|" after one another) and dropped when a new event is
// joined. A picture file that is no whole PNG is logged and left out, so its
// row keeps the default head. With the event switched off the component disables itself at
// creation and only the stored name and head are used.

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::render {
class RuntimeSprite;
}

namespace MyLeaderboard {

class LeaderboardHead : public engine::Component {
  public:
    static constexpr const char* KeyName = "leaderboard_id_name";
    static constexpr const char* KeyHead = "leaderboard_id_head";

    // The component once it runs (the event switched on); null otherwise.
    static LeaderboardHead* Instance() { return instance_.Get(); }

    // Stored name; when empty "guest " and the distinct id before its first "-", stored.
    static std::string Name();
    // Stored head; when empty the first digit 1-9 of the distinct id, else a random 1-10, stored.
    static std::string Head();
    static void SetName(const std::string& value);
    static void SetHead(const std::string& value);

    // Takes the social or Google login's name (and the social id as head) when they differ.
    static void LoginSuccess();
    // Sends what changed of name and head against the player's row, then queues pictures.
    void ResetUserName();
    // Stores both, sends them and counts the change.
    void ChangeInfo(const std::string& head, const std::string& name);
    // Queues every rank row head longer than 2 characters that has no file and is not waiting.
    void QuestFacebookHeadImg();
    // The user's downloaded picture, shown by an image whose sprite is its name; null when none.
    std::shared_ptr<engine::render::RuntimeSprite> GetFacebookHeadImg(
        const std::string& userId) const;
    // Drops every picture and file but the player's own file, and empties the list file.
    void DeleteLastActivityHeadImg();

    // Picture answers of the SDK.
    void OnGetImageSuccess(const std::string& filePath);
    void OnGetImageFailed();

    const std::deque<std::string>& NeedQuestHead() const { return needQuestHead; }
    const std::map<std::string, std::string>& HeadDatas() const { return headDatas; }

  protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void LoadHeadImages();
    void SaveHeadFile() const;

    static inline engine::Handle<LeaderboardHead> instance_;
    std::map<std::string, std::shared_ptr<engine::render::RuntimeSprite>> headImgs;
    std::map<std::string, std::string> headDatas;
    std::deque<std::string> needQuestHead;
    std::string headFilePath;
    bool canQuestFacebook = true;
    bool isQuestFacebookImgSuc = false;
};

}  // namespace MyLeaderboard
