/*
 * Sends messages to engine::Log at three severities, and only while EnableLog is set. The
 * overloads that take a scene object build their line through one shared helper, inside the flag
 * test, so a silent log costs no string work here.
 */
#include "framework/Mydebug.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace GameFrameWork {

void Mydebug::Log(std::string_view message) {
    if (EnableLog) engine::Log::Info(message);
}

void Mydebug::LogWarning(std::string_view message) {
    if (EnableLog) engine::Log::Warning(message);
}

void Mydebug::LogError(std::string_view message) {
    if (EnableLog) engine::Log::Error(message);
}

namespace {
// Name "Door" and message "open" give "[Door] open"; a null context leaves the message without a
// prefix.
std::string WithContext(std::string_view message, const engine::SceneObject* context) {
    std::string line = context ? "[" + context->Name() + "] " : std::string();
    return line.append(message);
}
}  // namespace

void Mydebug::Log(std::string_view message, const engine::SceneObject* context) {
    if (EnableLog) engine::Log::Info(WithContext(message, context));
}

void Mydebug::LogWarning(std::string_view message, const engine::SceneObject* context) {
    if (EnableLog) engine::Log::Warning(WithContext(message, context));
}

void Mydebug::LogError(std::string_view message, const engine::SceneObject* context) {
    if (EnableLog) engine::Log::Error(WithContext(message, context));
}

}  // namespace GameFrameWork
