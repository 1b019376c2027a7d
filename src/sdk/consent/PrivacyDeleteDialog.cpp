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

// The look of the game's questions (docs/art-direction.md): a dim over what lies
// beneath, a cream card, its words in ink, white bold words on the buttons.
constexpr engine::Color kShade = *engine::ParseHexColor("#0D1B2ACC");
constexpr engine::Color kCream = *engine::ParseHexColor("#FFF4DE");
constexpr engine::Color kInk = *engine::ParseHexColor("#5B352A");
constexpr engine::Color kRed = *engine::ParseHexColor("#C62F3B");
constexpr engine::Color kBlue = *engine::ParseHexColor("#2A63C9");
constexpr engine::Color kGreen = *engine::ParseHexColor("#2E8B3A");
constexpr engine::Vector2 kButtonSize{360, 130};

// The card's shape: the question's, or the notice's, whose words run longer.
struct CardShape {
    const char* sprite;
    engine::Vector2 size;
    int fontSize;
};
constexpr CardShape kQuestion{PrivacyDeleteDialog::QuestionCard, {920, 640}, 44};
constexpr CardShape kNotice{PrivacyDeleteDialog::NoticeCard, {920, 1150}, 40};

// The buttons' middle height on the card: their foot stands 55 above the card's.
float ButtonY(const CardShape& card) {
    return -card.size.y / 2 + 55 + kButtonSize.y / 2;
}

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

engine::ui::Text* Label(engine::SceneObject* node, const char* key, int size, engine::Color colour,
                        const std::vector<std::string>& args = {}) {
    auto* text = node->AddComponent<engine::ui::Text>();
    text->text = LocalizationManager::Instance()->GetText(key, args);
    text->fontSize = size;
    text->alignment = engine::ui::TextAnchor::MiddleCenter;
    text->color = colour;
    text->raycastTarget = false;
    return text;
}

engine::SceneObject* Button(const char* name, engine::SceneObject* panel, float x,
                            const CardShape& card, const char* key, engine::Color colour,
                            void (PrivacyDeleteDialog::*action)(), PrivacyDeleteDialog* dialog) {
    engine::SceneObject* button = Node(name, panel, {x, ButtonY(card)}, kButtonSize);
    auto* face = button->AddComponent<engine::ui::Image>();
    face->sprite = PrivacyDeleteDialog::ButtonShape;
    face->color = colour;
    // The word sits on the face, above the button's lip.
    Label(Node("Label", button, {0, kButtonSize.y * 0.04f}, kButtonSize), key, 48, {1, 1, 1, 1})
        ->fontStyle = engine::ui::FontStyle::Bold;
    engine::Handle<PrivacyDeleteDialog> self(dialog);
    button->AddComponent<engine::ui::Button>()->onClick.AddListener([self, action] {
        if (self) (self.Get()->*action)();
    });
    return button;
}

// The dimmed panel over everything with the card and its text (replacing one
// already open). The text and the buttons lie over the card as the panel's own
// children, so that they are found by name on the panel.
PrivacyDeleteDialog* OpenPanel(const CardShape& card, const char* messageKey,
                               const std::vector<std::string>& args = {}) {
    if (PrivacyDeleteDialog* open = PrivacyDeleteDialog::Current()) engine::Destroy(open->Owner());
    engine::SceneObject* panel = engine::CreateObject(PrivacyDeleteDialog::ObjectName, nullptr);
    panel->MarkDontDestroyOnLoad();
    engine::RectTransform& t = panel->Transform();
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    panel->AddComponent<engine::ui::Canvas>()->sortingLayer = kSortingLayer;
    panel->AddComponent<engine::ui::Image>()->color = kShade;  // takes every tap beneath
    auto* back = Node(PrivacyDeleteDialog::CardName, panel, {0, 0}, card.size)
                     ->AddComponent<engine::ui::Image>();
    back->sprite = card.sprite;
    back->color = kCream;
    back->raycastTarget = false;
    // The words fill the card between its top and its buttons.
    const float top = card.size.y / 2 - 40;
    const float bottom = ButtonY(card) + kButtonSize.y / 2 + 30;
    Label(Node(PrivacyDeleteDialog::MessageName, panel, {0, (top + bottom) / 2},
               {card.size.x - 120, top - bottom}),
          messageKey, card.fontSize, kInk, args);
    return panel->AddComponent<PrivacyDeleteDialog>();
}

}  // namespace

PrivacyDeleteDialog* PrivacyDeleteDialog::Current() {
    engine::Runtime* rt = engine::Runtime::Current();
    return rt ? rt->FindObjectOfType<PrivacyDeleteDialog>() : nullptr;
}

void PrivacyDeleteDialog::Open(std::function<void()> onConfirm) {
    PrivacyDeleteDialog* dialog = OpenPanel(kQuestion, QuestionKey);
    dialog->onConfirm_ = std::move(onConfirm);
    engine::SceneObject* panel = dialog->Owner();
    Button(ConfirmName, panel, -210, kQuestion, ConfirmKey, kRed, &PrivacyDeleteDialog::Confirm,
           dialog);
    Button(CancelName, panel, 210, kQuestion, CancelKey, kBlue, &PrivacyDeleteDialog::Cancel,
           dialog);
}

void PrivacyDeleteDialog::Tell(const char* messageKey, const std::vector<std::string>& args,
                               std::function<void()> onOk) {
    PrivacyDeleteDialog* dialog = OpenPanel(kNotice, messageKey, args);
    dialog->onOk_ = std::move(onOk);
    Button(OkName, dialog->Owner(), 0, kNotice, OkKey, kGreen, &PrivacyDeleteDialog::Cancel,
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
