/*
 * Gives a test a fresh store and takes it down again, with the store's surroundings set by the
 * test. The constructor puts flags, settings and neighbours in place before it fetches the store;
 * the destructor undoes the neighbours, the open store, the helper class and the settings. Tests
 * steer through `neighbours` and inspect the files through `RootFile`.
 */
#pragma once
// A running engine with the desktop key-value helper, the store's settings and
// a scripted set of neighbour managers, for the store's tests.

#include <memory>
#include <string>

#include "engine/Files.h"
#include "engine/NativeBridge.h"
#include "framework/GameDef.h"
#include "framework/store/MMKVWrapper.h"
#include "framework/store/StoreSettings.h"
#include "framework/store/UserDataNeighbours.h"
#include "framework/store/UserFileData.h"
#include "native/MMKVHelper.h"
#include "support/TestRuntime.h"

namespace storetest {

// Fills both settings below; a test that reopens the store must pass this same word, as another is
// refused.
constexpr const char* kWord = "abcdefg";

struct FakeNeighbours : GameFrameWork::UserDataNeighbours {
    int stores = 0;
    int storeAlls = 0;
    // At level 1 a lost first-login timestamp stays lost; from 2 on it is repaired, with the fixed
    // time below.
    int maxLevel = 1;
    int version = 61;
    void StoreManagers() override { ++stores; }
    void StoreAllManagers() override { ++storeAlls; }
    int MaxLevelSerial() override { return maxLevel; }
    engine::DateTime NetUtcNow() override { return engine::DateTime(2024, 5, 6, 7, 8, 9); }
    int AppVersion() override { return version; }
};

class StoreTest : public ::testing::Test {
  protected:
    // `def`: the engine's settings (a bundle folder of the test's own); the data
    // folder is always a fresh one.
    explicit StoreTest(engine::RuntimeDef def = {}) : rt(std::move(def)) {
        using GameFrameWork::GameDef;
        GameDef::IsHandleDelteData = false;
        GameDef::IsCanSetData = true;
        GameDef::IsCanOverwirteData = false;
        // A budget of 5 allows four repairs: each takes one off, and at 1 they stop.
        GameDef::DataErrorCount = 5;
        GameFrameWork::StoreSettings::Override(GameFrameWork::StoreSettings::Values{kWord, kWord});
        native::RegisterMMKVHelper();
        auto fake = std::make_unique<FakeNeighbours>();
        // Taken before the move hands over ownership; valid only until the neighbours are
        // replaced.
        neighbours = fake.get();
        GameFrameWork::UserFileData::SetNeighbours(std::move(fake));
        store = GameFrameWork::UserFileData::GetInstance();
    }
    ~StoreTest() override {
        GameFrameWork::UserFileData::SetNeighbours(nullptr);
        VNGameFrameworkHelper::MMKV::MMKVWrapper::Close();
        engine::NativeBridge::UnregisterClass(native::MMKVHelper::ClassName);
        GameFrameWork::StoreSettings::Override(std::nullopt);
    }
    std::string Root() const { return store->RootFolder(); }
    std::string RootFile(const char* name) const { return engine::Files::Combine(Root(), name); }

    // Outlives the destructor's body, so the store closes while the engine still runs.
    testsupport::TestRuntime rt;
    FakeNeighbours* neighbours = nullptr;
    GameFrameWork::UserFileData* store = nullptr;
};

}  // namespace storetest
