/*
 * Keeps the preferences as one JSON object in memory and answers reads from it, loading the file
 * on first access. Reads and writes take the one store's mutex and then go through Loaded, which
 * reads the file again when the data folder's path has changed. Setters change the object and
 * write the whole of it back before they release the lock.
 */
#include "engine/Preferences.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {

struct Store {
    std::mutex mutex;
    bool loaded = false;
    std::string path;
    nlohmann::json values = nlohmann::json::object();
};

Store& TheStore() {
    static Store store;
    return store;
}

// Caller holds the lock.
Store& Loaded() {
    Store& s = TheStore();
    std::string path = Files::Combine(Application::PersistentDataPath(), "prefs.json");
    // Comparing the path as well as the flag makes a changed data folder load its own file,
    // instead of receiving the values of the old one.
    if (s.loaded && s.path == path) return s;
    s.loaded = true;
    s.path = path;
    s.values = nlohmann::json::object();
    if (auto text = Files::ReadText(path)) {
        // With exceptions turned off, bad JSON comes back as a discarded value, which is not an
        // object and so leaves the defaults in place.
        auto parsed = nlohmann::json::parse(*text, nullptr, false);
        if (parsed.is_object()) {
            s.values = std::move(parsed);
        } else {
            Log::Error("Preferences: " + path + " is not readable; starting with defaults");
        }
    }
    return s;
}

void Save(Store& s) {
    if (!Files::WriteAtomic(s.path, s.values.dump()))
        Log::Error("Preferences: cannot save " + s.path);
}

template <class T, class Check>
T Get(std::string_view key, T def, Check isType) {
    std::lock_guard lock(TheStore().mutex);
    Store& s = Loaded();
    auto it = s.values.find(std::string(key));
    // A value of another kind counts as absent: GetInt on a stored 1.5 answers the default, while
    // GetFloat accepts a stored 3.
    if (it == s.values.end() || !isType(*it)) return def;
    return it->template get<T>();
}

template <class T>
void Set(std::string_view key, T value) {
    std::lock_guard lock(TheStore().mutex);
    Store& s = Loaded();
    s.values[std::string(key)] = std::move(value);
    Save(s);
}

}  // namespace

int Preferences::GetInt(std::string_view key, int d) {
    return Get<int>(key, d, [](const nlohmann::json& j) { return j.is_number_integer(); });
}

float Preferences::GetFloat(std::string_view key, float d) {
    return Get<float>(key, d, [](const nlohmann::json& j) { return j.is_number(); });
}

std::string Preferences::GetString(std::string_view key, std::string_view d) {
    return Get<std::string>(key, std::string(d),
                            [](const nlohmann::json& j) { return j.is_string(); });
}

bool Preferences::HasKey(std::string_view key) {
    std::lock_guard lock(TheStore().mutex);
    return Loaded().values.contains(std::string(key));
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(TheStore().mutex);
    Store& s = Loaded();
    // Deleting an absent key leaves the file untouched.
    if (s.values.erase(std::string(key)) > 0) Save(s);
}

void Preferences::DeleteAll() {
    std::lock_guard lock(TheStore().mutex);
    Store& s = Loaded();
    s.values = nlohmann::json::object();
    Save(s);
}

void Preferences::Reload() {
    std::lock_guard lock(TheStore().mutex);
    // Only the flag is cleared; the next access replaces the path and the values.
    TheStore().loaded = false;
}

}  // namespace engine
