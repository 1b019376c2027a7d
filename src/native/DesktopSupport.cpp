#include "native/DesktopSupport.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "native/DesktopSdk.h"

namespace native {

namespace {

// Kept alive by the registration, like the classes it answers for.
std::shared_ptr<DesktopSupport>& Registered() {
    static std::shared_ptr<DesktopSupport> registered;
    return registered;
}

// Above the game's screens, below the game's own dialogs.
constexpr int kPageSortingLayer = 1050;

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

void Label(engine::SceneObject* node, const std::string& text, int size) {
    auto* t = node->AddComponent<engine::ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = engine::ui::TextAnchor::MiddleCenter;
    t->color = {1, 1, 1, 1};
    t->raycastTarget = false;
}

// One class whose every call is recorded and answered by `answer`.
class RecordingClass : public engine::NativeClass {
  public:
    using Answer = std::function<engine::NativeValue(std::string_view, const engine::NativeArgs&)>;
    RecordingClass(
        std::weak_ptr<DesktopSupport> owner, const char* className, Answer answer,
        std::function<void(const char*, std::string_view, const engine::NativeArgs&)> record)
        : owner_(std::move(owner)),
          className_(className),
          answer_(std::move(answer)),
          record_(std::move(record)) {}
    engine::NativeValue Call(std::string_view method, const engine::NativeArgs& args) override {
        if (owner_.expired()) return {};
        record_(className_, method, args);
        return answer_ ? answer_(method, args) : engine::NativeValue();
    }

  private:
    std::weak_ptr<DesktopSupport> owner_;
    const char* className_;
    Answer answer_;
    std::function<void(const char*, std::string_view, const engine::NativeArgs&)> record_;
};

}  // namespace

std::shared_ptr<DesktopSupport> DesktopSupport::Current() {
    return Registered();
}

std::shared_ptr<DesktopSupport> DesktopSupport::Register() {
    auto support = std::make_shared<DesktopSupport>();
    Registered() = support;
    std::weak_ptr<DesktopSupport> weak = support;
    const auto record = [weak](const char* className, std::string_view method,
                               const engine::NativeArgs& args) {
        if (auto live = weak.lock()) live->Record(className, method, args);
    };
    using engine::NativeArgs;
    using engine::NativeValue;
    engine::NativeBridge::RegisterClass(
        WebViewClass, std::make_shared<RecordingClass>(
                          weak, WebViewClass,
                          [weak](std::string_view method, const NativeArgs& args) {
                              auto live = weak.lock();
                              if (!live) return NativeValue();
                              if (method == "setReceiverObject") {
                                  std::lock_guard lock(live->lock_);
                                  live->receiver_ = engine::NativeArg<std::string>(args, 0);
                              } else if (method == "openPrivacyWeb") {
                                  live->OpenPage(engine::NativeArg<std::string>(args, 3));
                              } else {
                                  throw engine::NativeCallError("no method " + std::string(method));
                              }
                              return NativeValue();
                          },
                          record));
    engine::NativeBridge::RegisterClass(
        HelpshiftClass, std::make_shared<RecordingClass>(
                            weak, HelpshiftClass,
                            [](std::string_view method, const NativeArgs&) {
                                // The help pages and the chat open on a phone; here they are noted.
                                if (method.rfind("Show", 0) == 0)
                                    if (auto sdk = DesktopSdk::Current())
                                        sdk->HandOver("support", std::string(method));
                                return NativeValue();
                            },
                            record));
    engine::NativeBridge::RegisterClass(
        CustomClass, std::make_shared<RecordingClass>(
                         weak, CustomClass,
                         [](std::string_view method, const NativeArgs&) {
                             return method == "getUSERID" ? NativeValue(std::string())
                                                          : NativeValue();
                         },
                         record));
    engine::NativeBridge::RegisterClass(
        ToolExtraClass,
        std::make_shared<RecordingClass>(
            weak, ToolExtraClass,
            [](std::string_view method, const NativeArgs&) {
                if (method == "getInternalPath")
                    return NativeValue(engine::Application::PersistentDataPath());
                if (method == "getCountryCode")
                    return NativeValue(
                        engine::NativeBridge::Call<std::string>(DesktopSdk::ClassName, "gCnCd"));
                return NativeValue();  // moveTaskToBack: a desktop window stays where it is
            },
            record));
    return support;
}

void DesktopSupport::Record(const char* className, std::string_view method,
                            const engine::NativeArgs& args) {
    std::lock_guard lock(lock_);
    calls_.push_back({className, std::string(method), args});
    if (calls_.size() > kRecordLimit) calls_.pop_front();
}

std::vector<DesktopSupport::CallRecord> DesktopSupport::CallsOf(std::string_view className) const {
    std::lock_guard lock(lock_);
    std::vector<CallRecord> out;
    for (const auto& c : calls_)
        if (c.className == className) out.push_back(c);
    return out;
}

std::string DesktopSupport::Receiver() const {
    std::lock_guard lock(lock_);
    return receiver_;
}

bool DesktopSupport::PageOpen() const {
    return static_cast<bool>(page_);
}

void DesktopSupport::Send(const char* method, const std::string& text) const {
    const std::string receiver = Receiver();
    if (receiver.empty()) {
        engine::Log::Warning(std::string("DesktopSupport: no receiver for ") + method);
        return;
    }
    engine::NativeBridge::SendMessage(receiver, method, text);
}

void DesktopSupport::OpenPage(const std::string& policyUrl) {
    if (!engine::Runtime::Current()) return;
    if (engine::SceneObject* old = page_.Get()) engine::Destroy(old);
    engine::SceneObject* page = engine::CreateObject(PageName, nullptr);
    page->MarkDontDestroyOnLoad();
    engine::RectTransform& t = page->Transform();
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    page->AddComponent<engine::ui::Canvas>()->sortingLayer = kPageSortingLayer;
    page->AddComponent<engine::ui::Image>()->color = {0.95f, 0.95f, 0.97f, 1};
    Label(Node("Title", page, {0, 520}, {900, 120}), "Privacy", 72);
    page->FindChild("Title")->GetComponent<engine::ui::Text>()->color = {0.15f, 0.17f, 0.25f, 1};
    std::weak_ptr<DesktopSupport> weak = weak_from_this();
    const auto button = [&](const char* name, float y, const char* text, engine::Color color,
                            std::function<void()> action) {
        engine::SceneObject* b = Node(name, page, {0, y}, {620, 130});
        b->AddComponent<engine::ui::Image>()->color = color;
        Label(Node("Label", b, {0, 0}, {620, 130}), text, 48);
        b->AddComponent<engine::ui::Button>()->onClick.AddListener(std::move(action));
    };
    button(PolicyName, 240, "Privacy policy", {0.25f, 0.45f, 0.75f, 1},
           [policyUrl] { engine::Application::OpenURL(policyUrl); });
    button(DeleteName, 60, "Delete my data", {0.8f, 0.3f, 0.3f, 1}, [weak] {
        if (auto live = weak.lock()) live->PressDelete();
    });
    button(WriteName, -120, "Write to us", {0.3f, 0.6f, 0.4f, 1}, [weak] {
        if (auto live = weak.lock()) live->PressWrite();
    });
    button(CloseName, -360, "Close", {0.4f, 0.4f, 0.45f, 1}, [weak] {
        if (auto live = weak.lock()) live->ClosePage();
    });
    page_ = page;
    Send("OpenWebSate", "1");
}

void DesktopSupport::PressDelete() {
    Send("DeletePlayerData", "");
}

void DesktopSupport::PressWrite() {
    Send("OpenEmail", "");
}

void DesktopSupport::ClosePage() {
    if (engine::SceneObject* page = page_.Get()) engine::Destroy(page);
    page_.Reset();
    Send("OpenWebSate", "0");
}

}  // namespace native
