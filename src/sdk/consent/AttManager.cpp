/*
 * Releases the consent step from a per-frame controller and reads numbers tied to a version.
 * Update polls flags that SetIsOpenAtt and GetFirebaseValue set from outside, then calls the
 * static callbacks of AttManager. Those callbacks must be filled before the flags are consumed,
 * because an empty one is skipped and its flag is spent all the same.
 */
#include "sdk/consent/AttManager.h"

#include <algorithm>
#include <cctype>

#include "engine/Preferences.h"
#include "engine/Time.h"
#include "framework/Extensions.h"
#include "framework/Mydebug.h"

namespace MyATT {

namespace {
constexpr const char* kShowAttKey = "canshowatt";
}

int ATTController::showAttStep() {
    return engine::Preferences::GetInt(kShowAttKey, 0);
}

void ATTController::showAttStep(int value) {
    engine::Preferences::SetInt(kShowAttKey, value);
}

void ATTController::SetIsOpenAtt(bool open) {
    mIsOpenAtt = open;
    // A step already at 1 is left alone. After a restart a stored 1 still waits for this call,
    // since mIsOpenAtt starts false.
    if (open && showAttStep() == 0) showAttStep(1);
}

std::int64_t ATTController::GetFireBaseCfgLongByParse(std::string_view strKey) const {
    return ParseVersionedLong(GetFireBaseCfgStringByAtt(strKey), GetVersionName());
}

std::int64_t ATTController::ParseVersionedLong(std::string_view text,
                                               std::string_view versionName) {
    using GameFrameWork::Extensions;
    GameFrameWork::Mydebug::Log("GetFireBaseCfgLongByParse++++" + std::string(text));
    if (text.empty()) return 0;
    // Empty pieces are dropped, so "#5" has one part and gives 0.
    const auto parts = Extensions::StringSplitRemoveEmptyEntries(text, {"#"});
    if (parts.size() != 2) return 0;
    std::string version = parts[0];
    std::transform(version.begin(), version.end(), version.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool all = version == "all";
    // With versionName "1.0", "ALL#5" gives 5, "1.0#7" gives 7 and "2.0#7" gives 2.
    if (!all && parts[0] != versionName) {
        GameFrameWork::Mydebug::Log("GetFireBaseCfgLongByParse++2++appVersion++++");
        return 2;
    }
    std::int64_t number = 0;
    if (!Extensions::LongTryParse(parts[1], number)) number = 0;
    GameFrameWork::Mydebug::Log(std::string(all ? "GetFireBaseCfgLongByParse++++all++++"
                                                : "GetFireBaseCfgLongByParse++1++appVersion++++") +
                                std::to_string(number));
    return number;
}

void ATTController::Update() {
    const long long frame = engine::Time::FrameCount();
    if (frame > 0 && frame % 60 == 0 && !mIsGetFirebase) {
        mCanCallGDPR = true;
        mIsGetFirebase = true;
    }
    if (mIsOpenAtt && showAttStep() == 1) {
        // Back to 0 before the callback, so the next frame does not open the panel again.
        showAttStep(0);
        if (AttManager::InstanceGuidePanel) AttManager::InstanceGuidePanel();
        mCanCheckAtt = true;
    }
    // A flag set above is consumed in this same frame. isOneceCallGDPR stays false afterwards, so
    // a later GetFirebaseValue cannot release the step twice.
    if (mCanCallGDPR && isOneceCallGDPR) {
        mCanCallGDPR = false;
        isOneceCallGDPR = false;
        if (AttManager::CallGDPR) AttManager::CallGDPR();
    }
}

}  // namespace MyATT

void AttManager::Init() {
    MyATT::ATTController::GetInstance();
}
