#include "framework/JsonModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "framework/JsonHelper.h"
#include "framework/StringToJson.h"

using GameFrameWork::JsonObject;
using GameFrameWork::JsonProperty;
using GameFrameWork::JsonPropertyType;
using GameFrameWork::NotSupportedException;

namespace {

struct ValueCase {
    const char* text;
    JsonPropertyType frameworkType;
    JsonPropertyType jsonType;
    const char* printed;  // ToString of the framework variant
};

class PropertyParseTest : public testing::TestWithParam<ValueCase> {};

TEST_P(PropertyParseTest, BothVariants) {
    const ValueCase& c = GetParam();
    JsonProperty fw(c.text);
    Json::JsonProperty js(c.text);
    EXPECT_EQ(fw.Type(), c.frameworkType) << c.text;
    EXPECT_EQ(js.Type(), c.jsonType) << c.text;
    EXPECT_EQ(fw.ToString(), c.printed) << c.text;
}

using T = JsonPropertyType;
INSTANTIATE_TEST_SUITE_P(Cases, PropertyParseTest,
                         testing::Values(ValueCase{"12", T::Number, T::Number, "12"},
                                         ValueCase{"'12'", T::String, T::String, R"("12")"},
                                         ValueCase{"abc", T::String, T::String, R"("abc")"},
                                         ValueCase{" 12 ", T::Number, T::Number, "12"},
                                         ValueCase{"(5)", T::Number, T::String, "-5"},
                                         ValueCase{"1,000.5", T::Number, T::Number, "1000.5"},
                                         ValueCase{"5-", T::Number, T::String, "-5"},
                                         ValueCase{"", T::String, T::String, R"("")"},
                                         ValueCase{"true", T::Bool, T::Bool, "true"},
                                         ValueCase{"True", T::String, T::String, R"("True")"},
                                         ValueCase{"null", T::Null, T::Null, "null"},
                                         ValueCase{"[1, 2]", T::Array, T::Array, "[1, 2]"},
                                         ValueCase{"{\"a\":1}", T::Object, T::Object,
                                                   R"({"a": 1})"},
                                         ValueCase{"\"", T::String, T::String, R"("\"")"},
                                         ValueCase{R"("a\"b\\c\n\u00e9")", T::String, T::String,
                                                   "\"a\\\"b\\\\c\\n\xC3\xA9\""}));

TEST(JsonProperty, StringDecoding) {
    EXPECT_EQ(JsonProperty(R"("\'\/\b\f\r\t")").Value(), std::string("'/\b\f\r\t"));
    EXPECT_EQ(JsonProperty(R"("a\xb")").Value(), std::string("ab"));  // unknown escape vanishes
    EXPECT_EQ(JsonProperty(R"("\uD83D\uDE00")").Value(), std::string("\xF0\x9F\x98\x80"));
    EXPECT_EQ(JsonProperty(R"("\u12")").Value(), std::string("12"));  // short \u dropped
    EXPECT_EQ(JsonProperty(R"("end\")").Value(), std::string("end"));
}

TEST(JsonProperty, ForceParseStringKeepsNumbersAsText) {
    Json::JsonProperty forced("12", true);
    EXPECT_EQ(forced.Type(), T::String);
    EXPECT_EQ(forced.Value(), std::string("12"));
    Json::JsonProperty parsed("12", false);
    EXPECT_EQ(parsed.Type(), T::Number);
    Json::JsonProperty p;
    p.ForceParseString("[1]");
    EXPECT_EQ(p.Type(), T::Array);
    EXPECT_EQ(p[0]->Type(), T::Number);  // only the top level is forced
}

TEST(JsonProperty, ValueTextsDifferByVariant) {
    EXPECT_EQ(JsonProperty("true").Value(), std::nullopt);
    EXPECT_EQ(Json::JsonProperty("false").Value(), std::string("False"));
    EXPECT_EQ(JsonProperty("2.50").Value(), std::string("2.5"));
    EXPECT_EQ(JsonProperty("[1]").Value(), std::nullopt);
    EXPECT_TRUE(JsonProperty("true").IsTrue());
    EXPECT_FALSE(JsonProperty("'true'").IsTrue());
}

TEST(JsonProperty, SetValueByTypeKeepsOtherFields) {
    JsonProperty p;
    EXPECT_EQ(p.Type(), T::Null);
    EXPECT_EQ(p.Count(), 1);
    p.SetValue("text");
    EXPECT_EQ(p.Type(), T::String);
    p.SetValue(3);
    EXPECT_EQ(p.Type(), T::Number);
    EXPECT_EQ(p.Number(), 3);
    EXPECT_EQ(p.GetValue<std::string>(), "");  // typed read of another type: the default
    EXPECT_EQ(p.GetValue<double>(), 3);
    p.SetValue(0.1f);
    EXPECT_EQ(p.ToString(), "0.1");
    p.SetValue(true);
    EXPECT_EQ(p.Type(), T::Bool);
    EXPECT_TRUE(std::isnan(p.Number()));
    p.SetValue(nullptr);
    EXPECT_EQ(p.Type(), T::Null);
    // The earlier text is still held; only Clear empties it.
    p.SetValue(JsonProperty::List{});
    EXPECT_EQ(p.Type(), T::Array);
    EXPECT_EQ(p.Count(), 0);
    p.Clear();
    EXPECT_EQ(p.Type(), T::Null);
    p.SetValue(std::make_shared<JsonObject>());
    EXPECT_EQ(p.Type(), T::Object);
    p.SetValue(std::shared_ptr<JsonObject>());
    EXPECT_EQ(p.Type(), T::Null);
}

TEST(JsonProperty, IndexersAddAndItems) {
    auto array = std::make_shared<JsonProperty>();
    auto first = array->Add(1);
    array->Add("x");
    EXPECT_EQ(array->Type(), T::Array);
    EXPECT_EQ(array->Count(), 2);
    EXPECT_EQ((*array)[0], first);
    EXPECT_EQ((*array)[2], nullptr);
    EXPECT_EQ((*array)[-1], nullptr);
    EXPECT_EQ(array->Items().size(), 2u);
    EXPECT_EQ(array->ToString(), R"([1, "x"])");

    auto scalar = std::make_shared<JsonProperty>(7);
    EXPECT_EQ((*scalar)[0], scalar);
    EXPECT_EQ((*scalar)[1], nullptr);
    EXPECT_EQ(scalar->Items(), JsonProperty::List{scalar});
    EXPECT_EQ((*scalar)["a"], nullptr);
    EXPECT_THROW(scalar->Add(1), NotSupportedException);
    try {
        scalar->Set("a", first);
        FAIL();
    } catch (const NotSupportedException& e) {
        EXPECT_STREQ(e.what(), "Json属性不是对象类型!");
    }
    try {
        JsonProperty("'s'").Add(1);
        FAIL();
    } catch (const NotSupportedException& e) {
        EXPECT_STREQ(e.what(), "Json属性不是Array类型，无法添加元素!");
    }
    // A property not held by a shared_ptr answers a copy of itself.
    JsonProperty local(5);
    ASSERT_NE(local[0], nullptr);
    EXPECT_EQ(local[0]->Number(), 5);

    auto objectProperty = std::make_shared<JsonProperty>(std::make_shared<JsonObject>());
    objectProperty->Set("k", first);
    EXPECT_EQ((*objectProperty)["k"], first);
    EXPECT_EQ(objectProperty->Object()->ToString(), R"({"k": 1})");
}

TEST(JsonObject, ParsesTheForgivingGrammar) {
    JsonObject o(R"({"a": 1, "b" : "x y", "c":[1, 2]})");
    EXPECT_EQ(o.GetPropertyNames(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(o["a"]->Number(), 1);
    EXPECT_EQ(o["b"]->Value(), std::string("x y"));
    ASSERT_EQ(o["c"]->Type(), T::Array);
    EXPECT_EQ(o["c"]->Count(), 2);
    EXPECT_EQ((*o["c"])[1]->Number(), 2);
    EXPECT_EQ(o.Properties<double>("a"), 1);
    EXPECT_EQ(o.Properties<std::string>("missing"), "");
}

TEST(JsonObject, QuirksTheDataRelyOn) {
    // Blanks inside keys vanish.
    EXPECT_NE(JsonObject(R"({"first name":"x"})")["firstname"], nullptr);
    // A comma inside a quoted value ends it; the rest is dropped.
    JsonObject comma(R"({"a":"x,y"})");
    EXPECT_EQ(comma["a"]->Value(), std::string("\"x"));
    EXPECT_EQ(comma.GetPropertyNames().size(), 1u);
    // Brackets protect commas; nested objects and unquoted keys.
    JsonObject nested(R"({o:{"x":[1,{"y":2}]},"z":null})");
    ASSERT_NE(nested["o"], nullptr);
    EXPECT_EQ((*(*nested["o"])["x"])[1]->Object()->Properties<double>("y"), 2);
    EXPECT_EQ(nested["z"]->Type(), T::Null);
    // A repeated name replaces the earlier property in its place.
    JsonObject repeated(R"({"a":1,"b":2,"a":3})");
    EXPECT_EQ(repeated.ToString(), R"({"a": 3,"b": 2})");
    // Line breaks stay in the value text.
    EXPECT_EQ(JsonObject("{\"a\":\"x\ny\"}")["a"]->Value(), std::string("x\ny"));
    // An escaped quote does not end the quoted text, so its blanks stay.
    EXPECT_EQ(JsonObject(R"({"s": "say \"hi there\""})")["s"]->Value(),
              std::string("say \"hi there\""));
    EXPECT_TRUE(JsonObject("{}").IsNull());
}

TEST(JsonObject, ParseErrors) {
    for (const char* bad : {"", "x", "{", "[1]", "{\"a\":1"}) {
        try {
            JsonObject o(bad);
            FAIL() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), std::string("传入文本不符合Json格式!") + bad);
        }
    }
    try {
        JsonProperty p("[\"a]");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "无法解析Json Array对象!");
    }
    EXPECT_THROW(JsonObject(R"({"a":[{"b":"c]})"), std::invalid_argument);
    // A failed parse leaves the property as it was.
    JsonProperty p(4);
    EXPECT_THROW(p.Parse("[[1]"), std::invalid_argument);
    EXPECT_EQ(p.Number(), 4);
    // Endless nesting is refused, not recursed into.
    EXPECT_THROW(JsonProperty(std::string(1000, '[') + std::string(1000, ']')),
                 std::invalid_argument);
}

TEST(JsonArray, ItemsOfTheForgivingGrammar) {
    JsonProperty bools("[true, false]");
    ASSERT_EQ(bools.Count(), 2);
    EXPECT_TRUE(bools[0]->IsTrue());
    EXPECT_EQ(bools[1]->Type(), T::String);
    EXPECT_EQ(bools[1]->Value(), std::string(" false"));
    EXPECT_EQ(JsonProperty("[]").Count(), 0);
    JsonProperty blank("[ ]");
    ASSERT_EQ(blank.Count(), 1);
    EXPECT_EQ(blank[0]->Value(), std::string(" "));
    JsonProperty texts(R"(["a", "b"])");
    ASSERT_EQ(texts.Count(), 2);
    EXPECT_EQ(texts[0]->Value(), std::string("a"));
    EXPECT_EQ(texts[1]->Value(), std::string("b"));
    // Escaped quotes and commas inside quotes stay in the item.
    JsonProperty escaped(R"(["a\"b,c", 'd'])");
    ASSERT_EQ(escaped.Count(), 2);
    EXPECT_EQ(escaped[0]->Value(), std::string("a\"b,c"));
    EXPECT_EQ(escaped[1]->Value(), std::string("d"));
    JsonProperty nested("[1, [2,3], {\"k\":4}]");
    ASSERT_EQ(nested.Count(), 3);
    EXPECT_EQ(nested[1]->Count(), 2);
    EXPECT_EQ(nested[2]->Object()->Properties<double>("k"), 4);
}

TEST(JsonPrint, LayoutAndEscaping) {
    JsonObject o;
    EXPECT_EQ(o.ToString(), "{}");
    o.Set("a", 1);
    o.Set("b", "x");
    EXPECT_EQ(o.ToString(), R"({"a": 1,"b": "x"})");
    auto list = std::make_shared<JsonProperty>();
    list->Add(1);
    list->Add(2);
    o.Set("c", list);
    o.Set("d", "say \"hi\"\\ \x01");
    o.Set("e\"", 2.5);
    o.Set("f", nullptr);
    const std::string text = o.ToString();
    EXPECT_EQ(text,
              "{\"a\": 1,\"b\": \"x\",\"c\": [1, 2],\"d\": \"say \\\"hi\\\"\\\\ \\u0001\","
              "\"e\\\"\": 2.5,\"f\": null}");
    // Whatever it holds, the printed text is valid JSON.
    auto parsed = nlohmann::json::parse(text);
    EXPECT_EQ(parsed["d"], "say \"hi\"\\ \x01");
    EXPECT_EQ(parsed["e\""], 2.5);

    EXPECT_EQ(o.RemoveProperty("b")->Value(), std::string("x"));
    EXPECT_EQ(o.RemoveProperty("b"), nullptr);
    EXPECT_EQ(o.GetPropertyNames().front(), "a");
    o.Set("b", true);
    EXPECT_EQ(o.GetPropertyNames().back(), "b");  // a removed name comes back at the end
}

TEST(JsonObject, SharedPropertiesAndCallbackConstructor) {
    auto shared = std::make_shared<JsonProperty>(1);
    JsonObject a, b;
    a.Set("p", shared);
    b.Set("q", shared);
    shared->SetValue(2);
    EXPECT_EQ(a.ToString(), R"({"p": 2})");
    EXPECT_EQ(b.ToString(), R"({"q": 2})");

    JsonObject built([](JsonObject& o) { o.Set("k", "v"); });
    EXPECT_EQ(built.ToString(), R"({"k": "v"})");
    JsonObject none(std::function<void(JsonObject&)>{});
    EXPECT_TRUE(none.IsNull());
}

TEST(JsonObject, LoadOfTheJsonVariant) {
    Json::JsonObject o(R"({"b":true,"i":-2.7,"f":0.5,"s":"t","n":"x","big":1e20})");
    bool flag = false;
    EXPECT_TRUE(o.Load("b", flag));
    EXPECT_TRUE(flag);
    int i = 9;
    EXPECT_FALSE(o.Load("missing", i));
    EXPECT_EQ(i, 9);
    EXPECT_TRUE(o.Load("i", i));
    EXPECT_EQ(i, -2);
    EXPECT_TRUE(o.Load("n", i));
    EXPECT_EQ(i, 0);
    EXPECT_TRUE(o.Load("big", i));
    EXPECT_EQ(i, 2147483647);
    float f = 0;
    EXPECT_TRUE(o.Load("f", f));
    EXPECT_EQ(f, 0.5f);
    EXPECT_TRUE(o.Load("s", f));
    EXPECT_TRUE(std::isnan(f));
    std::string s;
    EXPECT_TRUE(o.Load("s", s));
    EXPECT_EQ(s, "t");
    EXPECT_TRUE(o.Load("b", s));
    EXPECT_EQ(s, "True");
}

TEST(StringToJson, Fragments) {
    using Main::StringToJson;
    EXPECT_EQ(StringToJson::ToJson("k", 5, false), R"("k": 5)");
    EXPECT_EQ(StringToJson::ToJson("k", 5, true), R"({"k": 5})");
    auto inner = std::make_shared<Json::JsonObject>();
    inner->Set("b", 1);
    EXPECT_EQ(StringToJson::ToJson("a", Json::JsonValue(inner), false), R"("a": {"b": 1)");

    const std::vector<std::string> keys{"x", "y", "z"};
    const std::vector<Json::JsonValue> values{1, "two"};
    EXPECT_EQ(StringToJson::ToJson(keys, values, true), R"({"x": 1,"y": "two"})");

    const std::vector<StringToJson::Element> elements{
        Json::JsonValue(1), StringToJson::Entries{{"n", Json::JsonValue("a")}, {"m", 2}}};
    EXPECT_EQ(StringToJson::ToJson("list", elements, true), R"({"list": [1, {"n": "a","m": 2}]})");
    EXPECT_EQ(StringToJson::ToJson("list", std::vector<StringToJson::Element>{}, true),
              R"({"list": null})");

    EXPECT_EQ(StringToJson::ToJsonValueArray("items", std::map<int, int>{{3, 4}, {1, 2}}),
              R"({"items": [{"id": 1,"num": 2}, {"id": 3,"num": 4}]})");
    EXPECT_EQ(StringToJson::ToJsonValueArray("items", std::map<int, int>{}), R"({"items": null})");
}

TEST(JsonHelper, ReadsTheKeyValueList) {
    GameFrameWork::JsonHelper helper(
        R"({"ConfigInfo":[{"Key":"k1","Value":"v1"},{"Key":"k2","Value":"v2"},{"Key":"k1","Value":"again"}]})");
    EXPECT_EQ(helper.GetDataCount(), 2);
    EXPECT_EQ(helper.DataStr.at("k1"), "v1");
    EXPECT_EQ(helper.DataStr.at("k2"), "v2");

    EXPECT_EQ(GameFrameWork::JsonHelper("{}").GetDataCount(), 0);
    for (const char* bad :
         {"not json", "[1]", R"({"ConfigInfo":5})", R"({"ConfigInfo":[{"Key":1,"Value":"v"}]})"}) {
        EXPECT_EQ(GameFrameWork::JsonHelper(bad).GetDataCount(), 0) << bad;
    }
}

}  // namespace
