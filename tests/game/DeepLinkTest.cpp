/*
 * Follows a reward link from enciphered text to coins, props and skins in the store. A link
 * arrives as SDK event 86, DeeplinkManager checks its payload and asks the SDK to redeem the id,
 * and the answer comes back as event 85, which RedeemManager filters, grants and keeps for the
 * result screen. The first tests exercise the cipher and the packet reader alone, the next ones
 * the managers with a scripted SDK, and the last ones a start from a link. The cipher's alphabet
 * and offset are static in DeepLinkHelper, so they must be set before a link is enciphered.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "AnalyticsEvents.h"
#include "GameStoreFixture.h"
#include "WholeGame.h"
#include "economy/CoinManager.h"
#include "engine/Files.h"
#include "engine/NativeBridge.h"
#include "engine/SettingsText.h"
#include "framework/store/UserFileData.h"
#include "levels/PropManager.h"
#include "native/DesktopSdk.h"
#include "sdk/callback/VNSDKCallBackHelper.h"
#include "sdk/deeplink/DeepLinkHelper.h"
#include "sdk/deeplink/DeeplinkManager.h"
#include "sdk/deeplink/RedeemGrant.h"
#include "sdk/deeplink/RedeemManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/screens/RedeemResultLayer.h"
#include "support/LogLines.h"
#include "support/TestRuntime.h"

using puzzle::PropType;
using VELUNOR::DeepLink::DeepLinkHelper;
using VELUNOR::DeepLink::DeepLinkInfoPacket;

namespace gametest {
namespace {

// What the service that makes the links does: the shift added, position by position.
std::string Encipher(const std::string& plain) {
    // Uses the alphabet and offset that DeepLinkHelper holds at this moment, so links made before
    // a change of cipher no longer decode after it. The plain text may contain only characters of
    // the alphabet, as the position found is used unchecked.
    const std::string& keys = DeepLinkHelper::EncryptKeys;
    const size_t n = keys.size();
    std::string out;
    for (size_t i = 0; i < plain.size(); ++i) {
        const size_t p = keys.find(plain[i]);
        // With offset 17 and 65 characters, the first letter moves 17 places, the second 18, and
        // the one at index 48 moves 65 % 65 = 0, so it stays as it is. A letter at place 60 in
        // first position wraps round to (60 + 17) % 65 = 12.
        out += keys[(p + (i + static_cast<size_t>(DeepLinkHelper::EncryptOffset)) % n) % n];
    }
    return out;
}

// The cipher's characters that links carry escaped.
std::string Escaped(const std::string& cipher) {
    std::string out;
    // The escapes use upper-case hex, the form the reader undoes; other characters pass through
    // unchanged.
    for (char c : cipher)
        out += c == '*' ? "%2A" : c == '_' ? "%5F" : c == '+' ? "%2B" : std::string(1, c);
    return out;
}

class DeepLinkPayloadTest : public ::testing::Test {
  protected:
    DeepLinkPayloadTest() {
        EXPECT_TRUE(DeepLinkHelper::SetCipher(
            "k3m6HCwNTDaybqFul4*RVSvQEs5rUZjiYMO_92ohK1WJXp7ABfcnG8LxgI0ed+ztP", 17));
        // Sets the highest payload version accepted: below, version 5 is valid and version 6 gives
        // code 2.
        DeepLinkHelper::Init(5);
    }
    // The tail is appended after the cipher and is neither enciphered nor escaped, as with
    // parameters that others add to a link. The result is empty only if no payload could be
    // located; a payload that cannot be read still gives a packet, with an invalid code.
    static std::optional<DeepLinkInfoPacket> Read(const std::string& plain,
                                                  const std::string& tail = {}) {
        return DeepLinkHelper::ParseDataToPacket(
            "x/vnlink.html?vndata=" + Escaped(Encipher(plain)) + tail);
    }
};

TEST_F(DeepLinkPayloadTest, PacketsByPayload) {
    // A payload is a list of key*value fields joined by underscores.
    const struct {
        const char* plain;
        // 0 is valid, 1 means no id, 2 a version above the accepted one. 3 is a payload that
        // cannot be read: month 13, a date without its time, a version that is no number, a key
        // given twice or a key without a value.
        int code;
        // True only if both ends are given. With a 0 for the start or the end, as in the second
        // and third rows, the packet does not count as limited.
        bool limited;
        // The fields other than id, start, end and version, which the packet keeps apart.
        std::vector<std::string> keys;
    } cases[] = {
        {"id*A1_start*0_end*0_version*5", 0, false, {}},
        {"id*A1_start*0_end*202701011200_version*3", 0, false, {}},
        {"id*A1_start*202601011200_end*0_version*3", 0, false, {}},
        {"id*A1_start*202601011200_end*202612312359_version*3_coin*5", 0, true, {"coin"}},
        {"id*A1_start*0_end*0_version*6", 2, false, {}},
        {"start*0_end*0_version*1_coin*5", 1, false, {}},
        {"id*A1_start*202613011200_end*202701011200_version*1", 3, false, {}},
        {"id*A1_start*20260101_end*202701011200_version*1", 3, false, {}},
        {"id*A1_start*0_end*0_version*x", 3, false, {}},
        {"id*A1_id*B2_start*0_end*0_version*1", 3, false, {}},
        {"id*A1_start_end*0_version*1", 3, false, {}},
    };
    for (const auto& c : cases) {
        auto packet = Read(c.plain);
        ASSERT_TRUE(packet) << c.plain;
        EXPECT_EQ(packet->GetInvalidCode(), c.code) << c.plain;
        EXPECT_EQ(packet->CheckIsValid(), c.code == 0) << c.plain;
        // The contents are compared only for valid packets; for the others the code is what
        // counts.
        if (c.code == 0) {
            EXPECT_EQ(packet->GetID(), "A1") << c.plain;
            EXPECT_EQ(packet->mIsHaveTimeLimited, c.limited) << c.plain;
            EXPECT_EQ(packet->GetAllKeys(), c.keys) << c.plain;
        }
    }
    // Times are written as year, month, day, hour and minute without separators, so 202612312359
    // has month 12 and minute 59. A key that is absent reads as empty text.
    auto limited = Read("id*A1_start*202601011200_end*202612312359_version*3_coin*5");
    EXPECT_EQ(limited->mEndTime.Month(), 12);
    EXPECT_EQ(limited->mEndTime.Minute(), 59);
    EXPECT_EQ(limited->GetData("coin"), "5");
    EXPECT_EQ(limited->GetData("none"), "");
    EXPECT_EQ(Read("id*A1_start*0_end*0_version*6")->GetID(), "A1") << "the id stays set";
}

TEST_F(DeepLinkPayloadTest, TheLinkAroundThePayload) {
    const std::string plain = "id*CODE9_start*0_end*0_version*1";
    const std::string cipher = Encipher(plain);
    // The payload ends at the '&'. If the tail were deciphered too, its characters would spoil the
    // fields.
    EXPECT_EQ(Read(plain, "&fbclid=IwAR0xyz")->GetID(), "CODE9") << "a social app's tail";
    EXPECT_EQ(DeepLinkHelper::ParseDataToPacket("vndata=junk&vndata=" + Escaped(cipher))->GetID(),
              "CODE9")
        << "only the text after the last marker";
    // Lower-case escapes are not undone, and '%' is no letter of the alphabet.
    std::string lower = Escaped(cipher);
    // The search is case-sensitive, so a replaced escape is not found again and the loop ends.
    for (size_t at = lower.find("%5F"); at != std::string::npos; at = lower.find("%5F"))
        lower.replace(at, 3, "%5f");
    // Guards the next check: without an underscore in the cipher nothing would have been
    // rewritten, and the link would simply decode.
    ASSERT_NE(lower, Escaped(cipher)) << "the cipher carries an escaped '_'";
    EXPECT_EQ(DeepLinkHelper::ParseDataToPacket("vndata=" + lower)->GetInvalidCode(), 3);
    // No link and no marker give no packet at all. A marker with nothing behind it gives a packet
    // without an id, code 1, and characters outside the alphabet give code 3.
    EXPECT_FALSE(DeepLinkHelper::ParseDataToPacket(""));
    EXPECT_FALSE(DeepLinkHelper::ParseDataToPacket("x/vnlink.html?data=abc"));
    EXPECT_EQ(DeepLinkHelper::ParseDataToPacket("vndata=")->GetInvalidCode(), 1);
    EXPECT_EQ(DeepLinkHelper::ParseDataToPacket("vndata=#?!")->GetInvalidCode(), 3);
}

TEST_F(DeepLinkPayloadTest, TheShiftDependsOnThePosition) {
    const std::string plain = "aaaaaaaa";
    const std::string cipher = Encipher(plain);
    EXPECT_EQ(cipher.size(), plain.size());
    // Equal letters are moved 17 and 18 places, so they must come out different.
    EXPECT_NE(cipher[0], cipher[1]);
    EXPECT_EQ(DeepLinkHelper::Decrypt(cipher), plain);
    // Dropping the first character puts each remaining one a position too early: the letter moved
    // 18 places is moved back only 17 and lands on the neighbour of 'a'.
    EXPECT_NE(DeepLinkHelper::Decrypt(cipher.substr(1)), plain.substr(1)) << "shifted by one";
    EXPECT_FALSE(DeepLinkHelper::Decrypt("a-b")) << "a character outside the alphabet";
}

TEST_F(DeepLinkPayloadTest, AnAlphabetThatIsNot65DistinctCharactersReadsNothing) {
    // Too short here, and of the right length but all alike below. A letter is found by its place
    // in the alphabet, so each must occur exactly once for the cipher to be undone.
    EXPECT_FALSE(DeepLinkHelper::SetCipher("abc", 1));
    EXPECT_EQ(DeepLinkHelper::ParseDataToPacket("vndata=abc")->GetInvalidCode(), 3);
    EXPECT_FALSE(DeepLinkHelper::SetCipher(std::string(65, 'a'), 1));
}

// ---------------------------------------------------------------- the managers

class DeepLinkTest : public GameStoreTest {
  protected:
    // The callback helper and both managers are brought up before a test fires an event, so that
    // somebody is listening when it arrives. The open-view state is static, so it is cleared both
    // here and in the destructor.
    DeepLinkTest() {
        OpenViewManager::Reset();
        VELUNOR::VNSDKFramework::VNSDKCallBackHelper::GetInstance();
        links = DeeplinkManager::GetInstance();
        redeem = RedeemManager::GetInstance();
    }
    ~DeepLinkTest() override { OpenViewManager::Reset(); }

    native::DesktopSdk& Sdk() { return *native::DesktopSdk::Current(); }
    std::string RewardLink(const std::string& plain, const std::string& tail = {}) {
        // Relies on the cipher the helper currently holds, the same one the manager will decipher
        // with.
        return "velunor://" + links->AppId + "/vnlink.html?vndata=" + Escaped(Encipher(plain)) +
               tail;
    }
    std::string Stored(const char* key) { return Store()->GetStringForKey(key, ""); }
    // Fires an SDK event from a thread of its own, as the SDK does, and lets it arrive.
    void FromSdkThread(int slot, const std::string& payload) {
        // The join guarantees that the event has been fired before the runtime goes on. The steps
        // after it let the event reach the managers on the test's thread.
        std::thread([this, slot, payload] { Sdk().Fire(slot, payload); }).join();
        rt->Run(2);
    }
    // Lists the codes sent to the SDK for redeeming, in the order of the calls. The list grows
    // over the whole test, so callers compare its size before and after a link.
    std::vector<std::string> Redeemed() {
        std::vector<std::string> ids;
        for (const auto& call : Sdk().CallsOf("URdm"))
            ids.push_back(engine::NativeArg<std::string>(call.args, 0));
        return ids;
    }

    DeeplinkManager* links = nullptr;
    RedeemManager* redeem = nullptr;
};

TEST_F(DeepLinkTest, RewardLinksByPayload) {
    // Received ids are kept as one text joined by '^'. Links are checked against both lists, the
    // link ids and the redeem codes.
    Store()->SetStringForKey(RedeemGrant::DeepLinkAlreadyReceived, "OLD1^OLD2");
    Store()->SetStringForKey(RedeemGrant::RedeemCodeAlreadyReceived, "GIFT77");
    // The manager has codes of its own, which differ from the packet's: 255 for a link without a
    // readable marker, 1 for a missing id as well as for an unreadable payload, 10 for a version
    // that is too new and 2 for an id already received.
    const struct {
        std::string link;
        int code;  // 0: redeemed with the SDK
    } cases[] = {
        {"velunor://" + links->AppId + "/vnlink.html?vndata", 255},
        {"velunor://" + links->AppId + "/vnlink.html?vndata&x=" + Encipher("id*A"), 255},
        {RewardLink("start*0_end*0_version*1"), 1},
        {RewardLink("id*A_start*0_end*0_version*x"), 1},
        {RewardLink("id*NEW_start*0_end*0_version*999"), 10},
        {RewardLink("id*OLD2_start*0_end*0_version*1"), 2},
        {RewardLink("id*GIFT7_start*0_end*0_version*1"), 2},  // part of a stored code
        {RewardLink("id*NEW1_start*0_end*0_version*1", "&fbclid=abc"), 0},
    };
    for (const auto& c : cases) {
        const size_t before = Redeemed().size();
        FromSdkThread(86, c.link);
        EXPECT_EQ(links->RedeemParam->success, c.code == 0) << c.link;
        EXPECT_EQ(links->RedeemParam->code, c.code) << c.link;
        // A failure is at once ready to be shown. A link that passes shows nothing yet, because
        // its result depends on the answer.
        EXPECT_EQ(links->ShouldShow, c.code != 0) << c.link;
        EXPECT_EQ(Redeemed().size(), before + (c.code == 0 ? 1 : 0)) << c.link;
        // Cleared by hand, as no loading screen closes here to consume it; otherwise the flag of a
        // failed row would still be up in the next one.
        links->ShouldShow = false;
    }
    EXPECT_EQ(Redeemed().back(), "NEW1");
    EXPECT_EQ(Stored(RedeemGrant::DeepLinkAlreadyReceived), "OLD1^OLD2") << "links add no ids";
}

TEST_F(DeepLinkTest, AFailureWaitsForTheLoadingScreenAndOnlyTheLastLinkIsShown) {
    // Too new a version would be code 10; the link after it has no id and is code 1. The code on
    // the screen therefore tells which of the two was kept.
    FromSdkThread(86, RewardLink("id*A_start*0_end*0_version*999"));
    FromSdkThread(86, RewardLink("start*0_end*0_version*1"));
    rt->RunFor(2);
    EXPECT_TRUE(links->ShouldShow) << "the loading screen has not closed";
    // This is what releases the waiting result. One step takes the flag down, and the second of
    // running below gives the screen time to open.
    OpenViewManager::CloseLoadPercentageLayer();
    rt->Step();
    EXPECT_FALSE(links->ShouldShow);
    auto* stack = GameFrameWork::UIHelper::GameUIManager::GetInstance();
    rt->RunFor(1);
    auto shown = stack->GetUIView<RedeemResultLayer>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->_code, 1) << "the second link replaced the first";
}

TEST_F(DeepLinkTest, AnswersAreFilteredSummedAndMapped) {
    // The player's own distinct id. An entry with an empty RD_UID is meant for everyone, one with
    // a '^' list only for the ids in it, so "x^me42^y" is taken and "you7" is not.
    Sdk().Answer("gtTGDID", std::string("me42"));
    // Stored codes are matched as substrings: the ids below share no letter with it.
    Store()->SetStringForKey(RedeemGrant::RedeemCodeAlreadyReceived, "ZZ99");
    const struct {
        const char* name;
        // RD_RW is JSON inside a JSON string and has to be parsed a second time, hence the escaped
        // quotes in the rows.
        std::string answer;
        bool success;
        int code;
        // The sum over the accepted entries. Bounds apply to the running sum: after 60000 coins
        // another 60000 would make 120000 and is refused, while a later 40000 reaches exactly
        // 100000 and is taken.
        std::map<PropType, int> awards;
        // The stored codes followed by those that paid, in the order of the answer. A code that
        // was refused is left out and so can be redeemed later.
        std::string codes;
    } cases[] = {
        {"two undo entries sum",
         R"({"code":0,"data":[{"RD_ID":"A","RD_UID":"","RD_RW":"{\"20001\":2,\"10001\":50}"},
                              {"RD_ID":"B","RD_UID":"x^me42^y","RD_RW":"{\"20001\":3}"}]})",
         true,
         0,
         {{PropType::Undo, 5}, {PropType::ShopCoin, 50}},
         "ZZ99^A^B"},
        {"another player's and a stored code are skipped",
         R"({"code":0,"data":[{"RD_ID":"C","RD_UID":"you7","RD_RW":"{\"20002\":1}"},
                              {"RD_ID":"Z9","RD_UID":"","RD_RW":"{\"20002\":1}"},
                              {"RD_ID":"D","RD_UID":"","RD_RW":"{\"20003\":4,\"20004\":1,\"20005\":2}"}]})",
         true,
         0,
         {{PropType::Hint, 4}, {PropType::Shuffle, 1}, {PropType::Add, 2}},
         "ZZ99^D"},
        {"skins 9 and -1 are refused and their codes stay open, 0 is kept",
         R"({"code":0,"data":[{"RD_ID":"E","RD_UID":"","RD_RW":"{\"30001\":9,\"99999\":1}"},
                              {"RD_ID":"F","RD_UID":"","RD_RW":"{\"30001\":-1}"},
                              {"RD_ID":"G","RD_UID":"","RD_RW":"{\"30001\":0}"}]})",
         true,
         0,
         {{PropType::Tube_Skin, 0}},
         "ZZ99^G"},
        {"a refused skin alone is refused and records nothing",
         R"({"code":0,"data":[{"RD_ID":"H","RD_UID":"","RD_RW":"{\"30001\":9}"}]})",
         false,
         RedeemManager::RefusedCode,
         {},
         "ZZ99"},
        {"only unknown keys is code 6 and records nothing",
         R"({"code":0,"data":[{"RD_ID":"U","RD_UID":"","RD_RW":"{\"99999\":1,\"40001\":3}"}]})",
         false,
         6,
         {},
         "ZZ99"},
        {"negative and zero counts are refused and record nothing",
         R"({"code":0,"data":[{"RD_ID":"I","RD_UID":"","RD_RW":"{\"10001\":-500,\"20001\":0}"}]})",
         false,
         RedeemManager::RefusedCode,
         {},
         "ZZ99"},
        {"sums stop at the kind's bound",
         R"({"code":0,"data":[{"RD_ID":"J","RD_UID":"","RD_RW":"{\"10001\":60000,\"20003\":50}"},
                              {"RD_ID":"K","RD_UID":"","RD_RW":"{\"10001\":60000,\"20003\":1}"},
                              {"RD_ID":"L","RD_UID":"","RD_RW":"{\"10001\":40000}"}]})",
         true,
         0,
         {{PropType::ShopCoin, 100000}, {PropType::Hint, 50}},
         "ZZ99^J^L"},
        {"of two codes the one past the coin cap stays open",
         R"({"code":0,"data":[{"RD_ID":"V","RD_UID":"","RD_RW":"{\"10001\":100000}"},
                              {"RD_ID":"W","RD_UID":"","RD_RW":"{\"10001\":1}"}]})",
         true,
         0,
         {{PropType::ShopCoin, 100000}},
         "ZZ99^V"},
        {"a second skin is refused and its code stays open",
         R"({"code":0,"data":[{"RD_ID":"S","RD_UID":"","RD_RW":"{\"30001\":3}"},
                              {"RD_ID":"T","RD_UID":"","RD_RW":"{\"30001\":5}"}]})",
         true,
         0,
         {{PropType::Tube_Skin, 3}},
         "ZZ99^S"},
        {"a code listed again pays once",
         R"({"code":0,"data":[{"RD_ID":"N","RD_UID":"","RD_RW":"{\"10001\":100}"},
                              {"RD_ID":"N","RD_UID":"","RD_RW":"{\"10001\":100}"},
                              {"RD_ID":"O","RD_UID":"","RD_RW":"{\"20001\":1}"},
                              {"RD_ID":"N","RD_UID":"","RD_RW":"{\"20001\":7}"}]})",
         true,
         0,
         {{PropType::ShopCoin, 100}, {PropType::Undo, 1}},
         "ZZ99^N^O"},
        {"an empty list is code 6", R"({"code":0,"data":[]})", false, 6, {}, "ZZ99"},
        {"a failure keeps the service's code", R"({"code":4,"msg":"expired"})", false, 4, {}, ""},
    };
    for (const auto& c : cases) {
        // True means that the answer could be read, not that it paid: refusals and the service's
        // own failure return true as well, and the outcome is in RedeemParam. Parsing alone does
        // not write to the store, which is why the rows all start from "ZZ99".
        EXPECT_TRUE(redeem->ParseJsonString(c.answer)) << c.name;
        EXPECT_EQ(redeem->RedeemParam->success, c.success) << c.name;
        EXPECT_EQ(redeem->RedeemParam->code, c.code) << c.name;
        EXPECT_EQ(redeem->RedeemParam->awardDict, c.awards) << c.name;
        EXPECT_EQ(redeem->RedeemParam->redeemCodeStr, c.codes) << c.name;
    }
    // An empty distinct id means the player is not known yet. The entry for "you7", which would be
    // skipped for "me42", is now accepted.
    Sdk().Answer("gtTGDID", std::string());
    EXPECT_TRUE(redeem->ParseJsonString(
        R"({"data":[{"RD_ID":"L","RD_UID":"you7","RD_RW":"{\"20002\":1}"}]})"));
    EXPECT_EQ(redeem->RedeemParam->awardDict, (std::map<PropType, int>{{PropType::Faucet, 1}}))
        << "without a distinct id every entry is taken; a missing code is success";
}

// Each reward kind takes amounts within its own bound; one outside it is
// refused and logged, however large, and grants nothing.
TEST_F(DeepLinkTest, AnAmountOutsideItsKindsBoundIsRefusedAndLogged) {
    const struct {
        const char* key;
        PropType prop;
        // Both ends are allowed. For the skin the amount is an index and not a count, so 0 is a
        // real reward there.
        long long least, most;
    } kinds[] = {
        {"10001", PropType::ShopCoin, 1, 100000}, {"20001", PropType::Undo, 1, 50},
        {"20002", PropType::Faucet, 1, 50},       {"20003", PropType::Hint, 1, 50},
        {"20004", PropType::Shuffle, 1, 50},      {"20005", PropType::Add, 1, 50},
        {"30001", PropType::Tube_Skin, 0, 8},
    };
    // Takes the amount as text, so that a number too large for any signed type can be put into the
    // answer unchanged.
    auto answer = [](const std::string& key, const std::string& amount) {
        return R"({"code":0,"data":[{"RD_ID":"Q","RD_UID":"","RD_RW":"{\")" + key + R"(\":)" +
               amount + R"(}"}]})";
    };
    for (const auto& k : kinds) {
        for (long long amount : {k.least, k.most}) {
            SCOPED_TRACE(std::string(k.key) + " = " + std::to_string(amount));
            ASSERT_TRUE(redeem->ParseJsonString(answer(k.key, std::to_string(amount))));
            EXPECT_EQ(redeem->RedeemParam->awardDict,
                      (std::map<PropType, int>{{k.prop, static_cast<int>(amount)}}));
        }
        // One step outside either end, then values that a careless narrowing would let through:
        // 99999999999 does not fit 32 bits, and the last one is the largest unsigned 64-bit
        // number, which turns into -1 when read as signed.
        for (const std::string& amount :
             {std::to_string(k.least - 1), std::to_string(k.most + 1), std::string("2147483647"),
              std::string("99999999999"), std::string("18446744073709551615")}) {
            SCOPED_TRACE(std::string(k.key) + " = " + amount);
            // Made anew for each amount, so that the count of exactly one line below covers this
            // parse alone.
            testsupport::LogLines log;
            ASSERT_TRUE(redeem->ParseJsonString(answer(k.key, amount)));
            EXPECT_TRUE(redeem->RedeemParam->awardDict.empty());
            EXPECT_EQ(redeem->RedeemParam->code, RedeemManager::RefusedCode);
            EXPECT_EQ(redeem->RedeemParam->redeemCodeStr, "") << "the code stays open";
            EXPECT_EQ(log.Containing(std::string("deeplink: reward ") + k.key + " = " + amount +
                                     " is outside " + std::to_string(k.least) + " to " +
                                     std::to_string(k.most) + "; refused")
                          .size(),
                      1u);
        }
    }
    // Through the SDK's callback: the balance does not move.
    const int coins = CoinManager::GetInstance()->CoinCount();
    // The calls above only parse. The event takes the full path, on which an accepted answer would
    // also be granted and its code stored.
    FromSdkThread(85, answer("10001", "2147483647"));
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins);
    EXPECT_EQ(redeem->RedeemParam->code, RedeemManager::RefusedCode);
    EXPECT_EQ(Stored(RedeemGrant::RedeemCodeAlreadyReceived), "");
}

// A code whose answer paid nothing is not spent: the player is told that it
// went wrong, and a later link of the same code is redeemed again and pays.
TEST_F(DeepLinkTest, ACodeThatPaidNothingIsNotSpentAndALaterAnswerPays) {
    const int coins = CoinManager::GetInstance()->CoinCount();
    // The rewards are passed with their quotes already escaped, since they are placed inside the
    // RD_RW string.
    const auto answer = [](const std::string& rewards) {
        return R"({"code":0,"data":[{"RD_ID":"GIFTQ","RD_UID":"","RD_RW":")" + rewards + R"("}]})";
    };
    const auto redeemed = [&](const std::string& reply) {
        // Scripts the SDK: the redeem call made for the link is answered with event 85 carrying
        // this reply. It has to be in place before the link is fired.
        Sdk().AnswerWithEvents("URdm", {{85, reply}});
        const size_t before = Redeemed().size();
        FromSdkThread(86, RewardLink("id*GIFTQ_start*0_end*0_version*1"));
        // The link is handled during the steps in FromSdkThread; these further steps leave room
        // for the answer that its redeem call sets off.
        rt->Run(2);
        // Tells whether the link got as far as the service, not whether it paid. A link turned
        // down by the game's own check leaves the count unchanged.
        return Redeemed().size() == before + 1;
    };
    auto* stack = GameFrameWork::UIHelper::GameUIManager::GetInstance();
    // Lets a second pass for the screen to open; the result is null if none did.
    const auto shown = [&] {
        rt->RunFor(1);
        return stack->GetUIView<RedeemResultLayer>();
    };
    const LocalizationManager* texts = LocalizationManager::GetInstance();
    // The texts may arrive some steps after the start, and the screen's wording is compared below.
    // The wait is bounded, so texts that do not load fail the test and do not hang it.
    for (int i = 0; i < 100 && texts->GetText("b206") != "Redeem failed"; ++i) rt->Step();
    // While the loading screen counts as open, results are held back and no screen would appear.
    OpenViewManager::CloseLoadPercentageLayer();
    const struct {
        const char* name;
        std::string rewards;
        // The code picks the text the player sees: a refused reward asks for another try, an
        // unknown one says that the code holds nothing.
        int code;
        const char* tips;
        // Names the cause; the line saying that the code paid nothing is expected in both cases.
        const char* logged;
    } nothing[] = {
        {"refused", R"({\"10001\":2147483647})", RedeemManager::RefusedCode,
         "Something went wrong. Please try again later.",
         "deeplink: every reward of the answer was refused"},
        {"unknown keys", R"({\"40001\":5})", 6, "This code holds no reward for you.",
         "deeplink: reward key 40001 of code GIFTQ is unknown; ignored"},
    };
    for (const auto& c : nothing) {
        SCOPED_TRACE(c.name);
        testsupport::LogLines log;
        ASSERT_TRUE(redeemed(answer(c.rewards))) << "the code went to the service";
        EXPECT_EQ(log.Containing(c.logged).size(), 1u);
        EXPECT_EQ(log.Containing("deeplink: code GIFTQ paid nothing").size(), 1u);
        EXPECT_EQ(Stored(RedeemGrant::RedeemCodeAlreadyReceived), "") << "the code stays open";
        auto screen = shown();
        ASSERT_TRUE(screen);
        EXPECT_FALSE(screen->_success);
        EXPECT_EQ(screen->_code, c.code);
        EXPECT_EQ(screen->_LayerCtrl->Title_Failed->text, "Redeem failed");
        EXPECT_EQ(screen->_LayerCtrl->Tips_Failed->text, c.tips);
        // The screen is closed and given two steps to go, so that the next round looks at a screen
        // of its own and not at this one.
        OpenViewManager::CloseRedeemResultLayer();
        rt->Run(2);
        EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins);
    }
    // The same code for the third time. It goes through because neither of the answers before it
    // stored the code.
    ASSERT_TRUE(redeemed(answer(R"({\"10001\":500})"))) << "the code is not told as claimed";
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins + 500);
    EXPECT_EQ(Stored(RedeemGrant::RedeemCodeAlreadyReceived), "GIFTQ");
    auto screen = shown();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->_success);
    // Now it is spent: the next link is refused without asking the service.
    EXPECT_FALSE(redeemed(answer(R"({\"10001\":500})")));
    EXPECT_EQ(links->RedeemParam->code, 2);
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins + 500);
}

TEST_F(DeepLinkTest, UnreadableAnswersChangeNothing) {
    const int coins = CoinManager::GetInstance()->CoinCount();
    // From no JSON at all to a wrong detail: the list missing, the code given as text, rewards
    // that are not JSON, and an amount written as text. None of them may be half accepted.
    for (const char* answer :
         {"", "not json", "[1]", R"({"code":0})", R"({"code":"0","data":[]})",
          R"({"code":0,"data":[{"RD_ID":"M","RD_UID":"","RD_RW":"oops"}]})",
          R"({"code":0,"data":[{"RD_ID":"M","RD_UID":"","RD_RW":"{\"10001\":\"5\"}"}]})"}) {
        FromSdkThread(85, answer);
        EXPECT_FALSE(redeem->ShouldShow) << answer;
        EXPECT_TRUE(redeem->GetRewardDict().empty()) << answer;
    }
    {
        // A megabyte of refusal costs the log a line of sensible length.
        testsupport::LogLines log;
        // 1 << 20 is 1,048,576 characters. The log may quote the start of such an answer but not
        // the whole of it, so its lines are held below 400 characters.
        FromSdkThread(85, "<html>" + std::string(1 << 20, 'x'));
        const auto lines = log.Containing("deeplink");
        ASSERT_FALSE(log.Containing("the redeem answer is no JSON object").empty());
        for (const auto& line : lines) EXPECT_LT(line.size(), 400u);
    }
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins);
    EXPECT_EQ(Stored(RedeemGrant::RedeemCodeAlreadyReceived), "");
    // The reward event belongs to a grant, so its absence shows that none of these answers got
    // that far.
    EXPECT_TRUE(TgaEvents(data.Path(), "gga_deeplink_reward").empty());
}

// The service consumed the codes when it answered: what it granted must
// survive a newer answer and a quit before the result screen opens.
TEST_F(DeepLinkTest, RewardsAreGrantedWhenTheAnswerIsAcceptedAndSurviveAQuit) {
    // The balances are noted first because the grants add to what the player has from the start.
    const int coins = CoinManager::GetInstance()->CoinCount();
    const int undo = PropManager::GetInstance()->GetCount(PropType::Undo);
    FromSdkThread(85,
                  R"({"code":0,"data":[{"RD_ID":"P1","RD_UID":"","RD_RW":"{\"10001\":100}"}]})");
    // Replaces the first result, which is still waiting to be shown. That may cost the first one
    // its screen but not its coins, as they were granted on arrival.
    FromSdkThread(85, R"({"code":0,"data":[{"RD_ID":"P2","RD_UID":"","RD_RW":"{\"20001\":3}"}]})");
    EXPECT_TRUE(redeem->ShouldShow) << "nothing shown before the loading screen closes";
    EXPECT_FALSE(OpenViewManager::IsExist("RedeemResultLayer"));
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins + 100);
    EXPECT_EQ(PropManager::GetInstance()->GetCount(PropType::Undo), undo + 3);
    // One event for each grant, carrying what that grant gave; a kind that was not part of it is
    // reported as 0.
    const auto events = TgaEvents(data.Path(), "gga_deeplink_reward");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["properties"]["coin"], 100);
    EXPECT_EQ(events[1]["properties"]["undo"], 3);
    EXPECT_EQ(events[1]["properties"]["skin"], 0);
    // Restarts with the result still unshown, so that what is read afterwards can only come from
    // the store.
    Restart();
    PropManager::GetInstance();
    rt->Run(5);
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins + 100);
    EXPECT_EQ(PropManager::GetInstance()->GetCount(PropType::Undo), undo + 3);
    EXPECT_EQ(Stored(RedeemGrant::RedeemCodeAlreadyReceived), "P1^P2");
}

TEST_F(DeepLinkTest, AGrantSaturatesAndUnlocksOnlySkinsZeroToEight) {
    // Leaves room for just 10 more coins. Adding 500 must stop at INT_MAX and not overflow, and
    // the event then reports the 10 that were really added.
    CoinManager::GetInstance()->SetCoinCount(INT_MAX - 10);
    RedeemResultLayerParam param;
    // Passed straight to Grant, without the bounds that parsing an answer applies, so the limits
    // tested here are Grant's own.
    param.awardDict = {{PropType::ShopCoin, 500}, {PropType::Tube_Skin, 9}};
    RedeemGrant::Grant(param);
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), INT_MAX);
    const std::string skins = Stored("TubeSkinState");
    EXPECT_EQ(skins, Stored("TubeSkinState")) << "9 unlocks nothing";
    param.awardDict = {{PropType::Tube_Skin, -1}};
    RedeemGrant::Grant(param);
    EXPECT_EQ(skins, Stored("TubeSkinState")) << "-1 unlocks nothing";
    param.awardDict = {{PropType::Tube_Skin, 4}};
    RedeemGrant::Grant(param);
    // "<in use>#<new>^...#<owned>^...#": 4 is among the new skins.
    EXPECT_NE(Stored("TubeSkinState").find("#4^"), std::string::npos) << Stored("TubeSkinState");
    const auto events = TgaEvents(data.Path(), "gga_deeplink_reward");
    // Three grants, three events: even the second, which unlocked nothing, is reported.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["properties"]["coin"], 10);
    EXPECT_EQ(events[0]["properties"]["skin"], 0);
    EXPECT_EQ(events[2]["properties"]["skin"], 4);
}

// The game started from a link (its command line): the stand-in hands it over
// as the new-intent event once the game listens, as a phone does.
TEST(DeepLinkLaunchTest, TheLaunchLinkArrivesAsTheNewIntentEvent) {
    // Declared before the runtime, so it is destroyed after it and the folder is there as long as
    // the runtime may write to it.
    testsupport::TempDir folder;
    engine::RuntimeDef def;
    def.persistentDataPath = folder.Path();
    testsupport::TestRuntime rt(def);
    // Needed before the link is built a few lines down, since Encipher reads the alphabet set
    // here.
    EXPECT_TRUE(DeepLinkHelper::SetCipher(
        "k3m6HCwNTDaybqFul4*RVSvQEs5rUZjiYMO_92ohK1WJXp7ABfcnG8LxgI0ed+ztP", 17));
    // The link is handed over before the callback helper and the manager exist. It has to be kept
    // until they listen, or it would be lost.
    auto sdk = native::RegisterDesktopSdk(
        {.launchLink = "https://com.example.game/vnlink.html?vndata=" +
                       Escaped(Encipher("id*START1_start*0_end*0_version*1"))});
    VELUNOR::VNSDKFramework::VNSDKCallBackHelper::GetInstance();
    DeeplinkManager::GetInstance();
    rt.Run(3);
    // Exactly one call: the launch link must be neither dropped nor redeemed twice. The assertion
    // also protects the index in the next check.
    ASSERT_EQ(sdk->CallsOf("URdm").size(), 1u);
    EXPECT_EQ(engine::NativeArg<std::string>(sdk->CallsOf("URdm")[0].args, 0), "START1");
}

// ---------------------------------------------------------------- a link that opens the game

// The reward link the service would make for `id`, for the game's own settings.
std::string LaunchRewardLink(const std::string& id) {
    // Takes the cipher and app id from the settings in the game's bundle, because the whole game
    // will decipher the link with those and not with the fixed alphabet of the tests above.
    const auto text = engine::Files::ReadText(
        engine::Files::Combine(testsupport::BundleFolder(), "sdk.settings"));
    std::string error;
    const auto settings = engine::SettingsText::Parse(text.value_or(""), error);
    // Without readable settings the link is empty, and the caller then starts the game with no
    // launch link.
    if (!settings) return {};
    // Has to come before the return, where Encipher works with the alphabet and offset set by this
    // call.
    EXPECT_TRUE(DeepLinkHelper::SetCipher(settings->at("DeepLinkKeys"),
                                          std::stoi(settings->at("DeepLinkOffset"))));
    return "https://" + settings->at("DeepLinkAppId") +
           "/vnlink.html?vndata=" + Escaped(Encipher("id*" + id + "_start*0_end*0_version*1"));
}

// A returning player who holds every prop, coins and a skin opens the game by a
// reward link (its command line) whose answer grants every kind: on the real
// start-up each grant adds to what the player held, whatever had been read from
// the store by the time the answer came, and it stays so after a restart.
TEST(RedeemLaunchTest, ALaunchLinksRewardsAddToWhatThePlayerHolds) {
    testsupport::TempDir data;
    // All amounts are above zero and mostly different, so a grant that replaced the held amount or
    // went to the wrong prop would show.
    const std::map<PropType, int> held = {{PropType::Undo, 5},
                                          {PropType::Faucet, 2},
                                          {PropType::Hint, 9},
                                          {PropType::Add, 1},
                                          {PropType::Shuffle, 4}};
    // Must agree with the amounts in the answer text below, where the props appear under their
    // reward keys.
    const std::map<PropType, int> granted = {{PropType::Undo, 5},
                                             {PropType::Faucet, 5},
                                             {PropType::Hint, 5},
                                             {PropType::Add, 3},
                                             {PropType::Shuffle, 2}};
    {
        // The first of three games on the same folder. It ends with its block, so the next one has
        // to read everything back from the files.
        WholeGame game(data.Path());
        ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60))
            << "start-up reached no board";
        for (const auto& [type, count] : held)
            PropManager::Instance()->SetCount(type, count, false);
        CoinManager::Instance()->SetCoinCount(300);
        PlayerSavedSetManager::Instance()->UnlockTubeSkin(2);
        LevelManager::Instance()->MaxLevelSerial = 3;
        GameFrameWork::UserFileData::Instance()->SetIntForKey("MaxLevelSerial", 3, true);
    }
    // One entry with all seven kinds. Besides the props it brings 250 coins, which make 550 with
    // the 300 held, and skin 4 next to the unlocked skin 2.
    const std::string answer =
        R"({"code":0,"data":[{"RD_ID":"WELCOME5","RD_UID":"","RD_RW":"{\"20001\":5,)"
        R"(\"20002\":5,\"20003\":5,\"20005\":3,\"20004\":2,\"10001\":250,\"30001\":4}"}]})";
    // The desktop SDK takes its answer for a code from this file in the data folder, so it must be
    // written before the game with the launch link starts.
    ASSERT_TRUE(engine::Files::WriteAtomic(
        engine::Files::Combine(data.Path(), native::DesktopSdk::AnswersFile),
        nlohmann::json{{"redeem", {{"WELCOME5", answer}}}}.dump()));
    // Called in two different games, so the instances are fetched anew on each call; pointers kept
    // from the first game would be stale in the second.
    const auto expectHeld = [&](const char* when) {
        SCOPED_TRACE(when);
        auto* store = GameFrameWork::UserFileData::Instance();
        for (const auto& [type, count] : held) {
            SCOPED_TRACE(PropManager::PropName(type));
            // The manager and the store have to agree on the sum, for example 9 + 5 = 14 for the
            // hint and 1 + 3 = 4 for the add prop. A grant made on a count not yet loaded would
            // show only the granted part.
            EXPECT_EQ(PropManager::Instance()->GetCount(type), count + granted.at(type));
            EXPECT_EQ(store->GetIntForKey("Prop" + PropManager::PropName(type), 0),
                      count + granted.at(type));
        }
        EXPECT_EQ(CoinManager::Instance()->CoinCount(), 550);
        // Skin 2 was unlocked before the link and skin 4 came with it, so the grant must not
        // rewrite the list of skins from scratch.
        EXPECT_TRUE(PlayerSavedSetManager::Instance()->IsIndexTubeUnlock(2));
        EXPECT_TRUE(PlayerSavedSetManager::Instance()->IsIndexTubeUnlock(4));
        EXPECT_EQ(store->GetStringForKey(RedeemGrant::RedeemCodeAlreadyReceived, ""), "WELCOME5");
    };
    {
        WholeGame game(data.Path(), {}, {.launchLink = LaunchRewardLink("WELCOME5")});
        // The result screen opens after the grant, so once it is there all amounts must be in
        // place.
        ASSERT_TRUE(
            game.RunUntil([] { return WholeGame::Screen<RedeemResultLayer>() != nullptr; }, 60))
            << "the result screen did not open";
        EXPECT_TRUE(WholeGame::Screen<RedeemResultLayer>()->_success);
        expectHeld("when the result shows");
    }
    // Started without a link. The sums must be the same as before: nothing lost with the earlier
    // game, and nothing granted a second time.
    WholeGame game(data.Path());
    // Waits for the home screen with the loading layer gone, so that the check looks at a finished
    // start-up.
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.Home() && !OpenViewManager::IsExist("LoadPercentageLayer"); }, 60));
    expectHeld("after a restart");
}

}  // namespace
}  // namespace gametest
