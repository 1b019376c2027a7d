#pragma once
// The tracking-permission step. This platform has no system prompt: the
// controller only releases the consent step once, at the first frame whose
// count is a positive multiple of 60 after it exists.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/MonoSingleton.h"

namespace MyATT {

class ATTController : public GameFrameWork::MonoSingleton<ATTController> {
  public:
    // Opens the guide screen on the next frame (nothing on this platform sets it).
    void SetIsOpenAtt(bool open);
    bool IsOpenAtt() const { return mIsOpenAtt; }
    // 1 while the guide screen is still to be shown; kept in the engine's
    // preferences under "canshowatt" so that it survives restarts.
    static int showAttStep();
    static void showAttStep(int value);

    // The answers of a platform without the system prompt or its remote values.
    void RequestAtt() {}
    bool IsCanShowAttByIOSVersion() const { return false; }
    bool IsChoicedResult() const { return false; }
    bool IsIOS14() const { return false; }
    bool IsChinaArea() const { return false; }
    int IsATTGrant() const { return 0; }
    int GetFetchConfigCount() const { return 0; }
    std::int64_t GetFrieBaseCfgLong(std::string_view) const { return 0; }
    std::string GetFireBaseCfgStringByAtt(std::string_view) const { return {}; }
    std::string GetVersionName() const { return "1.0"; }
    // The remote values are as ready as they will get: the consent step may go.
    bool GetFirebaseValue() {
        mCanCallGDPR = true;
        return true;
    }
    void CheckUserSelectAtt() { checkedUserSelect_ = true; }

    // The remote value of `strKey` read as "version#number" (see ParseVersionedLong).
    std::int64_t GetFireBaseCfgLongByParse(std::string_view strKey) const;
    // "all" (any case) or this build's version before "#" gives the number
    // after it (0 when that is no number); another version gives 2; empty
    // text, or anything but two parts, gives 0.
    static std::int64_t ParseVersionedLong(std::string_view text, std::string_view versionName);

    bool mCanCallGDPR = false;
    bool mIsGetFirebase = false;
    bool isOneceCallGDPR = true;

  protected:
    void Update() override;

  private:
    bool mIsOpenAtt = false;
    bool mCanCheckAtt = false;
    bool checkedUserSelect_ = false;
};

}  // namespace MyATT

// The static glue the facade fills before Init.
class AttManager {
  public:
    static inline std::function<void()> InstanceGuidePanel;  // show the tracking screen
    static inline std::function<void(bool accept)> AttEndCallback;
    static inline std::function<void()> CallGDPR;  // the tracking step is over
    // Makes the controller.
    static void Init();
    // The system prompt; nothing on this platform.
    static void ShowAppleAttUI() {}
};
