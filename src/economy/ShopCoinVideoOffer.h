#pragma once
// The coin shops' video offer of coins (the shop screen and the home page's
// shop share it): a tap shows a ready video, or waits up to 15 s for one with
// the label swapped for a spinner; the shop's own update calls TryLoadingVideo.

#include "engine/Object.h"

namespace engine {
class SceneObject;
}

class ShopCoinVideoOffer {
  public:
    static constexpr float VideoWaitSeconds = 15;

    void SeeVideoForCoin();
    // During a wait: a video that became ready is shown; past the wait, "b26" and the end.
    void TryLoadingVideo();
    // Ends a wait: the label back, the spinner hidden.
    void LoadOver();

    bool isNeedLoadVideo = false;
    float VideoLoadStartTime = 0;
    engine::Handle<engine::SceneObject> Text_SeeVideo, Image_VideoLoading;

  protected:
    ~ShopCoinVideoOffer() = default;
    // Just before the video is asked to play.
    virtual void BeforeVideoShows() {}

  private:
    void ShowVideo();
};
