#pragma once
// The home screen's coin shop page: the coin shop's video offer of 50 coins
// and its coin flight, as a plain component on the page's object in the home
// layout (the home screen decides when it shows). It registers itself in
// UIManager::gameHomeShopLayer, which the rewarded-video callback pays into
// when the page started the video. Its coin bar is not registered with the
// coin manager. Main thread only.

#include "economy/ShopCoinVideoOffer.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Product;

class GameHomeShopLayer : public engine::Component, public ShopCoinVideoOffer {
  public:
    // Registers the page, then Init.
    void Start() override;
    // TryLoadingVideo while the page's object is active.
    void Update() override;

    // Finds the elements, binds the two buttons and fits the page; a second run
    // (after a cloud refresh) binds and moves nothing again.
    void Init();
    void ScreenAdaptive();
    // The coin flight of a watched video; only a warning while the coin shop screen is open.
    void GetPropAnimation(const Product& product, engine::SceneObject* startPos);
    // Messages and a coin bar refresh; the page stays.
    void Close();

    static void RegisterLayoutType();

    engine::Handle<engine::SceneObject> buttin_Close, Button_SeeVideo, coinBar;
    engine::Vector2 test1{0, 0};
    engine::Vector2 test2{0, 0};

  private:
    void BeforeVideoShows() override;
    bool bound_ = false;
    bool fitted_ = false;
};
