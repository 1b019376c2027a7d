#pragma once
// The tracking-permission step. This platform has no system prompt: the
// controller only releases the consent step once, at the first frame whose
// count is a positive multiple of 60 after it exists.

#include <functional>

#include "framework/MonoSingleton.h"

namespace MyATT {

class ATTController : public GameFrameWork::MonoSingleton<ATTController> {
  public:
    // Opens the guide screen on the next frame (nothing on this platform sets it).
    void SetIsOpenAtt(bool open);
    bool mCanCallGDPR = false;
    bool mIsGetFirebase = false;
    bool isOneceCallGDPR = true;

  protected:
    void Update() override;

  private:
    bool mIsOpenAtt = false;
    int showAttStep = 0;
    bool mCanCheckAtt = false;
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
