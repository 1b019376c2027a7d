/*
 * Shows an emergency contact screen in the player's language and, on a tap, prepares a mail with
 * the save files attached. The controller's Bind finds the nodes and must run before its handles
 * are used; LoadSuccess then fills in the texts and hooks up the button. ConnectUS empties the
 * attachment folder of earlier copies, fills it from a snapshot or from plain copies depending on
 * whether the store is open, and lets the files actually found there decide which mail is opened
 * and which result the player reads.
 */
#include "home/EmergenHelpLayer.h"

#include <algorithm>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/GameDef.h"
#include "framework/store/MMKVWrapper.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationManager.h"

using GameFrameWork::SceneObjectHelper;
using GameFrameWork::UserFileData;
using VNGameFrameworkHelper::MMKV::MMKVWrapper;

namespace {

// The data file and its checksum, in this order; the same list drives the clearing, the plain copy
// and the final check, and a mail with attachments needs both.
constexpr const char* kSaveFiles[] = {"vnuserdata", "vnuserdata.crc"};
// The log a store that never opened may have left beside its data file.
constexpr const char* kSaveLog = "vnuserdata-wal";

using Texts = std::map<std::string, std::pair<std::string, std::string>>;

// A language without its own texts (only "NULL") reads English.
const std::pair<std::string, std::string>& InLanguage(Texts& table, const std::string& code) {
    // The table is not const because operator[] would insert an empty entry if "EN" were missing,
    // so both tables must keep their English texts. The result refers into the table and lives
    // only as long as it does.
    auto it = table.find(code);
    return it != table.end() ? it->second : table["EN"];
}

}  // namespace

// ---------------------------------------------------------------- controller

void EmergenHelpLayerCtrl::Bind() {
    // Makes repeated calls harmless: the nodes are looked up, and missing ones logged, a single
    // time.
    if (bound_) return;
    bound_ = true;
    engine::SceneObject* root = Owner();
    Panel = SceneObjectHelper::FindTheChildNode(root, "Panel");
    ConnectBtn = SceneObjectHelper::FindTheChildNode(root, "ConnectBtn");
    if (engine::SceneObject* text = SceneObjectHelper::FindTheChildNode(root, "DescriptionText"))
        DescriptionText = text->GetComponent<engine::ui::Text>();
    // One error line per absent node. Binding carries on regardless, because the users of these
    // handles test them first.
    for (const char* name : {"Panel", "ConnectBtn", "DescriptionText"})
        if (!SceneObjectHelper::FindTheChildNode(root, name))
            engine::Log::Error(std::string("EmergenHelpLayerCtrl: no ") + name);
    // The panel keeps the design's proportions on narrow screens, never grows.
    const float width = GameFrameWork::GameDef::GetInstance()->realSize.x;
    const float design = GameFrameWork::GameDef::ResolutionWidth;
    // A width of 0 or less counts as the design width and gives scale 1. Half the design width
    // gives 0.5, and twice the design width is capped at 1.
    const float s = std::min(width > 0 ? width : design, design) / design;
    if (engine::SceneObject* panel = Panel.Get()) panel->Transform().localScale = {s, s, s};
}

void EmergenHelpLayerCtrl::RegisterLayoutType() {
    // The layout must already carry this controller on its root: the view passes no settings, so
    // loading goes through LoadViewComplete, which fails rather than adding one.
    GameFrameWork::UIHelper::UICtrlRegistry::Register<EmergenHelpLayerCtrl>("EmergenHelpLayerCtrl");
}

// ---------------------------------------------------------------- view

EmergenHelpLayer::EmergenHelpLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("EmergenHelpLayer", std::move(param)),
      LanguageText{
          {"EN",
           {"Emergency Feedback",
            "This is an emergency feedback. If you cannot enter the game while loading the "
            "game,  you can send this email to us, and we will deal with your problem. Your "
            "game progress will be attached to the email, please do not delete this "
            "attachment."}},
          {"DE",
           {"Notfall-Feedback",
            "Dies ist ein Notfall-Feedback. Wenn du beim Laden nicht ins Spiel gelangst, "
            "kannst du uns diese E-Mail senden, und wir kümmern uns um dein Problem. Dein "
            "Spielfortschritt ist der E-Mail angehängt, bitte lösche diesen Anhang nicht."}},
          {"ES",
           {" Comentarios De\n Emergencia",
            "Estos son comentarios de emergencia. Si no puedes entrar en el juego mientras se "
            "carga, puedes enviarnos este correo y resolveremos tu problema. Tu progreso del "
            "juego irá adjunto al correo; por favor, no borres el archivo adjunto."}},
          {"FR",
           {"Rétroaction D'urgence",
            "Ceci est un retour d'urgence. Si vous ne pouvez pas entrer dans le jeu pendant "
            "son chargement, envoyez-nous cet e-mail et nous réglerons votre problème. Votre "
            "progression est jointe à l'e-mail, merci de ne pas supprimer cette pièce jointe."}},
          {"JP",
           {"緊急時の\nフィードバック",
            "これは緊急時のフィードバックです。\nゲームの読み込み中にゲームに入れない場合は、"
            "\nこのメールを送ってください。問題に対応いたします。\nゲームの進行状況がメールに"
            "添付されますので、\n添付ファイルを削除しないでください。"}},
          {"KR",
           {"비상 피드백",
            "비상 피드백입니다. 게임을 불러오는 중에 게임에 들어갈 수 없다면 이 메일을 "
            "보내 주세요. 문제를 해결해 드리겠습니다. 게임 진행 상황이 메일에 첨부되니 "
            "첨부 파일을 삭제하지 마세요."}},
          {"PT",
           {"Feedback De Emergência",
            "Este é um feedback de emergência. Se você não conseguir entrar no jogo durante o "
            "carregamento, envie-nos este e-mail e resolveremos o seu problema. O seu "
            "progresso será anexado ao e-mail; por favor, não apague este anexo."}},
          {"ZH",
           {"紧急联系",
            "这是紧急反馈。\n如果加载游戏时无法进入游戏，\n你可以把这封邮件发给我们，"
            "我们会处理你的问题。\n你的游戏进度会附在邮件中，\n请不要删除这个附件。"}},
      },
      SentText{
          {"EN",
           {"The mail is ready with your save attached.",
            "Your save could not be attached: the mail is ready without it. Please tell us "
            "your level in the mail."}},
          {"DE",
           {"Die E-Mail ist bereit, dein Spielstand ist angehängt.",
            "Dein Spielstand konnte nicht angehängt werden: Die E-Mail ist ohne ihn bereit. "
            "Bitte nenne uns darin dein Level."}},
          {"ES",
           {"El correo está listo con tu partida adjunta.",
            "No se pudo adjuntar tu partida: el correo está listo sin ella. Indícanos tu nivel "
            "en el correo."}},
          {"FR",
           {"L'e-mail est prêt, ta sauvegarde est jointe.",
            "Ta sauvegarde n'a pas pu être jointe : l'e-mail est prêt sans elle. Indique-nous "
            "ton niveau dans l'e-mail."}},
          {"JP",
           {"セーブデータを添付したメールの準備ができました。",
            "セーブデータを添付できませんでした。添付なしでメールの準備ができました。"
            "\nメールにレベルを書いてください。"}},
          {"KR",
           {"저장 데이터를 첨부한 메일이 준비되었어요.",
            "저장 데이터를 첨부하지 못했어요. 첨부 없이 메일이 준비되었어요. 메일에 레벨을 "
            "적어 주세요."}},
          {"PT",
           {"O e-mail está pronto com o seu jogo salvo anexado.",
            "Não foi possível anexar o seu jogo salvo: o e-mail está pronto sem ele. Diga-nos "
            "o seu nível no e-mail."}},
          {"ZH",
           {"邮件已准备好，已附上你的存档。",
            "无法附上你的存档：邮件已在没有附件的情况下准备好。\n请在邮件中告诉我们你的关卡。"}},
      } {}

void EmergenHelpLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<EmergenHelpLayerCtrl>();
    // Also reached when the root carries a controller of another class, since CtrlAs is a dynamic
    // cast.
    if (!_LayerCtrl) {
        engine::Log::Error("EmergenHelpLayer: the layout has no EmergenHelpLayerCtrl");
        return;
    }
    _LayerCtrl->Bind();
    // Above every other screen, whatever opened before it.
    SetSortingLayer(100);
    // Written straight to the canvas, so OrderInLayer keeps its old value. This holds because
    // LoadSuccess runs after FinishBinding has sorted the view; a later SortLayer or SetOpenOrder
    // would replace the 999.
    if (engine::ui::Canvas* canvas = _LayerCtrl->CtrlCanvas.Get()) canvas->sortingOrder = 999;

    const LocalizationManager* texts = LocalizationManager::GetInstance();
    const int index = texts->CurLanguage;
    // An index outside the language list becomes "NULL", which has no entry in either table and
    // therefore reads English.
    languagecode =
        index >= 0 && index < static_cast<int>(LocalizationManager::LanguageContent.size())
            ? LocalizationManager::LanguageContent[static_cast<size_t>(index)]
            : "NULL";
    const auto& [title, description] = InLanguage(LanguageText, languagecode);
    if (engine::SceneObject* button = _LayerCtrl->ConnectBtn.Get()) {
        if (auto* text = button->GetComponentInChildren<engine::ui::Text>(true)) text->text = title;
        // The listener holds the view weakly, so the button does not keep a closed screen alive.
        // While a click is handled, the locked pointer keeps the view in existence until OnClick
        // returns.
        std::weak_ptr<UIViewBase> weak = weak_from_this();
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            button,
            [weak](engine::SceneObject* clicked) {
                if (auto self = std::static_pointer_cast<EmergenHelpLayer>(weak.lock()))
                    self->OnClick(clicked);
            },
            1);
    }
    // Stands outside the button's block, so the explanation appears even when the button is
    // missing.
    if (engine::ui::Text* text = _LayerCtrl->DescriptionText.Get()) text->text = description;
    MySdkTool::GetInstance()->MyTGAEvent("gga_emergency_feed_back");
}

void EmergenHelpLayer::OnClick(engine::SceneObject* clicked) {
    if (clicked && clicked->Name() == "ConnectBtn") {
        ConnectUS();
        return;
    }
    engine::Log::Info("EmergenHelpLayer 点击错误");
}

void EmergenHelpLayer::ConnectUS() {
    const std::string root = UserFileData::GetInstance()->RootFolder();
    const std::string target = engine::Files::Combine(root, AttachFolder);
    // The folder has to exist before a snapshot or copy can be written into it.
    engine::Files::CreateDirectories(target);
    std::vector<std::string> attachments;
    // A copy left by an earlier send must not stand in for a file now missing.
    for (const char* name : kSaveFiles) {
        UserFileData::FileDelete(target, name);
        // Only the path is noted here, before the file exists; the list is used only if both files
        // turn up below.
        attachments.push_back(engine::Files::Combine(target, name));
    }
    // The old log goes as well, so that it cannot lie beside a newer data file it does not belong
    // to.
    UserFileData::FileDelete(target, kSaveLog);
    if (MMKVWrapper::IsOpen()) {
        // The open store's latest commits may sit beside its file: only a
        // snapshot (with the checksum that describes it) holds them. A plain
        // copy would lack them, so none is sent in its place.
        if (!MMKVWrapper::SnapshotPlayerFile(target))
            engine::Log::Error("EmergenHelpLayer: no snapshot of the open save; the mail goes "
                               "without it");
    } else {
        // A store that never opened is copied as it lies, with the log beside it.
        for (const char* name : kSaveFiles) UserFileData::FileCopy(root, target, name, name);
        // The log is optional: it is attached only when the copy succeeded, and its absence does
        // not hold back the other two files.
        if (UserFileData::FileCopy(root, target, kSaveLog, kSaveLog))
            attachments.push_back(engine::Files::Combine(target, kSaveLog));
    }
    // One test serves both branches. As earlier copies were deleted above, a file found here comes
    // from this send. If the data file was copied but its checksum was not, the mail opens without
    // attachments.
    const bool both = UserFileData::FileCheck(target, kSaveFiles[0]) &&
                      UserFileData::FileCheck(target, kSaveFiles[1]);
    MySdkTool* sdk = MySdkTool::GetInstance();
    if (both) {
        engine::Log::Info("==FbRules== OpenEmergenEmail WithMultiAttach");
        sdk->OpenEmergenEmail(attachments);
    } else {
        engine::Log::Info("==FbRules== OpenEmergenEmail");
        sdk->OpenEmergenEmail();
    }
    // The player sees whether the save went along.
    const auto& [sent, notSent] = InLanguage(SentText, languagecode);
    // The controller is null if LoadSuccess gave up early, so it is tested before its handle is
    // read.
    engine::ui::Text* text = _LayerCtrl ? _LayerCtrl->DescriptionText.Get() : nullptr;
    // Builds the text from the original description instead of adding to what is displayed, so a
    // second tap replaces the earlier result line rather than stacking another below it.
    if (text) text->text = InLanguage(LanguageText, languagecode).second + "\n\n" + (both ? sent : notSent);
}
