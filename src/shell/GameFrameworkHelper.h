#pragma once
// The manager whose creation brings the whole game up: its Init creates the
// game's managers in one fixed order, switches monetisation on, seeds the
// shared random generator and records the first run. The start-up object asks
// for it once and calls GameFrameworkHelperOnQuit when the application quits.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/MonoSingleton.h"

namespace GameFrameWork {

class GameFrameworkHelper : public MonoSingleton<GameFrameworkHelper> {
  public:
    static constexpr const char* VN_FIRST_INIT = "vn_1";
    static constexpr const char* VN_FIRST_LOGIN_DATE = "vn_2";
    static constexpr const char* VN_INSTALL_VERSION_CODE = "vn_7";

    void Init() override;
    // Stops the writer threads and re-saves the player data, unless it was deleted.
    void GameFrameworkHelperOnQuit();
    // Local wall-clock seconds since 1970-01-01 00:00 local time.
    static std::int64_t GetCurSecLong();

    // The managers' class names in the order Init created them (for checks and logs).
    const std::vector<std::string>& CreationOrder() const { return creationOrder_; }

  private:
    void Create(const char* name, const std::function<void()>& getInstance);
    std::vector<std::string> creationOrder_;
};

}  // namespace GameFrameWork
