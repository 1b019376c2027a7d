/*
 * Shows the current language's variant of a picture and resizes the element to that picture's
 * pixels. SetImageByKey asks for the bundle first and picks the sprite in the load callback, so
 * the image can change some time after the call. Start and the language message both lead there.
 */
#include "settings/LocalizationImageCtrl.h"

#include <cstdint>
#include <optional>

#include "engine/BundleObjects.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "framework/GameDef.h"
#include "framework/assets/AssetManager.h"
#include "settings/LocalizationManager.h"

using GameFrameWork::AssetHelper::AssetManager;

namespace {
// The pixel size written in a PNG's header (after the 8-byte signature and the
// IHDR length and type): width and height, big-endian.
std::optional<engine::Vector2> PngSize(const engine::Sprite& sprite) {
    const auto bytes = sprite.PngBytes();
    // Width and height occupy bytes 16 to 23, hence the minimum of 24 bytes.
    if (bytes.size() < 24 || bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' ||
        bytes[15] != 'R')
        return std::nullopt;
    // Joins four bytes, highest first: 00 00 01 2C gives 300.
    auto word = [&](size_t at) {
        return static_cast<float>(
            (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
            (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]});
    };
    return engine::Vector2{word(16), word(20)};
}
}  // namespace

void LocalizationImageCtrl::Init() {
    if (!ImageComponent) ImageComponent = Owner()->GetComponent<engine::ui::Image>();
    SetImageByKey();
}

void LocalizationImageCtrl::SetImageByKey() {
    if (Key == "-1" || !ImageComponent || AssetPath.empty()) return;
    // The control may be destroyed while the bundle loads, so the callback holds a handle, not a
    // bare pointer.
    engine::Handle<LocalizationImageCtrl> self(this);
    const std::string key = AssetManager::BundleKey(AssetPath, AssetPath);
    AssetManager::GetInstance()->LoadAssetBundle(
        AssetPath, AssetPath, [self, key](const std::string& loaded) {
            LocalizationImageCtrl* live = self.Get();
            if (!live || loaded != key) return;
            engine::ui::Image* image = live->ImageComponent.Get();
            if (!image) return;
            // Key and language are read now, not when the load was asked for, so a switch made
            // during loading is respected.
            auto sprite =
                LocalizationManager::GetInstance()->SetImage(nullptr, live->Key, live->AssetPath);
            if (!sprite) return;  // keeps its picture; the manager logged why
            image->sprite = sprite->Name();
            // Without a readable header the new sprite is still shown, at the element's old size.
            if (auto size = PngSize(*sprite)) image->Owner()->Transform().sizeDelta = *size;
        });
}

void LocalizationImageCtrl::Start() {
    Init();
    // Keeps a repeated Start from registering a second listener.
    if (!listening_) {
        AddListener(GameFrameWork::GameDef::MSG_SWITCH_LANGUAGE,
                    GameFrameWork::MsgCallback<>(this, &LocalizationImageCtrl::OnSwitchLanguage));
        listening_ = true;
    }
}

void LocalizationImageCtrl::RegisterLayoutType() {
    engine::ui::RegisterLayoutComponent(
        "LocalizationImageCtrl", [](engine::SceneObject& node, const engine::ui::LayoutFields& f) {
            auto* ctrl = node.AddComponent<LocalizationImageCtrl>();
            ctrl->Key = f.String("Key", "-1");
            ctrl->AssetPath = f.String("AssetPath");
        });
}
