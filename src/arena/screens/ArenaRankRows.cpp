/*
 * Feeds the arena rank list and paints its rows. The list source lends cells from a pool and turns
 * a list position into an index counted from the end; the row turns that index back into a board
 * entry and draws it. Source and rows read the same shared board, so the source's count has to
 * equal the board's size whenever cells are bound. A chest click goes from the row to one of its
 * two content panels, after a broadcast that makes listening rows close theirs. Rows keep a
 * pointer into the board, not a copy.
 */
#include "arena/screens/ArenaRankRows.h"

#include <string>

#include "arena/ArenaManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/MsgBaseComponent.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "shell/AnimeManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;
namespace tween = engine::tween;

namespace {

constexpr const char* kRefreshDetail = "MSG_FESTIVAL_REFRESH_REWARD_DETAIL";

engine::Handle<engine::SceneObject> Find(engine::SceneObject* root, const char* name) {
    return engine::Handle<engine::SceneObject>(
        GameFrameWork::SceneObjectHelper::FindTheChildNode(root, name));
}

// Does nothing for an empty handle or an object already in the wanted state, so callers may repeat
// it on optional parts of the layout.
void Show(const engine::Handle<engine::SceneObject>& o, bool on) {
    if (engine::SceneObject* s = o.Get())
        if (s->ActiveSelf() != on) s->SetActive(on);
}

void SetText(const engine::Handle<engine::SceneObject>& o, const std::string& value) {
    if (engine::SceneObject* s = o.Get())
        if (auto* t = s->GetComponent<engine::ui::Text>()) t->text = value;
}

// A sprite of the rank screen's own atlas (or "general"), by name.
void SetSprite(const engine::Handle<engine::SceneObject>& o, const char* atlas,
               const std::string& name) {
    engine::SceneObject* s = o.Get();
    auto* image = s ? s->GetComponent<engine::ui::Image>() : nullptr;
    if (!image) return;
    auto art = GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadSpriteFromSpriteAtlas(
        atlas, atlas, atlas, name, true);
    // When no art is loaded the image still gets the requested name, so the sprite field never
    // keeps the previous row's picture on a reused cell.
    image->sprite = art ? art->Name() : name;
}

// Null means there is no board at all, while an empty vector is a board without rows. The pointer
// leads into the live board, so ask again after the board is replaced instead of storing the
// result.
const std::vector<MyRankItem>* Rows() {
    const auto& board = ArenaManager::GetInstance()->UseLeaderboard;
    return board ? &board->Rank : nullptr;
}

// False for every row while no player is loaded, so a true result also guarantees that Player is
// set.
bool Own(const MyRankItem& row) {
    const auto& player = ArenaManager::GetInstance()->Player;
    return player && row.UID == player->UID;
}

}  // namespace

int ArenaBoardRows() {
    const auto* rows = Rows();
    return rows ? static_cast<int>(rows->size()) : 0;
}

// ---------------------------------------------------------------- chest panel

void ArenaRewardDetailCtrl::OnCreate() {
    engine::SceneObject* root = Owner();
    Slot_Bg = Find(root, "Slot_Bg");
    Slot_Text = Find(root, "Slot_Text");
    if (engine::SceneObject* slots =
            GameFrameWork::SceneObjectHelper::FindTheChildNode(root, "Slots"))
        for (size_t i = 0; i < slots->ChildCount(); ++i) SlotsArry.emplace_back(slots->Child(i));
    // The laid-out size counts as the width of five slots and is what Fill scales from. Without a
    // Slot_Bg the default size from the class stays.
    if (engine::SceneObject* bg = Slot_Bg.Get()) OriginSlotSize = bg->Transform().sizeDelta;
    // Taken before Open first sets the scale to zero; Open grows the panel back to this value and
    // Close restores it.
    scale_ = root->Transform().localScale;
}

void ArenaRewardDetailCtrl::Reset() {
    if (engine::SceneObject* bg = Slot_Bg.Get()) bg->Transform().sizeDelta = OriginSlotSize;
}

// Shows one slot per reward kind, packed from the first slot without gaps. A null row returns
// before anything is touched, so the panel keeps its former contents.
void ArenaRewardDetailCtrl::Fill(const MyRankItem* row) {
    if (!row) return;
    Reset();
    // All slots are hidden first, because a panel is filled again and again and a shorter reward
    // list would otherwise leave old slots visible.
    for (const auto& slot : SlotsArry) Show(slot, false);
    Show(Slot_Text, false);
    slotsUsed_ = 0;
    for (const auto& [name, count] : row->Reward) {
        if (count < 1) continue;
        // Goes on with the loop after logging, so each further kind with a count of 1 or more gets
        // its own log line. slotsUsed_ stays at the slot count, which keeps the width below within
        // the laid-out size per slot.
        if (slotsUsed_ >= static_cast<int>(SlotsArry.size())) {
            engine::Log::Error("arena reward detail: more reward kinds than slots; '" + name +
                               "' not shown");
            continue;
        }
        const auto& slot = SlotsArry[static_cast<size_t>(slotsUsed_++)];
        Show(slot, true);
        if (auto* image = slot->GetComponent<engine::ui::Image>()) {
            auto art = AnimeManager::GetInstance()->GetRewardIcon_Arena(name, count);
            image->sprite = art ? art->Name() : std::string();
        }
        if (auto* text = slot->GetComponentInChildren<engine::ui::Text>(true))
            text->text = "x " + std::to_string(count);
    }
    // The background shrinks or grows by fifths of its original width: with a width of 750 and
    // three slots used it becomes 750 * 3 / 5 = 450. The height is unchanged. With no rewards the
    // width is 0.
    if (engine::SceneObject* bg = Slot_Bg.Get())
        bg->Transform().sizeDelta = {OriginSlotSize.x * static_cast<float>(slotsUsed_) / 5,
                                     OriginSlotSize.y};
}

void ArenaRewardDetailCtrl::Open(const MyRankItem* row) {
    engine::SceneObject* root = Owner();
    root->SetActive(true);
    Fill(row);
    // The scale drops to zero just before the tween starts, so that the panel grows from nothing
    // to its recorded scale.
    root->Transform().localScale = {0, 0, 0};
    tween::ScaleTo(root, scale_, 0.3f).SetEase(tween::Ease::OutBack).SetTarget(root);
}

bool ArenaRewardDetailCtrl::IsOpen() const {
    return Owner()->ActiveSelf();
}

void ArenaRewardDetailCtrl::Close(bool animate) {
    engine::SceneObject* root = Owner();
    // Shared ending of both ways to close. It puts size, slots, text and scale back to the
    // laid-out state before hiding the object; the scale matters most, since the shrink animation
    // leaves it at zero.
    auto done = [this] {
        Reset();
        for (const auto& slot : SlotsArry) Show(slot, true);
        Show(Slot_Text, true);
        Owner()->Transform().localScale = scale_;
        Owner()->SetActive(false);
    };
    if (!animate) {
        done();
        return;
    }
    // The lambda in done holds a bare this, and the panel may be destroyed during the 0.1 second
    // shrink. The handle is checked first, so done runs only while the panel still exists.
    engine::Handle<ArenaRewardDetailCtrl> self(this);
    tween::ScaleTo(root, 0.0f, 0.1f).SetTarget(root).OnComplete([self, done] {
        if (self.Get()) done();
    });
}

// ---------------------------------------------------------------- row

void ScrollItemCallback_Arena::OnCreate() {
    engine::SceneObject* root = Owner();
    // Looks up the row's parts by node name and stores each in its field. A renamed node in the
    // layout therefore needs the same change here.
    for (auto [name, element] : {std::pair{"CellBgImg", &CellBgImg},
                                 {"RankBgImg", &RankBgImg},
                                 {"CurRankTxt", &CurRankTxt},
                                 {"IconImg", &IconImg},
                                 {"PlayerNameTxt", &PlayerNameTxt},
                                 {"ClearLevelsTxt", &ClearLevelsTxt},
                                 {"RewardBoxRoot", &RewardBoxRoot},
                                 {"AnchorLine", &AnchorLine},
                                 {"RewardBenchmark", &RewardBenchmark},
                                 {"PlayerBenchmarkUp", &PlayerBenchmarkUp},
                                 {"PlayerBenchmarkDown", &PlayerBenchmarkDown},
                                 {"RewardBoxDetailBt", &RewardBoxDetailBt}})
        *element = Find(root, name);
    // Reuses a panel component already on the node and adds one otherwise, so a node does not end
    // up with two controllers.
    for (auto [name, panel] :
         {std::pair{"RewardDetailUp", &RewardDetailUp}, {"RewardDetailDown", &RewardDetailDown}})
        if (engine::SceneObject* o = GameFrameWork::SceneObjectHelper::FindTheChildNode(root, name))
            *panel = o->GetComponent<ArenaRewardDetailCtrl>()
                         ? o->GetComponent<ArenaRewardDetailCtrl>()
                         : o->AddComponent<ArenaRewardDetailCtrl>();
    // The chest's parts are found by position, not by name: child 0 is the background and child 1
    // carries the skeleton. Reordering them in the layout breaks SetItem's chest drawing.
    if (engine::SceneObject* box = RewardBoxRoot.Get()) {
        if (box->ChildCount() > 0) RewardBoxBg = box->Child(0);
        if (box->ChildCount() > 1)
            RewardBoxSkeleton = box->Child(1)->GetComponent<engine::anim::SkeletonAnimation>();
    }
    if (auto* button =
            RewardBoxDetailBt ? RewardBoxDetailBt->GetComponent<engine::ui::Button>() : nullptr) {
        engine::Handle<ScrollItemCallback_Arena> self(this);
        button->onClick.AddListener([self] {
            if (auto* row = self.Get()) row->ClickRewardBox();
        });
    }
    // The row's subscriptions end with it.
    engine::Handle<ScrollItemCallback_Arena> self(this);
    auto* host = root->AddComponent<GameFrameWork::MsgBaseComponent>();
    host->AddListener(kRefreshDetail, MsgCallback<>([self] {
                          if (auto* row = self.Get()) row->CloseDetails();
                      }));
    // Repaints from the CellData the row already holds, without looking the entry up again. Rows
    // not bound to an entry are left alone.
    host->AddListener(GameDef::MSG_ARENA_REFEESH_CELL, MsgCallback<>([self] {
                          if (auto* row = self.Get())
                              if (row->CellData) row->SetItem();
                      }));
}

// Common start of both kinds of row. Panels are closed here because a reused cell may still show
// the chest of the entry it had before.
void ScrollItemCallback_Arena::Setup(bool fixed) {
    Owner()->SetActive(true);
    CloseDetails();
    IsFixedItem = fixed;
}

void ScrollItemCallback_Arena::ScrollCellIndex(int k) {
    const int rows = ArenaBoardRows();
    // Undoes the reversed count, giving the 1-based place on the board. With 20 rows, k = 19 gives
    // 1 and reads Rank[0], while k = 0 gives 20 and reads Rank[19].
    AbsoluteIndex = rows - k;
    Owner()->SetName(std::to_string(AbsoluteIndex));
    engine::Log::Info("ScrollCellIndex " + std::to_string(AbsoluteIndex) + " " + std::to_string(k));
    // An index outside the board leaves the cell with its former data and drawing; only the name
    // and AbsoluteIndex have changed by then.
    if (AbsoluteIndex - 1 >= 0 && AbsoluteIndex - 1 < rows) {
        Setup(false);
        CellData = &(*Rows())[static_cast<size_t>(AbsoluteIndex - 1)];
        SetItem();
    }
}

void ScrollItemCallback_Arena::InitAsPlayer() {
    Setup(true);
    engine::Log::Info("Init PlayerInfo");
    // Cleared before the search, so a player who is not on the board does not keep an entry from
    // an earlier call. In that case SetItem is skipped and the row's drawing stays as it was.
    CellData = nullptr;
    if (const auto* rows = Rows())
        for (const MyRankItem& row : *rows)
            if (Own(row)) {
                CellData = &row;
                break;
            }
    if (CellData) SetItem();
}

void ScrollItemCallback_Arena::SetItem() {
    if (!CellData) return;
    const MyRankItem& row = *CellData;
    const bool own = Own(row);
    const auto& player = ArenaManager::GetInstance()->Player;
    SetSprite(CellBgImg, "arenaranklayer", own ? "paiminglv" : "paiminghuang");
    // Medals exist for reward levels up to 3, with the level as sprite name. Level 4 has a chest
    // but no medal, and from level 5 on there is neither.
    if (row.RewardLevel <= 3) {
        Show(RankBgImg, true);
        SetSprite(RankBgImg, "arenaranklayer", std::to_string(row.RewardLevel));
    } else {
        Show(RankBgImg, false);
    }
    // The player's own row takes rank and name from the player record instead of the board. The
    // pinned row depends on this, as it is never given an AbsoluteIndex by InitAsPlayer. Score,
    // head and chest still come from the board entry.
    SetText(CurRankTxt, std::to_string(own && player ? player->Rank : AbsoluteIndex));
    SetSprite(IconImg, "general", "head" + row.Head);
    SetText(PlayerNameTxt, own && player ? "<color=#000000>" + player->Name + "</color>"
                                         : "<color=#B05209>" + row.Name + "</color>");
    SetText(ClearLevelsTxt, std::to_string(row.Score));
    // Must agree with the level test in ClickRewardBox, or a row could open a chest it does not
    // show.
    const bool chest = row.RewardLevel < 5;
    Show(RewardBoxBg, chest);
    if (engine::anim::SkeletonAnimation* s = RewardBoxSkeleton.Get()) {
        s->Owner()->SetActive(chest);
        if (chest) {
            // The level picks both skin and background: level 2 uses skin "2" and sprite "libao2".
            s->SetSkin(std::to_string(row.RewardLevel));
            s->ClearTracks();
        }
    }
    if (chest) SetSprite(RewardBoxBg, "arenaranklayer", "libao" + std::to_string(row.RewardLevel));
    InitFinish = true;
}

void ScrollItemCallback_Arena::Update() {
    // Only the player's own scrolling row goes further, and only after SetItem has run once.
    if (IsFixedItem || !InitFinish || !CellData || !Own(*CellData)) return;
    // Once the time has run out the mark is no longer updated and stays as last shown.
    if (ArenaManager::GetInstance()->TimeLeft <= 0) return;
    engine::SceneObject* mark = PlayerBenchmarkDown.Get();
    engine::SceneObject* line = AnchorLine.Get();
    if (!mark || !line) return;
    // Compared every frame because the row moves as the list scrolls. The mark shows while it is
    // level with the anchor line or above it.
    Show(PlayerBenchmarkDown,
         engine::ui::WorldPosition(*mark).y >= engine::ui::WorldPosition(*line).y);
}

void ScrollItemCallback_Arena::CloseDetails() {
    // Closes without animation, so the panels are back in their laid-out state when this returns
    // and the cell can be hidden or bound again at once.
    for (const auto& panel : {RewardDetailUp, RewardDetailDown})
        if (ArenaRewardDetailCtrl* p = panel.Get())
            if (p->IsOpen()) p->Close(false);
}

void ScrollItemCallback_Arena::ClickRewardBox() {
    const int level = CellData ? CellData->RewardLevel : 0;
    engine::Log::Info("click cell " + std::to_string(level));
    if (level > 4) return;
    engine::Log::Info(Owner()->Name());
    ArenaRewardDetailCtrl* up = RewardDetailUp.Get();
    ArenaRewardDetailCtrl* down = RewardDetailDown.Get();
    // The pinned row uses only its upper panel; a second click closes it.
    if (IsFixedItem) {
        if (up && up->IsOpen()) {
            up->Close(true);
            return;
        }
        Messenger::Broadcast(kRefreshDetail);
        if (up) up->Open(CellData);
        return;
    }
    if (up && up->IsOpen()) {
        up->Close(true);
    } else if (down && down->IsOpen()) {
        down->Close(true);
    } else {
        // Sent before opening, since this row listens to the message too and would close a panel
        // it had just opened.
        Messenger::Broadcast(kRefreshDetail);
        engine::SceneObject* bench = RewardBenchmark.Get();
        // Chooses the upper panel when the benchmark is at or above the row's own height: 300
        // against 120 opens up, 80 against 120 opens down. Without a benchmark the lower panel is
        // used.
        const bool above =
            bench && engine::ui::WorldPosition(*bench).y >= engine::ui::WorldPosition(*Owner()).y;
        if (ArenaRewardDetailCtrl* panel = above ? up : down) panel->Open(CellData);
    }
}

// ---------------------------------------------------------------- list source

engine::ui::RecycleList* InitOnStart_Arena::List() const {
    return Owner()->GetComponent<engine::ui::RecycleList>();
}

void InitOnStart_Arena::Start() {
    if (engine::SceneObject* row = item.Get()) {
        // The height given to the template has to match the list's cellHeight below, otherwise
        // rows overlap or leave gaps. The template itself is hidden and only its copies are shown.
        row->Transform().sizeDelta = {1080, 175};
        row->SetActive(false);
    }
    engine::ui::RecycleList* list = List();
    if (!list) {
        engine::Log::Error("InitOnStart_Arena: no list on " + Owner()->Name());
        return;
    }
    list->cellHeight = 175;
    // The source and totalCount are set before the list refreshes, because filling it calls back
    // into TakeCell and BindCell.
    list->source = this;
    totalCount = ArenaBoardRows();
    list->SetTotalCount(totalCount);
    list->ScrollToCell(0, 0);
    list->Refresh();
    Messenger::Broadcast(GameDef::MSG_ARENA_INIT_CELL);
}

engine::SceneObject* InitOnStart_Arena::TakeCell(engine::SceneObject& content, int) {
    engine::SceneObject* cell = nullptr;
    // Pooled handles may point to cells destroyed meanwhile; those are dropped until a living one
    // turns up or the pool is empty.
    while (!pool_.empty() && !cell) {
        cell = pool_.back().Get();
        pool_.pop_back();
    }
    if (cell) {
        cell->SetParent(&content);
    } else if (engine::SceneObject* tpl = item.Get()) {
        cell = engine::ui::Instantiate(*tpl, &content);
        // Only a new copy gets the row component here. Pooled cells still carry theirs from their
        // first use.
        cell->AddComponent<ScrollItemCallback_Arena>();
    } else {
        return nullptr;
    }
    cell->SetActive(true);
    return cell;
}

void InitOnStart_Arena::BindCell(engine::SceneObject& cell, int position) {
    // With 20 rows, position 3 gives k = 16, which ScrollCellIndex turns into place 4, or Rank[3].
    // The two reversals cancel out only while totalCount equals the board's size.
    const int k = totalCount - 1 - position;
    engine::Log::Info("ProvideData idx:" + std::to_string(k));
    if (auto* row = cell.GetComponent<ScrollItemCallback_Arena>()) row->ScrollCellIndex(k);
}

void InitOnStart_Arena::ReturnCell(engine::SceneObject& cell) {
    if (auto* row = cell.GetComponent<ScrollItemCallback_Arena>()) row->CloseDetails();
    cell.SetActive(false);
    // Parked under the source's own object, out of the list's content, until TakeCell hands it out
    // again.
    cell.SetParent(Owner());
    pool_.emplace_back(&cell);
}

void InitOnStart_Arena::Refresh() {
    engine::ui::RecycleList* list = List();
    const int rows = ArenaBoardRows();
    // Adds up the growth over all refreshes: going from 20 to 25 rows adds 5, and dropping back
    // takes 5 away. It has to be computed before SetTotalCount overwrites the old count.
    idxOffset += rows - (list ? list->TotalCount() : 0);
    engine::Log::Info("Refresh idxOffset:" + std::to_string(idxOffset));
    // BindCell counts from totalCount, so the new value must be in place before the list refills.
    totalCount = rows;
    if (!list) return;
    list->ClearCells();
    list->SetTotalCount(rows);
    list->ScrollToCell(0, 0);
    list->Refresh();
}
