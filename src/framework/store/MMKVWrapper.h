#pragma once
// Static bridge to the native key-value helper class
// `com.velunor.mmkv.MMKVHelper`: each operation is one call of the helper's
// method of the same name with the same arguments. Booleans cross as integers
// (1/0). Where no helper is registered, reads answer their defaults and writes
// do nothing. The bridge also moves the store files of the older layout.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VNGameFrameworkHelper::MMKV {

class MMKVWrapper {
  public:
    static constexpr const char* HelperClass = "com.velunor.mmkv.MMKVHelper";

    // The folder of the store files; the same for the whole run, also before Init.
    static std::string GetMMKVRootDir();

    // What opening the main store found, as the helper answers Init and
    // LoadPlayerFile (the numbers are the helper's).
    enum class OpenResult : std::int32_t {
        Opened = 0,               // the files as they were
        StartedEmpty = 1,         // a new store
        RecoveredFromBackup = 2,  // the data file was unusable; the backup took its place
        Refused = 3,              // another crypt word; files left alone, store closed
        InUse = 4,                // another process has it; store closed
        Unavailable = 5,          // the files cannot be read now; left alone, store closed
        ReadOnly = 6,             // the files cannot be written; left alone, store closed
        Lost = 7,                 // data and backup both unusable (set aside), or both gone
                                  // after commits were made; an empty store
        LostLatest = 8,           // opened, but a damaged "-wal" lost the last commits
        MayHaveLostLatest = 9,    // opened after a cut run; whether it lost commits is unknown
        RecoveredWhole = 10,      // as RecoveredFromBackup, from the backup taken at the
                                  // store's clean close: nothing was lost
        // ReadOnly leaves a whole store open to be read (IsOpen); its writes are refused.
    };
    static OpenResult Init(const std::string& folder, const std::string& cryptKey);

    // The Set forms answer whether the store took the value.
    static bool SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key, bool defaultValue);
    static bool SetInt(const std::string& key, std::int32_t value);
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue);
    static bool SetLong(const std::string& key, std::int64_t value);
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
    static bool SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue);
    static bool SetDouble(const std::string& key, double value);
    static double GetDouble(const std::string& key, double defaultValue);
    static bool SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue);

    // Whether the store took the removal (a missing key is removed too).
    static bool RemoveValueWithType(const std::string& key, const std::string& typeName);
    static void RemoveValueForKey(const std::string& key);
    static void RemoveValuesForKeys(const std::vector<std::string>& keys);
    static void RemoveValuesWithTypes(const std::vector<std::string>& keys,
                                      const std::vector<std::string>& typeNames);
    static bool ContainsKey(const std::string& key);
    // Empties the main store, the values and files it set aside as damaged
    // with it, and its backup's old content (the player's deletion). Nothing
    // when the store refused it; else the files of the old values it could
    // neither clear nor remove (none when all went), of which no later open
    // takes a save.
    static std::optional<std::vector<std::string>> ClearAll();
    static std::vector<std::string> GetAllKeys();
    // The mirror's type code (1 bool to 6 string) the key was last written with; 0 when missing.
    static int GetValueType(const std::string& key);

    static void InitExtra(const std::string& folder, const std::string& cryptKey);
    static void SetStringExtra(const std::string& key, const std::string& value);
    static std::string GetStringExtra(const std::string& key, const std::string& defaultValue);
    static void SetIntExtra(const std::string& key, std::int32_t value);
    static std::int32_t GetIntExtra(const std::string& key, std::int32_t defaultValue);
    static void RemoveValueForKeyExtra(const std::string& key, const std::string& typeName);
    static void ClearAllExtra();

    // Whether the main store is open (not refused, in use elsewhere or closed).
    static bool IsOpen();
    // Refreshes the main store's backup from the open store (during play and
    // at the end of the session; nothing to do while no write came since the
    // last one); false when it could not be.
    static bool RefreshBackup();
    // The end of the session: the backup refreshed and the store marked closed
    // cleanly, as a clean close does; false when the backup could not be.
    static bool EndSession();
    // The main store's count of commits (0 while closed or with no helper):
    // the copy with the higher count is the newer one.
    static std::int64_t CommitCount();
    // Releases the main store so that its four files can be replaced on disk
    // (its backup is refreshed first).
    static void Close();
    static void DirectClose();
    // Reopens the main store from the root folder's files (the folder is the
    // game's save folder; the file name is not passed on).
    static OpenResult LoadPlayerFile(const std::string& folder, const std::string& cryptKey,
                                     const std::string& fileName = {});
    // Consistent copies of the four store files under their own names in `folder`
    // (the live store as a checked snapshot); false when one could not be made.
    static bool CopyPlayerFile(const std::string& folder, const std::string& cryptKey);
    // A consistent snapshot of the live store as "vnuserdata" with the
    // "vnuserdata.crc" that describes it, in `folder`; false when the store is
    // closed or the copy could not be written.
    static bool SnapshotPlayerFile(const std::string& folder);
    // Whether a copied data file matches its checksum file and opens under the key.
    static bool CheckPlayerFile(const std::string& dataPath, const std::string& checksumPath,
                                const std::string& cryptKey);

    // Moves the store files of the older layout from `legacyFolder` into the root folder.
    static void FixMMKVRootDir(const std::string& legacyFolder);
};

}  // namespace VNGameFrameworkHelper::MMKV
