#pragma once
// Downloaded bottle skins. Least form: which skin indices were downloaded.

#include <map>
#include <string>

#include "framework/MonoSingleton.h"

class RemoteBottleManager : public GameFrameWork::MonoSingleton<RemoteBottleManager> {
public:
    // Downloaded bottle bundles by tube index (the bundle's file name).
    std::map<int, std::string> Bottle_;
    // Registers every downloaded bottle bundle under "/Use_BottleDownload".
    void LoadDonwloadedBottles() {}
};
