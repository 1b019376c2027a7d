#pragma once
// The test-group request to the remote service. Least form: no request is
// made yet, so the configuration counts as loaded.

#include "framework/MonoSingleton.h"

class RemoteGroupManager : public GameFrameWork::MonoSingleton<RemoteGroupManager> {
  public:
    // False from the start of a test-group request until 0.2 s after its answer
    // or its 10-second time-out; true otherwise.
    bool ConfigLoaded = true;
};
