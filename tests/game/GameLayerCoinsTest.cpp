// The play screen's coin bar and the coin price of an unowned faucet.

#include "GameLayerTestSupport.h"

#include "economy/CoinManager.h"
#include "engine/ui/Graphic.h"
#include "levels/PropManager.h"
#include "remote/MonetizeManager.h"

namespace playtest {
namespace {

// Opening the screen adds its coin bar to CoinManager's list and closing takes it out again. The
// list is read after one more step, so that the closing has had a frame to finish.
TEST_F(GameLayerTest, TheCoinBarIsRegisteredWhileTheScreenIsOpen) {
    Levels({kTwoColours, kTwoColours, kTwoColours, kTwoColours, kTwoColours});
    AtLevel(5);
    auto* coins = CoinManager::GetInstance();
    coins->SetCoinCount(321);
    GameLayer* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(coins->CoinBars.size(), 1u);
    engine::SceneObject* bar = coins->CoinBars[0].Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Name(), "Image_Coin_Bg");
    EXPECT_TRUE(view->Monetized());
    EXPECT_EQ(Ctrl()->GoldText.Get()->GetComponent<engine::ui::Text>()->text, "321");
    GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
    rt.Step();
    EXPECT_TRUE(coins->CoinBars.empty());
}

// The price is charged when the faucet pour is carried out and the player owns none. From 100
// coins that leaves 100 - 70 = 30. With one owned, the count goes from 1 to 0 and the coins stay
// at 100; with monetisation removed, neither number moves.
TEST_F(GameLayerTest, AnUnownedFaucetCostsSeventyCoinsOnlyWhilePropsAreBought) {
    struct Case {
        bool removed;  // monetisation removed: the bar is off
        int owned;
        int coinsAfter;
        int faucetsAfter;
    };
    const Case cases[] = {{false, 0, 30, 0}, {false, 1, 100, 0}, {true, 0, 100, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.removed) + " owned " + std::to_string(c.owned));
        // Set before Open, so the screen is built with the flag of this case.
        MonetizeManager::GetInstance()->IsRemoveMonetiza = c.removed;
        Levels({kTwoColours, kTwoColours, kTwoColours, kTwoColours, kTwoColours});
        AtLevel(5);
        CoinManager::GetInstance()->SetCoinCount(100);
        PropManager::GetInstance()->SetCount(puzzle::PropType::Faucet, c.owned, false);
        GameLayer* view = Open();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Monetized(), !c.removed);
        // Faucet mode as its prop button starts it: the markers of the pourable bottles on.
        PropManager::GetInstance()->FaucetTutorialFinished = true;
        view->FaucetState = true;
        Bottle(0)
            ->GetComponent<puzzle::BottleCtrl>()
            ->Part(puzzle::BottlePart::Faucet)
            ->SetActive(true);
        // In faucet mode the first tap picks the source and the second the target. The finished
        // pour ends the mode, which is why FaucetState reads false afterwards.
        TapBottle(0);
        TapBottle(2);
        EXPECT_FALSE(view->FaucetState);
        EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), c.coinsAfter);
        EXPECT_EQ(PropManager::GetInstance()->GetCount(puzzle::PropType::Faucet), c.faucetsAfter);
        // Closed at the end of the pass, so that the next case opens a new screen with its own
        // settings.
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        rt.Step();
    }
}

}  // namespace
}  // namespace playtest
