#pragma once
// Where each bottle skin lives: skins 0 to 20 in the game's own bundles
// ("bottle"/"<n>"), further skins downloaded as bundle files under
// "Use_BottleDownload". Gathers each skin's pictures for the shop and festival
// screens and hands the play screen a skin's bottle template together with its
// pour-angle table. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/MonoSingleton.h"

namespace engine {
class Sprite;
class SpriteAtlas;
class TextAsset;
namespace render {
class RuntimeSprite;
}
}  // namespace engine
namespace GameFrameWork::AssetHelper {
class SingleABLoader;
}

class RemoteBottleManager : public GameFrameWork::MonoSingleton<RemoteBottleManager> {
  public:
    static constexpr const char* BottleGroup = "bottle";
    static constexpr const char* DownloadFolder = "Use_BottleDownload";
    static constexpr int LocalSkinCount = 21;

    // A skin's bottle template (its layout) and the skin it is of: skin 0 when the
    // asked skin fell back to it. Null (and skin 0) when even skin 0 cannot be had.
    using TemplateAction = std::function<void(std::shared_ptr<engine::TextAsset>, int skin)>;

    RemoteBottleManager();
    ~RemoteBottleManager() override;

    std::vector<int> LocalBottles;
    std::vector<int> RemoteBottles;
    std::map<int, std::string> StorePathDic;
    // Shop picture "bottle<n>", festival pictures "bottle_festival_<n>" and
    // "bottle_festival_big_<n>".
    std::map<int, std::shared_ptr<engine::Sprite>> Bottle_;
    std::map<int, std::shared_ptr<engine::Sprite>> BottleFestival;
    std::map<int, std::shared_ptr<engine::Sprite>> BottleFestivalBig;

    void Init() override;
    // Registers every "<n>.ab" below the download folder.
    void LoadDonwloadedBottles();
    void InitStorePath(const std::string& name, const std::string& storePath);
    void AddStorePath(int index, const std::string& storePath);
    std::string GetStorePath(int index) const;
    bool Exists(int index) const;
    void AddSprites(int index, const std::shared_ptr<engine::SpriteAtlas>& spriteAtlas);
    // The name skin `index`'s shop picture is drawn by; empty while it has none.
    std::string ShopPicture(int index) const;
    // Releases every skin bundle and destroys the objects loaded from them.
    void DisposeAllBottleAssetBundle();
    // Finds skin `index`'s template (skin 0 as the fallback) and passes it on.
    void GetBottleTemplate(int index, TemplateAction action);

    // The downloaded skins' folder.
    static std::string DownloadPath();

    // Whether `loader` is the downloaded skin's loader held now.
    bool IsCurrentSkinLoader(const GameFrameWork::AssetHelper::SingleABLoader* loader) const {
        return loader && mSingleABLoader.get() == loader;
    }

  protected:
    void Update() override;

  private:
    // Releases the skin bundles other than `keep`'s; their objects stay valid
    // for whoever still holds them and go away with the last holder.
    void ReleaseOtherBottleBundles(int keep);
    void LoadLocalTemplate(int index, TemplateAction action);
    void LoadRemoteTemplate(int index, TemplateAction action);
    // Hands over the template of the open downloaded skin, or skin 0's.
    void AnswerRemoteTemplate(int index, const TemplateAction& action);

    // The pictures above under their own names for every renderer: the shop and
    // festival screens name them while their bundles are long released.
    std::map<std::string, std::shared_ptr<engine::render::RuntimeSprite>> shownPictures_;
    std::unique_ptr<GameFrameWork::AssetHelper::SingleABLoader> mSingleABLoader;
    int mSingleABIndex = -1;
    int templateSkin_ = -1;      // the skin whose template was asked for last
    std::set<int> initPending_;  // local skins whose first load has not arrived
    std::vector<std::unique_ptr<GameFrameWork::AssetHelper::SingleABLoader>> registering_;
};
