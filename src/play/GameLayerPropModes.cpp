// Play screen: the add-bottle prop (whole bottles and the growing bottle), and
// the two choosing modes, shuffle and faucet, with the bottles that qualify.

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "framework/Extensions.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "play/GameLayer.h"
#include "play/GameLayerCtrl.h"
#include "play/PlayManagers.h"
#include "play/PlayNeighbours.h"
#include "puzzle/Bottle.h"
#include "puzzle/Level.h"
#include "puzzle/view/BottleCtrl.h"
#include "remote/MonetizeManager.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"

using play::LM;
using play::PlayNeighbours;
using play::VIDEO_INDEX;
using puzzle::Act_Kind;
using puzzle::PropType;

namespace {

// Runs the add-bottle prop and the two modes in which the player picks a bottle. A press on add
// leads to a whole bottle or to one that grows with each use; either way the level data changes
// first, then the view, then the charge and the report. Shuffle and faucet first check that some
// bottle qualifies, then place the mask inside the bottle row and lift the qualifying bottles
// above it. The level's bottle list and the screen's view list are matched by index throughout,
// and each view's name carries that index too, so all three must change together.
bool Growing() {
    return MonetizeManager::GetInstance()->IsRemoveMonetiza;
}
int GrowLimit() {
    return MonetizeManager::GetInstance()->AddBottleLimite;
}
// Falls back to the view itself when there is no "Body" child, so the size comparison for the
// growing bottle has something to measure.
engine::SceneObject* BodyOf(engine::SceneObject* view) {
    if (!view) return nullptr;
    engine::SceneObject* body = view->FindChild("Body");
    return body ? body : view;
}
void SetText(engine::SceneObject* object, const std::string& text) {
    if (!object) return;
    if (auto* t = object->GetComponent<engine::ui::Text>()) t->text = text;
}
// Moves `object` under `parent` where it stays in place on screen.
void Reparent(engine::SceneObject* object, engine::SceneObject* parent, int siblingIndex = -1) {
    if (!object || !parent) return;
    // The place on screen is read before the parent changes, since the local position means
    // something else under the new parent. A negative sibling index leaves the order as SetParent
    // makes it.
    const engine::Vector2 at = engine::ui::WorldPosition(*object);
    object->SetParent(parent);
    if (siblingIndex >= 0) object->SetSiblingIndex(siblingIndex);
    engine::ui::SetWorldPosition(*object, at);
}
// The faucet mode's mask lies over the daily guide: a guide beside the bottle
// row changes places with the row for it; one in the top bar, drawn before the
// row, already lies under it.
bool BesideTheRow(const engine::SceneObject* daily, const engine::SceneObject* row) {
    return daily && daily->Parent() == row->Parent();
}

}  // namespace

// ---------------------------------------------------------------- add a bottle

void GameLayer::AddBtnClick() {
    LevelManager* lm = LM();
    const puzzle::Level* level = lm->CurLevel.get();
    if (!level) return;
    // The press is refused only when both limits are reached: no add times left and a full board.
    // With one add time left, a board at the limit still goes on.
    if (lm->AddBottleTimes <= 0 && static_cast<int>(level->BottleList.size()) >= LimitOfBottleCount)
        return;
    // A full growing bottle takes no more, whatever would pay for it.
    if (Growing() && lm->AddCount >= GrowLimit()) return;
    // The act is recorded before the bottle is added. If the prop cannot be used, the press falls
    // through to the shop when Monetized() is true, and otherwise to a video request.
    if (PropUsable(PropType::Add, AddPrice)) {
        lm->RecordAct(Act_Kind::Add, "Use");
        if (Growing())
            AddDynamicBottle();
        else
            AddBottle();
        FingerGuideManager(ClickType::ClickedAdd);
        // A step of the player's own; a bottle a watched video adds is not.
        DocumentStepsDetail_TrytoPlay("A", "A", "A", 0);
        DocumentStepsTime_TrytoPlay(ClickType::ClickedAdd);
        return;
    }
    if (Monetized()) {
        OpenShopAnime(true);
        return;
    }
    if (Growing() && lm->AddCount > 3) return;
    VideoRequest(VIDEO_INDEX::Add);
}

// The level must already hold the new bottle at this index, because the view is initialised from
// it. Returns null when the screen, the template or the index is missing, and the callers then
// leave the view list without a new entry.
engine::SceneObject* GameLayer::NewBottleView(const Prefab& prefab, int index, float y) {
    GameLayerCtrl* c = Ctrl();
    puzzle::Level* level = LM()->CurLevel.get();
    if (!c || !prefab || !level || !level->IndexValid(index)) return nullptr;
    puzzle::BottleCtrl* ctrl = puzzle::BottleCtrl::InstantiateBottle(*prefab, c->BottleList.Get());
    if (!ctrl) return nullptr;
    engine::SceneObject* view = ctrl->Owner();
    // No position in the row is assigned yet; PlaceNewBottles calls RefreshBottlesAbsoIndex once
    // the view is in the list.
    ctrl->AbsoIndex = -1;
    ctrl->Init(std::to_string(index), level->BottleList[static_cast<size_t>(index)].get(),
               WaveObject.Get(), true, false);
    // Half the screen width plus 100: a width of 1080 gives x = 640. PlaceNewBottles then has the
    // row laid out again.
    view->Transform().anchoredPosition = {
        100 + GameFrameWork::GameDef::GetInstance()->realSize.x * 0.5f, y};
    BindBottleView(view);
    return view;
}

// The height a new view enters at: the lower of the two views before it; with
// fewer than two before it, the ones there are, else the row's own height.
static float EntryHeight(const std::vector<GameLayer::ViewHandle>& views, int index) {
    float y = 0;
    bool found = false;
    // For index 5 this looks at views 4 and 3; with heights -300 and 0 the result is -300. Empty
    // handles are skipped, and found keeps the starting 0 from being taken for a real height.
    for (int i = index - 1; i >= index - 2 && i >= 0; --i)
        if (i < static_cast<int>(views.size()))
            if (const engine::SceneObject* v = views[static_cast<size_t>(i)].Get()) {
                const float h = v->Transform().anchoredPosition.y;
                y = found ? std::min(y, h) : h;
                found = true;
            }
    return y;
}

void GameLayer::PlaceNewBottles() {
    // Rebuilt from the view list instead of patched, with an empty entry for a missing view, so
    // both lists keep the same indexes. This must come before the two refresh calls, which lay out
    // the finished row.
    BottleCtrlList.clear();
    for (const auto& view : BottleList) {
        engine::SceneObject* v = view.Get();
        BottleCtrlList.emplace_back(v ? v->GetComponent<puzzle::BottleCtrl>() : nullptr);
    }
    RefreshBottlesAbsoIndex();
    RefreshBottlesPosition(true);
}

void GameLayer::AddBottle() {
    LevelManager* lm = LM();
    puzzle::Level* level = lm->CurLevel.get();
    if (!level) return;
    PropManager::GetInstance()->OnPropBeUsedInNormalGame(PropType::Add, 1);
    ++LastAdd;
    // The selection is dropped because an insertion in the middle shifts the indexes: with 10
    // bottles the new one goes in at 5, and the old bottle 5 becomes 6.
    FirstBottle.Reset();
    SecondBottle.Reset();
    FirstBottleIndex = SecondBottleIndex = -1;

    const int n = static_cast<int>(level->BottleList.size());
    // An odd count puts the new bottle at the end, an even count in the middle: 11 bottles give
    // index 11, 10 give index 5.
    const int index = n % 2 != 0 ? n : n / 2;
    // The short capacity of 3 needs both the level's Capacity mode and the manager's CapacityMode;
    // with only one of them the bottle holds 4.
    const bool shortBottle = level->HasMode(puzzle::GameMode::Capacity) && lm->CapacityMode;
    const int capacity = shortBottle ? 3 : 4;
    // The current level, the base level if there is one, and the recorded play path all get the
    // bottle at the same index with the same capacity, so that they go on matching by position.
    level->AddBottle(index, capacity);
    if (lm->BaseLevel) lm->BaseLevel->AddBottle(index, capacity);
    level->AddEmptyBottleInPlayPath(index, capacity);

    // Drawn as the board's own bottles are: a level built from the short or the
    // label templates may never have loaded the skin's.
    const Prefab prefab = TemplateFor(*level, *level->BottleList[static_cast<size_t>(index)]);
    const float y = EntryHeight(BottleList, index);
    if (engine::SceneObject* view = NewBottleView(prefab, index, y)) {
        if (n % 2 != 0) {
            BottleList.emplace_back(view);
        } else {
            BottleList.insert(BottleList.begin() + index, ViewHandle(view));
            // After an insertion the views behind it have moved up by one, so names and sibling
            // order are written again from the index. Shuffle parses the name to find the bottle,
            // and an old name would lead it to the wrong one.
            for (int i = 0; i < static_cast<int>(level->BottleList.size()) &&
                            i < static_cast<int>(BottleList.size());
                 ++i)
                if (engine::SceneObject* v = BottleList[static_cast<size_t>(i)].Get()) {
                    v->SetName(std::to_string(i));
                    v->SetSiblingIndex(i);
                }
        }
    }
    PlaceNewBottles();

    --lm->AddBottleTimes;
    const bool usedOwned = Charge(PropType::Add, AddPrice);
    PlayNeighbours::Get().CCConditionDetermination(2);
    // The button is hidden once the board reaches LimitOfBottleCount and shown while there is
    // still room.
    if (GameLayerCtrl* c = Ctrl())
        if (engine::SceneObject* button = c->AddBtn.Get())
            button->SetActive(static_cast<int>(level->BottleList.size()) < LimitOfBottleCount);
    PropReport(PropType::Add, "add", usedOwned);
    ++level->UseAddBottleCount;
    // Saved last, after the add times, the charge and the use count have changed, so that the
    // stored state can include them.
    lm->StorageInfiniteLevelConfig();
}

// The first use appends a new bottle; later uses enlarge that same last bottle. AddCount keeps its
// old value until the view is placed and the prop charged, and the index, the capacity and the
// choice of template all depend on that.
void GameLayer::AddDynamicBottle() {
    LevelManager* lm = LM();
    puzzle::Level* level = lm->CurLevel.get();
    if (!level) return;
    PropManager::GetInstance()->OnPropBeUsedInNormalGame(PropType::Add, 1);
    ++LastAdd;
    FirstBottle.Reset();
    SecondBottle.Reset();
    FirstBottleIndex = SecondBottleIndex = -1;

    const int n = static_cast<int>(level->BottleList.size());
    // With 10 bottles the first use gives index 10 and capacity 1. The second finds 11 bottles and
    // gives index 10 again, now with capacity 2.
    const int index = lm->AddCount == 0 ? n : n - 1;
    const int capacity = lm->AddCount + 1;
    level->AddDynamicBottle(index, capacity);
    if (lm->BaseLevel) lm->BaseLevel->AddDynamicBottle(index, capacity);
    level->AddDynamicEmptyBottleInPlayPath(index, capacity);
    lm->AddEmptyBottleInPlayPath(index, capacity);

    if (lm->AddCount == 0) {
        const float y = EntryHeight(BottleList, index);
        if (engine::SceneObject* view = NewBottleView(DynamicBottlePrefab[0], index, y))
            BottleList.emplace_back(view);
    } else if (lm->AddCount < GrowLimit() && lm->AddCount < 4 &&
               static_cast<int>(BottleList.size()) == n) {
        // The next larger look replaces the growing bottle, its foot where it was.
        engine::SceneObject* old = ViewAt(static_cast<int>(BottleList.size()) - 1);
        if (old && DynamicBottlePrefab[lm->AddCount]) {
            // Size, position and scale are read before the old view is destroyed, because the new
            // one takes them over.
            const float oldBody = BodyOf(old)->Transform().sizeDelta.y;
            const engine::Vector2 at = old->Transform().anchoredPosition;
            const engine::Vector3 scale = old->Transform().localScale;
            old->SetActive(false);
            engine::Destroy(old);
            if (engine::SceneObject* view =
                    NewBottleView(DynamicBottlePrefab[lm->AddCount], index, at.y)) {
                const float newBody = BodyOf(view)->Transform().sizeDelta.y;
                view->Transform().localScale = scale;
                // Half the difference in height, scaled, is added to the centre: a body growing
                // from 200 to 260 at scale 0.5 moves up by 15, which keeps its foot in place.
                view->Transform().anchoredPosition = {at.x,
                                                      at.y + (newBody - oldBody) * 0.5f * scale.y};
                BottleList.back() = view;
            }
        }
    }
    PlaceNewBottles();

    --lm->AddBottleTimes;
    const bool usedOwned = Charge(PropType::Add, AddPrice);
    PlayNeighbours::Get().CCConditionDetermination(2);
    ++lm->AddCount;
    // Below the limit the normal face is redrawn with the new count. At the limit RefreshPropUI is
    // not used, since it would set the AddBtn sprite again and could bring back the count or the
    // video mark.
    if (lm->AddCount < GrowLimit()) {
        RefreshPropUI(PropType::Add);
    } else if (GameLayerCtrl* c = Ctrl()) {
        if (engine::SceneObject* button = c->AddBtn.Get()) {
            if (auto* image = button->GetComponent<engine::ui::Image>())
                image->sprite = "AddBtnOff";
            if (engine::SceneObject* times = button->FindChild("Times")) times->SetActive(false);
            if (engine::SceneObject* video = button->FindChild("Video")) video->SetActive(false);
        }
    }
    PropReport(PropType::Add, "add", usedOwned, false);
    ++level->UseAddBottleCount;
    lm->StorageInfiniteLevelConfig();
}

// ---------------------------------------------------------------- qualifying bottles

std::vector<engine::SceneObject*> GameLayer::GetCanShuffleBottleList() const {
    std::vector<engine::SceneObject*> out;
    const puzzle::Level* level = LM()->CurLevel.get();
    if (!level) return out;
    // Only indexes present in both lists are visited, so a view list that is shorter or longer
    // than the level cannot cause an access out of range.
    const int n =
        std::min(static_cast<int>(BottleList.size()), static_cast<int>(level->BottleList.size()));
    for (int i = 0; i < n; ++i)
        if (level->BottleList[static_cast<size_t>(i)]->CanShuffle(*level))
            if (engine::SceneObject* v = ViewAt(i)) out.push_back(v);
    return out;
}

std::vector<engine::SceneObject*> GameLayer::GetCanFaucetOutBottleList() const {
    std::vector<engine::SceneObject*> out;
    const puzzle::Level* level = LM()->CurLevel.get();
    if (!level) return out;
    const int n =
        std::min(static_cast<int>(BottleList.size()), static_cast<int>(level->BottleList.size()));
    for (int i = 0; i < n; ++i) {
        const puzzle::Bottle& b = *level->BottleList[static_cast<size_t>(i)];
        // A completed bottle is never offered as a source, even if CanFaucet would allow it.
        if (!b.IsCompleted() && b.CanFaucet(*level))
            if (engine::SceneObject* v = ViewAt(i)) out.push_back(v);
    }
    return out;
}

// A bottle qualifies when it is not completed and could take the bottom colour of at least one
// other bottle. Every pair is tried until a match is found, without checking here that the other
// bottle may itself be used as a source.
std::vector<engine::SceneObject*> GameLayer::GetCanFaucetIntoBottleList() const {
    std::vector<engine::SceneObject*> out;
    const puzzle::Level* level = LM()->CurLevel.get();
    if (!level) return out;
    const int n = static_cast<int>(level->BottleList.size());
    for (int i = 0; i < n && i < static_cast<int>(BottleList.size()); ++i) {
        const puzzle::Bottle& into = *level->BottleList[static_cast<size_t>(i)];
        if (into.IsCompleted()) continue;
        bool receives = false;
        for (int j = 0; j < n && !receives; ++j) {
            if (j == i) continue;
            const auto& content = level->BottleList[static_cast<size_t>(j)]->Content;
            // The last element is the bottom, which is what the faucet draws from: content {3, 5}
            // asks whether 5 can be poured in. An empty bottle gives 0 and is ruled out by the
            // test for a positive colour.
            const int bottom = content.empty() ? 0 : content.back();
            receives = bottom > 0 && into.CanPourInto(bottom);
        }
        if (receives)
            if (engine::SceneObject* v = ViewAt(i)) out.push_back(v);
    }
    return out;
}

// ---------------------------------------------------------------- shuffle

void GameLayer::ShuffleBtnClick() {
    // A second press while choosing cancels the mode, before any check of count or price.
    if (ShuffleState) {
        ChangeShuffleState(false);
        return;
    }
    // An owned shuffle, Monetized() or a running unlimited buff is enough. No price is tested
    // here, and Shuffle later charges with a price of 0.
    const bool usable = PropManager::GetInstance()->GetCount(PropType::Shuffle) > 0 ||
                        Monetized() || InfinitePropDic.count(PropType::Shuffle);
    if (!usable) {
        ShopOrVideo(VIDEO_INDEX::Shuffle);
        return;
    }
    const auto bottles = GetCanShuffleBottleList();
    if (bottles.empty()) {
        ShowMessage("b51");
        return;
    }
    // The stored count is compared as text. It is raised only while it is still "0" and the serial
    // is above 9, so this press counts at most the first use.
    if (LM()->CurLevelSerial > 9 && PlayerSavedSetManager::HasInstance() &&
        PlayerSavedSetManager::GetPlayerData(PlayerDataType::UsedShuffleCount) == "0")
        PlayerSavedSetManager::Instance()->AddShuffleUsedNum();
    ChangeShuffleState(true);
    // The bottles are raised after the mode is switched on, because that step puts the mask last
    // in the row. In the opposite order the mask would cover the bottles meant to be picked.
    for (engine::SceneObject* v : bottles) v->SetAsLastSibling();
}

bool GameLayer::CanShuffle(engine::SceneObject* view) const {
    if (!ShuffleState || !view) return false;
    const auto bottles = GetCanShuffleBottleList();
    return std::find(bottles.begin(), bottles.end(), view) != bottles.end();
}

// Returns true only if the bottle was really changed. The charge and the report happen only then,
// so a failed try costs nothing, but it still ends the choosing mode.
bool GameLayer::Shuffle(engine::SceneObject* view) {
    puzzle::Level* level = LM()->CurLevel.get();
    int index = -1;
    bool changed = false;
    // The view's name is its index in the level; a name that is not a number, or an index outside
    // the level, is treated as a failed try.
    if (ShuffleState && view && level &&
        GameFrameWork::Extensions::IntTryParse(view->Name(), index) && level->IndexValid(index)) {
        puzzle::Bottle& bottle = *level->BottleList[static_cast<size_t>(index)];
        if (bottle.SimulationShuffle(0, *level, engine::Random::Shared())) {
            // The contents are copied into the play path before SimulationToReal applies the
            // result, so the recorded step holds the board as it was before the shuffle.
            level->AddPlayPath(
                puzzle::PlayPath(puzzle::PathType::Shuffle, level->GetContentCopy(), -1, -1, 0, 0));
            level->StepList.push_back(0);  // a shuffle is no effective move
            bottle.SimulationToReal();
            // The endless board keeps the shuffle for undo and for the next launch.
            if (LM()->IsOpenInfiniteLevel()) LM()->AddInfiniteLevelPlayPath();
            const bool usedOwned = Charge(PropType::Shuffle, 0);
            // The mode ends before the redraw, which puts the button back in the bottom bar first.
            // ShuffleState is then false, so the check at the end does not end the mode twice.
            ChangeShuffleState(false);
            RefreshPropUI(PropType::Shuffle);
            RefreshBottleList(level);
            Initial = false;
            PropReport(PropType::Shuffle, "shuffle", usedOwned, false);
            changed = true;
        }
    }
    if (ShuffleState) ChangeShuffleState(false);
    return changed;
}

// The flag is set even when the screen's controls are gone, so the state stays correct without a
// view. Switching off undoes the moves: the mask returns beside the row, the button to the bar and
// the text to the top.
void GameLayer::ChangeShuffleState(bool active) {
    GameLayerCtrl* c = Ctrl();
    ShuffleState = active;
    if (!c) return;
    engine::SceneObject* mask = c->PropMask.Get();
    engine::SceneObject* text = c->TutorialText.Get();
    engine::SceneObject* button = c->ShuffleBtn.Get();
    engine::SceneObject* row = c->BottleList.Get();
    if (mask) mask->SetActive(active);
    if (text) text->SetActive(active);
    if (!mask || !row) return;
    engine::SceneObject* holder = mask->ChildCount() > 0 ? mask->Child(0) : nullptr;
    if (active) {
        Reparent(mask, row);
        mask->SetAsLastSibling();
        c->Owner()->SetAsLastSibling();
        SetText(text, LocalizationManager::GetInstance()->GetText("b42"));
        // The holder takes the bar's scale before the button is moved into it, so the button keeps
        // its size while it lies above the mask.
        if (holder && c->BottomButtons)
            holder->Transform().localScale = c->BottomButtons.Get()->Transform().localScale;
        // The place in the bar is remembered before the button leaves it. A button at index 2 goes
        // back to index 2, and the order of the bar is kept.
        if (button) ShuffleBtnIndex = button->SiblingIndex();
        Reparent(button, holder);
        Reparent(text, holder);
    } else {
        Reparent(mask, row->Parent());
        SetText(text, "");
        Reparent(button, c->BottomButtons.Get(), ShuffleBtnIndex);
        Reparent(text, c->TopButtons.Get());
    }
}

// ---------------------------------------------------------------- faucet

void GameLayer::FaucetBtnClick() {
    LevelManager* lm = LM();
    puzzle::Level* level = lm->CurLevel.get();
    if (!level) return;
    // Checked before anything else, so in a fog level the press only shows a message and neither
    // starts the mode nor asks for payment.
    if (level->IsDF || level->IsAllDF) {
        ShowMessage("b251");
        return;
    }
    // A second press cancels. The cancel is recorded, and the other props get their video prompts
    // again, with the faucet left out.
    if (FaucetState) {
        lm->RecordAct(Act_Kind::Faucet, "Cancel");
        ChangeFaucetState(false);
        RefreshOtherPropEvent(PropType::Faucet);
        return;
    }
    if (!PropUsable(PropType::Faucet, FaucetPrice)) {
        ShopOrVideo(VIDEO_INDEX::Faucet);
        return;
    }
    const auto outs = GetCanFaucetOutBottleList();
    const auto intos = GetCanFaucetIntoBottleList();
    // Both a source and a bottle to receive are needed; with only one of them the mode would start
    // with no pour possible. Nothing has been charged by this point.
    if (outs.empty() || intos.empty()) {
        ShowMessage("b78");
        return;
    }
    lm->RecordAct(Act_Kind::Faucet, "Use");
    ChangeFaucetState(true);
    // Bottles are lowered and both selections cleared, so that a bottle picked for an ordinary
    // pour is not carried into the faucet's choice.
    for (const auto& h : BottleCtrlList)
        if (puzzle::BottleCtrl* b = h.Get()) b->MoveDown();
    FirstBottle.Reset();
    SecondBottle.Reset();
    FirstBottleIndex = SecondBottleIndex = -1;
    // Source bottles are raised above the mask and get their faucet marker; receiving bottles are
    // only raised. A bottle that is in both lists is simply raised twice.
    for (engine::SceneObject* v : outs) {
        v->SetAsLastSibling();
        if (auto* ctrl = v->GetComponent<puzzle::BottleCtrl>())
            if (engine::SceneObject* marker = ctrl->Part(puzzle::BottlePart::Faucet))
                marker->SetActive(true);
    }
    for (engine::SceneObject* v : intos) v->SetAsLastSibling();
    const int serial = lm->CurLevelSerial;
    const auto& available = PropManager::GetInstance()->AvailableProps;
    const bool offered =
        std::find(available.begin(), available.end(), PropType::Faucet) != available.end();
    // The lesson runs at serial 9 and from 11 on, so not at 10, and only while it is unfinished,
    // the faucet is offered on the bar and the board is not the endless one.
    if ((serial == 9 || serial >= 11) && !PropManager::GetInstance()->FaucetTutorialFinished &&
        offered && !lm->IsOpenInfiniteLevel())
        PointAtFaucetLesson();
}

// Switching off can be refused during the older tutorial's lesson. FaucetState then stays true, so
// a caller must not assume that the mode has ended.
void GameLayer::ChangeFaucetState(bool active) {
    LevelManager* lm = LM();
    // The older tutorial's faucet lesson ends only with a faucet pour.
    if (!active && !PropManager::GetInstance()->FaucetTutorialFinished && !lm->IsNewTutorial &&
        FaucetTutorialPending())
        return;
    GameLayerCtrl* c = Ctrl();
    FaucetState = active;
    if (!c) return;
    engine::SceneObject* mask = c->PropMask.Get();
    engine::SceneObject* text = c->TutorialText.Get();
    engine::SceneObject* button = c->FaucetBtn.Get();
    engine::SceneObject* row = c->BottleList.Get();
    engine::SceneObject* daily = c->GuideToDaily.Get();
    if (mask) mask->SetActive(active);
    if (text) text->SetActive(active);
    if (!mask || !row) return;
    engine::SceneObject* holder = mask->ChildCount() > 0 ? mask->Child(0) : nullptr;
    if (active) {
        Reparent(mask, row);
        mask->SetAsLastSibling();
        c->Owner()->SetAsLastSibling();
        SetText(text, "");
        if (holder && c->BottomButtons)
            holder->Transform().localScale = c->BottomButtons.Get()->Transform().localScale;
        if (button) FaucetBtnIndex = button->SiblingIndex();
        Reparent(button, holder);
        Reparent(text, holder);
        // With the row at index 4 the guide is given index 3, and the lower bound of 0 covers a
        // row that comes first. Leaving the mode puts the guide after the row again.
        if (BesideTheRow(daily, row)) daily->SetSiblingIndex(std::max(0, row->SiblingIndex() - 1));
        IsFaucetAniShowing = true;
        FingerGuideManager(ClickType::ClickedFaucetSelect);
    } else {
        Reparent(mask, row->Parent());
        SetText(text, "");
        Reparent(button, c->BottomButtons.Get(), FaucetBtnIndex);
        Reparent(text, c->TopButtons.Get());
        GameFrameWork::Messenger::Broadcast("MSG_HIDE_FINGER");
        // Markers are switched off on all bottles and not just on those that qualified at the
        // start, so no list of marked bottles has to be kept.
        for (const auto& h : BottleCtrlList)
            if (puzzle::BottleCtrl* b = h.Get())
                if (engine::SceneObject* marker = b->Part(puzzle::BottlePart::Faucet))
                    marker->SetActive(false);
        if (BesideTheRow(daily, row)) daily->SetSiblingIndex(row->SiblingIndex() + 1);
        IsFaucetAniShowing = false;
        FingerGuideManager(ClickType::ClickedFaucetCancel);
    }
}

// A tap beside the bottles cancels the active mode. For the faucet this works only when its lesson
// is finished or the new tutorial is in use; otherwise the tap is ignored and no "Cancel" is
// recorded.
void GameLayer::PropMaskClick() {
    if (ShuffleState) {
        ChangeShuffleState(false);
        return;
    }
    if (FaucetState &&
        (PropManager::GetInstance()->FaucetTutorialFinished || LM()->IsNewTutorial)) {
        LM()->RecordAct(Act_Kind::Faucet, "Cancel");
        ChangeFaucetState(false);
        RefreshOtherPropEvent(PropType::Faucet);
    }
}
