#pragma once
// Deep links ("velunor://" links carrying event, link and data parameters).

#include "framework/MonoSingleton.h"

class DeeplinkManager : public GameFrameWork::MonoSingleton<DeeplinkManager> {
  public:
    void Init() override;
    // The SDK's version number the link decoder was initialised with.
    int DecoderVersion = 0;
    // Set once the loading screen has closed: a festival link may open its screen.
    bool FestivalIsCanShow = false;
    // A festival link asks for the festival screen; the festival clears it on opening.
    bool ShouldOpenFestival = false;
};
