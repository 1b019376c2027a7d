#include "framework/Mydebug.h"

#include "engine/Log.h"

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

}  // namespace GameFrameWork
