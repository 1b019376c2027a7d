#include "sdk/consent/PrivacyDeleteDialog.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "settings/LocalizationManager.h"

namespace {

// Above the screens and the native page it answers.
constexpr int kSortingLayer = 1100;

engine::SceneObject* Node(const char* name, engine::SceneObject* parent, engine::Vector2 position,
                          engine::Vector2 size) {
    engine::SceneObject* node = engine::CreateObject(name, parent);
    engine::RectTransform& t = node->Transform();
    t.anchorMin = {0.5f, 0.5f};
    t.anchorMax = {0.5f, 0.5f};
    t.anchoredPosition = position;
    t.sizeDelta = size;
    return node;
}

void Label(engine::SceneObject* node, const char* key, int size,
           const std::vector<std::string>& args = {}) {
    auto* text = node->AddComponent<engine::ui::Text>();
    text->text = LocalizationManager::Instance()->GetText(key, args);
    text->fontSize = size;
    text->alignment = engine::ui::TextAnchor::MiddleCenter;
    text->color = {1, 1, 1, 1};
    text->raycastTarget = false;
}

engine::SceneObject* Button(const char* name, engine::SceneObject* parent, float x, const char* key,
                            engine::Color color, void (PrivacyDeleteDialog::*action)(),
                            PrivacyDeleteDialog* dialog) {
    engine::SceneObject* button = Node(name, parent, {x, -200}, {380, 130});
    button->AddComponent<engine::ui::Image>()->color = color;
    Label(Node("Label", button, {0, 0}, {380, 130}), key, 48);
    engine::Handle<PrivacyDeleteDialog> self(dialog);
    button->AddComponent<engine::ui::Button>()->onClick.AddListener([self, action] {
        if (self) (self.Get()->*action)();
    });
    return button;
}

// The panel over everything with its text (replacing one already open).
PrivacyDeleteDialog* OpenPanel(const char* messageKey, const std::vector<std::string>& args = {}) {
    if (PrivacyDeleteDialog* open = PrivacyDeleteDialog::Current()) engine::Destroy(open->Owner());
    engine::SceneObject* panel = engine::CreateObject(PrivacyDeleteDialog::ObjectName, nullptr);
    panel->MarkDontDestroyOnLoad();
    engine::RectTransform& t = panel->Transform();
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    panel->AddComponent<engine::ui::Canvas>()->sortingLayer = kSortingLayer;
    panel->AddComponent<engine::ui::Image>()->color = {0.05f, 0.05f, 0.1f, 0.96f};
    Label(Node(PrivacyDeleteDialog::MessageName, panel, {0, 240}, {920, 640}), messageKey, 48,
          args);
    return panel->AddComponent<PrivacyDeleteDialog>();
}

}  // namespace

PrivacyDeleteDialog* PrivacyDeleteDialog::Current() {
    engine::Runtime* rt = engine::Runtime::Current();
    return rt ? rt->FindObjectOfType<PrivacyDeleteDialog>() : nullptr;
}

void PrivacyDeleteDialog::Open(std::function<void()> onConfirm) {
    PrivacyDeleteDialog* dialog = OpenPanel(QuestionKey);
    dialog->onConfirm_ = std::move(onConfirm);
    engine::SceneObject* panel = dialog->Owner();
    Button(ConfirmName, panel, -220, ConfirmKey, {0.8f, 0.25f, 0.25f, 1},
           &PrivacyDeleteDialog::Confirm, dialog);
    Button(CancelName, panel, 220, CancelKey, {0.3f, 0.45f, 0.7f, 1}, &PrivacyDeleteDialog::Cancel,
           dialog);
}

void PrivacyDeleteDialog::Tell(const char* messageKey, const std::vector<std::string>& args,
                               std::function<void()> onOk) {
    PrivacyDeleteDialog* dialog = OpenPanel(messageKey, args);
    dialog->onOk_ = std::move(onOk);
    Button(OkName, dialog->Owner(), 0, OkKey, {0.3f, 0.45f, 0.7f, 1}, &PrivacyDeleteDialog::Cancel,
           dialog);
}

void PrivacyDeleteDialog::Confirm() {
    auto action = std::move(onConfirm_);
    onConfirm_ = nullptr;
    engine::Destroy(Owner());
    if (action) action();
}

void PrivacyDeleteDialog::Cancel() {
    onConfirm_ = nullptr;
    auto ok = std::move(onOk_);
    onOk_ = nullptr;
    engine::Destroy(Owner());
    if (ok) ok();
}
