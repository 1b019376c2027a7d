#pragma once
// The player's key-value store: typed values under string keys, kept by the
// native key-value helper (encrypted, every write in its files on return),
// each write optionally mirrored into SQLite, a second "Extra" store for
// download states, the repair of a lost first-login timestamp, and the save
// files' copy, check, move and delete helpers. The cloud-save half (upload and
// restore of the archive) is defined with the game (UserFileDataCloud.cpp).
//
// Main thread only, except the static file helpers.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/MonoSingleton.h"

namespace GameFrameWork {

class UserDataNeighbours;

class UserFileData : public MonoSingleton<UserFileData> {
  public:
    // Folder and file names of the save.
    static constexpr const char* LegacyFolderName = "VNUserFileData";
    static constexpr const char* StagingFolderName = "mmkv_sync_backup_1";
    static constexpr const char* LiveFiles[4] = {"vnuserdata", "vnuserdata.crc",
                                                 "vnuserdata_backup", "vnuserdata_backup.crc"};
    static constexpr const char* StagedFiles[4] = {"vnuserdata_sync", "vnuserdata.crc_sync",
                                                   "vnuserdata_backup_sync",
                                                   "vnuserdata_backup.crc_sync"};
    static constexpr const char* ArchiveName = "PlayerData.zip";
    static constexpr const char* ArchiveTempName = "PlayerData.zip_Tmp";
    static constexpr const char* ArchiveBackupName = "PlayerData.zip_Backup";
    // Other folders of copies in the root folder: the emergency mail's and
    // the save-data tool's.
    static constexpr const char* MailFolderName = "mmkv_maill_attach";
    static constexpr const char* ToolFolderName = "mmkv_sync_output_1";
    // In the data folder, while the mirror may hold a save the player deleted
    // (from before the store is cleared until the mirror follows it): no
    // start compares the mirror with the store or refills the store from it.
    static constexpr const char* MirrorMarkName = "VNSQLite.deleted";

    // Opens the store (moving files of the older layout first).
    void Init() override;

    // What the player is told of the save once the game shows (a message screen).
    enum class StartNotice {
        None,
        CannotWrite,        // the save's files or folder cannot be written: nothing is kept
        CannotOpen,         // the save could not be opened and was left as it is
        RestoredFromCopy,   // the save was damaged or missing; progress came back from a
                            // copy that may lack the last moments
        RestoredWhole,      // the same, from the copy taken as the game last closed cleanly,
                            // which holds everything
        Lost,               // the save and every copy were damaged or removed: a new game begins
        LostLatest,         // the save's last writes were lost and no copy held them
        MayHaveLostLatest,  // the last run was cut short and whether its last writes
                            // were kept cannot be told (no copy held more)
    };
    // The notice of this start, once; None after that.
    StartNotice TakeStartNotice();

    // ---- Typed access: the stored value, else the default.
    bool GetBoolForKey(const std::string& key, bool defaultValue = false);
    int GetIntForKey(const std::string& key, int defaultValue = 0);
    std::int64_t GetLongForKey(const std::string& key, std::int64_t defaultValue = 0);
    float GetFloatForKey(const std::string& key, float defaultValue = 0);
    double GetDoubleForKey(const std::string& key, double defaultValue = 0);
    std::string GetStringForKey(const std::string& key, const std::string& defaultValue = {});

    // Stores the value; with `ifSqlite` also queues it for the mirror (an empty
    // string too: it clears the value there as well); then runs CheckOutData.
    void SetBoolForKey(const std::string& key, bool value, bool ifSqlite = true);
    void SetIntForKey(const std::string& key, int value, bool ifSqlite = true);
    void SetLongForKey(const std::string& key, std::int64_t value, bool ifSqlite = true);
    void SetFloatForKey(const std::string& key, float value, bool ifSqlite = true);
    void SetDoubleForKey(const std::string& key, double value, bool ifSqlite = true);
    void SetStringForKey(const std::string& key, const std::string& value, bool ifSqlite = true);

    // Removes the key; with `ifSqlite` its mirror row goes too.
    void RemoveValueForKey(const std::string& key, const std::string& valueType,
                           bool ifSqlite = true);
    // What became of the player's deletion of the save.
    enum class ClearOutcome {
        Cleared,
        Incomplete,   // emptied, but copies it could neither clear nor remove stay
                      // (LeftAfterClear); no start takes a save from them
        CannotWrite,  // the store can only be read (or the write failed): nothing cleared
        NotOpen,      // the store is not open: nothing cleared
    };
    // Empties the main store, and with it every copy the game made of the
    // save: the backup, the mirror (and its export), the values and files set
    // aside as damaged, the cloud archives and staged files, the emergency
    // mail's copy and the save-data tool's output. A copy that cannot be
    // cleared is removed; one that can be neither stays (Incomplete), and no
    // start takes a save from it. The copies follow only a clear the store
    // took: otherwise all stay as they are, so that the store and its copies
    // still hold the same save.
    ClearOutcome ClearAll();
    // The files and folders of the deleted save that the last ClearAll left.
    const std::vector<std::string>& LeftAfterClear() const { return leftAfterClear_; }

    // ---- The Extra store (download states); not mirrored, not checked.
    int GetIntForKeyExtra(const std::string& key, int defaultValue = 0);
    std::string GetStringForKeyExtra(const std::string& key, const std::string& defaultValue = {});
    void SetIntForKeyExtra(const std::string& key, int value);
    void SetStringForKeyExtra(const std::string& key, const std::string& value);

    // Repairs a lost "FirstLoginTimestamp" within the run's budget; the label is the caller's.
    void CheckOutData(std::string_view label);
    // Asks the managers to store their state again when the game-wide flags allow it.
    void ReSaveUserData();
    // Brings the store's backup up to the latest write, during play (the game
    // calls it now and then and at a pause); nothing while no write came since.
    void KeepBackupFresh();
    // While the stored "GameVersion" is 58 or less: rewrites the fixed key list
    // with the mirror flag, then stores the current version.
    void CopyAllKey();

    // ---- Cloud save (defined with the game). Main thread.
    // Re-stores, stages the four live files, zips them and hands a complete
    // archive to the cloud; any failure is reported as a cloud-save failure.
    void UploadZipData();
    // Puts the downloaded archive in place, unpacks and checks the whole set,
    // and only then replaces the live files and reloads the managers. False when
    // the archive was refused or the live files could not be replaced.
    bool SetReplaceCloudData();

    // ---- Save-file helpers; each writes its line to the engine log. Any thread.
    static bool FileCopy(const std::string& sourceFolder, const std::string& targetFolder,
                         const std::string& sourceName, const std::string& targetName);
    static bool FileCheck(const std::string& folder, const std::string& name);
    static bool FileMove(const std::string& sourceFolder, const std::string& targetFolder,
                         const std::string& sourceName, const std::string& targetName);
    static void FileDelete(const std::string& folder, const std::string& name);

    // The store's root folder (the helper's), and the cloud staging folder in it.
    const std::string& RootFolder() const { return rootFolder_; }
    std::string StagingFolder() const;
    std::string LegacyFolder() const;

    // The managers above the framework; owned here, replaced at start-up.
    static void SetNeighbours(std::unique_ptr<UserDataNeighbours> neighbours);
    static UserDataNeighbours& Neighbours();

    std::string InternalPath;
    bool isCanReSaveData = true;

  private:
    // Whether the mirror holds a later state of the save than the store
    // opened with (by their counts of commits): the newest copy is taken.
    bool MirrorIsAhead();
    std::string MirrorMarkPath() const;
    bool MirrorPredatesClear() const;
    // Replaces the store's content with the mirror's, which holds every value
    // written with the mirror flag, then brings the backup to it (the mirror
    // follows at the end of Init); false when the mirror had nothing to give.
    bool RefillFromMirror();
    // Fills a new mirror from the store; with `storeIsNewest` (the store is
    // writable and holds every commit the mirror knows of) any mirror, so
    // that it holds nothing the store does not.
    void MirrorFollowsStore(bool storeIsNewest);
    // Replaces the mirror's content with the store's (a refill, a cloud restore).
    void RebuildMirror();
    void StoreManagersOnce();
    void AfterWrite(const std::string& key);

    std::string rootFolder_;
    StartNotice startNotice_ = StartNotice::None;
    std::vector<std::string> leftAfterClear_;
};

}  // namespace GameFrameWork
