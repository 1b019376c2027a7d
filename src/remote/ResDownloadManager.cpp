#include "remote/ResDownloadManager.h"

#include "engine/Application.h"
#include "engine/Files.h"

void ResDownloadManager::CreateTwinDir(const std::string& name) {
    const std::string root = engine::Application::PersistentDataPath();
    for (const char* prefix : {"Use_", "Update_"}) {
        const std::string dir = engine::Files::Combine(root, prefix + name);
        if (!engine::Files::IsDirectory(dir)) engine::Files::CreateDirectories(dir);
    }
}
