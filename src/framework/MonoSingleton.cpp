#include "framework/MonoSingleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/DateTime.h"
#include "engine/Log.h"

namespace GameFrameWork::detail {

std::string FullTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

std::string ShortTypeName(const char* mangled) {
    std::string name = FullTypeName(mangled);
    // Drop template arguments' tails and namespaces: "a::b::Loom" -> "Loom".
    size_t angle = name.find('<');
    std::string head = angle == std::string::npos ? name : name.substr(0, angle);
    size_t colon = head.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

engine::SceneObject* PersistentRoot(const char* name) {
    engine::Runtime* rt = engine::Runtime::Current();
    if (engine::SceneObject* root = rt->FindObject(name); root && !root->Parent()) return root;
    engine::SceneObject* root = engine::CreateObject(name);
    root->MarkDontDestroyOnLoad();
    return root;
}

void WriteManagerLog(std::string_view tag, std::string_view text) {
    std::string line = engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss");
    line += " GameFramework: ";
    line += tag;
    line += ' ';
    line += text;
    engine::Log::Info(line);
}

}  // namespace GameFrameWork::detail
