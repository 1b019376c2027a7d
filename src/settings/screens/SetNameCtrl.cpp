/*
 * Builds the icon grid from one template when the component starts, then keeps a single choice in
 * TmpIconData, where -1 means none. Icon taps arrive by index through OnIcon, while the close,
 * submit and error box buttons go through OnClick by name. IconBgImg runs parallel to the icons,
 * so one index serves both the choice and its highlight.
 */
#include "settings/screens/SetNameCtrl.h"

#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Clone.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"

void SetNameCtrl::RegisterLayoutType() {
    // The layout knows this component by name; the factory attaches it and leaves the layout
    // fields unused, since SetUp finds the elements itself.
    engine::ui::RegisterLayoutComponent(
        "SetNameCtrl", [](engine::SceneObject& node, const engine::ui::LayoutFields&) {
            node.AddComponent<SetNameCtrl>();
        });
}

void SetNameCtrl::Start() {
    SetUp();
}

void SetNameCtrl::SetUp() {
    // A second run would clone ten more icons and add their listeners again, so the flag is set
    // before any work is done.
    if (setUp_) return;
    setUp_ = true;
    using GameFrameWork::SceneObjectHelper;
    engine::SceneObject* self = Owner();
    const std::pair<const char*, engine::Handle<engine::SceneObject>*> names[] = {
        {"CloseBt", &CloseBt},
        {"IconContent", &IconContent},
        {"BaseIconObj", &BaseIconObj},
        {"ErrorBox", &ErrorBox},
        {"ErrorBoxCloseBt", &ErrorBoxCloseBt},
        {"SubmitBt", &SubmitBt},
        {"inputBox", &inputBox},
    };
    // Only empty slots are searched for, so a handle assigned beforehand is kept.
    for (const auto& [name, slot] : names)
        if (!*slot) *slot = SceneObjectHelper::FindTheChildNode(self, name);
    engine::SceneObject* grid = IconContent.Get();
    engine::SceneObject* icon = BaseIconObj.Get();
    if (grid)
        if (auto* layout = grid->GetComponent<engine::ui::GridLayout>())
            layout->cellSize = {155, 175};
    // Stays empty when the grid or the template is missing, in which case the loops over icons
    // below do nothing.
    std::vector<engine::SceneObject*> icons;
    if (grid && icon)
        for (int i = 0; i < 10; ++i) {
            const std::string name = "icon" + std::to_string(i);
            engine::SceneObject* copy = engine::ui::Instantiate(*icon, grid, &name);
            // The copy is activated explicitly, so it shows even if the template is inactive in
            // the layout.
            copy->SetActive(true);
            copy->Transform().localScale = engine::Vector3::One();
            copy->Transform().anchoredPosition = {0, 0};
            // One entry is added per icon whether or not "SelectImg" is found, which keeps the
            // positions in step: entry 4 belongs to "icon4".
            IconBgImg.emplace_back(copy->FindChild("SelectImg"));
            icons.push_back(copy);
        }
    // The template is hidden only after cloning, so that the grid shows just the ten copies.
    if (icon) icon->SetActive(false);
    if (engine::SceneObject* box = ErrorBox.Get()) box->SetActive(false);
    isCanSetName = true;
    if (engine::SceneObject* b = SubmitBt.Get())
        if (auto* s = b->GetComponent<engine::ui::Selectable>()) s->interactable = true;
    if (engine::SceneObject* f = inputBox.Get())
        if (auto* field = f->GetComponent<engine::ui::InputField>()) field->interactable = true;
    auto click = [this](engine::SceneObject* e) { OnClick(e); };
    for (auto* b : {CloseBt.Get(), SubmitBt.Get(), ErrorBoxCloseBt.Get()})
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(b, click, 1, false);
    for (auto& mark : IconBgImg)
        if (engine::SceneObject* m = mark.Get()) m->SetActive(false);
    // The index is captured by value, so each button keeps its own number after the loop has
    // ended.
    for (size_t i = 0; i < icons.size(); ++i)
        if (auto* button = icons[i]->GetComponent<engine::ui::Button>())
            button->onClick.AddListener([this, i] { OnIcon(static_cast<int>(i)); });
}

void SetNameCtrl::OnClick(engine::SceneObject* element) {
    if (!element) return;
    const std::string& name = element->Name();
    if (name == "ErrorBoxCloseBt") {
        // Flips the box's state, so the same button would also open a hidden box.
        if (engine::SceneObject* box = ErrorBox.Get()) box->SetActive(!box->ActiveSelf());
    } else if (name == "CloseBt") {
        Close();
    } else if (name == "SubmitBt") {
        Submit();
    } else {
        engine::Log::Error("set name ctrl 点击错误：" + name);
    }
}

void SetNameCtrl::OnIcon(int k) {
    auto mark = [this](int i, bool on) {
        // The range check lets OnIcon pass the old choice unchecked: on the first tap it is -1 and
        // nothing is switched off.
        if (i >= 0 && i < static_cast<int>(IconBgImg.size()))
            if (engine::SceneObject* m = IconBgImg[static_cast<size_t>(i)].Get()) m->SetActive(on);
    };
    // Tapping the chosen icon clears the choice. From -1, a tap on 2 marks 2; a tap on 5 then
    // unmarks 2 and marks 5; another tap on 5 unmarks it and returns to -1.
    if (TmpIconData == k) {
        TmpIconData = -1;
        mark(k, false);
    } else {
        mark(TmpIconData, false);
        TmpIconData = k;
        mark(k, true);
    }
    // The icon's button loses its selected look.
    engine::ui::UiSystem::Get().SetSelected(nullptr);
}

void SetNameCtrl::Submit() {
    std::string name;
    if (engine::SceneObject* f = inputBox.Get())
        if (auto* field = f->GetComponent<engine::ui::InputField>()) name = field->GetText();
    // All three conditions must hold: some text, an icon and the permission flag. A missing input
    // field leaves the name empty and so counts as no name. Either outcome leaves the panel open
    // and the choice as it was.
    if (!name.empty() && TmpIconData != -1 && isCanSetName) {
        engine::Log::Info("提交姓名" + name + "icon index：" + std::to_string(TmpIconData));
        return;
    }
    engine::Log::Info(Owner()->Name() + " onClick");
    GameFrameWork::Messenger::Broadcast<std::string>(GameFrameWork::GameDef::MGS_BROADCAST_MESSAGE,
                                                     "can not set name!");
}

void SetNameCtrl::Close() {
    // Highlights and TmpIconData are reset together, since a leftover mark would no longer match
    // the choice when the panel is shown again. The text in the name field is not touched.
    for (auto& mark : IconBgImg)
        if (engine::SceneObject* m = mark.Get()) m->SetActive(false);
    TmpIconData = -1;
    Owner()->SetActive(false);
}
