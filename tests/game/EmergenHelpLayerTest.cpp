#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "AnalyticsEvents.h"
#include "GameStoreFixture.h"
#include "ScreenPicture.h"
#include "SharedLooks.h"
#include "engine/Files.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "framework/ZipWrapper.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "home/EmergenHelpLayer.h"
#include "native/DesktopAnalytics.h"
#include "native/DesktopSdk.h"
#include "native/ValueCipher.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationManager.h"
#include "shell/GameUserDataNeighbours.h"
#include "shell/openview/OpenViewManager.h"

namespace gametest {
namespace {

class EmergenHelpLayerTest : public GameStoreTest {
  protected:
    EmergenHelpLayerTest() {
        OpenViewManager::Reset();
        engine::Application::SetUrlOpener([this](const std::string& url) { urls.push_back(url); });
    }
    ~EmergenHelpLayerTest() override {
        engine::Application::SetUrlOpener(nullptr);
        OpenViewManager::Reset();
    }

    std::shared_ptr<EmergenHelpLayer> Open() {
        OpenViewManager::OpenEmergenHelpLayer();
        rt->Run(3);
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<EmergenHelpLayer>();
    }
    static std::string Title(EmergenHelpLayer& help) {
        return help._LayerCtrl->ConnectBtn->GetComponentInChildren<engine::ui::Text>()->text;
    }
    void Press(EmergenHelpLayer& help) {
        help._LayerCtrl->ConnectBtn->GetComponent<GameFrameWork::EventTriggerListener>()
            ->OnPointerClick({});
    }
    // The mails sent: those with files through the desktop SDK stand-in, then
    // those without files, which open the mail composer's address.
    struct Mail {
        std::string address;
        std::vector<std::string> attachments;
    };
    std::vector<Mail> Mails() {
        std::vector<Mail> mails;
        for (const auto& call : native::DesktopSdk::Current()->CallsOf("mlWMA"))
            mails.push_back({engine::NativeArg<std::string>(call.args, 0),
                             engine::NativeArg<engine::NativeStrings>(call.args, 3)});
        for (const std::string& url : urls)
            if (url.rfind("mailto:", 0) == 0)
                mails.push_back({url.substr(7, url.find('?') - 7), {}});
        return mails;
    }
    std::vector<std::string> urls;
    std::string AttachFolder() {
        return engine::Files::Combine(Store()->RootFolder(), EmergenHelpLayer::AttachFolder);
    }
};

TEST_F(EmergenHelpLayerTest, TheTextsFollowTheLanguageAndTheScreenIsReported) {
    const struct {
        int language;
        const char* title;
    } cases[] = {{0, "Emergency Feedback"},
                 {1, "Notfall-Feedback"},
                 {3, "Rétroaction D'urgence"},
                 {7, "紧急联系"}};
    for (const auto& c : cases) {
        LocalizationManager::GetInstance()->CurLanguage = c.language;
        auto help = Open();
        ASSERT_TRUE(help && help->_LayerCtrl) << c.title;
        EXPECT_EQ(Title(*help), c.title);
        EXPECT_EQ(help->_LayerCtrl->DescriptionText->text,
                  help->LanguageText[help->languagecode].second);
        EXPECT_FALSE(help->_LayerCtrl->DescriptionText->text.empty());
        EXPECT_EQ(help->SortingLayer, 100) << "above every other screen";
        OpenViewManager::CloseEmergenHelpLayer();
        rt->Run(2);
    }
    EXPECT_EQ(TgaEvents(data.Path(), "gga_emergency_feed_back").size(), 4u)
        << "one event per time the screen is shown";
}

// The copy holds what the live store holds, also the commits still beside its
// file, and its checksum file describes the copy.
TEST_F(EmergenHelpLayerTest, ThePressMailsASnapshotOfTheSaveWithItsLatestWrites) {
    Store()->SetIntForKey("CurLevelSerial", 7);
    auto help = Open();
    ASSERT_TRUE(help && help->_LayerCtrl);
    Store()->SetIntForKey("WrittenJustBeforeTheMail", 3);
    Press(*help);
    auto mails = Mails();
    ASSERT_EQ(mails.size(), 1u);
    const auto& attachments = mails[0].attachments;
    ASSERT_EQ(attachments.size(), 2u);
    EXPECT_EQ(attachments[0], engine::Files::Combine(AttachFolder(), "vnuserdata"));
    EXPECT_EQ(attachments[1], engine::Files::Combine(AttachFolder(), "vnuserdata.crc"));
    // Opened with SQLite alone, as support opens it: no "-wal" beside it.
    EXPECT_FALSE(engine::Files::Exists(attachments[0] + "-wal"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(attachments[0].c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key FROM kv", -1, &q, nullptr), SQLITE_OK);
    std::vector<std::string> keys;
    while (sqlite3_step(q) == SQLITE_ROW)
        keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
    sqlite3_finalize(q);
    sqlite3_close(db);
    EXPECT_NE(std::find(keys.begin(), keys.end(), "WrittenJustBeforeTheMail"), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "CurLevelSerial"), keys.end());
    EXPECT_TRUE(VNGameFrameworkHelper::MMKV::MMKVWrapper::CheckPlayerFile(
        attachments[0], attachments[1], cryptWord))
        << "the checksum file describes the attached copy";
    EXPECT_EQ(mails[0].address, MySdkTool::GetInstance()->EmergencyEmailAddress);
    EXPECT_TRUE(
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<EmergenHelpLayer>())
        << "the screen stays for another send";
}

TEST_F(EmergenHelpLayerTest, AMissingSaveFileSendsTheMailWithoutAttachments) {
    auto help = Open();
    ASSERT_TRUE(help && help->_LayerCtrl);
    Press(*help);  // a first send leaves both copies behind
    ASSERT_EQ(Mails().size(), 1u);
    ASSERT_EQ(Mails()[0].attachments.size(), 2u);
    // A store that is not open cannot be snapshot: its files are copied as they lie.
    VNGameFrameworkHelper::MMKV::MMKVWrapper::Close();
    ASSERT_TRUE(
        engine::Files::Remove(engine::Files::Combine(Store()->RootFolder(), "vnuserdata.crc")));
    Press(*help);
    auto mails = Mails();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_TRUE(mails[1].attachments.empty()) << "a stale copy is not sent in its place";
}

// An open store whose snapshot cannot be taken sends no stale copy of its
// file in its place (it would lack the latest writes); the screen says under
// its description whether the save went with the mail.
TEST_F(EmergenHelpLayerTest, ASnapshotThatFailsSendsNoStaleCopyAndTheScreenSaysSo) {
    LocalizationManager::GetInstance()->CurLanguage = 0;
    Store()->SetIntForKey("CurLevelSerial", 7);
    auto help = Open();
    ASSERT_TRUE(help && help->_LayerCtrl);
    const std::string& description = help->LanguageText["EN"].second;
    const auto& [sent, notSent] = help->SentText["EN"];
    Press(*help);
    ASSERT_EQ(Mails().size(), 1u);
    EXPECT_EQ(Mails()[0].attachments.size(), 2u);
    EXPECT_EQ(help->_LayerCtrl->DescriptionText->text, description + "\n\n" + sent);
    // The snapshot's temporary file cannot be made: a folder is in its way.
    ASSERT_TRUE(engine::Files::CreateDirectories(
        engine::Files::Combine(AttachFolder(), "vnuserdata.tmp/in-the-way")));
    Press(*help);
    auto mails = Mails();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_TRUE(mails[1].attachments.empty());
    EXPECT_FALSE(engine::Files::Exists(engine::Files::Combine(AttachFolder(), "vnuserdata")))
        << "no plain copy of the live file";
    EXPECT_EQ(help->_LayerCtrl->DescriptionText->text, description + "\n\n" + notSent);
}

// Whether `bytes` hold the value `plain` sealed under `key` for the player
// store, anywhere: every offset is tried with the game's own crypt word.
bool HoldsSealed(const native::ValueCipher& cipher, const std::string& bytes,
                 const std::string& key, const std::string& plain) {
    const std::string stored = std::string(1, '\x06') + plain;  // a string value
    const size_t sealed = 12 + stored.size() + 16;
    const std::string context = std::string("vnuserdata\n") + key;
    for (size_t at = 0; at + sealed <= bytes.size(); ++at)
        if (cipher.Open(std::string_view(bytes).substr(at, sealed), context) == stored) return true;
    return false;
}

// What of `values` (key to text) a file holds readable with the shipped crypt
// word and archive password: in clear, sealed, or inside an archive.
std::vector<std::string> Readable(const std::string& path, const std::string& word,
                                  const std::map<std::string, std::string>& values) {
    std::vector<std::string> found;
    const std::string bytes = engine::Files::ReadText(path).value_or("");
    const native::ValueCipher cipher(word);
    for (const auto& [key, value] : values) {
        if (bytes.find(value) != std::string::npos)
            found.push_back(path + ": " + key + " in clear");
        if (HoldsSealed(cipher, bytes, key, value)) found.push_back(path + ": " + key + " sealed");
    }
    if (bytes.rfind("PK\x03\x04", 0) == 0) {
        testsupport::TempDir out;
        ZipWrapper::UnzipFile(path, out.Path(), word);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(out.Path()))
            if (entry.is_regular_file())
                for (const std::string& f : Readable(entry.path().string(), word, values))
                    found.push_back(path + " > " + f);
    }
    return found;
}

// "Delete my data" after an upload, an emergency mail and a damaged save
// file: no file of the data folder holds a deleted value that the game's own
// keys can read, and the next start is a new game.
TEST_F(EmergenHelpLayerTest, DeletingThePlayersDataLeavesNoCopyReadableWithTheShippedKeys) {
    const std::map<std::string, std::string> values = {{"GuideKeepData", "deleted-guide-5f1c"},
                                                       {"DeletedProbe", "deleted-probe-9b2e"}};
    GameFrameWork::UserFileData::SetNeighbours(std::make_unique<GameUserDataNeighbours>());
    for (const auto& [key, value] : values) Store()->SetStringForKey(key, value);
    Store()->UploadZipData();
    ASSERT_TRUE(engine::Files::Exists(engine::Files::Combine(
        Store()->StagingFolder(), GameFrameWork::UserFileData::ArchiveName)));
    auto help = Open();
    ASSERT_TRUE(help && help->_LayerCtrl);
    Press(*help);
    ASSERT_EQ(Mails().size(), 1u);
    ASSERT_EQ(Mails()[0].attachments.size(), 2u);
    // The data file damaged: set aside as it was, the backup takes its place.
    const std::string root = Store()->RootFolder();
    Stop();
    const std::string file = engine::Files::Combine(root, "vnuserdata");
    ASSERT_TRUE(engine::Files::WriteAtomic(file, engine::Files::ReadText(file)->substr(0, 3000)));
    Start();
    GameFrameWork::UserFileData::SetNeighbours(std::make_unique<GameUserDataNeighbours>());
    ASSERT_EQ(Store()->GetStringForKey("DeletedProbe"), "deleted-probe-9b2e");
    ASSERT_TRUE(engine::Files::Exists(file + ".bad"));
    std::vector<std::string> before;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path()))
        if (entry.is_regular_file())
            for (const std::string& f : Readable(entry.path().string(), cryptWord, values))
                before.push_back(f);
    ASSERT_FALSE(before.empty()) << "the copies are there to be found";

    MySdkTool::GetInstance()->DeletePlayerDate("");
    Stop();
    std::vector<std::string> after;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path()))
        if (entry.is_regular_file())
            for (const std::string& f : Readable(entry.path().string(), cryptWord, values))
                after.push_back(f);
    EXPECT_EQ(after, std::vector<std::string>{});
    Start();
    EXPECT_EQ(Store()->GetStringForKey("DeletedProbe", "none"), "none");
    EXPECT_EQ(Store()->TakeStartNotice(), GameFrameWork::UserFileData::StartNotice::None);
}

// The box drawn offscreen (FLASKWISE_KEEP_SHOT=DIR keeps the picture): its cream
// panel fills the middle and its title reads on the button.
TEST_F(EmergenHelpLayerTest, TheBoxDrawsItsPanelAndButton) {
    LocalizationManager::GetInstance()->CurLanguage = 0;
    ASSERT_TRUE(LoadSharedLooks([&] { rt->Step(); }));
    auto help = Open();
    ASSERT_TRUE(help && help->_LayerCtrl);
    auto pic = gametest::DrawScreen(rt->Rt(), data.Path(), "EmergenHelpLayer.png");
    ASSERT_TRUE(pic);
    // Canvas (x, y) from the middle is pixel (w/2 + x*w/1080, h/2 - y*h/1920).
    const auto at = [&](float x, float y) {
        return pic->At(pic->width / 2 + static_cast<int>(x * pic->width / 1080),
                       pic->height / 2 - static_cast<int>(y * pic->height / 1920));
    };
    const auto panel = at(-400, -200);  // inside the panel, beside the button
    EXPECT_GT(panel.r, 200);
    EXPECT_GT(panel.g, 180);
    const auto button = at(-250, -300);  // the button's face, left of its title
    EXPECT_LT(button.r + 30, std::max(button.g, button.b)) << "a coloured button, not the cream";
}

}  // namespace
}  // namespace gametest
