// Analytics through the facade: the property texts byte for byte, and which
// service receives what.

#include <gtest/gtest.h>

#include <locale>

#include "MySdkToolTestSupport.h"

namespace gametest {
namespace {

using Strings = std::vector<std::string>;

// Each value is written as the only member of an object, so the expected text is the written form
// between fixed braces. Numbers are normalised, as 1,000 becomes 1000 and 2e3 becomes 2000; JSON
// words, arrays and objects stay unquoted; whatever does not read as JSON becomes a quoted string.
TEST(MySdkToolTextPairs, EachValueTextIsReadForItsType) {
    struct Case {
        std::string value;
        std::string written;
    };
    const Case cases[] = {
        {"12", "12"},
        {"1.50", "1.5"},
        {"1,000", "1000"},
        {" -7 ", "-7"},
        {"2e3", "2000"},
        {"abc", R"("abc")"},
        {"", R"("")"},
        {"true", "true"},
        {"false", "false"},
        {"null", "null"},
        {R"("quoted")", R"("quoted")"},
        {"'single'", R"("single")"},
        {"[1, 2]", "[1, 2]"},
        {"[]", "[]"},
        {R"({"a": 1})", R"({"a": 1})"},
        // Texts that would break the object are escaped as the game's printer does.
        {"say \"hi\"", R"("say \"hi\"")"},
        {"a\\b", R"("a\\b")"},
        {"two\nlines", R"("two\nlines")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MySdkTool::TextPairsJson({"k"}, {c.value}), "{\"k\": " + c.written + "}")
            << c.value;
    }
    // Keys are escaped in the same way as string values.
    EXPECT_EQ(MySdkTool::TextPairsJson({"a\"b"}, {"1"}), R"({"a\"b": 1})");
}

// In text pairs a later key that differs only in case replaces the value but keeps the first
// spelling and place: Level takes the 2 and still stands before mode. Typed pairs keep both
// spellings as separate members.
TEST(MySdkToolTextPairs, KeysMergeWithoutCaseInTextPairsButNotInTypedPairs) {
    EXPECT_EQ(MySdkTool::TextPairsJson({"Level", "mode", "level"}, {"1", "x", "2"}),
              R"({"Level": 2,"mode": "x"})");
    EXPECT_EQ(MySdkTool::TypedPairsJson({"Level", "level"}, {1, 2}, false),
              R"({"Level": 1,"level": 2})");
    EXPECT_EQ(MySdkTool::TextPairsJson({"a", "b", "c"}, {"1"}), R"({"a": 1})")
        << "the shorter list decides";
    EXPECT_EQ(MySdkTool::TextPairsJson({}, {}), "{}");
}

TEST(MySdkToolTypedPairs, ListsBecomeArraysAndAnObjectTextBecomesTheObject) {
    // Builds one list element, an object with a number and a text, wrapped as the property type
    // that a JSON list holds.
    auto dict = [](int n) {
        auto o = std::make_shared<Json::JsonObject>();
        o->Set("n", Json::JsonValue(n));
        o->Set("t", Json::JsonValue(std::string("x")));
        return std::make_shared<Json::JsonProperty>(Json::JsonValue(o));
    };
    const Json::JsonValue list(Json::JsonValue::List{dict(1), dict(2)});
    const std::string object = R"({"move": 3})";
    // Members are joined by a comma without a space, while array elements have a space after the
    // comma; the expected texts depend on that difference. The object text is last here, so its
    // closing quote stands directly before the outer brace and the quotes around it are dropped.
    EXPECT_EQ(MySdkTool::GroupPairsJson({"a", "b", "c"}, {5, list, object}),
              R"({"a": 5,"b": [{"n": 1,"t": "x"}, {"n": 2,"t": "x"}],"c": {"move": 3}})");
    // With the object text first and a number last no quote stands before a
    // closing brace: the text stays a quoted string.
    EXPECT_EQ(MySdkTool::GroupPairsJson({"c", "a"}, {object, 5}), R"({"c": "{"move": 3}","a": 5})");
    // Typed values: strings escaped, numbers and flags as themselves.
    EXPECT_EQ(MySdkTool::TypedPairsJson({"s", "f", "b", "d"},
                                        {std::string("q\""), 0.5f, true, 1.25}, false),
              R"({"s": "q\"","f": 0.5,"b": true,"d": 1.25})");
}

TEST(MySdkToolTypedPairs, ADecimalCommaLocaleStillWritesAPoint) {
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The new locale owns the facet and deletes it, so the bare new is not a leak. Streams created
    // while this locale is global would write 0.5 with a comma, which would break the JSON.
    const std::locale previous = std::locale::global(std::locale(std::locale(), new Comma));
    const std::string text = MySdkTool::TypedPairsJson({"f"}, {0.5f}, false);
    const std::string pairs = MySdkTool::TextPairsJson({"f"}, {"0.5"});
    // The texts are made first and compared only after the old locale is back, so a failed
    // comparison cannot leave the comma to later tests.
    std::locale::global(previous);
    EXPECT_EQ(text, R"({"f": 0.5})");
    EXPECT_EQ(pairs, R"({"f": 0.5})");
}

// The fourth argument of MyTGAEvent asks for Firebase under the name log fiEBt, the fifth for YAME
// and fiEV; TGE and AoDE get the event either way. A name with gga_ anywhere in it, as in
// my_gga_mid, is kept from fiEBt even when the flag asks for it.
TEST_F(MySdkToolTest, EventsReachTheServicesOfTheRoutingTable) {
    MySdkTool* tool = Tool();
    tool->MyTGAEvent("gga_fb_lead", {"click"}, {"no"}, true, false);
    tool->MyTGAEvent("my_gga_mid", {"a"}, {"1"}, true, false);
    tool->MyTGAEvent("plain", {"a"}, {"1"}, false, true);
    tool->MyFirebaseEvent("m_iin_bin_63", true);
    tool->MyFirebaseEvent("gga_daygame_start", {"level"}, {"3"});
    // Missing values and empty lists differ: the first sends the name with no property text, the
    // second sends an empty object.
    tool->MyTGAEvent("absent", Strings{"a"}, std::nullopt, true, false);
    tool->MyTGAEvent("empty", Strings{}, Strings{}, true, false);
    tool->TGAEventGroup2("group", {"x"}, {1}, false);
    tool->MyTenjinEvent("tj");

    EXPECT_EQ(Sent("TGE"),
              (Strings{R"(gga_fb_lead {"click": "no"})", R"(my_gga_mid {"a": 1})",
                       R"(plain {"a": 1})", "absent ", "empty {}", R"(group {"x": 1})"}));
    EXPECT_EQ(Sent("AoDE"), (Strings{R"(gga_fb_lead {"click": "no"})", R"(my_gga_mid {"a": 1})",
                                     R"(plain {"a": 1})", "absent ", "empty {}"}))
        << "the second group form reaches Amazon only with its flag";
    EXPECT_EQ(Sent("YAME"), (Strings{R"(plain {"a": 1})"}));
    EXPECT_EQ(Sent("fiEV"), (Strings{R"(plain {"a": 1})"}));
    EXPECT_EQ(Sent("fiEBt"), (Strings{"m_iin_bin_63 ", "absent ", "empty {}"}))
        << "no name holding gga_ reaches Firebase";
    EXPECT_EQ(CallCount("tjE"), 1u);
}

// Lists of unequal length are refused as a whole, unlike in TextPairsJson, where the shorter list
// decides. Calls are counted from a starting value because creating the tool may already have set
// properties.
TEST_F(MySdkToolTest, UserPropertiesNeedListsOfOneLength) {
    MySdkTool* tool = Tool();
    const size_t before = CallCount("setTGUP");
    tool->MySetTGAUserProperties({"a", "b"}, {"1", "2", "3"});
    EXPECT_EQ(CallCount("setTGUP"), before);
    tool->MySetTGAUserProperties({"a", "b"}, {"1", "x"});
    ASSERT_EQ(CallCount("setTGUP"), before + 1);
    EXPECT_EQ(engine::NativeArg<std::string>(Sdk().CallsOf("setTGUP").back().args, 0),
              R"({"a": 1,"b": "x"})");
    EXPECT_EQ(engine::NativeArg<std::string>(Sdk().CallsOf("AoDUPr").back().args, 0),
              R"({"a": 1,"b": "x"})");
}

}  // namespace
}  // namespace gametest
