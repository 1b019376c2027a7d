/*
 * Turns each store operation into a call on the native helper class and its answer back into a C++
 * value, keeping no state of its own. Writes that report success go through CallStatic and
 * Accepted, which tell a refusal or an absent helper from a write that was taken; the other
 * operations use the typed Call. Reads with a caller's default check for the helper first.
 * FixMMKVRootDir is the exception: it asks the helper for the root folder and then renames files
 * itself, so it must run while the main store is closed.
 */
#include "framework/store/MMKVWrapper.h"

#include <cstdio>
#include <utility>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/NativeBridge.h"

namespace VNGameFrameworkHelper::MMKV {

namespace {

using engine::NativeBridge;
constexpr const char* C = MMKVWrapper::HelperClass;

// A failed rename is logged and not reported to the caller, so the moves that follow it still run.
void MoveReplacing(const std::string& from, const std::string& to) {
    engine::Files::Remove(to);
    if (std::rename(from.c_str(), to.c_str()) != 0)
        engine::Log::Error("mmkv FixMMKVRootDir could not move " + from);
}

// A write the helper answered: an answer of 0 is a refusal (the store is
// closed or failed); a helper that answers nothing took it; no helper, nothing.
bool Accepted(const std::optional<engine::NativeValue>& answer) {
    if (!answer) return false;
    if (std::holds_alternative<std::monostate>(*answer)) return true;
    // An answer that cannot be read as a 32-bit integer counts as a refusal, just as 0 does.
    auto value = engine::NativeValueAs<std::int32_t>(*answer);
    return value && *value != 0;
}

}  // namespace

std::string MMKVWrapper::GetMMKVRootDir() {
    return NativeBridge::Call<std::string>(C, "GetMMKVRootDir");
}
MMKVWrapper::OpenResult MMKVWrapper::Init(const std::string& folder, const std::string& cryptKey) {
    // The number is cast without a range check. The enum is based on std::int32_t, so a number
    // without an enumerator still converts, and a switch over the result can meet one. The
    // enumerators must keep the helper's numbers.
    return static_cast<OpenResult>(NativeBridge::Call<std::int32_t>(C, "Init", folder, cryptKey));
}

bool MMKVWrapper::SetBool(const std::string& key, bool value) {
    // CallStatic gives an optional raw answer, which lets Accepted see the difference between no
    // helper, an empty answer and a number; a typed result would not show it.
    return Accepted(NativeBridge::CallStatic(
        C, "SetBool",
        {engine::NativeValue(key), engine::NativeValue(std::int32_t{value ? 1 : 0})}));
}
bool MMKVWrapper::GetBool(const std::string& key, bool defaultValue) {
    // Call receives the default merely as an argument for the helper, so without this check the
    // caller's default could not come back when no helper is there. The getters below follow the
    // same pattern.
    if (!NativeBridge::HasClass(C)) return defaultValue;
    return NativeBridge::Call<std::int32_t>(C, "GetBool", key, defaultValue ? 1 : 0) != 0;
}
bool MMKVWrapper::SetInt(const std::string& key, std::int32_t value) {
    return Accepted(NativeBridge::CallStatic(
        C, "SetInt", {engine::NativeValue(key), engine::NativeValue(value)}));
}
std::int32_t MMKVWrapper::GetInt(const std::string& key, std::int32_t defaultValue) {
    // With no helper, a default of 7 is returned from here; with one, the 7 is sent across and the
    // helper's answer is returned, whatever it is.
    if (!NativeBridge::HasClass(C)) return defaultValue;
    return NativeBridge::Call<std::int32_t>(C, "GetInt", key, defaultValue);
}
bool MMKVWrapper::SetLong(const std::string& key, std::int64_t value) {
    return Accepted(NativeBridge::CallStatic(
        C, "SetLong", {engine::NativeValue(key), engine::NativeValue(value)}));
}
std::int64_t MMKVWrapper::GetLong(const std::string& key, std::int64_t defaultValue) {
    if (!NativeBridge::HasClass(C)) return defaultValue;
    return NativeBridge::Call<std::int64_t>(C, "GetLong", key, defaultValue);
}
bool MMKVWrapper::SetFloat(const std::string& key, float value) {
    return Accepted(NativeBridge::CallStatic(
        C, "SetFloat", {engine::NativeValue(key), engine::NativeValue(value)}));
}
float MMKVWrapper::GetFloat(const std::string& key, float defaultValue) {
    if (!NativeBridge::HasClass(C)) return defaultValue;
    return NativeBridge::Call<float>(C, "GetFloat", key, defaultValue);
}
bool MMKVWrapper::SetDouble(const std::string& key, double value) {
    return Accepted(NativeBridge::CallStatic(
        C, "SetDouble", {engine::NativeValue(key), engine::NativeValue(value)}));
}
double MMKVWrapper::GetDouble(const std::string& key, double defaultValue) {
    if (!NativeBridge::HasClass(C)) return defaultValue;
    return NativeBridge::Call<double>(C, "GetDouble", key, defaultValue);
}
bool MMKVWrapper::SetString(const std::string& key, const std::string& value) {
    return Accepted(NativeBridge::CallStatic(
        C, "SetString", {engine::NativeValue(key), engine::NativeValue(value)}));
}
std::string MMKVWrapper::GetString(const std::string& key, const std::string& defaultValue) {
    if (!NativeBridge::HasClass(C)) return defaultValue;
    return NativeBridge::Call<std::string>(C, "GetString", key, defaultValue);
}

bool MMKVWrapper::RemoveValueWithType(const std::string& key, const std::string& typeName) {
    return Accepted(NativeBridge::CallStatic(
        C, "RemoveValueWithType", {engine::NativeValue(key), engine::NativeValue(typeName)}));
}
// The helper's answer is dropped here and in the two bulk removals below. A caller that must know
// whether a removal was taken needs RemoveValueWithType.
void MMKVWrapper::RemoveValueForKey(const std::string& key) {
    NativeBridge::Call(C, "RemoveValueForKey", key);
}
void MMKVWrapper::RemoveValuesForKeys(const std::vector<std::string>& keys) {
    NativeBridge::Call(C, "RemoveValuesForKeys", keys);
}
void MMKVWrapper::RemoveValuesWithTypes(const std::vector<std::string>& keys,
                                        const std::vector<std::string>& typeNames) {
    // Both lists cross as given; their lengths are not compared here.
    NativeBridge::Call(C, "RemoveValuesWithTypes", keys, typeNames);
}
bool MMKVWrapper::ContainsKey(const std::string& key) {
    return NativeBridge::Call<std::int32_t>(C, "ContainsKey", key) != 0;
}
std::optional<std::vector<std::string>> MMKVWrapper::ClearAll() {
    std::optional<engine::NativeValue> answer = NativeBridge::CallStatic(C, "ClearAll", {});
    // The list is tested before Accepted, which would take it for a refusal because it is neither
    // empty nor an integer. A list of two paths therefore comes back as those two paths.
    if (answer && std::holds_alternative<engine::NativeStrings>(*answer))
        return std::get<engine::NativeStrings>(*answer);
    // Null here means that nothing was cleared: there was no helper, or it answered 0. Callers
    // must not confuse it with the empty list below, which means that no old file was left over.
    if (!Accepted(answer)) return std::nullopt;
    return std::vector<std::string>{};
}
std::vector<std::string> MMKVWrapper::GetAllKeys() {
    return NativeBridge::Call<std::vector<std::string>>(C, "GetAllKeys");
}

int MMKVWrapper::GetValueType(const std::string& key) {
    // With no helper the result is the same 0 as for a missing key, so the code alone does not
    // tell the two apart.
    if (!NativeBridge::HasClass(C)) return 0;
    return NativeBridge::Call<std::int32_t>(C, "GetValueType", key);
}

// The Extra calls have their own opening call with its own folder and key. Their writes return
// nothing, so a refused one is not visible to the caller.
void MMKVWrapper::InitExtra(const std::string& folder, const std::string& cryptKey) {
    NativeBridge::Call(C, "InitExtra", folder, cryptKey);
}
void MMKVWrapper::SetStringExtra(const std::string& key, const std::string& value) {
    NativeBridge::Call(C, "SetStringExtra", key, value);
}
std::string MMKVWrapper::GetStringExtra(const std::string& key, const std::string& defaultValue) {
    if (!NativeBridge::HasClass(C)) return defaultValue;
    return NativeBridge::Call<std::string>(C, "GetStringExtra", key, defaultValue);
}
void MMKVWrapper::SetIntExtra(const std::string& key, std::int32_t value) {
    NativeBridge::Call(C, "SetIntExtra", key, value);
}
std::int32_t MMKVWrapper::GetIntExtra(const std::string& key, std::int32_t defaultValue) {
    if (!NativeBridge::HasClass(C)) return defaultValue;
    return NativeBridge::Call<std::int32_t>(C, "GetIntExtra", key, defaultValue);
}
void MMKVWrapper::RemoveValueForKeyExtra(const std::string& key, const std::string& typeName) {
    NativeBridge::Call(C, "RemoveValueForKeyExtra", key, typeName);
}
void MMKVWrapper::ClearAllExtra() {
    NativeBridge::Call(C, "ClearAllExtra");
}

bool MMKVWrapper::IsOpen() {
    if (!NativeBridge::HasClass(C)) return false;
    return NativeBridge::Call<std::int32_t>(C, "IsOpen") != 0;
}
// Closing gives no result; IsOpen is the way to ask for the state afterwards.
void MMKVWrapper::Close() {
    NativeBridge::Call(C, "Close");
}
// A failure comes back as false and is neither logged nor retried here, so the caller has to act
// on it.
bool MMKVWrapper::RefreshBackup() {
    return NativeBridge::Call<std::int32_t>(C, "RefreshBackup") != 0;
}
bool MMKVWrapper::EndSession() {
    return NativeBridge::Call<std::int32_t>(C, "EndSession") != 0;
}
std::int64_t MMKVWrapper::CommitCount() {
    // With no helper the count is 0, which loses against a copy with commits: 0 against 12 makes
    // the copy the newer one.
    if (!NativeBridge::HasClass(C)) return 0;
    return NativeBridge::Call<std::int64_t>(C, "CommitCount");
}
void MMKVWrapper::DirectClose() {
    NativeBridge::Call(C, "DirectClose");
}
MMKVWrapper::OpenResult MMKVWrapper::LoadPlayerFile(const std::string& folder,
                                                    const std::string& cryptKey,
                                                    const std::string& /*fileName*/) {
    // The cast is unchecked, as in Init, so the result can also be a refusal or a number without
    // an enumerator; a return from this call does not by itself mean that the store is open.
    return static_cast<OpenResult>(
        NativeBridge::Call<std::int32_t>(C, "LoadPlayerFile", folder, cryptKey));
}
bool MMKVWrapper::CopyPlayerFile(const std::string& folder, const std::string& cryptKey) {
    return NativeBridge::Call<std::int32_t>(C, "CopyPlayerFile", folder, cryptKey) != 0;
}
bool MMKVWrapper::SnapshotPlayerFile(const std::string& folder) {
    return NativeBridge::Call<std::int32_t>(C, "SnapshotPlayerFile", folder) != 0;
}
bool MMKVWrapper::CheckPlayerFile(const std::string& dataPath, const std::string& checksumPath,
                                  const std::string& cryptKey) {
    return NativeBridge::Call<std::int32_t>(C, "CheckPlayerFile", dataPath, checksumPath,
                                            cryptKey) != 0;
}

// Works in two passes: files from the legacy folder come first and replace those of the same
// target name in the root, then files already in the root under the old default name are renamed
// in place. Once both are done, a repeated call finds no source and changes nothing, unless an old
// file was left beside its new one.
void MMKVWrapper::FixMMKVRootDir(const std::string& legacyFolder) {
    using engine::Files::Combine;
    using engine::Files::Exists;
    std::string root = GetMMKVRootDir();
    if (root.empty()) return;  // no helper: nothing to move
    // The renames below need the target folder to exist.
    engine::Files::CreateDirectories(root);
    // The first two pairs change the name, the last two only the folder. The second pass picks its
    // pairs by index, so the renaming ones must stay in front.
    const std::pair<const char*, const char*> moves[] = {
        {"mmkv.default", "vnuserdata"},
        {"mmkv.default.crc", "vnuserdata.crc"},
        {"vnuserdata_backup", "vnuserdata_backup"},
        {"vnuserdata_backup.crc", "vnuserdata_backup.crc"},
    };
    for (const auto& [from, to] : moves) {
        std::string source = Combine(legacyFolder, from);
        // A source that is missing is skipped before MoveReplacing runs, because that call removes
        // the target first.
        if (Exists(source)) MoveReplacing(source, Combine(root, to));
    }
    // The backup pairs have nothing to rename inside the root, since their old and new names are
    // equal.
    for (const auto& [from, to] : {moves[0], moves[1]}) {
        std::string source = Combine(root, from);
        std::string target = Combine(root, to);
        // An existing target wins here, unlike in the first pass. If both folders held
        // mmkv.default, the legacy one has just become vnuserdata, and the root's own mmkv.default
        // stays where it is instead of overwriting it.
        if (Exists(source) && !Exists(target)) MoveReplacing(source, target);
    }
}

}  // namespace VNGameFrameworkHelper::MMKV
