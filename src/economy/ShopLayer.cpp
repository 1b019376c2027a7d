/*
 * Builds and runs the skin shop, with one tab of bottle skins in pages and one of backgrounds.
 * LoadSuccess binds the layout's nodes, then init clones a template item into the pages and gives
 * the clones their saved lock states. A press on an unlocked item writes the choice to
 * PlayerSavedSetManager and broadcasts "RefeshiBtRemindImg"; ShopLayer answers by reading the
 * saved states again and moving the selection mark. An item's own LockState is thus a copy. The
 * pager works apart from this, easing the scroll towards a target page in Update.
 */
#include "economy/ShopLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/BundleObjects.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/ui/CustomScrollRect.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/RemoteBottleManager.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationCtrl.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;
using GameFrameWork::SceneObjectHelper;
namespace tween = engine::tween;

namespace {

void Show(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
engine::SceneObject* Find(engine::SceneObject* root, const char* name) {
    return root ? SceneObjectHelper::FindTheChildNode(root, name) : nullptr;
}
engine::ui::Image* ImageOf(engine::SceneObject* o) {
    return o ? o->GetComponent<engine::ui::Image>() : nullptr;
}
void SetKey(engine::SceneObject* o, const std::string& key) {
    if (auto* loc = o ? o->GetComponent<LocalizationCtrl>() : nullptr) loc->SetKey(key);
}
// Returns a reference into the manager's own list, not a copy; a kind other than "TubeSkin" gets
// the background list.
const std::vector<std::string>& States(const std::string& kind) {
    auto* saved = PlayerSavedSetManager::GetInstance();
    return kind == "TubeSkin" ? saved->DefaultTubeSkinState : saved->DefaultBgSkinState;
}
bool BottlePictureLoaded(int index) {
    return RemoteBottleManager::GetInstance()->Bottle_.count(index) > 0;
}
// The lock line's key for a tab: all of its kind unlocked says so on every
// page; else the first page says skins are won by play, later (festival) pages
// by festivals.
const char* LockLineKey(bool allUnlocked, int page) {
    return allUnlocked ? "b56" : page == 0 ? "b55" : "b154";
}

}  // namespace

// ---------------------------------------------------------------- items

void ShopItemCtrl::OnCreate() {
    SwitchBt = Owner();
}

// The copy takes over none of this item's index, kind, state or handles, so initItem calls
// initData on the clone.
engine::Component* ShopItemCtrl::CopyTo(engine::SceneObject& copy) const {
    return copy.AddComponent<ShopItemCtrl>();
}

// Needs initData to have run, because init picks the pictures by index and FileName. The listener
// holds a handle, so a press after the item is gone does nothing.
void ShopItemCtrl::Start() {
    init();
    if (auto* button = Owner()->GetComponent<engine::ui::Button>()) {
        engine::Handle<ShopItemCtrl> self(this);
        button->onClick.AddListener([self] {
            if (ShopItemCtrl* me = self.Get()) me->OnClick();
        });
    }
}

// A child that is not found leaves its handle empty, and the helpers above skip it. The fields are
// set before RefeshiItemState, which reads them.
void ShopItemCtrl::initData(int i, const std::string& fileName, const std::string& lockState) {
    engine::SceneObject* o = Owner();
    BgImg = Find(o, "BgImg");
    ItemImg = Find(o, "ItemImg");
    ItemDefaultImg = Find(o, "ItemDefaultImg");
    LockImg = Find(o, "LockImg");
    RemindImage = Find(o, "RemindImage");
    SelectGlodImage = Find(o, "SelectGlodImage");
    SelectImage = Find(o, "SelectImage");
    index = i;
    FileName = fileName;
    LockState = lockState;
    RefeshiItemState();
}

// Chooses the pictures only; what is visible and how opaque is left to RefeshiItemState.
// Background 3 gets "background3", and "background3_gold" for its selected look.
void ShopItemCtrl::init() {
    if (LockState == "-1") return;
    engine::ui::Image* item = ImageOf(ItemImg.Get());
    if (FileName == "TubeSkin") {
        if (item) item->sprite = RemoteBottleManager::GetInstance()->ShopPicture(index);
        if (engine::SceneObject* o = ItemImg.Get()) {
            o->Transform().anchorMin = {0.5f, 0.5f};
            o->Transform().anchorMax = {0.5f, 0.5f};
        }
    } else if (FileName == "BgSkin") {
        if (item) item->sprite = "background" + std::to_string(index);
        if (auto* gold = ImageOf(SelectGlodImage.Get()))
            gold->sprite = "background" + std::to_string(index) + "_gold";
    }
}

// Turns LockState into a look: "-1" is an empty slot, "0" and "4" are locked, "1" is unlocked with
// a reminder mark, "2" is unlocked, "3" is in use, and "5" is locked with a picture that may not
// be loaded yet. These branches start by hiding the seven parts, so nothing is left over from the
// former state.
void ShopItemCtrl::RefeshiItemState() {
    const bool tube = FileName == "TubeSkin";
    auto* button = Owner()->GetComponent<engine::ui::Button>();
    auto all = [&](bool on) {
        for (auto* h : {&BgImg, &ItemImg, &ItemDefaultImg, &LockImg, &RemindImage, &SelectGlodImage,
                        &SelectImage})
            Show(h->Get(), on);
    };
    auto picture = [&](float alpha) {
        Show(ItemImg.Get(), true);
        if (auto* image = ImageOf(ItemImg.Get())) image->color = {1, 1, 1, alpha};
    };
    // Locked items stay pressable, since OnClick answers them with the line on how they are won.
    if (button) button->interactable = LockState != "-1";
    if (LockState == "-1") {
        all(false);
    } else if (LockState == "0" || LockState == "4") {
        all(false);
        Show(LockImg.Get(), true);
        picture(0.5f);
        Show(BgImg.Get(), tube);
    } else if (LockState == "1" || LockState == "2") {
        all(false);
        picture(1);
        Show(RemindImage.Get(), LockState == "1");
        Show(BgImg.Get(), tube);
    } else if (LockState == "3") {
        all(false);
        Show(SelectImage.Get(), true);
        Show(SelectGlodImage.Get(), true);
        picture(1);
        // For a background this hides again what picture(1) has just shown, as the gold picture
        // takes its place; the order of the two calls matters.
        Show(ItemImg.Get(), tube);
        Show(BgImg.Get(), false);
    } else if (LockState == "5") {
        all(false);
        const int ceiling = PlayerSavedSetManager::GetInstance()->GetExhibitTubeCeiling();
        // A loaded picture is shown dimmed; without one, an index below the ceiling gets the
        // default picture, and from the ceiling on the slot stays blank.
        if (BottlePictureLoaded(index)) {
            Show(LockImg.Get(), true);
            picture(0.5f);
            Show(BgImg.Get(), tube);
        } else if (index < ceiling) {
            Show(LockImg.Get(), true);
            Show(ItemDefaultImg.Get(), true);
            Show(BgImg.Get(), tube);
        }
    }
    // "6" keeps the template's look.
}

// The lock states end in a hint and change nothing saved. Pressing the skin in use goes the whole
// way again: it is set, saved and broadcast once more.
void ShopItemCtrl::OnClick() {
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    engine::Log::Info("shop item ctrl " + LockState);
    if (LockState == "-1") return;
    if (LockState == "0" || LockState == "4" || LockState == "5" || LockState == "6") {
        // A locked skin says how it is won: festival skins by festivals, the rest by play.
        // The shop's own lock line says it, under the grid: a toast would lie over the skins.
        const bool festival = LockState == "5" || LockState == "6";
        // The item keeps no pointer to the shop, so it climbs its parents to the first
        // ShopLayerCtrl.
        for (engine::SceneObject* o = Owner(); o; o = o->Parent())
            if (auto* shop = o->GetComponent<ShopLayerCtrl>()) {
                if (engine::SceneObject* line = shop->LockRemindTxt.Get()) {
                    SetKey(line, festival ? "b154" : "b55");
                    // A second press can come in mid-pulse: the old tween is killed and the scale
                    // set back to 1, or the new pulse would start from an enlarged line. Two yoyo
                    // loops go from 1 to 1.12 and back in 0.3 s.
                    engine::tween::Kill(line);
                    line->Transform().localScale = {1, 1, 1};
                    engine::tween::ScaleTo(line, 1.12f, 0.15f)
                        .SetLoops(2, engine::tween::LoopType::Yoyo);
                }
                break;
            }
        return;
    }
    engine::Log::Info("现在切换到了：" + FileName + " " + std::to_string(index));
    // The new state goes in before RefeshiItemState, so the mark shows at once; the item used
    // before keeps its "3" until the last broadcast below reaches ShopLayer.
    if (LockState == "1" || LockState == "2") LockState = "3";
    SwitchSkin();
    PlayerSavedSetManager::GetInstance()->SaveSetToString();
    RefeshiItemState();
    Messenger::Broadcast(FileName == "TubeSkin" ? "MSG_GAMELAYER_REFRESHBOTTLE"
                                                : "MSG_SWITCH_BG_SKIN");
    // Comes after SwitchSkin, as ShopLayer's answer reads the saved states.
    Messenger::Broadcast("RefeshiBtRemindImg");
}

void ShopItemCtrl::SwitchSkin() {
    auto* saved = PlayerSavedSetManager::GetInstance();
    if (FileName == "TubeSkin")
        saved->SetTubeSkin(index);
    else if (FileName == "BgSkin")
        saved->SetBgSkin(index);
}

void ShopItemCtrl::RegisterLayoutType() {
    engine::ui::RegisterLayoutComponent(
        "ShopItemCtrl", [](engine::SceneObject& node, const engine::ui::LayoutFields&) {
            node.AddComponent<ShopItemCtrl>();
        });
}

// ---------------------------------------------------------------- pager

GameFrameWork::CustomScrollRect* PageViewShopCtrl::Rect() const {
    return Owner()->GetComponent<GameFrameWork::CustomScrollRect>();
}
float PageViewShopCtrl::Position() const {
    auto* rect = Rect();
    return rect ? rect->HorizontalNormalizedPosition() : 0;
}
void PageViewShopCtrl::SetPosition(float p) {
    if (auto* rect = Rect()) rect->SetHorizontalNormalizedPosition(p);
}

// Counts the content's children; ShopLayer passes its own page count to the overload below
// instead, as the content can hold pages that are switched off.
void PageViewShopCtrl::Init() {
    auto* rect = Rect();
    engine::SceneObject* content = rect ? rect->content.Get() : nullptr;
    Build(content ? static_cast<int>(content->ChildCount()) : 0);
}

void PageViewShopCtrl::Init(int pageCount) {
    Build(pageCount);
    RefreshCompent();
}

// Makes the page positions and, from the template, their dots. Four pages give 0, 1/3, 2/3 and 1.
// With fewer than two pages posList stays empty, which pageTo and OnEndDrag test before they index
// it.
void PageViewShopCtrl::Build(int pageCount) {
    PageCount = pageCount;
    posList.clear();
    LabelImg.clear();
    Show(PageLabel.Get(), true);
    if (PageCount > 1) {
        for (int i = 0; i < PageCount; ++i) {
            // The page's offset over the scrollable width: i / (pages - 1).
            posList.push_back(static_cast<float>(i) / static_cast<float>(PageCount - 1));
            if (engine::SceneObject* tpl = PageLabel.Get()) {
                engine::SceneObject* dot = engine::ui::Instantiate(*tpl, PageLabelContent.Get());
                dot->SetName("page" + std::to_string(i));
                dot->Transform().anchorMin = dot->Transform().anchorMax = {0, 1};
                dot->Transform().localScale = {1, 1, 1};
                dot->Transform().anchoredPosition = {0, 0};
                if (engine::SceneObject* label = dot->FindChild("Label"))
                    LabelImg.emplace_back(label->GetComponent<engine::ui::Image>());
            }
        }
        curIndex = 0;
        // Half the gap between neighbouring pages: 0.25 for three pages, whose gap is 0.5.
        DargSensitiviy = posList[1] * 0.5f;
    } else {
        Show(PageLabelContent.Get(), false);
        engine::Log::Error("Scroll 的content页面 小于两张");
    }
    Show(PageLabel.Get(), false);
}

// Draws the arrows, dots and lock line for curIndex, so the index must be set first.
void PageViewShopCtrl::RefreshCompent() {
    auto setOn = [](engine::SceneObject* o, bool on) {
        if (auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr) b->interactable = on;
    };
    setOn(LeftBt.Get(), curIndex != 0);
    // Page 0 passes this test even as the only page, so the next line turns the arrow off for a
    // single page.
    setOn(RightBt.Get(), curIndex == 0 || curIndex < PageCount - 1);
    if (PageCount <= 1) setOn(RightBt.Get(), false);
    for (size_t i = 0; i < LabelImg.size(); ++i)
        if (auto* image = LabelImg[i].Get())
            image->color = static_cast<int>(i) == curIndex ? engine::Color{1, 1, 1, 1}
                                                           : engine::Color{0, 0, 0, 0};
    SetKey(LockText.Get(),
           LockLineKey(PlayerSavedSetManager::GetInstance()->IsAllTubeUnlock(), curIndex));
}

// Only sets the goal; Update does the moving. An index outside the pages is ignored, so an arrow
// pressed at either end leaves the page as it is.
void PageViewShopCtrl::pageTo(int index) {
    if (index < 0 || index >= PageCount || posList.empty()) return;
    curIndex = index;
    targethorizontal = posList[static_cast<size_t>(index)];
    startTime = 0;
    isDrag = false;
}

void PageViewShopCtrl::ToLeftPage() {
    RefreshCompent();
    pageTo(curIndex - 1);
    RefreshCompent();
}

void PageViewShopCtrl::ToRigthPage() {
    RefreshCompent();
    pageTo(curIndex + 1);
    RefreshCompent();
}

// Goes a growing share of the remaining way, startTime * speed capped at 1, so the page is on its
// target once 1 / speed seconds have passed. At speed 4, 0.1 s in, the step is 0.4 of what is
// left. During a drag it stands back, or it would pull against the finger.
void PageViewShopCtrl::Update() {
    if (isDrag) return;
    startTime += engine::Time::DeltaTime();
    const float p = Position();
    SetPosition(p + std::clamp(startTime * speed, 0.0f, 1.0f) * (targethorizontal - p));
}

void PageViewShopCtrl::OnBeginDrag(const engine::ui::PointerEvent&) {
    isDrag = true;
    startDragHorizontal = Position();
}

void PageViewShopCtrl::OnEndDrag(const engine::ui::PointerEvent&) {
    if (posList.empty()) return;
    const float p = Position();
    const float moved = p - startDragHorizontal;
    int best = 0;
    float bestDist = std::fabs(posList[0] - p);
    for (size_t k = 1; k < posList.size(); ++k) {
        const float q = posList[k];
        const float d = moved > 0 ? q - p - DargSensitiviy : q - p + DargSensitiviy;
        if (std::fabs(d) < bestDist) {
            best = static_cast<int>(k);
            bestDist = std::fabs(d);
        }
    }
    curIndex = best;
    RefreshCompent();
    targethorizontal = posList[static_cast<size_t>(curIndex)];
    startTime = 0;
    isDrag = false;
}

void PageViewShopCtrl::RegisterLayoutType() {
    engine::ui::RegisterLayoutComponent(
        "PageViewShopCtrl", [](engine::SceneObject& node, const engine::ui::LayoutFields& f) {
            auto* p = node.AddComponent<PageViewShopCtrl>();
            // The references are handed over by callback, so a handle guards against a pager that
            // is gone by then.
            engine::Handle<PageViewShopCtrl> h(p);
            auto ref = [&f, h](const char* key,
                               engine::Handle<engine::SceneObject> PageViewShopCtrl::*m) {
                f.Reference(key, [h, m](engine::SceneObject* o) {
                    if (PageViewShopCtrl* me = h.Get())
                        (me->*m) = engine::Handle<engine::SceneObject>(o);
                });
            };
            ref("LeftBt", &PageViewShopCtrl::LeftBt);
            ref("RightBt", &PageViewShopCtrl::RightBt);
            ref("PageLabel", &PageViewShopCtrl::PageLabel);
            ref("PageLabelContent", &PageViewShopCtrl::PageLabelContent);
            ref("LockText", &PageViewShopCtrl::LockText);
            p->speed = f.Float("speed", p->speed);
        });
}

// ---------------------------------------------------------------- screen

void ShopLayerCtrl::Bind() {
    // Binding is done once, and before the handles are used. A node that is not found is logged
    // and leaves its handle empty.
    if (bound_) return;
    bound_ = true;
    engine::SceneObject* root = Owner();
    // Some of these node names are also compared as text, the scroll pages in ShopLayer::initItem
    // and the buttons in ShopLayer::OnClick; a rename in the layout has to be made there too.
    const std::pair<const char*, engine::Handle<engine::SceneObject>*> names[] = {
        {"CloseBt", &CloseBt},
        {"TubeSkinBt", &TubeSkinBt},
        {"TubeSkinLogo", &TubeSkinLogo},
        {"TubeSkinText", &TubeSkinText},
        {"BgImageSkinBt", &BgSkinBt},
        {"BgSkinLogo", &BgSkinLogo},
        {"BgSkinText", &BgSkinText},
        {"AnimeBox", &AnimeBox},
        {"BGArea", &BGArea},
        {"TubeSkinScrollPage", &TubeSkinScrollObj},
        {"BgSkinScrollPage", &BgSkinScrollObj},
        {"BaseItem", &BaseItem},
        {"TubeScrollContentObj", &TubeScrollContentObj},
        {"BgScrollContentObj", &BgScrollContentObj},
        {"LockRemindTxt", &LockRemindTxt},
    };
    for (const auto& [name, handle] : names) {
        *handle = engine::Handle<engine::SceneObject>(Find(root, name));
        if (!*handle) engine::Log::Error(std::string("ShopLayerCtrl: no ") + name);
    }
    if (engine::SceneObject* box = AnimeBox.Get())
        box->Transform().localScale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
}

void ShopLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<ShopLayerCtrl>("ShopLayerCtrl");
}

ShopLayer::ShopLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("ShopLayer", std::move(param)) {}

// Bind comes before init, which reads the handles. Without the controller the screen is left
// unbuilt and no listener is added. The listeners that call the layer hold weak pointers, since
// messages and presses may outlast it.
void ShopLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<ShopLayerCtrl>();
    if (!_LayerCtrl) {
        engine::Log::Error("ShopLayer: the layout has no ShopLayerCtrl");
        return;
    }
    _LayerCtrl->Bind();
    FullScale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    _LayerCtrl->AddListener("MGS_IN_ANIME_END",
                            MsgCallback<>([] { engine::Log::Info("shop layer 设置居中"); }));
    init();
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    _LayerCtrl->AddListener("RefeshiBtRemindImg", MsgCallback<>([weak] {
                                if (auto me = std::static_pointer_cast<ShopLayer>(weak.lock()))
                                    me->RefeshiBtRemindImg();
                            }));
    auto click = [weak](engine::SceneObject* o) {
        if (auto me = std::static_pointer_cast<ShopLayer>(weak.lock())) me->OnClick(o);
    };
    using GameFrameWork::EventTriggerListener;
    EventTriggerListener::RigisterButtonEvent(_LayerCtrl->TubeSkinBt.Get(), click, 0);
    EventTriggerListener::RigisterButtonEvent(_LayerCtrl->BgSkinBt.Get(), click, 0);
    EventTriggerListener::RigisterButtonEvent(_LayerCtrl->CloseBt.Get(), click, 1);
    // The pager's arrows.
    if (auto* pager = _LayerCtrl->TubeSkinScrollObj
                          ? _LayerCtrl->TubeSkinScrollObj->GetComponent<PageViewShopCtrl>()
                          : nullptr) {
        engine::Handle<PageViewShopCtrl> p(pager);
        for (auto [button, left] :
             {std::pair{pager->LeftBt.Get(), true}, {pager->RightBt.Get(), false}})
            if (auto* b = button ? button->GetComponent<engine::ui::Button>() : nullptr)
                b->onClick.AddListener([p, left] {
                    if (PageViewShopCtrl* me = p.Get()) left ? me->ToLeftPage() : me->ToRigthPage();
                });
    }
}

// The page counts have to be set before initItem and the pager use them. The template is hidden
// only after both tabs have been cloned from it.
void ShopLayer::init() {
    ShopLayerCtrl* c = _LayerCtrl;
    TubePageNum = TubePagesFor(PlayerSavedSetManager::GetInstance()->GetExhibitTubeCeiling());
    BgPageNum = 1;
    const bool tubes = initItem(c->TubeSkinScrollObj.Get());
    const bool bgs = initItem(c->BgSkinScrollObj.Get());
    if (auto* pager =
            c->TubeSkinScrollObj ? c->TubeSkinScrollObj->GetComponent<PageViewShopCtrl>() : nullptr)
        pager->Init(TubePageNum);
    if (tubes && bgs) {
        Show(c->BaseItem.Get(), false);
        RefeshiBtRemindImg();
    }
    if (!c->BgSkinScrollObj || !c->TubeSkinBt || !c->BgSkinBt)
        engine::Log::Error("shop layer init error");
    Show(c->BgSkinScrollObj.Get(), false);
    SelectBtn(0);
    SetBtnLayoutCenter();
    AnimeManager::InAnime(c->AnimeBox.Get());
}

// Tells the tab by the scroll's node name, then puts six clones on a page, numbered on through the
// pages. A number past the slots or the saved list gets "-1": with 20 bottle states on four pages,
// items 20 to 23 are blank and not pressable. Answers false for an unknown scroll, or when the
// content or template is missing, and init then leaves the template as it is.
bool ShopLayer::initItem(engine::SceneObject* scroll) {
    ShopLayerCtrl* c = _LayerCtrl;
    const std::string name = scroll ? scroll->Name() : std::string();
    std::string kind;
    int pages = 0;
    int slots = 0;
    engine::SceneObject* content = nullptr;
    if (name == "TubeSkinScrollPage") {
        kind = "TubeSkin";
        pages = TubePageNum;
        slots = 24;
        content = c->TubeScrollContentObj.Get();
    } else if (name == "BgSkinScrollPage") {
        kind = "BgSkin";
        pages = BgPageNum;
        slots = 6;
        content = c->BgScrollContentObj.Get();
    } else {
        engine::Log::Error("shop layer 加载item失败");
        return false;
    }
    if (!content || !c->BaseItem) return false;
    if (kind == "TubeSkin") {
        // The first two pages stay on; with three pages the third is on (2 < 3) and the fourth
        // off.
        for (size_t i = 0; i < content->ChildCount() && i < 4; ++i)
            content->Child(i)->SetActive(i < 2 || static_cast<int>(i) < pages);
        // One visible width per page, so the pages' positions are i / (pages - 1).
        content->Transform().sizeDelta.x =
            scroll->Transform().sizeDelta.x * static_cast<float>(pages);
    }
    if (pages < 1) return true;
    const auto& states = States(kind);
    int i = 0;
    for (int j = 0; j < pages; ++j) {
        // The name index stops at 4, so a sixth page would share the fifth's node. A page not
        // found is skipped without advancing i: the next one found takes over its numbers.
        engine::SceneObject* page = content->FindChild(PAGE_NAME[std::min(j, 4)]);
        if (!page) continue;
        if (auto* grid = page->GetComponent<engine::ui::GridLayout>()) {
            grid->cellSize = {278, 404};
            grid->childAlignment = engine::ui::TextAnchor::MiddleCenter;
        }
        for (int k = 0; k < 6; ++k, ++i) {
            engine::SceneObject* item = engine::ui::Instantiate(*c->BaseItem.Get(), page);
            item->SetName(std::to_string(i));
            const std::string state = i < slots && static_cast<size_t>(i) < states.size()
                                          ? states[static_cast<size_t>(i)]
                                          : "-1";
            if (auto* ctrl = item->GetComponent<ShopItemCtrl>()) ctrl->initData(i, kind, state);
            item->Transform().anchorMin = item->Transform().anchorMax = {0, 1};
            item->Transform().localScale = {1, 1, 1};
            item->Transform().anchoredPosition = {0, 0};
            item->SetActive(true);
        }
    }
    setGridLayoutSize(kind);
    return true;
}

// The content's grid lays out whole pages, so its cell is the size of the scroll; initItem sets
// the cells inside a page.
void ShopLayer::setGridLayoutSize(const std::string& FildName) {
    ShopLayerCtrl* c = _LayerCtrl;
    auto set = [](engine::SceneObject* content, engine::Vector2 size) {
        if (auto* grid = content ? content->GetComponent<engine::ui::GridLayout>() : nullptr)
            grid->cellSize = size;
    };
    if (FildName == "TubeSkin" && c->TubeSkinScrollObj && c->TubeScrollContentObj)
        set(c->TubeScrollContentObj.Get(), {c->TubeSkinScrollObj->Transform().sizeDelta.x,
                                            c->TubeSkinScrollObj->Transform().sizeDelta.y});
    else if (FildName == "BgSkin" && c->BgSkinScrollObj && c->BgScrollContentObj)
        set(c->BgScrollContentObj.Get(), c->BgSkinScrollObj->Transform().sizeDelta);
}

std::vector<ShopItemCtrl*> ShopLayer::Items(engine::SceneObject* content) const {
    std::vector<ShopItemCtrl*> items;
    if (!content) return items;
    for (size_t p = 0; p < content->ChildCount(); ++p) {
        engine::SceneObject* page = content->Child(p);
        for (size_t k = 0; k < page->ChildCount(); ++k)
            if (auto* item = page->Child(k)->GetComponent<ShopItemCtrl>()) items.push_back(item);
    }
    // The caller pairs item s with saved state s, which needs index order.
    std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->index < b->index; });
    return items;
}

// Brings the marks in line with the saved states. Items at "3" drop to "2" first, then the saved
// "3" is marked; the other way round the new choice would be dropped as well. With saved 2, 3, 1
// and item 0 still marked, item 0 goes to "2", item 1 to "3", and the "1" lights the tab's dot.
void ShopLayer::RefeshiBtRemindImg() {
    ShopLayerCtrl* c = _LayerCtrl;
    if (!c) return;
    TubeSkinRemindImg =
        engine::Handle<engine::ui::Image>(ImageOf(Find(c->TubeSkinBt.Get(), "RemindImg")));
    BgSkinRemindImg =
        engine::Handle<engine::ui::Image>(ImageOf(Find(c->BgSkinBt.Get(), "RemindImg")));
    for (auto* dot : {TubeSkinRemindImg.Get(), BgSkinRemindImg.Get()})
        if (dot) dot->Owner()->SetActive(false);
    auto tab = [](const std::vector<ShopItemCtrl*>& items, const std::vector<std::string>& states,
                  engine::ui::Image* dot) {
        for (ShopItemCtrl* item : items)
            if (item->LockState == "3") {
                item->LockState = "2";
                item->RefeshiItemState();
            }
        int fresh = 0;
        // Counts "1" over the saved list, so a state that has no item still lights the dot; the
        // size test guards only the item access.
        for (size_t s = 0; s < states.size(); ++s) {
            if (states[s] == "1") ++fresh;
            if (states[s] == "3" && s < items.size()) {
                items[s]->LockState = "3";
                items[s]->RefeshiItemState();
            }
        }
        if (dot) dot->Owner()->SetActive(fresh > 0);
    };
    tab(Items(c->TubeScrollContentObj.Get()), States("TubeSkin"), TubeSkinRemindImg.Get());
    tab(Items(c->BgScrollContentObj.Get()), States("BgSkin"), BgSkinRemindImg.Get());
}

void ShopLayer::OnClick(engine::SceneObject* clicked) {
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    const std::string name = clicked ? clicked->Name() : std::string();
    if (name == "CloseBt")
        Close();
    else if (name == "TubeSkinBt")
        OpenTubeSkinPage();
    else if (name == "BgImageSkinBt")
        OpenBgSkinPage();
    else
        engine::Log::Error("shop layer clik error:" + name);
}

void ShopLayer::OpenTubeSkinPage() {
    ShopLayerCtrl* c = _LayerCtrl;
    auto* b = c->TubeSkinBt ? c->TubeSkinBt->GetComponent<engine::ui::Button>() : nullptr;
    if (!b || !b->interactable) return;
    Show(c->TubeSkinScrollObj.Get(), true);
    Show(c->BgSkinScrollObj.Get(), false);
    SelectBtn(0);
    // SelectBtn has set the shop's lock line; the pager keeps arrows, dots and a lock line of its
    // own, refreshed here.
    if (auto* pager = c->TubeSkinScrollObj->GetComponent<PageViewShopCtrl>())
        pager->RefreshCompent();
}

void ShopLayer::OpenBgSkinPage() {
    ShopLayerCtrl* c = _LayerCtrl;
    auto* b = c->BgSkinBt ? c->BgSkinBt->GetComponent<engine::ui::Button>() : nullptr;
    if (!b || !b->interactable) return;
    Show(c->TubeSkinScrollObj.Get(), false);
    Show(c->BgSkinScrollObj.Get(), true);
    SelectBtn(1);  // its lock line's key with it
}

// Draws the tabs for btn 0 (bottles) or 1 (backgrounds); another value only recentres the labels.
void ShopLayer::SelectBtn(int btn) {
    ShopLayerCtrl* c = _LayerCtrl;
    auto face = [](engine::SceneObject* o, const char* sprite, bool sliced) {
        if (auto* image = ImageOf(o)) {
            image->sprite = sprite;
            if (sliced) image->type = engine::ui::ImageType::Sliced;
        }
    };
    if (btn == 0 || btn == 1) {
        face(c->TubeSkinBt.Get(), btn == 0 ? "btnBg" : "btnBg2", btn != 0);
        face(c->BgSkinBt.Get(), btn == 1 ? "btnBg" : "btnBg2", btn != 1);
        // The chosen tab's label is dark on its light face, the other light on its dark one.
        const engine::Color chosen{0x67 / 255.0f, 0x29 / 255.0f, 0x04 / 255.0f, 1};
        const engine::Color other{0xE8 / 255.0f, 0xCE / 255.0f, 0xBC / 255.0f, 1};
        engine::SceneObject* labels[] = {c->TubeSkinText.Get(), c->BgSkinText.Get()};
        for (int i = 0; i < 2; ++i)
            if (auto* t = labels[i] ? labels[i]->GetComponent<engine::ui::Text>() : nullptr)
                t->color = i == btn ? chosen : other;
        // The line keeps its key (a language switch redraws it): the key is set, not the text.
        auto* saved = PlayerSavedSetManager::GetInstance();
        const bool all = btn == 0 ? saved->IsAllTubeUnlock() : saved->IsAllBgUnlock();
        // The background tab uses no pager and counts as page 0, so its line is "b55" or "b56",
        // not "b154".
        auto* pager = btn == 0 && c->TubeSkinScrollObj
                          ? c->TubeSkinScrollObj->GetComponent<PageViewShopCtrl>()
                          : nullptr;
        SetKey(c->LockRemindTxt.Get(), LockLineKey(all, pager ? pager->GetNowPage() : 0));
    }
    SetBtnLayoutCenter();
}

// Centres icon and label as one block. A button 300 wide with an icon of 60 and a label of 140
// leaves 100, so the icon goes to x 50 and the label to 110, or 120 with the background tab's
// extra 10. A label without a width counts as 100.
void ShopLayer::SetBtnLayoutCenter() {
    ShopLayerCtrl* c = _LayerCtrl;
    auto centre = [](engine::SceneObject* button, engine::SceneObject* icon,
                     engine::SceneObject* label, float extra) {
        if (!button || !icon || !label) return;
        float labelWidth = label->Transform().sizeDelta.x;
        if (labelWidth <= 0) labelWidth = 100;
        const float iconWidth = icon->Transform().sizeDelta.x;
        const float offset = (button->Transform().sizeDelta.x - iconWidth - labelWidth) * 0.5f;
        icon->Transform().anchoredPosition = {offset, 0};
        label->Transform().anchoredPosition = {iconWidth + offset + extra, 0};
    };
    centre(c->TubeSkinBt.Get(), c->TubeSkinLogo.Get(), c->TubeSkinText.Get(), 0);
    centre(c->BgSkinBt.Get(), c->BgSkinLogo.Get(), c->BgSkinText.Get(), 10);
}

// The picture's name is the index of the first background at "3", or "0" if none is. The sprite is
// written only when that name has changed or the image is still empty.
void ShopLayer::RefreshBackground() {
    if (!_LayerCtrl) return;
    std::string name = "0";
    const auto& states = States("BgSkin");
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i] == "3") {
            name = std::to_string(i);
            break;
        }
    auto* image = ImageOf(_LayerCtrl->BGArea.Get());
    if (image && (name != BGImageName || image->sprite.empty())) image->sprite = name;
    BGImageName = name;
}

// Overshoots by 3 percent in 0.4 s and settles in 0.2 s. FullScale is set in LoadSuccess, so this
// has to come later.
void ShopLayer::InAnime() {
    engine::SceneObject* box = _LayerCtrl ? _LayerCtrl->AnimeBox.Get() : nullptr;
    if (!box) return;
    tween::Sequence()
        .Append(tween::ScaleTo(box, FullScale * 1.03f, 0.4f).SetEase(tween::Ease::OutQuart))
        .Append(tween::ScaleTo(box, FullScale, 0.2f))
        .SetTarget(box);
}

void ShopLayer::Close() {
    PlayerSavedSetManager::GetInstance()->SendTGAEvent();
    OpenViewManager::CloseShopLayer();
}
