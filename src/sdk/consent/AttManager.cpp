#include "sdk/consent/AttManager.h"

#include "engine/Time.h"

namespace MyATT {

void ATTController::SetIsOpenAtt(bool open) {
    mIsOpenAtt = open;
    if (open && showAttStep == 0) showAttStep = 1;
}

void ATTController::Update() {
    const long long frame = engine::Time::FrameCount();
    if (frame > 0 && frame % 60 == 0 && !mIsGetFirebase) {
        mCanCallGDPR = true;
        mIsGetFirebase = true;
    }
    if (mIsOpenAtt && showAttStep == 1) {
        showAttStep = 0;
        if (AttManager::InstanceGuidePanel) AttManager::InstanceGuidePanel();
        mCanCheckAtt = true;
    }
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
