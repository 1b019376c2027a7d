/*
 * Forwards requests by name to one Android class through the native bridge and keeps no state of
 * its own; only the class-name query first asks whether the class is there.
 */
#include "sdk/facade/MySdkToolExtra.h"

#include "engine/NativeBridge.h"

std::string MySdkToolExtra::getAndroidJavaClass() const {
    return engine::NativeBridge::HasClass(ClassName) ? ClassName : std::string();
}

void MySdkToolExtra::MoveTaskToBack() {
    engine::NativeBridge::Call(ClassName, "moveTaskToBack");
}

std::string MySdkToolExtra::GetInternalPath() {
    return engine::NativeBridge::Call<std::string>(ClassName, "getInternalPath");
}

std::string MySdkToolExtra::GetCountryByMax() {
    return engine::NativeBridge::Call<std::string>(ClassName, "getCountryCode");
}
