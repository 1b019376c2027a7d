/*
 * Answers bridge calls by method name: Call decodes the arguments, turns each typed value into a
 * kind byte plus its raw bytes, and hands it to one of two key-value stores. Reads go the other
 * way, and the caller's own default comes back when the key is missing or its kind does not suit.
 * The main store has to be opened by Init or LoadPlayerFile. The word given there is also kept,
 * because the Extra store opens itself with it on first use. The root folder is asked for afresh
 * whenever it is needed, so a change of folder is noticed.
 */
#include "native/MMKVHelper.h"

#include <cstring>
#include <optional>
#include <vector>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "native/KeyValueFile.h"
#include "native/KeyValueFileLock.h"

namespace native {

using engine::NativeArg;
using engine::NativeArgs;
using engine::NativeStrings;
using engine::NativeValue;

namespace {

// These are file names as well as store ids: the main one names the lock file claimed below, the
// other is the Extra store's data file. Changing one would leave existing saves behind or claim a
// different lock.
constexpr const char* kMainId = "vnuserdata";
constexpr const char* kExtraId = "vnextradata";

// A stored value: one kind byte, then the value's bytes.
enum class Kind : char { Bool = 1, Int = 2, Long = 3, Float = 4, Double = 5, String = 6 };

// Writes the value in the machine's own byte order after the kind byte. Encode(Kind::Int, 7) with
// a 32-bit value gives 5 bytes, on a little-endian machine 2, 7, 0, 0, 0. The width comes from T,
// so the argument's type has to be the one the readers expect for that kind.
template <class T>
std::string Encode(Kind kind, T value) {
    std::string out(1 + sizeof(T), '\0');
    out[0] = static_cast<char>(kind);
    std::memcpy(out.data() + 1, &value, sizeof(T));
    return out;
}

// Stores neither length nor terminator: "ab" becomes 3 bytes and an empty string becomes the kind
// byte alone, which keeps it distinct from a missing value.
std::string EncodeString(std::string_view value) {
    std::string out(1, static_cast<char>(Kind::String));
    out += value;
    return out;
}

// Demands the exact size, so a cut or overlong entry counts as unreadable instead of yielding part
// of a number. The copy through memcpy is needed because the payload starts at offset 1 and may
// not be aligned for T.
template <class T>
std::optional<T> Fixed(const std::string& stored) {
    if (stored.size() != 1 + sizeof(T)) return std::nullopt;
    T value{};
    std::memcpy(&value, stored.data() + 1, sizeof(T));
    return value;
}

// Whole numbers read across bool, int and long when they fit; anything else is the default.
std::optional<std::int64_t> WholeNumber(const std::optional<std::string>& stored) {
    if (!stored || stored->empty()) return std::nullopt;
    switch (static_cast<Kind>((*stored)[0])) {
        // A bool is stored with a 32-bit payload, so it is read the same way as an int.
        case Kind::Bool:
        case Kind::Int:
            return Fixed<std::int32_t>(*stored);
        case Kind::Long:
            return Fixed<std::int64_t>(*stored);
        default:
            return std::nullopt;
    }
}

// Reads float and double entries for each other, but not whole numbers: a value written by SetInt
// makes GetFloat answer its default.
std::optional<double> RealNumber(const std::optional<std::string>& stored) {
    if (!stored || stored->empty()) return std::nullopt;
    switch (static_cast<Kind>((*stored)[0])) {
        case Kind::Float:
            if (auto f = Fixed<float>(*stored)) return *f;
            return std::nullopt;
        case Kind::Double:
            return Fixed<double>(*stored);
        default:
            return std::nullopt;
    }
}

// Narrows without wrapping: a stored long of 7 reads as 7, while 3000000000 is above INT32_MAX and
// gives the fallback.
std::int32_t IntOr(const std::optional<std::string>& stored, std::int32_t fallback) {
    auto v = WholeNumber(stored);
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return fallback;
    return static_cast<std::int32_t>(*v);
}

// Fixes the answer's type at 32 bits, so flags and counts do not reach the bridge as bool or as a
// wider integer.
NativeValue Int(std::int32_t v) {
    return v;
}

}  // namespace

// Both stores exist from here on, so Main and Extra never return null.
MMKVHelper::MMKVHelper(std::function<std::string()> rootDir)
    : rootDir_(std::move(rootDir)),
      main_(std::make_unique<KeyValueFile>(kMainId)),
      extra_(std::make_unique<KeyValueFile>(kExtraId)) {}

// Defined here because the header only forward-declares KeyValueFile, and unique_ptr needs the
// complete type to delete it.
MMKVHelper::~MMKVHelper() = default;

std::string MMKVHelper::RootDir() const {
    if (rootDir_) return rootDir_();
    return DefaultRootDir(engine::Application::PersistentDataPath());
}

KeyValueFile* MMKVHelper::Main() {
    return main_.get();
}

KeyValueFile* MMKVHelper::Extra() {
    // The mutex is not recursive, so no caller may already hold lock_.
    std::lock_guard lock(lock_);
    std::string root = RootDir();
    // Opens on first use and again when the root folder has changed since the last open; otherwise
    // the open store is reused.
    if (!extra_->IsOpen() || extraRoot_ != root) {
        if (cryptWord_.empty()) {
            engine::Log::Error("mmkv Extra store used before Init; answering defaults");
            return extra_.get();
        }
        if (extra_->Open({engine::Files::Combine(root, kExtraId), "", "", ""}, cryptWord_) ==
            OpenOutcome::Lost)
            engine::Log::Error("mmkv Extra store starts empty");
        // Recorded even after a lost open, so an empty but open store is not reopened at each
        // call.
        extraRoot_ = root;
    }
    return extra_.get();
}

// Keeps the word before opening and whatever the outcome, so the Extra store can open even if the
// main one fails. The lock covers only the word and is released before the main store opens.
OpenOutcome MMKVHelper::OpenMain(const std::string& cryptWord) {
    {
        std::lock_guard lock(lock_);
        cryptWord_ = cryptWord;
    }
    return main_->Open(StoreFiles::In(RootDir()), cryptWord);
}

NativeValue MMKVHelper::Call(std::string_view m, const NativeArgs& a) {
    // Read on demand, since argument 0 is not a key for every method: Init passes a folder there.
    auto key = [&] { return NativeArg<std::string>(a, 0); };
    KeyValueFile& store = *Main();

    if (m == "GetMMKVRootDir") return RootDir();
    if (m == "Init" || m == "LoadPlayerFile") {
        // The folder argument names where the game keeps its save; the store
        // itself always reopens from the root folder's files. The answer is
        // what the open found, numbered as OpenOutcome.
        return Int(static_cast<std::int32_t>(OpenMain(NativeArg<std::string>(a, 1))));
    }
    if (m == "IsOpen") return Int(store.IsOpen() ? 1 : 0);
    if (m == "RefreshBackup") return Int(store.RefreshBackup() ? 1 : 0);
    if (m == "EndSession") return Int(store.EndSession() ? 1 : 0);
    if (m == "CommitCount") return store.Commits();
    // Affects the main store alone; the Extra store stays as it is.
    if (m == "Close" || m == "DirectClose") {
        store.Close();
        return {};
    }
    // The conditional yields an int, not a bool, which gives the 4-byte payload WholeNumber
    // expects. Encoding a real bool would store 2 bytes in all and each later read would fall
    // back.
    if (m == "SetBool") {
        return Int(
            store.Put(key(), Encode(Kind::Bool, NativeArg<std::int32_t>(a, 1) != 0 ? 1 : 0)));
    }
    // Any non-zero whole number counts as true, so a stored int of 5 answers 1.
    if (m == "GetBool") return Int(IntOr(store.Get(key()), NativeArg<std::int32_t>(a, 1)) != 0);
    if (m == "SetInt") {
        return Int(store.Put(key(), Encode(Kind::Int, NativeArg<std::int32_t>(a, 1))));
    }
    if (m == "GetInt") return Int(IntOr(store.Get(key()), NativeArg<std::int32_t>(a, 1)));
    if (m == "SetLong") {
        return Int(store.Put(key(), Encode(Kind::Long, NativeArg<std::int64_t>(a, 1))));
    }
    if (m == "GetLong") {
        auto v = WholeNumber(store.Get(key()));
        return v ? *v : NativeArg<std::int64_t>(a, 1);
    }
    if (m == "SetFloat") {
        return Int(store.Put(key(), Encode(Kind::Float, NativeArg<float>(a, 1))));
    }
    // A stored double is narrowed to the nearest float. In the other direction GetDouble shows the
    // float's exact value, so 0.1f reads as about 0.10000000149.
    if (m == "GetFloat") {
        auto v = RealNumber(store.Get(key()));
        return v ? static_cast<float>(*v) : NativeArg<float>(a, 1);
    }
    if (m == "SetDouble") {
        return Int(store.Put(key(), Encode(Kind::Double, NativeArg<double>(a, 1))));
    }
    if (m == "GetDouble") {
        auto v = RealNumber(store.Get(key()));
        return v ? *v : NativeArg<double>(a, 1);
    }
    if (m == "SetString") {
        return Int(store.Put(key(), EncodeString(NativeArg<std::string>(a, 1))));
    }
    // A stored empty string is still one byte long and answers "", not the default. Numbers are
    // not turned into text.
    if (m == "GetString") {
        auto v = store.Get(key());
        if (v && !v->empty() && static_cast<Kind>((*v)[0]) == Kind::String) return v->substr(1);
        return NativeArg<std::string>(a, 1);
    }
    if (m == "RemoveValueWithType" || m == "RemoveValueForKey") {
        // The key needs a named variable because the span only points at it and must not outlive
        // it.
        std::string k = key();
        return Int(store.Remove(std::span<const std::string>(&k, 1)) ? 1 : 0);
    }
    if (m == "RemoveValuesForKeys" || m == "RemoveValuesWithTypes") {
        NativeStrings keys = NativeArg<NativeStrings>(a, 0);
        store.Remove(keys);
        return {};
    }
    if (m == "ContainsKey") return Int(store.Contains(key()) ? 1 : 0);
    if (m == "ClearAll") {
        // 0 when the store refused it; else the files of the old values that stay.
        std::optional<std::vector<std::string>> left = store.Clear();
        // The answer has two shapes: the number 0 for a refusal, otherwise a list. An empty list
        // therefore means the clear worked and no old file remains.
        if (!left) return Int(0);
        return NativeStrings(std::move(*left));
    }
    if (m == "GetAllKeys") return store.Keys();
    if (m == "CopyPlayerFile") {
        // Consistent copies of the four files under their own names in the folder:
        // a snapshot of the live store, and the backup pair as it is (or, when
        // it predates the player's deletion, the snapshot in its place too).
        std::string folder = NativeArg<std::string>(a, 0);
        engine::Files::CreateDirectories(folder);
        StoreFiles to = StoreFiles::In(folder);
        bool ok = store.Snapshot(to.data, to.checksum);
        if (store.BackupPredatesClear())
            return Int(ok && store.Snapshot(to.backup, to.backupChecksum) ? 1 : 0);
        StoreFiles from = StoreFiles::In(RootDir());
        // Once a step fails, ok stays false and the remaining writes are skipped. Files already
        // written stay in the folder, so a caller has to discard the copy when the answer is 0.
        for (auto [src, dst] : {std::pair{from.backup, to.backup},
                                std::pair{from.backupChecksum, to.backupChecksum}}) {
            auto bytes = engine::Files::ReadBytes(src);
            ok = ok && bytes &&
                 engine::Files::WriteAtomic(
                     dst,
                     std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        }
        return Int(ok ? 1 : 0);
    }
    if (m == "SnapshotPlayerFile") {
        // The live store alone, as a consistent snapshot with the checksum file
        // that describes it: "vnuserdata" and "vnuserdata.crc" in the folder.
        std::string folder = NativeArg<std::string>(a, 0);
        engine::Files::CreateDirectories(folder);
        StoreFiles to = StoreFiles::In(folder);
        return Int(store.Snapshot(to.data, to.checksum) ? 1 : 0);
    }
    if (m == "CheckPlayerFile") {
        // Whether a copied data file matches its checksum file and opens with the word.
        bool ok =
            KeyValueFile::VerifyCopy(NativeArg<std::string>(a, 0), NativeArg<std::string>(a, 1),
                                     kMainId, NativeArg<std::string>(a, 2));
        return Int(ok ? 1 : 0);
    }
    if (m == "GetValueType") {
        // The kind a value was written with (the mirror's type codes 1 to 6), 0 when missing.
        auto v = store.Get(key());
        return Int(v && !v->empty() ? static_cast<std::int32_t>((*v)[0]) : 0);
    }

    // ---- Extra store
    if (m == "InitExtra") {
        {
            std::lock_guard lock(lock_);
            // A word set earlier by Init wins over this argument, while a later Init replaces
            // whichever is held.
            if (cryptWord_.empty()) cryptWord_ = NativeArg<std::string>(a, 1);
            extraRoot_.clear();  // reopen at the next use
        }
        extra_->Close();
        return {};
    }
    // Unlike the main store's setters, the Extra ones answer nothing, whatever Put returned.
    if (m == "SetStringExtra") {
        Extra()->Put(key(), EncodeString(NativeArg<std::string>(a, 1)));
        return {};
    }
    if (m == "GetStringExtra") {
        auto v = Extra()->Get(key());
        if (v && !v->empty() && static_cast<Kind>((*v)[0]) == Kind::String) return v->substr(1);
        return NativeArg<std::string>(a, 1);
    }
    if (m == "SetIntExtra") {
        Extra()->Put(key(), Encode(Kind::Int, NativeArg<std::int32_t>(a, 1)));
        return {};
    }
    if (m == "GetIntExtra") return Int(IntOr(Extra()->Get(key()), NativeArg<std::int32_t>(a, 1)));
    if (m == "RemoveValueForKeyExtra") {
        std::string k = key();
        Extra()->Remove(std::span<const std::string>(&k, 1));
        return {};
    }
    if (m == "ClearAllExtra") {
        Extra()->Clear();
        return {};
    }
    // Names are compared exactly, case included, so a misspelt method ends here instead of
    // answering a default.
    throw engine::NativeCallError("MMKVHelper has no method " + std::string(m));
}

std::string MMKVHelper::DefaultRootDir(const std::string& dataPath) {
    return engine::Files::Combine(dataPath, "mmkv");
}

// Works without a helper instance, so it can run before the bridge class is registered. It uses
// the default folder under dataPath, not a root function given to a helper: "/data" leads to
// "/data/mmkv/vnuserdata.lock". Turning the lock into a shared_ptr<void> keeps its deleter, so
// dropping the last copy still releases the claim.
MMKVHelper::StoreClaim MMKVHelper::ClaimStore(const std::string& dataPath) {
    StoreClaim result;
    result.claim = KeyValueFileLock::TryAcquire(
        engine::Files::Combine(DefaultRootDir(dataPath), std::string(kMainId) + ".lock"),
        &result.error);
    return result;
}

// Each call creates a new helper with its own two stores and its own crypt word.
void RegisterMMKVHelper(std::function<std::string()> rootDir) {
    engine::NativeBridge::RegisterClass(MMKVHelper::ClassName,
                                        std::make_shared<MMKVHelper>(std::move(rootDir)));
}

}  // namespace native
