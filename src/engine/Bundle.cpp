/*
 * Decodes a packed bundle into a list of named assets and builds engine objects from them on
 * request. Each load builds a new object, so two loads of one name give two objects; sharing them
 * is up to the caller. The bundle holds only weak references to what it handed out, which lets
 * Unload destroy objects still in use without keeping unused ones alive. After Unload, loads
 * return null or an empty list.
 */
#include "engine/Bundle.h"

#include <algorithm>

#include "engine/BundleFile.h"

namespace engine {

std::shared_ptr<Bundle> Bundle::LoadFromMemory(std::span<const std::uint8_t> bytes,
                                               std::string& error) {
    auto entries = BundleFile::Decode(bytes, error);
    // Null tells the caller that decoding failed; error is filled by the decoder.
    if (!entries) return nullptr;
    auto bundle = std::make_shared<Bundle>();
    bundle->assets_.reserve(entries->size());
    for (BundleEntry& e : *entries) {
        // The bytes move into shared read-only buffers, so every object made from an asset can be
        // given the same buffer.
        Asset a{e.kind,
                std::move(e.name),
                std::move(e.extension),
                std::make_shared<const std::vector<std::uint8_t>>(std::move(e.data)),
                {}};
        for (BundleEntry& s : e.children)
            a.sprites.push_back(
                {std::move(s.name),
                 std::make_shared<const std::vector<std::uint8_t>>(std::move(s.data))});
        bundle->assets_.push_back(std::move(a));
    }
    return bundle;
}

std::shared_ptr<AssetObject> Bundle::Make(const Asset& a) {
    std::shared_ptr<AssetObject> object;
    switch (a.kind) {
        case AssetKind::Text:
            object = std::make_shared<TextAsset>(a.name, a.bytes);
            break;
        case AssetKind::Sprite:
            object = std::make_shared<Sprite>(a.name, a.bytes);
            break;
        case AssetKind::Audio:
            // Any extension other than exactly "ogg" is taken as Wav.
            object = std::make_shared<AudioClip>(
                a.name, a.extension == "ogg" ? AudioFormat::Ogg : AudioFormat::Wav, a.bytes);
            break;
        case AssetKind::SpriteAtlas:
            object = std::make_shared<SpriteAtlas>(a.name, a.sprites);
            break;
        // Not a concrete kind, so nothing is built: the result is null and is not tracked.
        case AssetKind::Any:
            break;
    }
    if (object) Track(object);
    return object;
}

void Bundle::Track(const std::shared_ptr<AssetObject>& object) {
    // Objects loaded without a cache come and go; forget the dead ones now and then.
    if (handedOut_.size() >= pruneAt_) {
        std::erase_if(handedOut_, [](const auto& w) { return w.expired(); });
        // The next sweep waits until the list has doubled, which keeps its cost small per load.
        // With 100 live objects it comes at 200, with 10 at the minimum of 64.
        pruneAt_ = std::max<size_t>(64, handedOut_.size() * 2);
    }
    handedOut_.push_back(object);
}

std::shared_ptr<AssetObject> Bundle::LoadAsset(std::string_view name, AssetKind kind) {
    if (unloaded_) return nullptr;
    // Names may repeat across kinds; the first entry that fits both name and kind wins.
    for (const Asset& a : assets_)
        if (a.name == name && KindMatches(kind, a.kind)) return Make(a);
    return nullptr;
}

std::vector<std::shared_ptr<AssetObject>> Bundle::LoadAssetWithSubAssets(std::string_view name) {
    std::vector<std::shared_ptr<AssetObject>> out;
    if (unloaded_) return out;
    for (const Asset& a : assets_) {
        // Matches by name alone and stops at the first hit. The asset itself comes first in the
        // result, followed by its sprites in stored order.
        if (a.name != name) continue;
        out.push_back(Make(a));
        for (const SpriteAtlas::Entry& s : a.sprites) {
            auto sprite = std::make_shared<Sprite>(s.name, s.png);
            // Sprites are tracked one by one, so that Unload can destroy them too.
            Track(sprite);
            out.push_back(std::move(sprite));
        }
        break;
    }
    return out;
}

std::vector<std::shared_ptr<AssetObject>> Bundle::LoadAllAssets() {
    std::vector<std::shared_ptr<AssetObject>> out;
    if (unloaded_) return out;
    for (const Asset& a : assets_) out.push_back(Make(a));
    return out;
}

std::vector<std::string> Bundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (const Asset& a : assets_) out.push_back(a.name);
    return out;
}

bool Bundle::Contains(std::string_view name, AssetKind kind) const {
    return std::any_of(assets_.begin(), assets_.end(),
                       [&](const Asset& a) { return a.name == name && KindMatches(kind, a.kind); });
}

void Bundle::Unload(bool unloadAllLoadedObjects) {
    // Objects already released fail to lock and are skipped. With false, live objects are left
    // intact but forgotten, so a later Unload(true) no longer reaches them.
    if (unloadAllLoadedObjects)
        for (auto& w : handedOut_)
            if (auto object = w.lock()) object->Destroy();
    handedOut_.clear();
    assets_.clear();
    unloaded_ = true;
}

}  // namespace engine
