#pragma once
// Stand-ins for the screens the shell opens: views that take a tiny layout from
// the test instead of a bundle, registered with the opener under a screen's
// name for the length of a test, and a packed bundle folder with empty bundles
// of chosen names.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/BundlePacker.h"
#include "engine/Files.h"
#include "engine/ui/Layout.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/UIViewBase.h"
#include "shell/openview/OpenViewManager.h"
#include "support/TestRuntime.h"

namespace gametest {

using GameFrameWork::UIHelper::UIOpenViewParamsBase;
using GameFrameWork::UIHelper::UIViewBase;

// A view named by its tag, with a layout made here; it counts its loads.
template <class Tag>
class StandInView : public UIViewBase {
  public:
    explicit StandInView(std::shared_ptr<UIOpenViewParamsBase> p)
        : UIViewBase(Tag::Name, std::move(p)) {}
    std::optional<engine::ui::LayoutTemplate> LoadView(const std::string& name) override {
        const std::string json =
            R"({"name": ")" + name +
            R"(", "components": [{"type": "UICtrlBase"}, {"type": "Canvas"}]})";
        return engine::ui::LayoutTemplate::Parse(json, name);
    }
    void LoadSuccess() override { ++Loads(); }
    static int& Loads() {
        static int loads = 0;
        return loads;
    }
};

#define SHELL_STAND_IN(Type, ScreenName)                \
    struct Type##Tag {                                  \
        static constexpr const char* Name = ScreenName; \
    };                                                  \
    using Type = ::gametest::StandInView<Type##Tag>

// Registers stand-ins under screen names and puts back what was registered before.
class StandIns {
  public:
    template <class T>
    void Use(const std::string& screen) {
        saved_.emplace(screen, OpenViewManager::ScreenType(screen));
        T::Loads() = 0;
        OpenViewManager::RegisterScreen<T>(screen);
    }
    ~StandIns() {
        for (const auto& [screen, type] : saved_) {
            if (type)
                OpenViewManager::RegisterScreen(screen, *type);
            else
                OpenViewManager::UnregisterScreen(screen);
        }
    }

  private:
    std::map<std::string, std::optional<std::type_index>> saved_;
};

// A packed bundle folder holding one empty bundle per name ("<name>/<name>.ab").
class PackedBundles {
  public:
    explicit PackedBundles(const std::vector<std::string>& names) {
        const std::string source = engine::Files::Combine(dir_.Path(), "src");
        for (const std::string& name : names) {
            const std::string folder = engine::Files::Combine(source, name + "/" + name);
            engine::Files::CreateDirectories(folder);
            engine::Files::WriteAtomic(engine::Files::Combine(folder, "bundle.json"),
                                       R"({ "dependencies": [] })");
        }
        std::string error;
        if (!engine::BundlePacker::Pack({source, Path(), "t3st#Key!9"}, error))
            ADD_FAILURE() << "packing failed: " << error;
    }
    std::string Path() const { return engine::Files::Combine(dir_.Path(), "out"); }

  private:
    testsupport::TempDir dir_;
};

}  // namespace gametest
