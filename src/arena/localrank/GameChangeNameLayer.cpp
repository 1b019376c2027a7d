/*
 * Runs the name and head pop-up: the controller looks up the layout's nodes once, and the view
 * wires them, validates input and stores the result. LoadSuccess must bind the controller before
 * anything else, since the animations and handlers reach the scene through its handles. A head
 * click updates headID and the visible mark; a button click turns the typed text and headID into
 * the stored name and head, then starts the exit. Once closing_ is set, further button clicks are
 * ignored.
 */
#include "arena/localrank/GameChangeNameLayer.h"

#include <utility>

#include "arena/LocalRankManager.h"
#include "arena/localrank/LocalRankData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/Extensions.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/LocalizationCtrl.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::EventTriggerListener;
using GameFrameWork::SceneObjectHelper;
namespace tween = engine::tween;

namespace {

LocalRankDataManager* Data() {
    return LocalRankDataManager::Instance();
}

// The upper bound is excluded, so the result runs from "Guest1000" to "Guest9998", nine characters
// and thus within MaxNameLength.
std::string GuestName() {
    return "Guest" + std::to_string(engine::Random::Shared().Range(1000, 9999));
}

// UTF-8 bytes of the form 10xxxxxx continue a character. Skipping them counts code points: in "é"
// (C3 A9), C3 masks to C0 and is counted, while A9 masks to 80 and is not.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

void Show(engine::SceneObject* o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}

// Strips plain spaces and no other blanks. The result is a view into the argument, so it must not
// outlive that text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

// Runs its lookups once; later calls return at once. A missing node is logged and leaves its
// handle empty, which is why users of the handles test Get() first.
void GameChangeNameLayerCtrl::Bind() {
    if (bound_) return;
    bound_ = true;
    engine::SceneObject* root = Owner();
    auto find = [root](const char* name) {
        engine::SceneObject* o = SceneObjectHelper::FindTheChildNode(root, name);
        if (!o) engine::Log::Error(std::string("GameChangeNameLayerCtrl: no ") + name);
        return o;
    };
    ChangeButton = find("ChangeButton");
    CancelButton = find("CancelButton");
    ChangeNameBG = find("ChangeNameBG");
    HeadArea = find("HeadArea");
    auto group = [&](const char* name) {
        engine::SceneObject* o = find(name);
        return o ? o->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    };
    PopMask = group("PopMask");
    BodyGroup = group("ChangeNameBG");
    struct {
        const char* name;
        engine::Handle<engine::ui::Text>* text;
    } texts[] = {{"Title", &Title},           {"TipsText", &TipsText},
                 {"ChangeText", &ChangeText}, {"ChangeTitle", &ChangeTitle},
                 {"WarnInfo", &WarnInfo},     {"Placeholder", &Placeholder},
                 {"HeadTitle", &HeadTitle},   {"NameText", &NameText}};
    for (auto& t : texts)
        if (engine::SceneObject* o = find(t.name)) *t.text = o->GetComponent<engine::ui::Text>();
}

void GameChangeNameLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<GameChangeNameLayerCtrl>(
        "GameChangeNameLayerCtrl");
}

GameChangeNameLayer::GameChangeNameLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p)
    : UIViewBase(kViewName, std::move(p)) {}

// Judges the trimmed text, so outer spaces do not count towards the limit. An empty name passes
// here, because OnClick replaces it with a guest name.
std::string GameChangeNameLayer::NameProblem(std::string_view typed) {
    const std::string_view name = Trim(typed);
    size_t characters = 0;
    for (unsigned char c : name) {
        if (c == '#' || IsControl(c)) return "rankname_invalid";
        if (!IsContinuation(c)) ++characters;
    }
    if (characters > static_cast<size_t>(GameChangeNameLayerCtrl::MaxNameLength))
        return "rankname_invalid";
    return {};
}

std::string GameChangeNameLayer::CleanName(std::string_view typed) {
    std::string out;
    size_t characters = 0;
    for (unsigned char c : typed) {
        if (c == '#' || IsControl(c)) continue;
        // The count rises on a character's first byte, so the loop stops at the start of the 13th
        // character and never cuts a multi-byte one in half.
        if (!IsContinuation(c) &&
            ++characters > static_cast<size_t>(GameChangeNameLayerCtrl::MaxNameLength))
            break;
        out += static_cast<char>(c);
    }
    return std::string(Trim(out));
}

void GameChangeNameLayer::LoadSuccess() {
    _Ctrl = CtrlAs<GameChangeNameLayerCtrl>();
    if (!_Ctrl) {
        engine::Log::Error("GameChangeNameLayer: the layout has no GameChangeNameLayerCtrl");
        return;
    }
    _Ctrl->Bind();
    fullScale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    if (LocalizationManager::GetInstance()->CurLanguage == 3)
        if (auto* warn = _Ctrl->WarnInfo.Get()) warn->fontSize = 26;
    // The stored name is compared here, ahead of the first-opening block below, which hands a
    // guest name to ChangeUserName.
    EntryAnimation(Data()->UserName() == LocalRankDataManager::kNewPlayer);

    // The handlers hold the view weakly: they do not keep it alive, and a click that arrives after
    // it is gone does nothing.
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<GameChangeNameLayer>(weak.lock()); };
    engine::SceneObject* heads = _Ctrl->HeadArea.Get();
    engine::SceneObject* first = nullptr;
    for (size_t i = 0; heads && i < heads->ChildCount(); ++i) {
        engine::SceneObject* icon =
            SceneObjectHelper::FindTheChildNode(heads->Child(i), "HeadIcon");
        if (!icon) continue;
        if (!first) first = icon;
        engine::Handle<engine::SceneObject> handle(icon);
        EventTriggerListener::RigisterButtonEvent(icon, [self, handle](engine::SceneObject*) {
            if (auto v = self()) v->SelectHead(handle.Get());
        });
    }
    // The first icon found is the default choice. Without any icon this is a null call that
    // returns at once, and headID stays "1".
    SelectHead(first);

    // A count of 0 marks the first opening. A guest name and "head1" are stored right away, and
    // the count moves to 1 so that later openings leave the stored name alone.
    if (Data()->CurChangeNameTime() == 0) {
        const std::string name = GuestName();
        Data()->SetUserHead("head1");
        LocalRankManager::Instance()->ChangeUserName("head1", name);
        Data()->SetCurChangeNameTime(Data()->CurChangeNameTime() + 1);
    }
    for (engine::SceneObject* button : {_Ctrl->ChangeButton.Get(), _Ctrl->CancelButton.Get()})
        EventTriggerListener::RigisterButtonEvent(
            button,
            [self](engine::SceneObject* clicked) {
                if (auto v = self()) v->OnClick(clicked);
            },
            1, true);
}

void GameChangeNameLayer::SelectHead(engine::SceneObject* headIcon) {
    if (!headIcon) return;
    auto mark = [](engine::SceneObject* icon) {
        return icon && icon->Parent()
                   ? SceneObjectHelper::FindTheChildNode(icon->Parent(), "Select")
                   : nullptr;
    };
    // The old mark is hidden before the new one is shown. In the reverse order, clicking the icon
    // that is already selected would remove its mark.
    Show(mark(lastClickHead.Get()), false);
    lastClickHead = headIcon;
    Show(mark(headIcon), true);
    const auto* image = headIcon->GetComponent<engine::ui::Image>();
    // Splitting at "d" leaves the number as the second piece: "head3" gives "hea" and "3", so
    // headID becomes "3". A sprite name that yields fewer than two pieces keeps the previous
    // headID.
    const auto pieces = GameFrameWork::Extensions::StringSplitRemoveEmptyEntries(
        image ? image->sprite : std::string(), {"d"});
    if (pieces.size() > 1)
        headID = pieces[1];
    else
        engine::Log::Warning("GameChangeNameLayer: a head icon without a head image");
}

void GameChangeNameLayer::OnClick(engine::SceneObject* clicked) {
    if (closing_ || !_Ctrl) return;
    const std::string name = clicked ? clicked->Name() : std::string();
    const auto* field = _Ctrl->NameText.Get();
    const std::string typed = field ? field->text : std::string();
    if (name == "ChangeButton") {
        // A refused name returns before anything is stored or counted, so the pop-up stays open
        // for another try.
        if (const std::string problem = NameProblem(typed); !problem.empty()) {
            // The warning keeps a key: the problem's key replaces it, not its text.
            if (auto* warn = _Ctrl->WarnInfo.Get())
                LocalizationCtrl::ShowKey(warn->Owner(), problem);
            return;
        }
        if (!Data()->IsFirstShowRank())
            Data()->SetCurChangeNameTime(Data()->CurChangeNameTime() + 1);
    } else if (name != "CancelButton") {
        engine::Log::Error("GameChangeNameLayer 点击错误，错误obj为： " + name);
        return;
    }
    // Cancel arrives here without the NameProblem check, so unusable characters are dropped
    // instead of refused: "ab#c" is stored as "abc". If nothing usable remains, either button
    // stores a fresh guest name.
    std::string stored = CleanName(typed);
    if (stored.empty()) stored = GuestName();
    const std::string head = "head" + headID;
    Data()->SetUserHead(head);
    LocalRankManager::Instance()->ChangeUserName(head, stored);
    ExitAndClose();
}

void GameChangeNameLayer::EntryAnimation(bool wasNewPlayer) {
    auto* mask = _Ctrl->PopMask.Get();
    auto* body = _Ctrl->BodyGroup.Get();
    engine::SceneObject* bg = _Ctrl->ChangeNameBG.Get();
    if (mask) mask->alpha = 0;
    if (body) body->alpha = 0;
    if (!bg) return;
    const engine::Vector3 s = bg->Transform().localScale;
    // The body starts at half size, overshoots by 5 % and settles. With a local scale of 1 and a
    // fullScale of 0.8 it goes from 0.4 to 0.84 and then to 0.8.
    const float k = fullScale.x * 0.5f;
    bg->Transform().localScale = {s.x * k, s.y * k, s.z * k};
    const float delay = wasNewPlayer ? 0.5f : 0.0f;
    const engine::Vector3 over{fullScale.x * 1.05f, fullScale.y * 1.05f, fullScale.z * 1.05f};
    if (mask) tween::Fade(mask, 1, 0.3f).SetDelay(delay).SetTarget(bg);
    if (body) tween::Fade(body, 1, 0.2f).SetDelay(delay).SetTarget(bg);
    tween::Sequence()
        .AppendInterval(delay)
        .Append(tween::ScaleTo(bg, over, 0.2f))
        .Append(tween::ScaleTo(bg, fullScale, 0.2f))
        .SetTarget(bg);
}

void GameChangeNameLayer::ExitAndClose() {
    // Set before the fades start, so a second click during the 0.3 s exit cannot store the name
    // again.
    closing_ = true;
    engine::SceneObject* bg = _Ctrl->ChangeNameBG.Get();
    if (auto* mask = _Ctrl->PopMask.Get()) tween::Fade(mask, 0, 0.3f).SetTarget(bg);
    if (auto* body = _Ctrl->BodyGroup.Get()) tween::Fade(body, 0, 0.1f).SetTarget(bg);
    // The delay matches the mask's 0.3 s fade, the longer of the two. Its target is _Ctrl, so
    // closing does not depend on the background node having been found.
    tween::DelayedCall(0.3f, [] { OpenViewManager::CloseGameChangeNameLayer(); }).SetTarget(_Ctrl);
}
