#pragma once
// Loads configuration tables from files or from loaded asset bundles, and
// saves them back. Every failure is logged and answered with null.

#include <memory>
#include <string>
#include <string_view>

#include "framework/CSVTable.h"
#include "framework/MonoSingleton.h"

namespace GameFrameWork {

class CSVDataHelper : public MonoSingleton<CSVDataHelper> {
  public:
    // The table in folder/name.csv (UTF-8), named by that path.
    std::shared_ptr<CSVTable> Load(std::string_view name, std::string_view folder);
    // The table in the file, named by its path.
    std::shared_ptr<CSVTable> Load(const std::string& fullPath);
    // The text asset `assetName` of a requested bundle, named
    // bundleRoot/bundleName/assetName; null when the bundle lacks it.
    // Called as ("csvconfig", "tableturn", "TableTurnConfig", false).
    std::shared_ptr<CSVTable> LoadFromAssetBundle(std::string_view bundleRoot,
                                                  std::string_view bundleName,
                                                  std::string_view assetName, bool ifCache);
    // The table `folder/tableName` (a .csv file) of the application's built-in
    // resources, named by that path; null when there is none or it does not parse.
    std::shared_ptr<CSVTable> LoadFromResources(std::string_view folder,
                                                std::string_view tableName);
    // Writes the table's GetContent() to folder/name.csv, replacing the file whole.
    void Save(const CSVTable* table, std::string_view name, std::string_view folder);
};

}  // namespace GameFrameWork
