/*
 * Plays the native SDK for the game on a desktop. Call looks a method up among the scripted
 * answers, then those of the answers file, then the handlers AddMethods registered; results that
 * come as callbacks go through Fire, which sends a numbered slot's payload to the objects
 * subscribed to it. Delayed work waits in timers_ and runs from Tick, once per frame. Answers,
 * settings and install state belong to one data folder and are read again when that folder
 * changes. lock_ guards this shared state and is taken again by nested calls on the same thread.
 */
#include "native/DesktopSdk.h"

// Sections: registration - answers and state - dispatch - engine time -
// ads and the panel - cloud files - accounts - the method table.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PlayerTexts.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/ShownElements.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "native/DesktopDocuments.h"
#include "native/DesktopPanel.h"

namespace native {

using engine::NativeArg;
using engine::NativeArgs;
using engine::NativeValue;
using Json = nlohmann::json;

// ---- Registration

namespace {

// Bytes that are not UTF-8 are replaced, so every line stays valid JSON.
std::string OutboxLine(const nlohmann::ordered_json& record) {
    // Indent -1 keeps the record on one line and JSON escapes line breaks inside texts, so one
    // line of the outbox is one record. The ordered type keeps the keys in the order they were
    // written.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::mutex currentLock;  // guards current
std::weak_ptr<DesktopSdk> current;

std::string ArgText(const NativeArgs& args, size_t i) {
    return NativeArg<std::string>(args, i);
}

// Turns a value of the answers file into what a native call returns. Booleans become 1 or 0, as
// the built-in handlers answer flags with integers too; null and objects fall through to the empty
// value.
NativeValue FromJson(const Json& j) {
    if (j.is_boolean()) return std::int32_t{j.get<bool>() ? 1 : 0};
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        // The smaller type wins where the number fits: 5 becomes an int32, while 3000000000 is
        // above 2147483647 and stays an int64.
        if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<std::int32_t>(v);
        return v;
    }
    if (j.is_number()) return j.get<double>();
    if (j.is_string()) return j.get<std::string>();
    if (j.is_array()) {
        engine::NativeStrings list;
        // Elements that are not strings are kept as their JSON text, so [7, "a"] gives "7" and
        // "a".
        for (const auto& e : j) list.push_back(e.is_string() ? e.get<std::string>() : e.dump());
        return list;
    }
    return {};
}

// Strings come without their quotes and other values as JSON text, so true and "true" in the
// answers file both read "true". The Setting functions rely on this.
std::string TextOf(const Json& j) {
    return j.is_string() ? j.get<std::string>() : j.dump();
}

}  // namespace

// Ticks the stand-in's delays and its ad panel once per frame of a runtime.
class DesktopSdkTicker : public engine::FrameSystem {
  public:
    explicit DesktopSdkTicker(engine::Runtime&) {}
    void Tick(engine::FramePhase phase) override {
        // The other phases are passed over, so timers and the ad countdown move on once per frame
        // and not once per phase.
        if (phase != engine::FramePhase::Update) return;
        if (std::shared_ptr<DesktopSdk> live = sdk.lock()) live->Tick();
    }
    std::weak_ptr<DesktopSdk> sdk;
};

std::shared_ptr<DesktopSdk> RegisterDesktopSdk(DesktopSdkDef def) {
    auto sdk = std::make_shared<DesktopSdk>(def);
    engine::NativeBridge::RegisterClass(DesktopSdk::ClassName, sdk);
    auto tools = std::make_shared<engine::NativeMethodTable>();
    std::weak_ptr<DesktopSdk> weak = sdk;
    tools->Add("GetAppInstallInfo", [weak](const NativeArgs& args) -> NativeValue {
        if (auto live = weak.lock()) return live->Call("GetAppInstallInfo", args);
        return std::string();
    });
    engine::NativeBridge::RegisterClass(DesktopSdk::ToolsClassName, tools);
    auto consent = std::make_shared<engine::NativeMethodTable>();
    consent->Add("getTcfString", [weak](const NativeArgs& args) -> NativeValue {
        if (auto live = weak.lock()) return live->Call("getTcfString", args);
        return std::string();
    });
    engine::NativeBridge::RegisterClass(DesktopSdk::ConsentClassName, consent);
    // Links (mail, pages) the game opens: the outbox keeps them, the stand-in answers them.
    engine::Application::SetUrlOpener([weak](const std::string& url) {
        // Whatever does not begin with "mailto:" counts as a page, other schemes included;
        // HandOver sorts those out later.
        if (auto live = weak.lock())
            live->HandOver(url.starts_with("mailto:") ? "mail" : "page", url);
    });
    std::lock_guard lock(currentLock);
    // A later registration takes the place of an earlier one here.
    current = sdk;
    return sdk;
}

std::shared_ptr<DesktopSdk> DesktopSdk::Current() {
    std::lock_guard lock(currentLock);
    return current.lock();
}

// The handlers capture `this`, so the table is only good for this very object. Those that need
// weak_from_this ask for it when they run, since it is not yet usable in the constructor.
DesktopSdk::DesktopSdk(DesktopSdkDef def) : def_(def) {
    AddMethods();
}

DesktopSdk::~DesktopSdk() {
    // The strip and the ad panel are marked to survive scene changes, so they have to be removed
    // here. A handle whose object is already gone gives null.
    if (engine::SceneObject* strip = bannerStrip_.Get()) engine::Destroy(strip);
    if (openAd_)
        if (engine::SceneObject* panel = openAd_->panel.Get()) engine::Destroy(panel);
}

// ---- Answers and state

void DesktopSdk::Outbox(const std::string& line) const {
    const std::string path = engine::Files::Combine(DataFolder(), OutboxFile);
    // The folder may not exist before the first record, and opening a file for append does not
    // create it.
    engine::Files::CreateDirectories(DataFolder());
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) {
        engine::Log::Error("DesktopSdk: cannot write " + path);
        return;
    }
    out << line << '\n';
}

std::string DesktopSdk::DataFolder() const {
    return engine::Application::PersistentDataPath();
}

// Brings the in-memory state in line with `folder`. Call and AnswerWithEvents run it under lock_
// before they touch that state. Answers set by Answer are in scripted_, which is not cleared, so
// they outlast a change of folder.
void DesktopSdk::LoadFor(const std::string& folder) {
    // Within one folder the files are read once, so edits made to them while the game runs are not
    // noticed.
    if (loaded_ && folder == loadedFolder_) return;
    loaded_ = true;
    loadedFolder_ = folder;
    // Cleared before reading, so a folder without files starts empty and does not inherit the
    // answers, logins or stamps of the previous one.
    answersFromFile_.clear();
    eventAnswers_.clear();
    settings_.clear();
    tables_.clear();
    deviceId_.clear();
    distinctId_.clear();
    loggedIn_.clear();
    cloudStamps_.clear();
    leaderboard_.Load(folder);

    const std::string answersPath = engine::Files::Combine(folder, AnswersFile);
    if (std::optional<std::string> text = engine::Files::ReadText(answersPath)) {
        Json j = Json::parse(*text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            engine::Log::Error("DesktopSdk: " + answersPath +
                               " is not a JSON object; the built-in answers are used");
        } else {
            // Four kinds of entry: "answers" maps a method to its return value, "callbacks" maps a
            // method to [slot, payload] pairs, another object becomes a lookup table, and a plain
            // value becomes a setting. So {"answers": {"gCnCd": "DE"}, "remote": {"x": 1},
            // "offline": true} replaces one answer, fills the table "remote" and sets "offline" to
            // "true".
            for (const auto& [key, value] : j.items()) {
                if (key == "answers" && value.is_object()) {
                    for (const auto& [m, v] : value.items()) answersFromFile_[m] = FromJson(v);
                } else if (key == "callbacks" && value.is_object()) {
                    for (const auto& [m, list] : value.items()) {
                        std::vector<Event> events;
                        // Entries that are not a pair led by a whole number are skipped. The
                        // method is stored even when its list ends up empty, and that already
                        // silences its built-in handler in Call.
                        for (const auto& e : list)
                            if (e.is_array() && e.size() == 2 && e[0].is_number_integer())
                                events.push_back({e[0].get<int>(), TextOf(e[1])});
                        eventAnswers_[m] = std::move(events);
                    }
                } else if (value.is_object()) {
                    for (const auto& [k, v] : value.items()) tables_[key][k] = TextOf(v);
                } else {
                    settings_[key] = TextOf(value);
                }
            }
        }
    }

    const std::string statePath = engine::Files::Combine(folder, StateFile);
    engine::Files::MakePrivate(statePath);  // one an older version made readable by others
    if (std::optional<std::string> text = engine::Files::ReadText(statePath)) {
        Json j = Json::parse(*text, nullptr, false);
        if (j.is_object()) {
            // A missing id stays empty; DeviceId makes one when it is first asked for.
            deviceId_ = j.value("deviceId", "");
            distinctId_ = j.value("distinctId", "");
            if (j.contains("loggedIn") && j["loggedIn"].is_object())
                for (const auto& [k, v] : j["loggedIn"].items())
                    loggedIn_[k] = v.is_boolean() && v.get<bool>();
            if (j.contains("cloudStamps") && j["cloudStamps"].is_object())
                for (const auto& [k, v] : j["cloudStamps"].items())
                    if (v.is_number_integer()) cloudStamps_[k] = v.get<std::int64_t>();
        } else {
            engine::Log::Error("DesktopSdk: " + statePath + " is damaged; a new install state");
        }
    }
}

// Writes ids, logins and stamps whole. It goes to loadedFolder_, where this state came from, and
// not to DataFolder(), which may already name another folder that LoadFor has not read yet.
void DesktopSdk::SaveState() {
    Json j;
    j["deviceId"] = deviceId_;
    j["distinctId"] = distinctId_;
    j["loggedIn"] = Json::object();
    for (const auto& [k, v] : loggedIn_) j["loggedIn"][k] = v;
    j["cloudStamps"] = Json::object();
    for (const auto& [k, v] : cloudStamps_) j["cloudStamps"][k] = v;
    const std::string path = engine::Files::Combine(loadedFolder_, StateFile);
    engine::Files::CreateDirectories(loadedFolder_);
    if (!engine::Files::WriteAtomic(path, j.dump(2)))
        engine::Log::Error("DesktopSdk: cannot write " + path);
}

// Made on first use and saved at once, so later runs find the same id. SaveState needs
// loadedFolder_, hence LoadFor has to come first.
std::string DesktopSdk::DeviceId() {
    if (deviceId_.empty()) {
        std::random_device random;
        static constexpr char kHex[] = "0123456789abcdef";
        // The low four bits of a random number pick one of 16 digits, giving 32 hexadecimal
        // digits. Callers cut 8 or 16 characters off the front, so the length must not drop below
        // 16.
        for (int i = 0; i < 32; ++i) deviceId_ += kHex[random() & 15];
        SaveState();
    }
    return deviceId_;
}

std::string DesktopSdk::Setting(const std::string& key, const std::string& fallback) const {
    auto it = settings_.find(key);
    return it == settings_.end() ? fallback : it->second;
}

// Only "true" and "1" switch a flag on; a missing key or another word leaves it off.
bool DesktopSdk::SettingFlag(const std::string& key) const {
    const std::string value = Setting(key, "false");
    return value == "true" || value == "1";
}

double DesktopSdk::SettingNumber(const std::string& key, double fallback) const {
    auto it = settings_.find(key);
    if (it == settings_.end()) return fallback;
    try {
        // Text without a leading number throws and is logged, whereas a missing key takes the
        // fallback silently. A number followed by other text still counts, so "2s" reads as 2.
        return std::stod(it->second);
    } catch (const std::exception&) {
        engine::Log::Error("DesktopSdk: setting " + key + " is not a number: " + it->second);
        return fallback;
    }
}

// A missing table and a missing key give the same fallback.
std::string DesktopSdk::TableValue(const std::string& table, const std::string& key,
                                   const std::string& fallback) const {
    auto t = tables_.find(table);
    if (t == tables_.end()) return fallback;
    auto it = t->second.find(key);
    return it == t->second.end() ? fallback : it->second;
}

// ---- Leaderboard

void DesktopSdk::LeaderboardRequest(const std::string& method,
                                    const std::vector<std::string>& args) {
    // Takes the device id when no analytics id was set, just as gtTGDID does, so the leaderboard
    // knows the player by the id the game is told.
    if (distinctId_.empty()) {
        distinctId_ = DeviceId();
        SaveState();
    }
    // The ticks since 1970 are cut to whole seconds, the unit Request takes.
    const std::int64_t now = (engine::ActiveClock().UtcTicks() - engine::DateTime::UnixEpochTicks) /
                             engine::TimeSpan::TicksPerSecond;
    // Request hands its answers back without sending them; they are fired here in the order given.
    for (const auto& answer : leaderboard_.Request(method, args, distinctId_, now))
        Fire(answer.slot, answer.payload);
}

// ---- Dispatch

NativeValue DesktopSdk::Call(std::string_view method, const NativeArgs& args) {
    // Held until the handler returns. Handlers call Fire, ShowAd and others, and Fire takes lock_
    // again, so it has to be a lock that one thread may take more than once.
    std::lock_guard lock(lock_);
    // Has to come before the lookups, because the file's answers and the install state depend on
    // the folder.
    LoadFor(DataFolder());
    // Recorded before the lookup, so a call that ends in the unknown-method error below is listed
    // too.
    calls_.push_back({std::string(method), args});
    // Drops the oldest record, which bounds the memory of a long run.
    if (calls_.size() > kRecordLimit) calls_.pop_front();
    // Events set for a method replace its built-in handler. They are fired first, and the return
    // value then comes from a scripted or file answer or stays empty. With "URdm" listed under
    // "callbacks", for example, the redeem table is not consulted.
    if (auto it = eventAnswers_.find(method); it != eventAnswers_.end()) {
        for (const Event& e : it->second) Fire(e.slot, e.payload);
        if (auto s = scripted_.find(method); s != scripted_.end()) return s->second;
        if (auto f = answersFromFile_.find(method); f != answersFromFile_.end()) return f->second;
        return {};
    }
    // A scripted answer wins over the file's, and both win over the handler, whose side effects
    // then do not happen either.
    if (auto s = scripted_.find(method); s != scripted_.end()) return s->second;
    if (auto f = answersFromFile_.find(method); f != answersFromFile_.end()) return f->second;
    auto handler = methods_.find(method);
    if (handler == methods_.end())
        throw engine::NativeCallError("DesktopSdk has no method " + std::string(method));
    return handler->second(args);
}

void DesktopSdk::Answer(std::string method, NativeValue value) {
    std::lock_guard lock(lock_);
    // A second answer for the same method replaces the first.
    scripted_[std::move(method)] = std::move(value);
}

void DesktopSdk::AnswerWithEvents(std::string method, std::vector<Event> events) {
    std::lock_guard lock(lock_);
    // Loads first because LoadFor clears eventAnswers_; otherwise the first Call would throw away
    // the events set here.
    LoadFor(DataFolder());
    eventAnswers_[std::move(method)] = std::move(events);
}

std::vector<DesktopSdk::CallRecord> DesktopSdk::Calls() const {
    std::lock_guard lock(lock_);
    // A copy, so the caller can go through it while further calls are recorded.
    return {calls_.begin(), calls_.end()};
}

std::vector<DesktopSdk::CallRecord> DesktopSdk::CallsOf(std::string_view method) const {
    std::lock_guard lock(lock_);
    std::vector<CallRecord> out;
    for (const auto& c : calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

// Records the event, then sends it to the slot's subscribers in the order they subscribed. An
// event without subscribers is recorded and not kept for later ones.
void DesktopSdk::Fire(int slot, const std::string& payload) {
    std::vector<std::pair<std::string, std::string>> targets;
    {
        std::lock_guard lock(lock_);
        fired_.push_back({slot, payload});
        if (fired_.size() > kRecordLimit) fired_.pop_front();
        // The targets are copied because a receiver may subscribe while it is being told, which
        // could move the list under the loop below. The lock of this block ends here, though a
        // caller such as Call or Tick may still hold its own.
        if (auto it = subscribers_.find(slot); it != subscribers_.end()) targets = it->second;
    }
    for (const auto& [object, method] : targets)
        engine::NativeBridge::SendMessage(object, method, payload);
}

std::vector<DesktopSdk::Event> DesktopSdk::Fired() const {
    std::lock_guard lock(lock_);
    return {fired_.begin(), fired_.end()};
}

std::vector<std::pair<std::string, std::string>> DesktopSdk::Subscribers(int slot) const {
    std::lock_guard lock(lock_);
    auto it = subscribers_.find(slot);
    return it == subscribers_.end() ? std::vector<std::pair<std::string, std::string>>{}
                                    : it->second;
}

// ---- Engine time

double DesktopSdk::Now() const {
    engine::Runtime* rt = engine::Runtime::Current();
    // Without an engine the time stands at 0, so a wait measured against Now ends only if its
    // length is 0.
    return rt ? rt->Time().realtimeSinceStartup : 0;
}

// Runs `action` from a later Tick. With an engine even a delay of 0 goes through the queue and
// does not run inside this call; without one the action runs before After returns, whatever the
// delay.
void DesktopSdk::After(double seconds, std::function<void()> action) {
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) {
        action();  // no engine to count on: at once
        return;
    }
    // Must come before the push: it empties timers_ when the engine has changed and would drop the
    // new timer with the old ones.
    EnsureTicker();
    timers_.push_back({Now() + seconds, std::move(action)});
}

void DesktopSdk::EnsureTicker() {
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) return;
    if (rt != timerRuntime_) {
        timers_.clear();  // delays of an engine that is gone
        timerRuntime_ = rt;
    }
    rt->Service<DesktopSdkTicker>().sdk = weak_from_this();
}

void DesktopSdk::Tick() {
    std::lock_guard lock(lock_);  // the delayed work touches the state too
    // The times in timers_ were counted on another engine's clock, so they are not compared with
    // this one's. EnsureTicker clears them at the next use.
    if (engine::Runtime::Current() != timerRuntime_) return;
    const double now = Now();
    // Due actions are moved out first and run after the loop, because an action may call After,
    // which adds to timers_ and would invalidate the iterator. They run in the order they were
    // queued, not by due time, and a timer added by one of them waits for a later tick.
    std::vector<std::function<void()>> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(it->action));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    if (openAd_) {
        // Opened at 100 with 5 seconds to run, an ad has 5 - (102.5 - 100) = 2.5 left at 102.5,
        // which AdCountdown shows as 3.
        const double left = openAd_->seconds - (now - openAd_->openedAt);
        if (engine::SceneObject* countdown = openAd_->countdown.Get())
            if (auto* text = countdown->GetComponent<engine::ui::Text>())
                text->text = AdCountdown(*openAd_, left);
        // An ad whose time is up closes itself here, not counted as closed by the player. A timer
        // run earlier in this tick may have closed it already, and CloseAdNow then returns at
        // once.
        if (left <= 0 && !openAd_->holdOpen) due.push_back([this] { CloseAdNow(false); });
    }
    for (auto& action : due) action();
}

// ---- Ads and the panel

namespace {

// Above every screen of the game.
constexpr int kPanelSortingLayer = 1000;

}  // namespace

std::string DesktopSdk::AdCountdown(const OpenAd& ad, double left) {
    using engine::PlayerTexts;
    // Rounded up, so 0.2 seconds still shows 1 and the number 0 does not appear. From zero on, the
    // words change to say that the reward is earned or the game goes on, and name the close
    // button.
    if (left > 0)
        return PlayerTexts::Get(ad.video ? "desktop_ad_reward_in" : "desktop_ad_closes_in",
                                {std::to_string(static_cast<int>(std::ceil(left)))});
    return PlayerTexts::Get(ad.video ? "desktop_ad_reward_earned" : "desktop_ad_go_on",
                            {PlayerTexts::Get("desktop_close")});
}

int DesktopSdk::Ready(AdKind& kind) {
    // An open ad of either kind makes both kinds unready, which keeps a second ad from opening
    // over the first. Otherwise the kind needs at least one unit and its waiting time must be
    // over.
    return !kind.units.empty() && !openAd_ && Now() >= kind.readyAt ? 1 : 0;
}

void DesktopSdk::ScheduleLoad(bool video) {
    AdKind& kind = video ? video_ : interstitial_;
    const double delay = SettingNumber("adReadySeconds", 1.0);
    // Ready goes by this time, while `loaded` only decides whether the loaded event is still to be
    // fired.
    kind.readyAt = Now() + delay;
    kind.loaded = false;
    After(delay, [this, video] {
        // Looked up again by kind when the timer runs; the units may have been replaced in the
        // meantime, and the present ones count.
        AdKind& k = video ? video_ : interstitial_;
        // Several timers can be waiting, since setting the units and closing an ad both start one.
        // The first to run sets the flag and the rest stop here, so two quick starts fire slot 54
        // once.
        if (k.loaded || k.units.empty()) return;
        k.loaded = true;
        Fire(54, video ? "RewardVideo" : "Interstitial");
    });
}

// ---- Hand-overs to the phone

namespace {

// Above the stand-in's pages and panels.
constexpr int kNoticeSortingLayer = 1100;

// Keeps the hand-over notice off the tappable and text elements of the screen
// under it, as that screen settles or changes: the notice stays where it is while
// that place is free, else goes to the lowest free place (where a phone shows its
// toasts), else to the place where it hides least. Its height fits its words.
// The stand-in's own ad banner is not the screen's, and may lie under it.
class NoticePlacement : public engine::Component {
  public:
    void LateUpdate() override {
        engine::Runtime* rt = engine::Runtime::Current();
        if (!rt) return;
        // The screen is gathered anew in each frame, since its elements may have moved, appeared
        // or gone since the last one.
        builder_.Build(*rt, list_);
        engine::SceneObject* notice = Owner();
        const size_t from = engine::render::TappableFrom(list_);
        float words = 0;
        std::vector<engine::Rect> screen;
        for (const auto& e : engine::render::ShownElements(list_)) {
            // The notice's own parts must not count as something it covers, or no place would ever
            // be free. Its text gives the height the words need.
            if (engine::render::Holds(notice, e.object)) {
                if (e.text) words = e.rect.height;
            } else if (e.drawn >= from && !OnBanner(e.object)) {
                screen.push_back(e.rect);
            }
        }
        const engine::Rect now = engine::ui::WorldRect(*notice);
        // Words 100 high need 150, so the least height of 160 holds; words 140 high give 190.
        const float height = std::max(kLeastHeight, words + kPadding);
        // The area a notice with its lower edge at `bottom` would cover. Elements lying over one
        // another are counted separately, so a crowded spot weighs more.
        const auto hidden = [&](float bottom) {
            const engine::Rect place{now.x, bottom, now.width, height};
            float area = 0;
            for (const engine::Rect& r : screen) {
                const engine::Rect o = engine::render::Intersect(place, r);
                area += o.width * o.height;
            }
            return area;
        };
        // From 240 high at y 100 to 160 high gives 100 + (240 - 160) / 2 = 140; the middle stays
        // at 220.
        float bottom = now.y + (now.height - height) / 2;  // about the same middle
        // The first pass searches even if the centre is free, which brings a new notice down to
        // the bottom. After that it moves only when it would cover something.
        if (!placed_ || hidden(bottom) > 0) {
            float least = -1;
            // Climbs from the lower edge in steps of 4 and stops at the first free place. If none
            // is free, the least covered one wins, and between equals the lower, because only a
            // smaller area replaces it. A canvas too low for the notice gives no round at all, and
            // `bottom` keeps its value.
            for (float b = kEdge; b + height + kEdge <= list_.canvasHeight; b += kStep) {
                const float h = hidden(b);
                if (least < 0 || h < least) least = h, bottom = b;
                if (h == 0) break;
            }
            placed_ = true;
        }
        engine::RectTransform& t = notice->Transform();
        t.sizeDelta.y = height;
        // Measured from the place with the same middle and not from now.y, because the height
        // changes as well. With the numbers above and a target of 12 the move is 12 - 140 = -128.
        t.anchoredPosition.y += bottom - (now.y + (now.height - height) / 2);
    }

  private:
    static constexpr float kLeastHeight = 160;  // the strip sprite's own
    static constexpr float kPadding = 50;       // above and below the words
    static constexpr float kEdge = 12;          // off the canvas's edges
    static constexpr float kStep = 4;

    // Climbs to the root and compares its name, so the banner's label counts as banner too.
    static bool OnBanner(const engine::SceneObject* o) {
        while (o->Parent()) o = o->Parent();
        return o->Name() == DesktopSdk::BannerName;
    }

    bool placed_ = false;
    engine::render::DrawListBuilder builder_;
    engine::render::DrawList list_;
};

// The address of a mail link ("mailto:ADDRESS?subject=...").
std::string MailAddress(const std::string& url) {
    // The link must begin with "mailto:", which is cut off by its length. What follows runs up to
    // the question mark, or to the end when there is none.
    const std::string rest = url.substr(std::string_view("mailto:").size());
    return rest.substr(0, rest.find('?'));
}

}  // namespace

void DesktopSdk::SetDesktopOpener(DesktopOpener opener) {
    std::lock_guard lock(lock_);
    desktopOpener_ = std::move(opener);
}

void DesktopSdk::HandOver(const std::string& kind, const std::string& what) {
    // Written before anything is tried, so the record exists whether or not a page, browser or
    // mail program opens afterwards.
    Outbox(OutboxLine({{"kind", kind}, {"what", what}}));
    // Support requests end at the built-in help page; neither the desktop opener nor the notice is
    // used.
    if (kind == "support") {
        DesktopDocuments::Open(DesktopDocuments::Help());
        return;
    }
    const bool mail = kind == "mail";
    if (!mail)
        if (const DesktopDocument* page = DesktopDocuments::ForUrl(what)) {
            DesktopDocuments::Open(*page);
            return;
        }
    DesktopOpener opener;
    {
        std::lock_guard lock(lock_);
        // Copied out so that it is called after this lock is released; the opener is outside code
        // and may take its time or call back.
        opener = desktopOpener_;
    }
    // Only mail and web links are given to the opener. Another scheme stays in the outbox, and the
    // notice says where it is kept.
    const bool known = mail || what.starts_with("https://") || what.starts_with("http://");
    using engine::PlayerTexts;
    const std::string to = mail ? MailAddress(what) : what;
    // The opener runs only for a known link. If it is not set or returns false, the player is told
    // the address, the outbox file and its folder.
    if (known && opener && opener(what))
        Say(PlayerTexts::Get(mail ? "desktop_mail_opens" : "desktop_browser_opens", {to}));
    else
        Say(PlayerTexts::Get(mail ? "desktop_mail_kept" : "desktop_page_kept",
                             {to, OutboxFile, DataFolder()}));
}

void DesktopSdk::Say(const std::string& words) {
    if (!engine::Runtime::Current()) return;
    // One notice at a time: a new one removes the one still showing.
    if (engine::SceneObject* old = notice_.Get()) engine::Destroy(old);
    engine::SceneObject* notice = panel::Part(NoticeName, nullptr, {0, 0}, {960, 240});
    notice->MarkDontDestroyOnLoad();
    notice->AddComponent<engine::ui::Canvas>()->sortingLayer = kNoticeSortingLayer;
    panel::Paint(notice, panel::StripPanel, panel::Deep);
    // Taps pass through the notice to the screen under it; Label has already done the same for the
    // words.
    notice->GetComponent<engine::ui::Image>()->raycastTarget = false;
    panel::Label(panel::Node("Text", notice, {0, 0}, {1, 1}, {0, 0}, {-60, -30}), words, 36);
    notice->AddComponent<NoticePlacement>();
    notice_ = notice;
    // The timer holds this notice's own handle and not notice_, which may name a newer one by
    // then. If this notice was replaced early, the handle gives null and the newer one keeps its
    // full time.
    engine::Handle<engine::SceneObject> shown(notice);
    After(kNoticeSeconds, [shown] {
        if (engine::SceneObject* n = shown.Get()) engine::Destroy(n);
    });
}

// Opens an ad and returns its kind's first unit, or an empty string when none is ready. The panel
// is only the visible part: without an engine the ad still counts as open, makes its token and
// fires its events.
std::string DesktopSdk::ShowAd(bool video, const std::string& placement) {
    AdKind& kind = video ? video_ : interstitial_;
    if (!Ready(kind)) {
        engine::Log::Info(std::string("DesktopSdk: no ") + (video ? "video" : "interstitial") +
                          " ready for \"" + placement + "\"");
        return {};
    }
    OpenAd ad;
    ad.video = video;
    ad.placement = placement;
    ad.openedAt = Now();
    // Nothing to watch on a desktop: at most a few seconds, unless a developer holds it open.
    ad.seconds =
        std::clamp(SettingNumber(video ? "videoSeconds" : "interstitialSeconds", kAdMostSeconds),
                   0.0, kAdMostSeconds);
    // Read when the ad opens, like the length above, so a changed setting takes effect with the
    // next ad.
    ad.holdOpen = SettingFlag("adsHoldOpen");
    engine::Log::Info(std::string("DesktopSdk: ") + (video ? "video" : "interstitial") +
                      " shown for \"" + placement + "\"");
    if (engine::Runtime::Current()) {
        engine::SceneObject* shade =
            panel::Node(AdPanelName, nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        shade->MarkDontDestroyOnLoad();
        auto* canvas = shade->AddComponent<engine::ui::Canvas>();
        canvas->sortingLayer = kPanelSortingLayer;
        panel::Paint(shade, panel::Backdrop, {1, 1, 1, 1});  // takes every tap meant for the game
        // What a player would see in its place, in the player's words; the
        // placement is the game's own business (the log names it).
        panel::Label(panel::Part("Kind", shade, {0, 290}, {900, 140}),
                     engine::PlayerTexts::Get(video ? "desktop_ad_video" : "desktop_ad"), 72);
        // Two lines' room: some languages need them.
        panel::Label(panel::Part("About", shade, {0, 140}, {900, 120}),
                     engine::PlayerTexts::Get("desktop_ad_about"), 44);
        engine::SceneObject* countdown = panel::Part("Countdown", shade, {0, 0}, {900, 120});
        // The first count is written here; from then on Tick finds the text through ad.countdown.
        panel::Label(countdown, AdCountdown(ad, ad.seconds), 48);
        engine::SceneObject* close =
            panel::AddButton(AdCloseName, shade, {0, -220}, {360, 130}, panel::Button, panel::Red,
                             engine::PlayerTexts::Get("desktop_close"));
        std::weak_ptr<DesktopSdk> weak = weak_from_this();
        const auto closeAd = [weak] {
            if (auto live = weak.lock()) live->CloseAd();
        };
        close->GetComponent<engine::ui::Button>()->onClick.AddListener(closeAd);
        // The back key closes the ad, as on a phone, and never the screen beneath.
        panel::OnBackKey(shade, closeAd);
        ad.panel = shade;
        ad.countdown = countdown;
        // The countdown and the automatic close happen in Tick, which an engine calls only once
        // the ticker is set.
        EnsureTicker();
    }
    // The token joins a running number, eight digits of the device id and the placement: the third
    // video at "shop" could give "30a1b2c3d:shop". The number sets apart two videos of one run at
    // the same placement.
    if (video)
        pendingToken_ = std::to_string(++tokenCount_) + DeviceId().substr(0, 8) + ":" + placement;
    // Stored before the event below, so a receiver that asks finds the ad open.
    openAd_ = std::move(ad);
    Fire(6);
    // A full-screen ad puts the game in the background, as on a phone.
    After(0, [] {
        // Sent from a tick, so the game's call that opened the ad has returned before the pause
        // reaches it.
        if (engine::Runtime* rt = engine::Runtime::Current()) rt->SendPause(true);
    });
    // Ready has checked that there is at least one unit.
    return kind.units.front();
}

bool DesktopSdk::AdOpen() const {
    std::lock_guard lock(lock_);
    return openAd_.has_value();
}

void DesktopSdk::CloseAd() {
    std::lock_guard lock(lock_);
    CloseAdNow(true);
}

// Ends the open ad for both the player and the timer; the caller holds lock_. A video reports its
// result on slot 10 or 11 first, then slot 7 follows for both kinds.
void DesktopSdk::CloseAdNow(bool byPlayer) {
    if (!openAd_) return;
    // Taken out and reset before anything is fired, so receivers see no open ad and a second close
    // ends at the check above.
    OpenAd ad = std::move(*openAd_);
    openAd_.reset();
    if (engine::SceneObject* panel = ad.panel.Get()) engine::Destroy(panel);
    // Time alone decides: of 5 seconds, closing after 3 is unwatched and after 5 watched, whoever
    // closed it.
    const bool watched = Now() - ad.openedAt >= ad.seconds;
    engine::Log::Info(std::string("DesktopSdk: ") + (ad.video ? "video" : "interstitial") +
                      " closed" + (byPlayer ? " by the player" : "") +
                      (ad.video ? (watched ? ", watched" : ", not watched") : ""));
    if (ad.video) {
        // A video left early gives no token, so gtRVTkn answers an empty string. A watched one
        // keeps it until it is fetched.
        if (!watched) pendingToken_.clear();
        Fire(watched ? 10 : 11, ad.placement);
    }
    After(0, [] {
        if (engine::Runtime* rt = engine::Runtime::Current()) rt->SendPause(false);
    });
    Fire(7);
    // The next ad of this kind starts its waiting time only now, after the close.
    ScheduleLoad(ad.video);
}

// Shows the strip and fires slot 67, or slot 70 when no units were set. The event also comes
// without an engine, and again when the strip is already up.
void DesktopSdk::ShowBanner() {
    if (banner_.units.empty()) {
        Fire(70);
        return;
    }
    if (engine::Runtime::Current()) {
        engine::SceneObject* strip = bannerStrip_.Get();
        // Built once and then only switched on, as hdB merely hides it. A changed "bannerHeightPx"
        // therefore shows after rvB has destroyed the strip.
        if (!strip) {
            const float height = static_cast<float>(SettingNumber("bannerHeightPx", 150));
            // Stretched along the lower edge. The position is that of the middle, so 150 high sits
            // at 75 and its foot meets the edge.
            strip = panel::Node(BannerName, nullptr, {0, 0}, {1, 0}, {0, height / 2}, {0, height});
            strip->MarkDontDestroyOnLoad();
            auto* canvas = strip->AddComponent<engine::ui::Canvas>();
            // One layer below the ad panel, which covers the banner while an ad is open.
            canvas->sortingLayer = kPanelSortingLayer - 1;
            strip->AddComponent<engine::ui::Image>()->color = {0.92f, 0.92f, 0.86f, 1};
            panel::FollowLanguage(
                panel::Label(panel::Node("Label", strip, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "", 36,
                             {0.2f, 0.2f, 0.2f, 1}),
                "desktop_banner");
            std::weak_ptr<DesktopSdk> weak = weak_from_this();
            strip->AddComponent<engine::ui::Button>()->onClick.AddListener([weak] {
                if (auto live = weak.lock()) live->Fire(73);
            });
            bannerStrip_ = strip;
        }
        strip->SetActive(true);
    }
    banner_.loaded = true;
    Fire(67);
}

// ---- Cloud files

bool DesktopSdk::PlainName(const std::string& name) {
    // Accepts only a single path component, so that a name from the game joins to an entry
    // directly in its folder. Empty names, dots, both slashes and a zero byte are refused.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

std::string DesktopSdk::CloudFolder() const {
    // A relative setting is taken from the data folder; an absolute one lets several data folders
    // share one cloud.
    const std::filesystem::path folder = Setting("cloudFolder", "cloud");
    return folder.is_absolute() ? folder.string()
                                : (std::filesystem::path(loadedFolder_) / folder).string();
}

namespace {
// A missing file, broken JSON and a value that is not an object look the same to the caller: no
// metadata.
std::optional<Json> ReadMeta(const std::string& file) {
    std::optional<std::string> text = engine::Files::ReadText(file + ".meta");
    if (!text) return std::nullopt;
    Json j = Json::parse(*text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    return j;
}
}  // namespace

void DesktopSdk::Upload(const std::string& game, const std::string& path,
                        const std::string& metadata, const char* method) {
    // Only the file name counts in the cloud, so two local paths ending in the same name share one
    // copy per game.
    const std::string name = engine::Files::FileName(path);
    if (!PlainName(game) || !PlainName(name)) {
        engine::Log::Error(std::string("DesktopSdk.") + method + ": refused names \"" + game +
                           "\", \"" + name + "\"");
        return;
    }
    // Read before any folder is made, so an unreadable file changes nothing in the cloud.
    const std::optional<std::vector<unsigned char>> bytes = engine::Files::ReadBytes(path);
    if (!bytes) {
        engine::Log::Error(std::string("DesktopSdk.") + method + ": cannot read " + path);
        return;
    }
    const std::string folder = engine::Files::Combine(CloudFolder(), game);
    engine::Files::CreateDirectories(folder);
    const std::string key = game + "/" + name;
    const std::string target = engine::Files::Combine(folder, name);
    // The cloud's copy carries the stamp of its upload; a device knows the stamp
    // of its own last upload or download. A normal upload never replaces a copy
    // another device wrote since then; the forced one (the player chose) does.
    std::int64_t cloudStamp = 0;
    if (std::optional<Json> old = ReadMeta(target))
        cloudStamp = old->value("stamp", std::int64_t{0});
    const auto known = cloudStamps_.find(key);
    const std::int64_t seen = known == cloudStamps_.end() ? 0 : known->second;
    // With cloud stamp 5 and 3 seen here, "ulFiF" stops, while "fUlFiF" and "ulFiEF" go on and
    // write 6. Stamp 0 means no readable stamp, and then nothing stands against the upload.
    if (std::string_view(method) == "ulFiF" && cloudStamp != 0 && cloudStamp != seen) {
        engine::Log::Warning(std::string("DesktopSdk.") + method + ": refused, the cloud copy of " +
                             key + " is newer than this device's last sync");
        return;
    }
    // One above both, so the new copy differs from what other devices saw. It also counts on after
    // a delete: cloud 0 and 4 seen here give 5.
    const std::int64_t stamp = std::max(cloudStamp, seen) + 1;
    Json meta;
    meta["stamp"] = stamp;
    meta["metadata"] = metadata;
    // The content goes first, and the metadata is written only if that worked, so a failed first
    // write leaves the old stamp in place.
    if (!engine::Files::WriteAtomic(
            target,
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())) ||
        !engine::Files::WriteAtomic(target + ".meta", meta.dump())) {
        engine::Log::Error(std::string("DesktopSdk.") + method + ": cannot write " + target);
        return;
    }
    // Noted only after both writes succeeded; this device now counts as up to date with its own
    // copy.
    cloudStamps_[key] = stamp;
    SaveState();
}

void DesktopSdk::Download(const std::string& game, const std::string& path,
                          const std::string& target) {
    // The answers are slot 57 for success and slot 58 for failure, with "400" for a refused name,
    // "404" for no readable copy and "500" for a target that cannot be written.
    const std::string file = engine::Files::FileName(path);
    if (!PlainName(game) || !PlainName(file)) {
        engine::Log::Error("DesktopSdk: refused cloud names \"" + game + "\", \"" + file + "\"");
        Fire(58, "400");
        return;
    }
    const std::string source =
        engine::Files::Combine(engine::Files::Combine(CloudFolder(), game), file);
    const std::optional<std::vector<unsigned char>> bytes = engine::Files::ReadBytes(source);
    if (!bytes) {
        Fire(58, "404");
        return;
    }
    // The target path comes from the game, and its folder may not exist yet.
    engine::Files::CreateDirectories(engine::Files::DirectoryName(target));
    if (!engine::Files::WriteAtomic(
            target,
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))) {
        Fire(58, "500");
        return;
    }
    if (std::optional<Json> meta = ReadMeta(source)) {
        // Saved before slot 57 is fired, so an upload that follows the answer already finds this
        // stamp. A copy without metadata leaves the known stamp as it was.
        cloudStamps_[game + "/" + file] = meta->value("stamp", std::int64_t{0});
        SaveState();
    }
    Fire(57);
}

// ---- Accounts

void DesktopSdk::Login(const std::string& account, int successSlot, int failedSlot) {
    // The outcome is decided when the delay ends, so the setting in force at that moment counts.
    // Only the word "false" makes a login fail.
    After(SettingNumber("loginSeconds", 0.5), [this, account, successSlot, failedSlot] {
        if (Setting("loginSucceeds", "true") == "false") {
            Fire(failedSlot);
            return;
        }
        // Set and saved before the success event, because the receiver may ask for the account's
        // id or name straight away.
        loggedIn_[account] = true;
        SaveState();
        Fire(successSlot);
    });
}

// ---- The method table

void DesktopSdk::On(const char* method, Handler handler) {
    // emplace leaves an existing entry alone, so the first registration of a name wins and the
    // order in AddMethods matters.
    methods_.emplace(method, std::move(handler));
}

// Registers a method that writes one analytics record. The three numbers are argument positions,
// and -1 means the method has no such argument. The handler keeps the two pointers and copies no
// text, so they must be string literals or live as long.
void DesktopSdk::Analytics(const char* method, const char* service, int nameArg, int propsArg,
                           int valueArg) {
    On(method, [this, method, service, nameArg, propsArg, valueArg](const NativeArgs& args) {
        std::optional<double> value;
        if (valueArg >= 0) value = NativeArg<double>(args, static_cast<size_t>(valueArg));
        analytics_.Write(method, service, nameArg >= 0 ? ArgText(args, nameArg) : std::string(),
                         propsArg >= 0 ? ArgText(args, propsArg) : std::string(), value);
        return NativeValue();
    });
}

// Fills the table once. The handlers run inside Call, that is with lock_ held and the folder's
// state loaded, and that is why they use the members directly.
void DesktopSdk::AddMethods() {
    // Operations that only need to be heard, and those that answer a fixed value
    // unless the answers say otherwise.
    // Pages the desktop has none of: the call is written down (registered
    // before the plain answers below, which leave an existing method alone).
    On("VNGTSe", [](const NativeArgs&) {
        engine::Log::Info("DesktopSdk: the system settings page of the game");
        return NativeValue();
    });
    On("sRaAp", [](const NativeArgs& args) {
        engine::Log::Info("DesktopSdk: the store page of " + ArgText(args, 1));
        return NativeValue();
    });
    static const char* const kHeard[] = {"iAznTM",
                                         "iAzn",
                                         "iAznVoTM",
                                         "iAznVo",
                                         "sBrRsSc",
                                         "iNA",
                                         "sNA",
                                         "hNA",
                                         "hARNA",
                                         "hARNAI",
                                         "itLlV",
                                         "swLV",
                                         "sLdVT",
                                         "rhPmtBr",
                                         "rhPmtIl",
                                         "rhPmtReo",
                                         "trPmtInl",
                                         "trPmtReo",
                                         "lgiVnTG",
                                         "lgoVnTG",
                                         "TGFlu",
                                         "gFBUGFd",
                                         "rqPshPs",
                                         "gcahLP",
                                         "sbScTC",
                                         "shLb",
                                         "shGC",
                                         "rtAm",
                                         "shAm",
                                         "gGCPCSc",
                                         "gGCTSc",
                                         "gPySc",
                                         "sVNLBSs",
                                         "gVNGLBd",
                                         "gVNLLBd",
                                         "gVNFLBd",
                                         "gOVs",
                                         "sOVs",
                                         "sRaAp",
                                         "sRaApN",
                                         "VNDZn",
                                         "saA",
                                         "saAAU",
                                         "saAF",
                                         "saAT",
                                         "saAI",
                                         "VNSaFb",
                                         "VNIvFb",
                                         "VNFB",
                                         "VNIg",
                                         "VNTt",
                                         "VNOpSo",
                                         "VNOpSoA",
                                         "heVPEil",
                                         "rqImU",
                                         "VNOLk",
                                         "sFiRpDC",
                                         "setSyncType",
                                         "smFiS",
                                         "gtFiS",
                                         "gtFiSBFBUI",
                                         "gtFiIbV",
                                         "gtFiIbU",
                                         "VNRqMP",
                                         "VNRqES",
                                         "VNRqCa",
                                         "VNRqAm",
                                         "VNRqP",
                                         "VNGTSe",
                                         "VNStNca",
                                         "VNStNcaN",
                                         "VNStNcaWk",
                                         "ccANca",
                                         "ccNcaBI",
                                         "sIgTPhAm",
                                         "sctFAm",
                                         "cpTCbd",
                                         "VNVba",
                                         "VNHaT",
                                         "setMute",
                                         "rfNTm",
                                         "sGRRlt",
                                         "showCFSecond",
                                         "setAWSMa",
                                         "setisdmTestValue",
                                         "setisdmSpAbSTe",
                                         "setNeSeSeePe"};
    // Without an entry here Call would throw for these names. A scripted or file answer still
    // comes first.
    for (const char* m : kHeard) On(m, [](const NativeArgs&) { return NativeValue(); });

    // Mails and pages the game opens go to the outbox file, where a person or a
    // test reads them; nothing leaves the machine.
    On("mlWA", [this](const NativeArgs& args) {
        // The record takes arguments 0, 1 and 3; argument 2 is not written.
        Outbox(OutboxLine({{"kind", "mail"},
                           {"to", engine::NativeArg<std::string>(args, 0)},
                           {"subject", engine::NativeArg<std::string>(args, 1)},
                           {"attachments", {engine::NativeArg<std::string>(args, 3)}}}));
        return NativeValue();
    });
    On("mlWMA", [this](const NativeArgs& args) {
        Outbox(OutboxLine({{"kind", "mail"},
                           {"to", engine::NativeArg<std::string>(args, 0)},
                           {"subject", engine::NativeArg<std::string>(args, 1)},
                           {"attachments", engine::NativeArg<engine::NativeStrings>(args, 3)}}));
        return NativeValue();
    });
    for (const char* m : {"VNSFB", "VNOnU"})
        On(m, [this](const NativeArgs& args) {
            Outbox(
                OutboxLine({{"kind", "page"}, {"url", engine::NativeArg<std::string>(args, 0)}}));
            return NativeValue();
        });

    const std::pair<const char*, NativeValue> kFixed[] = {
        {"getSDKVersion", std::string("4.2.0")},
        {"VNgVe", std::int32_t{1}},
        {"VNgVeN", std::string("1.0.1")},
        {"gCnCd", std::string("US")},
        {"getNC", std::string("US")},
        {"getNCMx", std::string("US")},
        {"gtLLua", std::string("en")},
        {"gtALLua", std::string("en")},
        {"isGDPRRegion", std::int32_t{0}},
        {"sdShArDg", std::int32_t{0}},
        {"iNACS", std::int32_t{0}},
        {"iScLV", std::int32_t{0}},
        {"isTestTmp", std::int32_t{0}},
        {"isRVHP", std::int32_t{0}},
        {"gIIx", std::int32_t{0}},
        {"clDlFiF", std::int32_t{0}},
        {"reF", std::int32_t{0}},
        {"gIbVe", std::int32_t{0}},
        {"VNIHMP", std::int32_t{0}},
        {"VNIPCG", std::int32_t{0}},
        {"VNIPAG", std::int32_t{0}},
        {"VNIPG", std::int32_t{0}},
        {"VNINcaE", std::int32_t{1}},
        {"iIlS", std::int32_t{0}},
        {"getCLV", std::int32_t{0}},
        {"iIneX", std::int32_t{0}},
        {"isPad", std::int32_t{0}},
        {"getAsDcEp", 0.0},
        {"getFsLddAPe", 0.0},
        {"getAsDyRee", std::string()},
        {"gFiTGId", std::string()},
        {"gFiTTId", std::string()},
        {"gtFiRkI", std::string()},
        {"gtFiDBD", std::string()},
        {"getArRlt", std::string()},
        {"getCmgnmXds", std::string()},
        {"GetAppInstallInfo", std::string()},
    };
    // Each lambda holds its own copy, as kFixed ends with this method. The answer keeps the type
    // it was listed with: int32, double or string.
    for (const auto& [m, value] : kFixed) On(m, [value](const NativeArgs&) { return value; });

    // ---- Callback subscription; the consent report follows its subscription.
    On("sbUCBFns", [this](const NativeArgs& args) {
        const int slot = NativeArg<std::int32_t>(args, 0);
        std::pair<std::string, std::string> target{ArgText(args, 1), ArgText(args, 2)};
        auto& list = subscribers_[slot];
        // The same object and method are listed once per slot, so subscribing twice does not
        // deliver an event twice.
        if (std::find(list.begin(), list.end(), target) == list.end()) list.push_back(target);
        // Fired with each subscription to slot 68, a repeated one included, since events are not
        // kept for latecomers. The target is already in the list and so receives it.
        if (slot == 68) Fire(68, Setting("consentReport", "0##"));
        if (slot == 86 && !def_.launchLink.empty() && !launchLinkRaised_) {
            launchLinkRaised_ = true;
            Fire(86, def_.launchLink);
        }
        return NativeValue();
    });

    // ---- Ads
    const auto units = [this](AdKind& kind, bool video, bool schedule) {
        // `kind` is held by reference. It must be a member such as video_, which lives as long as
        // the handler, and never a local variable.
        return [this, &kind, video, schedule](const NativeArgs& args) {
            // Replaces the earlier list; an empty one makes the kind unready at once.
            kind.units = NativeArg<engine::NativeStrings>(args, 0);
            if (schedule) ScheduleLoad(video);
            return NativeValue();
        };
    };
    for (const char* m : {"iB", "iBNav"})
        On(m, [this](const NativeArgs& args) {
            banner_.units = NativeArg<engine::NativeStrings>(args, 0);
            // Argument 3 equal to 1 asks for the banner right away; otherwise it waits for shB.
            if (NativeArg<std::int32_t>(args, 3) == 1) ShowBanner();
            return NativeValue();
        });
    for (const char* m : {"iIWA", "iIG", "iISG"}) On(m, units(interstitial_, false, true));
    for (const char* m : {"iRVWA", "iRVG", "iRVSG"}) On(m, units(video_, true, true));
    for (const char* m : {"iCSIWA", "iCSIG", "iCSISG", "iCSIWAI", "iCSIGI", "iCSISGI"})
        On(m,
           [this](const NativeArgs&) { return NativeValue(std::int32_t{Ready(interstitial_)}); });
    for (const char* m : {"iCSRVWA", "iCSRVG", "iCSRVSG"})
        On(m, [this](const NativeArgs&) { return NativeValue(std::int32_t{Ready(video_)}); });
    // The placement is the last text argument, when there is one.
    const auto placement = [](const NativeArgs& args) {
        // Goes from the last argument to the first. The test comes before the decrement takes
        // effect, so with three arguments i is 2, 1, 0 and the unsigned count does not wrap.
        // {"unit", "shop", 2} gives "shop".
        for (size_t i = args.size(); i-- > 0;)
            if (auto* text = std::get_if<std::string>(&args[i])) return *text;
        return std::string();
    };
    for (const char* m : {"shIWA", "shIG", "shISG", "shIWAI", "shIGI", "shISGI"})
        On(m, [this, placement](const NativeArgs& args) {
            return NativeValue(ShowAd(false, placement(args)));
        });
    for (const char* m : {"shRVWA", "shRVG", "shRVSG"})
        On(m, [this, placement](const NativeArgs& args) {
            // A video's unit is not returned. The game learns the outcome from the slots and
            // fetches the token with gtRVTkn.
            ShowAd(true, placement(args));
            return NativeValue();
        });
    On("gtRVTkn", [this](const NativeArgs&) {
        // A token is given out once and a second call answers an empty string. The clear is needed
        // because a string that was moved from may hold anything.
        std::string token = std::move(pendingToken_);
        pendingToken_.clear();
        return NativeValue(token);
    });
    On("iSFB", [this](const NativeArgs&) { return NativeValue(std::int32_t{banner_.loaded}); });
    On("shB", [this](const NativeArgs&) {
        ShowBanner();
        return NativeValue();
    });
    On("hdB", [this](const NativeArgs&) {
        // Only hidden: the strip and its loaded flag stay, so iSFB still answers 1, whereas rvB
        // below removes both.
        if (engine::SceneObject* strip = bannerStrip_.Get()) strip->SetActive(false);
        return NativeValue();
    });
    On("rvB", [this](const NativeArgs&) {
        banner_.loaded = false;
        if (engine::SceneObject* strip = bannerStrip_.Get()) engine::Destroy(strip);
        bannerStrip_.Reset();
        return NativeValue();
    });
    On("gBHPx", [this](const NativeArgs&) {
        // Depends on the units and not on whether the strip is visible: 0 without units, else the
        // setting's height with any fraction cut off.
        return NativeValue(
            std::int32_t{banner_.units.empty()
                             ? 0
                             : static_cast<std::int32_t>(SettingNumber("bannerHeightPx", 150))});
    });

    // ---- Analytics
    Analytics("TGE", "tga", 0, 1);
    Analytics("setTGEPP", "tga", -1, 0);
    Analytics("clearTGEPP", "tga", -1, 0);
    Analytics("setTGUP", "tga", -1, 0);
    Analytics("setTGUPO", "tga", -1, 0);
    Analytics("addTGUP", "tga", -1, 0);
    Analytics("AoDPEPr", "kds", -1, 0);
    Analytics("AoDCrPEPr", "kds", -1, 0);
    Analytics("AoDE", "kds", 0, 1);
    Analytics("AoDUPr", "kds", -1, 0);
    Analytics("YAME", "yandex", 0, 1);
    Analytics("YAMSUP", "yandex", -1, 0);
    Analytics("YAMAUP", "yandex", -1, 0);
    Analytics("EmbraceBreadLog", "embrace", -1, 0);
    Analytics("fiE", "firebase", 0, -1);
    Analytics("fiEV", "firebase", 0, 1);
    Analytics("fiEBt", "firebase", 0, 1);
    Analytics("fiEBtOd", "firebase", 0, 1);
    Analytics("fiSUP", "firebase", 0, 1);
    Analytics("tjE", "tenjin", 0, -1);
    // The name is argument 0 and the number argument 1; there are no properties.
    Analytics("tjEWV", "tenjin", 0, -1, 1);
    Analytics("fE", "facebook", 0, -1);
    Analytics("sLlETFb", "facebook", -1, -1);
    Analytics("sAETFb", "facebook", -1, -1);
    Analytics("addESC", "sdk", 0, -1);
    for (const char* m : {"aDStLl", "aDClLl", "SPLl", "gLFi"}) Analytics(m, "sdk", -1, -1);
    for (const char* m : {"nStLl", "nFhLl", "setIsNeUr"}) Analytics(m, "sdk", -1, -1, 0);
    // Not made with Analytics because its properties are optional: argument 2 is read only when
    // there is one, while Analytics reads a given position without looking.
    On("fEnWVe", [this](const NativeArgs& args) {
        analytics_.Write("fEnWVe", "facebook", ArgText(args, 0),
                         args.size() > 2 ? ArgText(args, 2) : std::string(),
                         NativeArg<double>(args, 1));
        return NativeValue();
    });
    On("gtTGDID", [this](const NativeArgs&) {
        if (distinctId_.empty()) {
            distinctId_ = DeviceId();
            SaveState();
        }
        return NativeValue(distinctId_);
    });
    On("stTGDID", [this](const NativeArgs& args) {
        // From here on the leaderboard uses this id as the player. An empty one counts as unset,
        // and the device id takes its place at the next request.
        distinctId_ = ArgText(args, 0);
        SaveState();
        return NativeValue();
    });

    // ---- Accounts
    const auto login = [this](const char* account, int ok, int failed) {
        return [this, account, ok, failed](const NativeArgs&) {
            Login(account, ok, failed);
            return NativeValue();
        };
    };
    const auto logout = [this](const char* account) {
        return [this, account](const NativeArgs&) {
            // Takes effect at once and fires no event, unlike a login.
            loggedIn_[account] = false;
            SaveState();
            return NativeValue();
        };
    };
    const auto isIn = [this](const char* account) {
        return [this, account](const NativeArgs&) {
            // Asking about an account that never logged in adds it as logged out, and a later
            // SaveState writes that down too.
            return NativeValue(std::int32_t{loggedIn_[account] ? 1 : 0});
        };
    };
    const auto userId = [this](const char* account, const char* prefix) {
        return [this, account, prefix](const NativeArgs&) {
            // Built from the device id, so it stays the same through logout and login. Both
            // accounts use the same 16 digits, and only the prefix tells them apart.
            return NativeValue(loggedIn_[account] ? prefix + DeviceId().substr(0, 16)
                                                  : std::string());
        };
    };
    const auto userName = [this](const char* account) {
        return [this, account](const NativeArgs&) {
            return NativeValue(loggedIn_[account] ? Setting("accountName", "Desktop Player")
                                                  : std::string());
        };
    };
    On("VNLgFb", login("facebook", 23, 24));
    On("VNLgFbWFd", login("facebook", 23, 24));
    On("VNLgGg", login("google", 75, 76));
    On("VNLtFb", logout("facebook"));
    On("VNLtGg", logout("google"));
    On("iFAlL", isIn("facebook"));
    On("iGgAlL", isIn("google"));
    On("gFbUId", userId("facebook", "fb-"));
    On("gGgUId", userId("google", "gg-"));
    On("gFbUNa", userName("facebook"));
    On("gGgUNa", userName("google"));

    // ---- Leaderboard events (the simulated service) and redeem codes.
    for (const char* m : {"JAc", "GATAR", "CmRd", "AMdPy", "gFbFdIg"})
        On(m, [this, m = std::string(m)](const NativeArgs& args) {
            // Only the first argument goes on to the service, and a call without arguments sends
            // an empty list. The answers come back through Fire.
            LeaderboardRequest(m, args.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{ArgText(args, 0)});
            return NativeValue();
        });
    On("getTcfString", [this](const NativeArgs&) { return NativeValue(Setting("tcfString", "")); });
    On("AUdSc", [this](const NativeArgs& args) {
        // The score arrives as a number and is passed as text, since Request takes only texts.
        LeaderboardRequest("AUdSc",
                           {ArgText(args, 0), std::to_string(NativeArg<std::int32_t>(args, 1))});
        return NativeValue();
    });
    On("URdm", [this](const NativeArgs& args) {
        // Codes are looked up in the table "redeem" of the answers file; one that is not there
        // gets the answer with code 1.
        Fire(85, TableValue("redeem", ArgText(args, 0), R"({"code": 1})"));
        return NativeValue();
    });

    // ---- Cloud files and remote values
    On("ulFiF", [this](const NativeArgs& args) {
        // The name passed on decides the rule in Upload: only "ulFiF" is refused when the cloud
        // copy's stamp is not the one this device knows.
        Upload(ArgText(args, 0), ArgText(args, 1), ArgText(args, 2), "ulFiF");
        return NativeValue();
    });
    On("fUlFiF", [this](const NativeArgs& args) {
        Upload(ArgText(args, 0), ArgText(args, 1), ArgText(args, 2), "fUlFiF");
        return NativeValue();
    });
    On("ulFiEF", [this](const NativeArgs& args) {
        Upload(ArgText(args, 0), ArgText(args, 1), std::string(), "ulFiEF");
        return NativeValue();
    });
    for (const char* m : {"dlFiF", "fDlFiF"})
        On(m, [this](const NativeArgs& args) {
            Download(ArgText(args, 0), ArgText(args, 1), ArgText(args, 2));
            return NativeValue();
        });
    On("iNDlFiF", [this](const NativeArgs& args) {
        const std::string game = ArgText(args, 0), file = engine::Files::FileName(ArgText(args, 1));
        // Stays false for refused names and where the cloud has no readable metadata. Otherwise a
        // differing or unknown stamp asks for a download: cloud 4 with 3 known answers "1", with 4
        // known "0".
        bool need = false;
        if (PlainName(game) && PlainName(file)) {
            const std::string path =
                engine::Files::Combine(engine::Files::Combine(CloudFolder(), game), file);
            if (std::optional<Json> meta = ReadMeta(path)) {
                auto known = cloudStamps_.find(game + "/" + file);
                need = known == cloudStamps_.end() ||
                       known->second != meta->value("stamp", std::int64_t{0});
            }
        }
        Fire(61, need ? "1" : "0");
        return NativeValue();
    });
    On("gtFiMD", [this](const NativeArgs& args) {
        const std::string game = ArgText(args, 0), file = engine::Files::FileName(ArgText(args, 1));
        if (!PlainName(game) || !PlainName(file)) {
            // A refused name gets the failure event too, so a game waiting for slot 59 or 60 is
            // not left without an answer.
            Fire(60);
            return NativeValue();
        }
        const std::string path =
            engine::Files::Combine(engine::Files::Combine(CloudFolder(), game), file);
        // No copy yet: an empty record. A copy without readable metadata: failed.
        if (std::optional<Json> meta = ReadMeta(path))
            Fire(59, meta->value("metadata", ""));
        else if (!engine::Files::Exists(path))
            Fire(59, "{}");
        else
            Fire(60);
        return NativeValue();
    });
    On("deFiFe", [this](const NativeArgs& args) {
        // Unlike the other cloud methods, this one does not cut a path down to its file name, so a
        // name with a folder in it is refused.
        const std::string game = ArgText(args, 0), file = ArgText(args, 1);
        if (!PlainName(game) || !PlainName(file)) {
            engine::Log::Error("DesktopSdk: refused cloud names \"" + game + "\", \"" + file +
                               "\"");
            return NativeValue();
        }
        const std::string path =
            engine::Files::Combine(engine::Files::Combine(CloudFolder(), game), file);
        // Both files go, as a metadata file left behind would make iNDlFiF and Upload see a copy.
        // This device's stamp stays, and its next upload counts on from there.
        engine::Files::Remove(path);
        engine::Files::Remove(path + ".meta");
        return NativeValue();
    });
    On("getFiCS", [this](const NativeArgs& args) {
        return NativeValue(TableValue("remote", ArgText(args, 0), ""));
    });
    On("getFiCL", [this](const NativeArgs& args) {
        // Cloud save's switch is on unless the answers turn it off.
        const std::string key = ArgText(args, 0);
        // Text that does not start with a number answers 0, and this includes true, which the
        // tables keep as "true". A switch in "remote" therefore has to be written as 1.
        const std::string text = TableValue("remote", key, key == "cloud_open_android" ? "1" : "0");
        try {
            return NativeValue(static_cast<std::int64_t>(std::stoll(text)));
        } catch (const std::exception&) {
            return NativeValue(std::int64_t{0});
        }
    });
    // The number is the key in text form: argument 7 looks up "7". An entry that is missing
    // answers an empty string.
    On("gFiTV1", [this](const NativeArgs& args) {
        return NativeValue(
            TableValue("testValues1", std::to_string(NativeArg<std::int32_t>(args, 0)), ""));
    });
    On("gFiTV2", [this](const NativeArgs& args) {
        return NativeValue(
            TableValue("testValues2", std::to_string(NativeArg<std::int32_t>(args, 0)), ""));
    });

    // ---- System
    // The setting "offline" (true) plays a device without network: no
    // connection and no network time.
    const auto offline = [this] { return Setting("offline", "false") == "true"; };
    const auto unixSeconds = [offline](const NativeArgs&) {
        // Zero stands for no network time. The setting is read at each call, after Call has loaded
        // the folder.
        if (offline()) return NativeValue(std::int64_t{0});
        return NativeValue(static_cast<std::int64_t>(
            (engine::ActiveClock().UtcTicks() - engine::DateTime::UnixEpochTicks) /
            engine::TimeSpan::TicksPerSecond));
    };
    On("iNCn",
       [offline](const NativeArgs&) { return NativeValue(std::int32_t{offline() ? 0 : 1}); });
    On("getRNtUTS", unixSeconds);
    On("getNtUTS", unixSeconds);
    // The folder the state was read from, which Call has just brought up to date.
    On("GInPth", [this](const NativeArgs&) { return NativeValue(loadedFolder_); });
    On("gDID", [this](const NativeArgs&) { return NativeValue(DeviceId()); });
    On("getBiDid", [this](const NativeArgs&) { return NativeValue(DeviceId()); });
    On("gtAMy", [](const NativeArgs&) {
        // sysconf answers -1 for a value it cannot tell, and the result is then 0. Otherwise it is
        // bytes: 1000 free pages of 4096 give 4096000.
        const long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
        return NativeValue(static_cast<std::int64_t>(pages > 0 && size > 0 ? pages * size : 0));
    });
    On("gtADk", [this](const NativeArgs&) {
        std::error_code ec;
        // With an error code given, this does not throw for an unreadable folder; the answer is 0
        // then.
        const auto space = std::filesystem::space(loadedFolder_, ec);
        return NativeValue(static_cast<std::int64_t>(ec ? 0 : space.available));
    });
    On("gElBd", [this](const NativeArgs&) {
        return NativeValue("\n\nDevice: " + engine::Application::Platform() +
                           "\nDevice id: " + DeviceId());
    });
    // The SDK's own records of the player are the player's data too: the
    // analytics (levels reached, session times) and the outbox (mails with the
    // device id) go. The analytics id survives: the game moves it on itself.
    On("crAlDt", [this](const NativeArgs&) {
        // Logs out both accounts and saves, then empties the analytics and removes the outbox. The
        // device id and the cloud stamps are not touched, so SaveState writes them again
        // unchanged.
        loggedIn_.clear();
        SaveState();
        analytics_.Clear();
        const std::string outbox = engine::Files::Combine(DataFolder(), OutboxFile);
        if (!engine::Files::Remove(outbox))
            engine::Log::Error("DesktopSdk: cannot remove " + outbox);
        return NativeValue();
    });
}

}  // namespace native
