/*
 * Answers native calls to four Android class names on the desktop and shows the privacy page as an
 * in-game panel. Register puts one RecordingClass per name on the bridge; each call is first noted
 * in the shared DesktopSupport, then passed to that class's own answer function. The web view
 * class stores a receiver object and opens the page, and from then on the page's buttons talk back
 * to that receiver through Send. The receiver therefore has to be set before the page opens, or
 * its messages are dropped. The call records and the receiver name are guarded by one lock, while
 * the page handle is left to the main thread.
 */
#include "native/DesktopSupport.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerTexts.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "native/DesktopPanel.h"
#include "native/DesktopSdk.h"

namespace native {

namespace {

// Kept alive by the registration, like the classes it answers for.
std::shared_ptr<DesktopSupport>& Registered() {
    // Made on first use, so Current() can be asked before any registration and then gives null.
    static std::shared_ptr<DesktopSupport> registered;
    return registered;
}

// Above the game's screens, below the game's own dialogs.
constexpr int kPageSortingLayer = 1050;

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
    // Once the owner is gone the call gets an empty value and is not recorded. Otherwise recording
    // comes before answering, so a call whose answer throws still shows up in CallsOf.
    engine::NativeValue Call(std::string_view method, const engine::NativeArgs& args) override {
        if (owner_.expired()) return {};
        record_(className_, method, args);
        return answer_ ? answer_(method, args) : engine::NativeValue();
    }

  private:
    std::weak_ptr<DesktopSupport> owner_;
    // Held as a bare pointer, not copied, so the text must outlive this object; Register passes
    // the class-name constants.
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
    // The lock covers the receiver's assignment alone. OpenPage must run without it, because it
    // ends in Send, which takes the same non-recursive mutex through Receiver() and would
    // deadlock. The policy address is the fourth argument. An unknown method throws here, whereas
    // the other three classes answer it with an empty value.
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
    // The test matches names that begin with "Show", not ones that merely contain it; other
    // methods are recorded and get an empty value.
    engine::NativeBridge::RegisterClass(
        HelpshiftClass, std::make_shared<RecordingClass>(
                            weak, HelpshiftClass,
                            [](std::string_view method, const NativeArgs&) {
                                // The help pages and the chat: the stand-in's help page.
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
                // Asked through the bridge by class name, so a country code set in the answers
                // file or by a test applies here too.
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
    // Trimmed under the same lock as the append: the 10001st call pushes out the first.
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

// Receiver() returns a copy and releases the lock before the message goes out, so a receiver that
// calls back into this class does not block on it. With no receiver the message is logged and
// dropped, not kept for later.
void DesktopSupport::Send(const char* method, const std::string& text) const {
    const std::string receiver = Receiver();
    if (receiver.empty()) {
        engine::Log::Warning(std::string("DesktopSupport: no receiver for ") + method);
        return;
    }
    engine::NativeBridge::SendMessage(receiver, method, text);
}

// Without a running engine nothing is shown and no state is sent. A page that is already open is
// replaced without a "0", so the receiver then gets a second "1" in a row.
void DesktopSupport::OpenPage(const std::string& policyUrl) {
    if (!engine::Runtime::Current()) return;
    if (engine::SceneObject* old = page_.Get()) engine::Destroy(old);
    // The page in the game's look: a cream card on the night backdrop.
    engine::SceneObject* page = panel::Node(PageName, nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Keeps the page up when the game loads another scene.
    page->MarkDontDestroyOnLoad();
    page->AddComponent<engine::ui::Canvas>()->sortingLayer = kPageSortingLayer;
    panel::Paint(page, panel::Backdrop, {1, 1, 1, 1});
    engine::SceneObject* card = panel::Part("Card", page, {0, 40}, {900, 1120});
    panel::Paint(card, panel::TallPanel, panel::Cream);
    // Titled as the settings' button that opens it.
    panel::Label(panel::Part("Title", card, {0, 430}, {800, 160}),
                 engine::PlayerTexts::Get("set_privacyweb"), 64, panel::Ink);
    std::weak_ptr<DesktopSupport> weak = weak_from_this();
    // The first three buttons sit 170 apart at a height of 130, leaving gaps of 40; the close
    // button is 260 below the third, so its gap is 130.
    const auto button = [&](const char* name, float y, const char* word, engine::Color colour,
                            std::function<void()> action) {
        panel::AddButton(name, card, {0, y}, {620, 130}, panel::WideButton, colour,
                         engine::PlayerTexts::Get(word))
            ->GetComponent<engine::ui::Button>()
            ->onClick.AddListener(std::move(action));
    };
    // The address is captured by value, since the parameter is only a reference and the click
    // comes after this method has returned.
    button(PolicyName, 220, "set_privacy", panel::Blue,
           [policyUrl] { engine::Application::OpenURL(policyUrl); });
    button(DeleteName, 50, "desktop_delete_data", panel::Red, [weak] {
        if (auto live = weak.lock()) live->PressDelete();
    });
    button(WriteName, -120, "desktop_write_to_us", panel::Green, [weak] {
        if (auto live = weak.lock()) live->PressWrite();
    });
    const auto close = [weak] {
        if (auto live = weak.lock()) live->ClosePage();
    };
    button(CloseName, -380, "desktop_close", panel::Slate, close);
    panel::OnBackKey(page, close);
    // Stored before the state is sent, so a receiver that checks PageOpen() on "1" finds it true.
    page_ = page;
    Send("OpenWebSate", "1");
}

// Only passes the request on: nothing is deleted here and the page stays open.
void DesktopSupport::PressDelete() {
    Send("DeletePlayerData", "");
}

void DesktopSupport::PressWrite() {
    Send("OpenEmail", "");
}

// The handle is cleared before "0" goes out, so PageOpen() is already false for the receiver. With
// no page open the "0" is still sent.
void DesktopSupport::ClosePage() {
    if (engine::SceneObject* page = page_.Get()) engine::Destroy(page);
    page_.Reset();
    Send("OpenWebSate", "0");
}

}  // namespace native
