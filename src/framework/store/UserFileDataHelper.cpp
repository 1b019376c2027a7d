/*
 * Saves whole files in the background, so that a caller's save costs only a map insert and not a
 * disk write. Both SaveFile overloads fill a SaveFileInfo and pass it to Queue; the writer thread
 * takes entries out through WriteOnePending, which encrypts and writes them. Reads go straight to
 * the disk and don't look at the pending map, so content still queued is not seen by them. The map
 * and the disk have a lock each, and the two are not held together, so a slow write doesn't block
 * a new save. Init has to run before saves and reads, since it sets the root folder and the key.
 */
#include "framework/store/UserFileDataHelper.h"

#include <chrono>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "framework/Extensions.h"
#include "framework/store/StoreSettings.h"

namespace GameFrameWork {

void UserFileDataHelper::Init() {
    _internalPath = engine::Application::PersistentDataPath();
    _rootPath = engine::Files::Combine(_internalPath, "VNUserFileData");
    engine::Files::CreateDirectories(_rootPath);
    std::string word = StoreSettings::CryptWord();
    _encryptkey.assign(word.begin(), word.end());
    // Started last: the thread reads _encryptkey without a lock, so the key must be complete by
    // now.
    writer_ = std::thread([this] { WriterLoop(); });
}

std::string UserFileDataHelper::PathOf(const std::string& fileName,
                                       const std::string& folder) const {
    return engine::Files::Combine(folder.empty() ? _rootPath : folder, fileName);
}

void UserFileDataHelper::Queue(SaveFileInfo info) {
    std::lock_guard lock(_saveLock);
    // Two saves of one name before the writer reaches it become one write, of the second content.
    auto it = saveFileInfo.find(info.FileName);
    if (it == saveFileInfo.end()) {
        saveFileInfo.emplace(info.FileName, std::move(info));
        return;
    }
    // Only the latest content of a name is written; its path and flag stay.
    it->second.ifByte = info.ifByte;
    // Both contents are replaced, the unused one by an empty value; ifByte tells the writer which
    // to take.
    it->second.DataStr = std::move(info.DataStr);
    it->second.DataByte = std::move(info.DataByte);
}

void UserFileDataHelper::SaveFile(const std::string& data, const std::string& fileName,
                                  bool encrypt, const std::string& folder) {
    SaveFileInfo info;
    info.FileName = fileName;
    info.SavePath = PathOf(fileName, folder);
    info.DataStr = data;
    info.Encrypt = encrypt;
    Queue(std::move(info));
}

void UserFileDataHelper::SaveFile(const std::vector<std::uint8_t>& data,
                                  const std::string& fileName, bool encrypt,
                                  const std::string& folder) {
    SaveFileInfo info;
    info.FileName = fileName;
    info.SavePath = PathOf(fileName, folder);
    info.DataByte = data;
    info.ifByte = true;
    info.Encrypt = encrypt;
    Queue(std::move(info));
}

std::size_t UserFileDataHelper::PendingCount() {
    std::lock_guard lock(_saveLock);
    return saveFileInfo.size();
}

bool UserFileDataHelper::WriteOnePending() {
    SaveFileInfo info;
    {
        std::lock_guard lock(_saveLock);
        if (saveFileInfo.empty()) return false;
        auto first = saveFileInfo.begin();
        currentSaveFile = first->first;
        // The entry leaves the map before the write, so a save of the same name during the write
        // queues a new entry and is written afterwards.
        info = std::move(first->second);
        saveFileInfo.erase(first);
    }
    std::vector<std::uint8_t> bytes =
        info.ifByte ? std::move(info.DataByte)
                    : std::vector<std::uint8_t>(info.DataStr.begin(), info.DataStr.end());
    if (info.Encrypt) Extensions::Encrypt(bytes, _encryptkey);
    {
        std::lock_guard lock(_writeAndReadLock);
        engine::Files::CreateDirectories(engine::Files::DirectoryName(info.SavePath));
        if (!engine::Files::WriteAtomic(
                info.SavePath,
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
            engine::Log::Error("SaveFile failed: " + info.SavePath);
    }
    std::lock_guard lock(_saveLock);
    currentSaveFile.clear();
    // True means an entry was taken, even when its write failed, so the drain in WriterLoop comes
    // to an end.
    return true;
}

std::optional<std::vector<std::uint8_t>> UserFileDataHelper::GetFileDataByByte(
    const std::string& fileName, bool decrypt, const std::string& folder) {
    std::string path = PathOf(fileName, folder);
    if (!engine::Files::Exists(path)) {
        engine::Log::Info("GetFileData : NO FIEL:" + path);
        return std::nullopt;
    }
    std::optional<std::vector<unsigned char>> bytes;
    {
        std::lock_guard lock(_writeAndReadLock);
        bytes = engine::Files::ReadBytes(path);
    }
    if (!bytes) {
        engine::Log::Error("GetFileData :cannot read " + path);
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(bytes->begin(), bytes->end());
    // The flag must match the one the file was saved with; nothing here detects a mismatch.
    if (decrypt) Extensions::Decrypt(out, _encryptkey);
    return out;
}

std::optional<std::string> UserFileDataHelper::GetFileData(const std::string& fileName,
                                                           bool decrypt,
                                                           const std::string& folder) {
    auto bytes = GetFileDataByByte(fileName, decrypt, folder);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void UserFileDataHelper::WriterLoop() {
    while (!_threadExitFlag.load()) {
        WriteOnePending();
        std::unique_lock lock(wakeLock_);
        // Queue doesn't wake this wait: three names pending at the first pass go out at about 0,
        // 500 and 1000 ms.
        wake_.wait_for(lock, std::chrono::milliseconds(500),
                       [this] { return _threadExitFlag.load(); });
    }
    while (WriteOnePending()) {
    }  // nothing queued before the stop is lost
}

void UserFileDataHelper::StopWriter() {
    {
        std::lock_guard lock(wakeLock_);
        // Set under wakeLock_, so that it can't fall between the writer's check of the flag and
        // its sleep, where the notify would be missed.
        _threadExitFlag = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

void UserFileDataHelper::OnDestroy() {
    // The thread uses this object's members, so it is joined before the base class tears down.
    StopWriter();
    MonoSingleton<UserFileDataHelper>::OnDestroy();
}

}  // namespace GameFrameWork
