/*
 * Turns CSV text from a file, an asset bundle or the application's resources into a CSVTable, and
 * writes tables back to disk. Each loader fetches the text, stops with null if there is none, and
 * passes it with a table name to CSVTable::CreateTable, whose result goes straight to the caller.
 * No state is kept between calls.
 */
#include "framework/CSVDataHelper.h"

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "framework/assets/AssetManager.h"

namespace GameFrameWork {

std::shared_ptr<CSVTable> CSVDataHelper::Load(std::string_view name, std::string_view folder) {
    // The extension is added here, so name comes without it: "shop" reads shop.csv. The table's
    // name is the full path, extension included.
    return Load(engine::Files::Combine(folder, std::string(name) + ".csv"));
}

std::shared_ptr<CSVTable> CSVDataHelper::Load(const std::string& fullPath) {
    auto text = engine::Files::ReadText(fullPath);
    if (!text) {
        engine::Log::Error("Load err" + fullPath);
        return nullptr;
    }
    return CSVTable::CreateTable(fullPath, *text);
}

std::shared_ptr<CSVTable> CSVDataHelper::LoadFromAssetBundle(std::string_view bundleRoot,
                                                             std::string_view bundleName,
                                                             std::string_view assetName,
                                                             bool ifCache) {
    auto text = AssetHelper::AssetManager::GetInstance()->LoadObject<engine::TextAsset>(
        bundleRoot, bundleName, assetName, ifCache, ".csv", false);
    if (!text) return nullptr;
    // The name is joined from the three arguments, as in "csvconfig/tableturn/TableTurnConfig",
    // with no extension.
    std::string name =
        std::string(bundleRoot) + "/" + std::string(bundleName) + "/" + std::string(assetName);
    return CSVTable::CreateTable(std::move(name), text->Text());
}

std::shared_ptr<CSVTable> CSVDataHelper::LoadFromResources(std::string_view folder,
                                                           std::string_view tableName) {
    // The extension goes only into the file path; the table's name and the log message use the
    // bare folder/tableName.
    const std::string name = std::string(folder) + "/" + std::string(tableName);
    auto text = engine::Files::ReadText(
        engine::Files::Combine(engine::Application::ResourcesPath(), name + ".csv"));
    if (!text) {
        engine::Log::Error("Load err" + name);
        return nullptr;
    }
    return CSVTable::CreateTable(name, *text);
}

void CSVDataHelper::Save(const CSVTable* table, std::string_view name, std::string_view folder) {
    if (!table) {
        engine::Log::Error("The table is null.");
        return;
    }
    const std::string path = engine::Files::Combine(folder, std::string(name) + ".csv");
    // The file is named by the arguments, not by the table, whose own name appears only in the
    // message. Failure is reported through the log alone, as the caller gets no result.
    if (!engine::Files::WriteAtomic(path, table->GetContent()))
        engine::Log::Error("The table " + table->Name() + " could not be saved to " + path);
}

}  // namespace GameFrameWork
