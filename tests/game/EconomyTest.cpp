// Coins and reward bundles: the balance and its bookkeeping, the coin bars'
// texts and rolls, the bundle text, and granting a bundle.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AnalyticsEvents.h"
#include "GameStoreFixture.h"
#include "economy/CoinManager.h"
#include "economy/NeedRewardData.h"
#include "economy/Product.h"
#include "economy/ShopManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "events/CyclicalFestivalManager.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "native/DesktopAnalytics.h"
#include "remote/MonetizeManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/ProgressRewardBetaManager.h"

namespace {

using engine::ui::Text;
using GameFrameWork::UserFileData;

// Exercises coins and reward bundles through the game's own singletons, backed by the key-value
// store that UserFileData gives access to. A test typically puts a state into the store or a
// manager, makes one change, and reads back the balance, the bar texts, the stored strings or the
// reported events. The balance changes at once while a bar's text rolls towards it on the test
// clock, so roll checks have to run time forward first. Bundles travel as ten numbers joined by
// "^", and granting one spreads its fields over coins, props and the medal record.
class EconomyTest : public gametest::GameStoreTest {
  protected:
    UserFileData* Store() { return UserFileData::Instance(); }
    CoinManager* Coins() { return CoinManager::Instance(); }

    // A bar as the screens lay it out.
    engine::SceneObject* MakeBar() {
        // Names and order both matter: the texts are looked up by name, while the bar registration
        // test takes the add button as child 2 and the background as child 3.
        auto* bar = engine::CreateObject("Image_Coin_Bg", nullptr);
        for (const char* name : {"Text_Count", "Text_CountNeed"})
            engine::CreateObject(name, bar)->AddComponent<Text>();
        engine::CreateObject("Button_AddCoin", bar)->AddComponent<engine::ui::Button>();
        engine::CreateObject("Image_Bg", bar)->AddComponent<engine::ui::Image>();
        return bar;
    }
    static std::string Count(engine::SceneObject* bar) { return TextOf(bar, "Text_Count"); }
    static std::string Need(engine::SceneObject* bar) { return TextOf(bar, "Text_CountNeed"); }
    static std::string TextOf(engine::SceneObject* bar, const char* name) {
        for (size_t i = 0; i < bar->ChildCount(); ++i)
            if (bar->Child(i)->Name() == name) return bar->Child(i)->GetComponent<Text>()->text;
        // A bar without the named child gives a text that no expectation holds, so the comparison
        // fails instead of the lookup crashing.
        return "?";
    }
    // Returns the events of that name reported so far, not just the new ones, so callers compare
    // counts or look at the last entry.
    std::vector<nlohmann::ordered_json> Events(const std::string& name) {
        return gametest::TgaEvents(data.Path(), name);
    }
};

TEST_F(EconomyTest, BarTextsAtTheThresholds) {
    struct Case {
        int balance;
        int heldBack;  // shop coins the recurring festival holds back
        const char* count;
        const char* need;
    };
    // Below 100 Text_Count reads "100+" while Text_CountNeed keeps the real figure; above 999999
    // both are capped. Coins held back are subtracted from both: 500 with 40 held gives 460. A
    // balance of 120 with 40 held shows 80 and not "100+", so the lower threshold does not apply
    // to the reduced figure.
    const Case cases[] = {{99, 0, "100+", "99"},           {100, 0, "100", "100"},
                          {999999, 0, "999999", "999999"}, {1000000, 0, "999999+", "999999+"},
                          {500, 40, "460", "460"},         {120, 40, "80", "80"}};
    auto* bar = MakeBar();
    Coins()->SetCoinBar(bar, true);
    EXPECT_TRUE(bar->ActiveSelf()) << "monetisation is on: the bar shows";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        CyclicalFestivalManager::Instance()->InEffect = true;
        GameFrameWork::UserFileData::Instance()->SetStringForKey(
            "CyclicalRewardsBackups", "ShopCoin:" + std::to_string(c.heldBack));
        Coins()->SetCoinCount(c.balance);
        Coins()->RefreshCoinBar();
        EXPECT_EQ(Count(bar), c.count);
        EXPECT_EQ(Need(bar), c.need);
    }
}

TEST_F(EconomyTest, RollsLastAThousandthOfASecondPerCoinUpToTheirCap) {
    auto* bar = MakeBar();
    Coins()->SetCoinBar(bar, true);
    Coins()->SetCoinCount(1000);
    Coins()->RefreshCoinBar();
    struct Case {
        int add;
        double seconds;
    };
    // 500 coins take 500 / 1000 = 0.5 s. 5000 would take 5 s but stop at the cap of 3, and a loss
    // rolls by its size, so -300 takes 0.3 s.
    for (const auto& c : {Case{500, 0.5}, Case{5000, 3.0}, Case{-300, 0.3}}) {
        SCOPED_TRACE(c.add);
        const int end = Coins()->CoinCount() + c.add;
        Coins()->ChangeCoin(c.add, static_cast<int>(CoinLocation::gameshop));
        EXPECT_EQ(Coins()->CoinCount(), end) << "the balance is final at once";
        // Looks 0.05 s before and 0.05 s after the expected end. For 500 coins the text must still
        // be short at 0.45 s and final at 0.55 s.
        rt->RunFor(c.seconds - 0.05);
        EXPECT_NE(Need(bar), std::to_string(end));
        rt->RunFor(0.1);
        EXPECT_EQ(Need(bar), std::to_string(end));
        EXPECT_EQ(Count(bar), std::to_string(end));
    }
    // The fast roll from what the bar shows: 5000 coins in 1.5 s.
    Coins()->SetCoinCount(Coins()->CoinCount() + 5000);
    // The balance stands at 11200 while the bar still shows 6200, the end of the last roll. The
    // fast roll covers that gap in half the time of the normal cap.
    Coins()->ChangeCoinView_Fast();
    rt->RunFor(1.45);
    EXPECT_NE(Need(bar), std::to_string(Coins()->CoinCount()));
    rt->RunFor(0.1);
    EXPECT_EQ(Need(bar), std::to_string(Coins()->CoinCount()));

    // Brings the balance to exactly 40, whatever it was. The text is read without running a frame
    // and is a plain "100", unlike the "100+" that a refresh writes for 99.
    Coins()->ChangeCoin(-Coins()->CoinCount() + 40, static_cast<int>(CoinLocation::NULL_));
    EXPECT_EQ(Count(bar), "100") << "a roll that ends below 100";
}

TEST_F(EconomyTest, GainsOfTwoCoinsAndMoreAreReported) {
    LevelManager::Instance()->MaxLevelSerial = 9;
    struct Case {
        int add;
        CoinLocation location;
        const char* level;  // as the property text writes it; null: no event
    };
    // Losses, zero and a single coin report nothing. With the highest level at 9, the shop reports
    // 9, the stage gift reports the level before, 8, and the spin reports none.
    const Case cases[] = {{1, CoinLocation::gameshop, nullptr}, {-5, CoinLocation::NULL_, nullptr},
                          {0, CoinLocation::spin, nullptr},     {2, CoinLocation::gameshop, "9"},
                          {30, CoinLocation::stagegift, "8"},   {40, CoinLocation::spin, "null"}};
    size_t seen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.add);
        Coins()->ChangeCoinData(c.add, static_cast<int>(c.location));
        auto events = Events("gga_coin");
        ASSERT_EQ(events.size(), seen + (c.level ? 1 : 0));
        // Without an event the count in seen stays valid for the next case.
        if (!c.level) continue;
        const auto& p = events.back()["properties"];
        // The JSON type keeps insertion order, so this comparison fixes the order of the keys as
        // well as their names.
        std::vector<std::string> keys;
        for (auto it = p.begin(); it != p.end(); ++it) keys.push_back(it.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"level", "value", "abtest", "location", "seed"}));
        // dump tells types apart: a number gives 9, whereas a string would come out with quotes
        // around it.
        EXPECT_EQ(p["level"].dump(), c.level) << "a number, or null with no level";
        EXPECT_EQ(p["value"], c.add);
        EXPECT_EQ(p["location"], CoinLocationName(static_cast<int>(c.location)));
        EXPECT_EQ(p["seed"], "NULL");
        seen = events.size();
    }
}

TEST_F(EconomyTest, TheLifetimeGainAndTheLevelCounters) {
    Store()->SetIntForKey("PLAY_COIN_NOW_COUNT", 300, true);
    Coins()->InitLevelCoinInfo();
    EXPECT_EQ(Coins()->LvStartCoinCount, 300);
    Coins()->ChangeCoinData(50, static_cast<int>(CoinLocation::spin));
    // With no lifetime gain stored yet, the count starts from the 300 already owned and adds the
    // 50. The loss of 70 below leaves it at 350, since spending does not reduce it.
    EXPECT_EQ(Coins()->CoinHistoryGetCount(), 350) << "the first gain starts from the balance";
    Coins()->ChangeCoinData(-70, static_cast<int>(CoinLocation::NULL_));
    // Writes the same balance back. This must not count as a gain or a use, so the counters stay
    // at 50 and 70 and the store holds 300 + 50 - 70 = 280.
    Coins()->SetCoinCount(Coins()->CoinCount());
    EXPECT_EQ(Coins()->LvGetCoinCount, 50);
    EXPECT_EQ(Coins()->LvUseCoinCount, 70);
    EXPECT_EQ(Coins()->CoinHistoryGetCount(), 350);
    EXPECT_EQ(Store()->GetIntForKey("PLAY_COIN_NOW_COUNT", 0), 280);
}

TEST_F(EconomyTest, TheOldBalanceKeyMovesIntoTheBalanceOnce) {
    Store()->SetIntForKey("PLAY_COIN_NOW_COUNT", 30, true);
    Store()->SetIntForKey("PLAY_COIN_COUNT", 120, true);
    EXPECT_EQ(Coins()->CoinCount(), 150);
    // The default of -1 separates a key that was set to 0 from one that is absent. The zero is
    // what makes the move happen once: with 120 left there, a restart would add it again and give
    // 270.
    EXPECT_EQ(Store()->GetIntForKey("PLAY_COIN_COUNT", -1), 0);
    Restart();
    EXPECT_EQ(CoinManager::Instance()->CoinCount(), 150);
}

TEST_F(EconomyTest, BarsAreRegisteredOnceHiddenWithoutMonetisationAndDroppedWhenGone) {
    auto* shown = MakeBar();
    Coins()->SetCoinBar(shown, false);
    EXPECT_EQ(Coins()->CoinBars.size(), 1u);
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_FALSE(shown->Child(2)->ActiveSelf()) << "without coins shown the add button hides";
    const auto& bg = shown->Child(3)->Transform();
    // Right and left edge follow from position, width and pivot, so the check holds for any pivot.
    // Edges at 30 and -50 mean a background 80 wide, narrowed from the right.
    EXPECT_FLOAT_EQ(bg.anchoredPosition.x + bg.sizeDelta.x * (1 - bg.pivot.x), 30);
    EXPECT_FLOAT_EQ(bg.anchoredPosition.x - bg.sizeDelta.x * bg.pivot.x, -50) << "left edge kept";
    // Switched off by hand so that a second registration which showed the bar again would be
    // noticed.
    shown->SetActive(false);
    Coins()->SetCoinBar(shown, true);
    EXPECT_FALSE(shown->ActiveSelf()) << "a registered bar is left as it is";
    EXPECT_EQ(Coins()->CoinBars.size(), 1u);

    MonetizeManager::Instance()->IsRemoveMonetiza = true;
    auto* hidden = MakeBar();
    Coins()->SetCoinBar(hidden, true);
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_FALSE(Coins()->Switch);
    engine::Destroy(hidden);
    rt->Step();
    // The refresh has to cope with a bar whose object is gone, and afterwards the list holds just
    // the first bar.
    Coins()->RefreshCoinBar();
    EXPECT_EQ(Coins()->CoinBars.size(), 1u);
    Coins()->RemoveCoinBar(shown);
    EXPECT_TRUE(Coins()->CoinBars.empty());
}

TEST_F(EconomyTest, BundleTextsReadAndWrite) {
    struct Case {
        const char* text;
        const char* written;  // null: the text is refused
    };
    // Missing fields are filled with 0 and fields after the tenth are dropped, yet a dropped field
    // must still be a number, as the "^x" case shows. An empty text is a valid empty bundle, but
    // an empty field between or after separators is refused. So are a leading space and
    // 2147483648, one more than a 32-bit int holds.
    const Case cases[] = {
        {"", "0^0^0^0^0^0^0^0^0^0"},
        {"0^2", "0^2^0^0^0^0^0^0^0^0"},
        {"1^2^3^4^5^6^7^8^9^10^11", "1^2^3^4^5^6^7^8^9^10"},
        {"0^3^0^0^0^0^2^100^0^0", "0^3^0^0^0^0^2^100^0^0"},
        {"-1^0^0^0^0^0^0^-50^12^0", "-1^0^0^0^0^0^0^-50^12^0"},
        {"0^^1", nullptr},
        {"abc", nullptr},
        {"1^2^", nullptr},
        {"1^2^3^4^5^6^7^8^9^10^x", nullptr},
        {"2147483648", nullptr},
        {" 1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.written) {
            EXPECT_EQ(Product::Parse(c.text).ToString(), c.written);
        } else {
            EXPECT_THROW(Product::Parse(c.text), std::invalid_argument);
        }
    }
    EXPECT_EQ(Product::Parse("0^2").Undo(), 2);
}

TEST_F(EconomyTest, AddingBundlesChangesTheLeftOneAndReplacesTheSkin) {
    Product a = Product::Parse("1^0^0^0^0^0^0^10^12^0");
    Product none = Product::Parse("5^0^0^0^0^0^0^5^0^0");
    // The operator changes its left operand, so the unused result is intended. Counts add up, 1 +
    // 5 and 10 + 5, but the ninth field, the skin, takes the right side's value.
    a + none;
    EXPECT_EQ(a.ToString(), "6^0^0^0^0^0^0^15^0^0") << "the skin is replaced, also by 0";
    a + Product::Parse("0^0^0^0^0^0^0^0^15^0");
    EXPECT_EQ(a.Tube_Skin(), 15);
    // Both sides are the same object, so the subtraction has to give zeros even while it
    // overwrites its own operand; the skin of 15 goes too.
    a - a;
    EXPECT_TRUE(a.IsEmpty());
    // A negative field counts as content, so empty means all zeros and not merely nothing to gain.
    EXPECT_FALSE(Product::Parse("0^0^0^0^0^0^0^0^0^-1").IsEmpty());

    NeedRewardData shown(Product::Parse("0^3^0^0^0^0^0^50^0^0"));
    // Fields that are 0 are left out, and a name and its count share the same index in the two
    // lists.
    EXPECT_EQ(shown.Count, 2);
    EXPECT_EQ(shown.nameStr, (std::vector<std::string>{"undo", "coins"}));
    EXPECT_EQ(shown.CoutnStr, (std::vector<std::string>{"3", "50"}));
}

TEST_F(EconomyTest, GrantingTheEmptyBundleWritesTheBalanceAndNothingElse) {
    Store()->SetIntForKey("PLAY_COIN_NOW_COUNT", 70, true);
    Store()->SetStringForKey("FestivalRewardTotal", "3#2025/3/7", true);
    // The empty bundle still passes through the whole grant: 70 coins stay 70, a gain of 0 reports
    // no event, and the medal record must not gain or lose an entry.
    ShopManager::Instance()->GetPackage(Product(), static_cast<int>(CoinLocation::spin));
    EXPECT_EQ(Store()->GetIntForKey("PLAY_COIN_NOW_COUNT", 0), 70);
    EXPECT_TRUE(Events("gga_coin").empty());
    EXPECT_EQ(Store()->GetStringForKey("FestivalRewardTotal", ""), "3#2025/3/7");

    ShopManager::Instance()->GetPackage(Product::Parse("0^3^0^0^0^0^2^100^0^0"),
                                        static_cast<int>(CoinLocation::spin));
    // 70 + 100 coins. The second field is the undo count and the seventh the faucet count.
    EXPECT_EQ(Coins()->CoinCount(), 170);
    EXPECT_EQ(PropManager::Instance()->GetCount(puzzle::PropType::Undo), 3);
    EXPECT_EQ(PropManager::Instance()->GetCount(puzzle::PropType::Faucet), 2);
}

TEST_F(EconomyTest, MedalsKeepOneEntryPerFestivalDate) {
    auto* festivals = GameFestivalManager::Instance();
    festivals->SetFestivalIDList({"spring"});
    festivals->CreatFestival("spring");
    GameFestivalUnit* unit = festivals->GameFestivalList.Get("spring");
    auto grant = [](int medals) {
        Product p;
        p.Set(eItemType::Metal, medals);
        ShopManager::Instance()->GetPackage(p, static_cast<int>(CoinLocation::eventreward));
    };
    // The end date is the key of the medal entry, written without leading zeros as 2025/3/7.
    unit->SetTime(GameFestivalUnit::TimeKind::End, engine::DateTime(2025, 3, 7));
    grant(5);
    grant(8);
    // The second grant replaces the entry's number: 8, not the sum of 13. A different end date
    // below appends a new entry after "^" and leaves the first as it was.
    EXPECT_EQ(Store()->GetStringForKey("FestivalRewardTotal", ""), "8#2025/3/7");
    unit->SetTime(GameFestivalUnit::TimeKind::End, engine::DateTime(2025, 12, 24));
    grant(2);
    EXPECT_EQ(Store()->GetStringForKey("FestivalRewardTotal", ""), "8#2025/3/7^2#2025/12/24");

    // With no festival listed, granted medals leave the record unchanged.
    festivals->SetFestivalIDList({});
    grant(4);
    EXPECT_EQ(Store()->GetStringForKey("FestivalRewardTotal", ""), "8#2025/3/7^2#2025/12/24");
}

TEST_F(EconomyTest, ThePickedGiftIsGrantedOrARandomProgressRewardAndABadStoredOneIsNone) {
    auto* saved = PlayerSavedSetManager::Instance();
    saved->SetLastSelectedGiftPackageText("0^0^0^0^0^0^0^25^0^0");
    ShopManager::Instance()->GetAllSleltcedGift();
    EXPECT_EQ(Coins()->CoinCount(), 25);
    // Taking the gift resets the stored choice to the empty bundle, so a second call does not
    // grant the same 25 coins again.
    EXPECT_EQ(saved->GetLastSelectedGiftPackageText(), "0^0^0^0^0^0^0^0^0^0");

    struct Case {
        const char* stored;
        const char* reward;
        int coins;  // coins granted
    };
    // A stored text that cannot be parsed counts as no gift, and the remembered card reward is
    // used instead. The four choices in a row are identical, so the random pick has a fixed
    // result.
    const Case cases[] = {
        {"broken^", "x#coins^40#coins^40#coins^40#coins^40", 40},
        {"", "x#coins^10", 0},  // too few fields: no gift
        {"", "x#undo^1#undo^1#undo^1#undo^1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        saved->SetLastSelectedGiftPackageText(c.stored);
        // The card reward remembered from a completed bar: row 1 of the card table.
        auto* card = ProgressRewardBetaManager::Instance();
        // The index is one higher than the row it selects, so 2 goes with prgRewardData[1] below.
        ProgressRewardBetaManager::maxRewardIndex = 2;
        card->prgRewardData[1] = c.reward;
        card->IsForgerMainReward = 1;
        // Coins carry over between the cases, 25 and then 65, so the difference is compared and
        // not the balance.
        const int before = Coins()->CoinCount();
        ShopManager::Instance()->GetAllSleltcedGift();
        EXPECT_EQ(Coins()->CoinCount() - before, c.coins);
        EXPECT_EQ(saved->GetLastSelectedGiftPackageText(), "0^0^0^0^0^0^0^0^0^0");
    }
    // The single undo comes from the third case, which shows that its reward was granted once
    // although its coin difference is 0.
    EXPECT_EQ(PropManager::Instance()->GetCount(puzzle::PropType::Undo), 1);
}

}  // namespace
