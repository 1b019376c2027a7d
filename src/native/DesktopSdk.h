#pragma once
// The desktop stand-in for the maker's native SDK class "com.pwzt.sdk.base.VNSDK"
// (and the tool class "com.velunor.tools.VelunorTools"): it answers every
// operation by its native method name.
//
//  - Ads: units from the init calls, ready a moment after set-up or after a
//    show; a show raises slot 6 and opens a full-screen panel (what kind of
//    advert, that none plays here, a countdown, a close button: the player's
//    texts, engine::PlayerTexts; the log names the placement). The panel closes itself when its
//    time is up ("interstitialSeconds", "videoSeconds": 3 s, never more), as a
//    real ad's close does: it raises 10 (video watched), then 7. Its Close
//    button ends it at once: a video closed before its time raises 11 (not
//    watched) in place of 10. With "adsHoldOpen": true the panel stays until
//    Close is pressed (to look at it, or for tests that hold an ad open).
//    The banner is a bottom strip saying where an advert would be (a click on
//    it raises 73).
//  - Analytics: one JSON line per call in the data folder (DesktopAnalytics).
//  - Mails and pages: recorded in "desktop_outbox.jsonl" in the data folder;
//    see HandOver for what the player sees.
//  - Accounts: a local account for both logins. Cloud files: a folder (the
//    setting "cloudFolder", by default "cloud" in the data folder) that takes
//    plain game and file names only.
//  - Consent: the report of slot 68 follows its subscription ("consentReport",
//    by default "0##": no consent screen); the consent class answers
//    "getTcfString" with "tcfString" (by default none).
//  - Redeem codes: "URdm" answers from the "redeem" table of the answers
//    file, by code; an unknown code answers {"code": 1}.
//  - The system clock as network time; a device id made once per install and
//    kept in "desktop_sdk_state.json"; everything else from the answers.
//  - Clearing the SDK's data (the player's deletion, "crAlDt"): the logins,
//    the analytics file and the outbox go; the device id and the analytics id
//    stay (the game moves the analytics id on itself).
//
// Answers: built-in defaults, then the file "desktop_sdk.json" in the data
// folder, then what a test scripts, each replacing the one before:
//
//   {"answers":   {"gCnCd": "DE", "VNgVe": 7},          // per native method
//    "callbacks": {"URdm": [[85, "{\"code\": 0}"]]},     // events a method raises
//    "remote": {"key": "value"}, "testValues1": {"1": "a"}, "testValues2": {},
//    "redeem": {"CODE": "{...}"}, "consentReport": "0##", "cloudFolder": "cloud",
//    "tcfString": "CPX...",                                // the consent class's string
//    "accountName": "Desktop Player", "loginSucceeds": true, "loginSeconds": 0.5,
//    "adReadySeconds": 1, "interstitialSeconds": 3, "videoSeconds": 3, "adsHoldOpen": false,
//    "bannerHeightPx": 150}
//
// The leaderboard event's requests go to the simulated service of
// DesktopLeaderboard, whose document is "desktop_leaderboard.json" in the data
// folder.
//
// Delays count on the engine's clock (its unscaled time). Calls may come from
// any thread; the ad panel and the delays need the main thread.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/NativeBridge.h"
#include "engine/Object.h"
#include "native/DesktopAnalytics.h"
#include "native/DesktopLeaderboard.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace native {

struct DesktopSdkDef {
    // The link the game was started with (its command line): raised as the
    // new-intent event (slot 86) once that slot is subscribed, as a phone
    // hands over the link that opened the app.
    std::string launchLink;
};

class DesktopSdk : public engine::NativeClass, public std::enable_shared_from_this<DesktopSdk> {
  public:
    static constexpr const char* ClassName = "com.pwzt.sdk.base.VNSDK";
    static constexpr const char* ToolsClassName = "com.velunor.tools.VelunorTools";
    static constexpr const char* ConsentClassName = "com.velunor.GDPRTcf.GDPRTcfTools";
    static constexpr const char* AnswersFile = "desktop_sdk.json";
    static constexpr const char* StateFile = "desktop_sdk_state.json";
    // One JSON line per mail ({"kind": "mail", "to", "subject", "attachments"}),
    // page ({"kind": "page", "url"}) or link and support chat ({"kind", "what"})
    // the game opens.
    static constexpr const char* OutboxFile = "desktop_outbox.jsonl";
    // Names of the panel's objects, for tests and for a person reading the scene.
    static constexpr const char* AdPanelName = "DesktopAdPanel";
    static constexpr const char* AdCloseName = "DesktopAdClose";
    static constexpr const char* BannerName = "DesktopBanner";

    struct CallRecord {
        std::string method;
        engine::NativeArgs args;
    };
    struct Event {
        int slot = 0;
        std::string payload;
        friend bool operator==(const Event&, const Event&) = default;
    };

    explicit DesktopSdk(DesktopSdkDef def = {});
    ~DesktopSdk() override;

    // The registered stand-in, or null.
    static std::shared_ptr<DesktopSdk> Current();

    engine::NativeValue Call(std::string_view method, const engine::NativeArgs& args) override;

    // ---- Scripting and reading, for tests. Any thread.
    // `method` answers `value` from now on, in place of its own answer.
    void Answer(std::string method, engine::NativeValue value);
    // `method` raises these events in place of its own.
    void AnswerWithEvents(std::string method, std::vector<Event> events);
    // The calls so far (the latest 10000), in order; of one method only.
    std::vector<CallRecord> Calls() const;
    std::vector<CallRecord> CallsOf(std::string_view method) const;
    // Raises `slot` with `payload` for every object subscribed to it.
    void Fire(int slot, const std::string& payload = {});
    // The events raised so far (the latest 10000), in order.
    std::vector<Event> Fired() const;
    // The (object, method) pairs subscribed to `slot`, in order.
    std::vector<std::pair<std::string, std::string>> Subscribers(int slot) const;

    // The simulated leaderboard event service (its document can be scripted).
    DesktopLeaderboard& Leaderboard() { return leaderboard_; }

    // ---- What the game hands to the phone: a mail ("mail", a mailto: link), a
    // page ("page", its address) or the help and support chat ("support").
    // Written to the outbox as {"kind", "what"}; then the privacy policy, the
    // terms and the help open as the stand-in's own pages (DesktopDocuments),
    // and a mail or another page goes to the desktop's opener. A notice on
    // screen says in the player's words what opened, or, with no opener or when
    // it fails, that the mail or address was kept and where. Main thread.
    void HandOver(const std::string& kind, const std::string& what);
    static constexpr const char* NoticeName = "DesktopNotice";
    static constexpr double kNoticeSeconds = 6;
    // Hands a mail or web link to the desktop's own program; false when none
    // could be started. None by default (tests, headless runs): nothing is started.
    using DesktopOpener = std::function<bool(const std::string& url)>;
    // Any thread.
    void SetDesktopOpener(DesktopOpener opener);

    // ---- The ad panel. Main thread.
    bool AdOpen() const;
    // As the panel's close button.
    void CloseAd();

  private:
    using Handler = std::function<engine::NativeValue(const engine::NativeArgs&)>;
    struct Timed {
        double due = 0;
        std::function<void()> action;
    };
    struct AdKind {
        std::vector<std::string> units;
        double readyAt = 0;
        bool loaded = false;  // slot 54 raised since the last show
    };
    struct OpenAd {
        bool video = false;
        std::string placement;
        double openedAt = 0;
        double seconds = 0;
        bool holdOpen = false;  // waits for its close button when its time is up
        engine::Handle<engine::SceneObject> panel;
        engine::Handle<engine::SceneObject> countdown;
    };

    void AddMethods();
    // Shows `words` on a strip over the game for a few seconds.
    void Say(const std::string& words);
    // Appends one line (a JSON record) to the outbox file.
    void Outbox(const std::string& line) const;
    void On(const char* method, Handler handler);
    // Analytics: `nameArg` / `propsArg` index the call's arguments (-1: none).
    void Analytics(const char* method, const char* service, int nameArg, int propsArg,
                   int valueArg = -1);

    // Loads the answers file and the state of the data folder in use, once per folder.
    void LoadFor(const std::string& folder);
    void SaveState();
    std::string DataFolder() const;
    std::string CloudFolder() const;
    std::string DeviceId();

    // Engine time and delays (main thread).
    double Now() const;
    void After(double seconds, std::function<void()> action);
    void EnsureTicker();
    void Tick();
    friend class DesktopSdkTicker;

    // Ads.
    static constexpr double kAdMostSeconds = 3;  // the longest an ad panel stays by itself
    // What the panel's countdown says with `left` seconds to go.
    static std::string AdCountdown(const OpenAd& ad, double left);
    int Ready(AdKind& kind);
    std::string ShowAd(bool video, const std::string& placement);
    void CloseAdNow(bool byPlayer);
    void ScheduleLoad(bool video);
    void ShowBanner();

    // Cloud files.
    static bool PlainName(const std::string& name);
    void Upload(const std::string& game, const std::string& path, const std::string& metadata,
                const char* method);
    void Download(const std::string& game, const std::string& path, const std::string& target);

    // Leaderboard: the service's answers fired on their slots.
    void LeaderboardRequest(const std::string& method, const std::vector<std::string>& args);

    // Accounts.
    void Login(const std::string& account, int successSlot, int failedSlot);

    // Answers of the settings, by key of the answers file.
    std::string Setting(const std::string& key, const std::string& fallback) const;
    double SettingNumber(const std::string& key, double fallback) const;
    // A setting given as true or 1.
    bool SettingFlag(const std::string& key) const;
    std::string TableValue(const std::string& table, const std::string& key,
                           const std::string& fallback) const;

    DesktopSdkDef def_;
    std::map<std::string, Handler, std::less<>> methods_;  // filled once, read-only after

    mutable std::recursive_mutex lock_;  // guards everything below
    // The records keep the latest entries only, so a long session stays small.
    static constexpr size_t kRecordLimit = 10000;
    std::deque<CallRecord> calls_;
    std::deque<Event> fired_;
    std::map<int, std::vector<std::pair<std::string, std::string>>> subscribers_;
    std::map<std::string, engine::NativeValue, std::less<>> answersFromFile_;
    std::map<std::string, engine::NativeValue, std::less<>> scripted_;     // tests
    std::map<std::string, std::vector<Event>, std::less<>> eventAnswers_;  // file, then tests
    std::map<std::string, std::string, std::less<>> settings_;             // the file's scalars
    std::map<std::string, std::map<std::string, std::string>, std::less<>> tables_;
    std::string loadedFolder_;
    bool loaded_ = false;
    bool launchLinkRaised_ = false;

    // Install state, kept in the state file.
    std::string deviceId_;
    std::string distinctId_;
    std::map<std::string, bool> loggedIn_;             // "facebook", "google"
    std::map<std::string, std::int64_t> cloudStamps_;  // "game/file": upload seen last

    DesktopLeaderboard leaderboard_;  // its own lock
    AdKind banner_, interstitial_, video_;
    engine::Handle<engine::SceneObject> bannerStrip_;
    engine::Handle<engine::SceneObject> notice_;  // the hand-over notice on screen
    DesktopOpener desktopOpener_;
    std::optional<OpenAd> openAd_;
    std::string pendingToken_;  // the running video's token, handed out once
    std::uint64_t tokenCount_ = 0;

    engine::Runtime* timerRuntime_ = nullptr;  // the runtime the delays count on
    std::vector<Timed> timers_;

    DesktopAnalytics analytics_;
};

// Registers the stand-in for both native classes (replacing any earlier one).
std::shared_ptr<DesktopSdk> RegisterDesktopSdk(DesktopSdkDef def = {});

}  // namespace native
