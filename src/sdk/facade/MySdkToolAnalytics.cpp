// The analytics half of the facade: one property text per event, handed to
// the services the native SDK carries. The game's own events ("gga_") never
// go to Firebase.

#include <cctype>
#include <stdexcept>

#include "engine/Log.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"

namespace {

// Sizes are compared first, so the loop can index b with a's positions. The cast to unsigned char
// is needed because std::tolower has undefined behaviour for negative values, and the bytes of
// non-ASCII text can be negative where char is signed.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A value text read as JSON for its type; what does not read stays the text.
std::shared_ptr<Json::JsonProperty> ReadValue(const std::string& text) {
    try {
        // The text decides the type: "12" goes out as a number, while a word such as abc, which is
        // no JSON, throws and is wrapped as a plain string below. A bad value therefore costs its
        // type and never the whole event.
        return std::make_shared<Json::JsonProperty>(text);
    } catch (const std::exception&) {
        return std::make_shared<Json::JsonProperty>(Json::JsonValue(text));
    }
}

// `"key": ` as the printer writes a key.
std::string KeyText(const std::string& key) {
    // Letting the printer write a one-entry object gives the key its normal escaping and spacing.
    // For key a the text is {"a": ""}, nine characters; the cut skips the opening brace and drops
    // the last three, the empty value and the closing brace, which leaves five: "a": with its
    // space.
    Json::JsonObject one;
    one.Set(key, Json::JsonValue(std::string()));
    const std::string text = one.ToString();  // {"key": ""}
    return text.substr(1, text.size() - 4);
}

// Looks at the outer characters only and parses nothing, so {} passes and so does any text that
// merely starts and ends with braces. The size test keeps front() and back() off an empty string
// and rejects a lone brace.
bool HoldsObjectText(const std::string& text) {
    return text.size() >= 2 && text.front() == '{' && text.back() == '}';
}

}  // namespace

std::string MySdkTool::TextPairsJson(const std::vector<std::string>& keys,
                                     const std::vector<std::string>& values) {
    Json::JsonObject object;
    // Stops at the shorter list, so surplus keys or values are dropped. Callers that want unequal
    // lists refused check the sizes before calling.
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        // A key that equals an earlier one in any case replaces its value and
        // keeps the earlier spelling.
        std::string key = keys[i];
        // Stored names never match each other in this comparison, so at most one can match the new
        // key. Keys Level and level with values 1 and 2 give a single entry, Level with 2.
        for (const auto& earlier : object.GetPropertyNames())
            if (SameIgnoringCase(earlier, key)) key = earlier;
        object.Set(key, ReadValue(values[i]));
    }
    return object.ToString();
}

// Joins the pairs by hand instead of filling one object, so the given order is kept and a repeated
// key appears twice. lists turns on the special treatment of object texts; objectTextsBare matters
// only when lists is true.
std::string MySdkTool::TypedPairsJson(const std::vector<std::string>& keys,
                                      const std::vector<Json::JsonValue>& values, bool lists,
                                      bool objectTextsBare) {
    std::string text = "{";
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        if (i > 0) text += ",";
        // get_if gives null for a value that is not a string, so numbers and other types go
        // straight to the printer below.
        const auto* str = std::get_if<std::string>(&values[i].Get());
        if (lists && str && HoldsObjectText(*str)) {
            // Written as given: quoted, or bare so that it reads as the object.
            const std::string quote = objectTextsBare ? "" : "\"";
            text += KeyText(keys[i]) + quote + *str + quote;
            continue;
        }
        // Every other pair is printed as an object of its own and loses its outer braces:
        // {"level": 5} becomes "level": 5. Escaping and number format thus stay the printer's
        // work.
        Json::JsonObject one;
        one.Set(keys[i], values[i]);
        const std::string pair = one.ToString();
        text += pair.substr(1, pair.size() - 2);
    }
    return text + "}";
}

std::string MySdkTool::GroupPairsJson(const std::vector<std::string>& keys,
                                      const std::vector<Json::JsonValue>& values) {
    // An object text is sent as the object when the text holds a quote before
    // an opening and one before a closing brace; only the quotes around such
    // texts go, so other strings stay intact.
    const std::string quoted = TypedPairsJson(keys, values, true, false);
    // Both searches run over the whole text, not value by value. A string in last place, followed
    // by the outer closing brace, also counts as a quote before a closing brace. Once both are
    // found, the second pass writes all object texts bare, not just the one that matched.
    if (quoted.find("\"{") == std::string::npos || quoted.find("\"}") == std::string::npos)
        return quoted;
    return TypedPairsJson(keys, values, true, true);
}

void MySdkTool::LogEvent(const std::string& eventStr, const std::string& text) {
    engine::Log::Info("----- eventStr: " + eventStr + " + ----------- eventProperties: " + text);
}

void MySdkTool::SendFirebase(const std::string& eventStr, const std::string& text, bool batched) {
    // Matches "gga_" anywhere in the name, not only at its start.
    if (eventStr.find("gga_") != std::string::npos) return;
    if (batched) {
        // Empty text means the event has no properties, and the overload that takes the name alone
        // is used.
        if (text.empty())
            VNSDK::firebaseEventBatch(eventStr);
        else
            VNSDK::firebaseEventBatch(eventStr, text);
    } else if (text.empty()) {
        VNSDK::firebaseEvent(eventStr);
    } else {
        VNSDK::firebaseEvent(eventStr, text);
    }
}

void MySdkTool::TextPairEvent(Route route, const std::string& eventStr,
                              const std::vector<std::string>* keys,
                              const std::vector<std::string>* values, bool newFirebase,
                              bool yandex) {
    // A null list means no properties and gives empty text, which SendFirebase tells apart. Two
    // lists that are present but empty still give an object text.
    const std::string text = keys && values ? TextPairsJson(*keys, *values) : std::string();
    // yandex counts only on the TGA route, which fans out to several services; the other routes
    // reach one service each. newFirebase becomes the batched flag of SendFirebase on the TGA and
    // Firebase routes.
    switch (route) {
        case Route::TGA:
            VNSDK::TGAEvent(eventStr, text);
            VNSDK::AmazonKDSEvent(eventStr, text);
            if (yandex) VNSDK::YAMEvent(eventStr, text);
            LogEvent(eventStr, text);
            SendFirebase(eventStr, text, newFirebase);
            break;
        case Route::Firebase:
            SendFirebase(eventStr, text, newFirebase);
            break;
        case Route::Amazon:
            VNSDK::AmazonKDSEvent(eventStr, text);
            break;
        case Route::Yandex:
            VNSDK::YAMEvent(eventStr, text);
            break;
    }
}

void MySdkTool::MyTenjinEvent(const std::string& strEvent) {
    VNSDK::tenjinEvent(strEvent);
}

void MySdkTool::TGAEventGroup(const std::string& eventStr,
                              const std::vector<std::string>& keyProperty,
                              const std::vector<Json::JsonValue>& arrayList) {
    // With lists false, a string that looks like an object is printed as an ordinary escaped
    // string. TGAEventGroup2 is the variant that can send it as an object.
    const std::string text = TypedPairsJson(keyProperty, arrayList, false);
    VNSDK::TGAEvent(eventStr, text);
    LogEvent(eventStr, text);
}

void MySdkTool::TGAEventGroup2(const std::string& eventStr,
                               const std::vector<std::string>& keyProperty,
                               const std::vector<Json::JsonValue>& arrayList,
                               bool isSendAmazonKDSEvent) {
    const std::string text = GroupPairsJson(keyProperty, arrayList);
    VNSDK::TGAEvent(eventStr, text);
    LogEvent(eventStr, text);
    // TGA gets the event in either case; the flag only adds Amazon, with the identical text.
    if (isSendAmazonKDSEvent) {
        VNSDK::AmazonKDSEvent(eventStr, text);
        engine::Log::Info("-----amazon eventStr: " + eventStr +
                          " + ----------- eventProperties: " + text);
    }
}

void MySdkTool::MySetTGAUserProperties(const std::vector<std::string>& keys,
                                       const std::vector<std::string>& values) {
    // Lists of different length send nothing at all, where TextPairsJson alone would cut them to
    // the shorter one. Two empty lists pass this check.
    if (keys.size() != values.size()) return;
    const std::string text = TextPairsJson(keys, values);
    VNSDK::setTGAUserProperties(text);
    VNSDK::AmazonKDSUserProperty(text);
}

void MySdkTool::MySetTGAUserPropertiesOnce(const std::vector<std::string>& keys,
                                           const std::vector<std::string>& values) {
    if (keys.size() != values.size()) return;
    const std::string text = TextPairsJson(keys, values);
    VNSDK::setTGAUserPropertiesOnce(text);
    // Uses the same Amazon call as MySetTGAUserProperties, so the "once" distinction exists only
    // in the TGA call.
    VNSDK::AmazonKDSUserProperty(text);
}

void MySdkTool::MyAddTGAUserProperties(const std::vector<std::string>& keys,
                                       const std::vector<std::string>& values) {
    if (keys.size() != values.size()) return;
    // Goes to TGA alone; the two setters above also inform Amazon.
    VNSDK::addTGAUserProperties(TextPairsJson(keys, values));
}

void MySdkTool::MySetTGAEventPublicProperties(const std::vector<std::string>& keys,
                                              const std::vector<std::string>& values) {
    if (keys.size() != values.size()) return;
    const std::string text = TextPairsJson(keys, values);
    VNSDK::setTGAEventPublicProperties(text);
    VNSDK::AmazonKDSPublicEventProperty(text);
}

void MySdkTool::MySetAmazonKDSPublicEventProperty(const std::vector<std::string>& keys,
                                                  const std::vector<std::string>& values) {
    if (keys.size() != values.size()) return;
    // Sets the Amazon side only, leaving the public properties of TGA as they are.
    VNSDK::AmazonKDSPublicEventProperty(TextPairsJson(keys, values));
}

void MySdkTool::MyFirebaseSetUserProperty(const std::string& strName, const std::string& strValue) {
    VNSDK::firebaseSetUserProperty(strName, strValue);
}
