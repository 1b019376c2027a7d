#pragma once
// The game's small, forgiving JSON model: an object of named properties in
// insertion order, each property a typed value (text, object, array, number,
// flag, null), with its own lenient parser and printer. Analytics payloads and
// user-property records are built with it; the test-group service's answer is
// read with it.
//
// One implementation serves two variants that differ in small ways:
//   GameFrameWork::JsonObject / JsonProperty  numbers read with every style
//                                             (parentheses, currency sign...)
//   Json::JsonObject / JsonProperty           numbers read as floats with
//                                             thousands separators; Bool has a
//                                             Value text; ForceParseString and
//                                             JsonObject::Load exist
//
// Ownership: objects and properties are held by shared_ptr; a property set
// under two parents is shared by both. Parse errors throw std::invalid_argument
// and leave the target as it was; type errors throw NotSupportedException.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace GameFrameWork {

enum class JsonVariant { GameFrameWork, Json };

enum class JsonPropertyType { String = 0, Object = 1, Array = 2, Number = 3, Bool = 4, Null = 5 };

// An operation the value's current type does not support.
class NotSupportedException : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

template <JsonVariant V>
class BasicJsonObject;
template <JsonVariant V>
class BasicJsonProperty;

// The number a float stands for when read back from its shortest text
// (0.1f is 0.1, not 0.100000001490116).
double JsonNumberFromFloat(float value);

// A value handed to SetValue / Add / the value constructor, typed as the caller
// wrote it: nothing, text, object, list of properties, flag or number.
template <JsonVariant V>
class BasicJsonValue {
  public:
    using ObjectPtr = std::shared_ptr<BasicJsonObject<V>>;
    using List = std::vector<std::shared_ptr<BasicJsonProperty<V>>>;
    using Variant = std::variant<std::monostate, std::string, ObjectPtr, List, double, bool>;

    BasicJsonValue() = default;
    BasicJsonValue(std::nullptr_t) {}
    BasicJsonValue(bool b) : v_(b) {}
    BasicJsonValue(const char* s) : v_(s ? Variant(std::string(s)) : Variant()) {}
    BasicJsonValue(std::string_view s) : v_(std::string(s)) {}
    BasicJsonValue(std::string s) : v_(std::move(s)) {}
    BasicJsonValue(ObjectPtr o) : v_(o ? Variant(std::move(o)) : Variant()) {}
    BasicJsonValue(List l) : v_(std::move(l)) {}
    BasicJsonValue(double d) : v_(d) {}
    BasicJsonValue(float f) : v_(JsonNumberFromFloat(f)) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
             !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>)
        BasicJsonValue(T n)
        : v_(static_cast<double>(n)) {}
    // A character is neither text nor a number here; say which one is meant.
    BasicJsonValue(char) = delete;

    const Variant& Get() const { return v_; }

  private:
    Variant v_;
};

template <JsonVariant V>
class BasicJsonProperty : public std::enable_shared_from_this<BasicJsonProperty<V>> {
  public:
    using JsonObjectType = BasicJsonObject<V>;
    using JsonValue = BasicJsonValue<V>;
    using Ptr = std::shared_ptr<BasicJsonProperty>;
    using ObjectPtr = std::shared_ptr<JsonObjectType>;
    using List = std::vector<Ptr>;
    // What GetValue gives: nothing (Null), text, object, list, number or flag.
    using Variant = typename JsonValue::Variant;

    BasicJsonProperty() = default;
    explicit BasicJsonProperty(const JsonValue& value) { SetValue(value); }
    // Text constructors parse (algorithm of Parse); a null pointer gives Null.
    explicit BasicJsonProperty(std::string_view text) { Parse(text); }
    explicit BasicJsonProperty(const char* text) {
        if (text) Parse(text);
    }
    explicit BasicJsonProperty(const std::string& text) { Parse(text); }
    BasicJsonProperty(std::string_view text, bool forceString) requires(V == JsonVariant::Json);

    // Reads a value text: [..] array, {..} object, quoted text, true/false/null,
    // a number, or else the text unchanged.
    void Parse(std::string_view text);
    // Parse without the number step: "12" stays text.
    void ForceParseString(std::string_view text) requires(V == JsonVariant::Json);

    // Array: the item or null outside the list; other types: this property for
    // position 0 (itself when shared-owned, else a copy), else null.
    Ptr operator[](int index) const;
    // Object: its property or null; other types: null.
    Ptr operator[](std::string_view name) const;
    // Object: sets the property; other types throw NotSupportedException.
    void Set(std::string_view name, Ptr property);

    ObjectPtr Object() const { return _type == JsonPropertyType::Object ? _object : nullptr; }
    // String: the text; Number: its printed text; Json variant Bool: "True"/"False".
    std::optional<std::string> Value() const;
    bool IsTrue() const { return _type == JsonPropertyType::Bool && _bool; }
    // Appends a new item (Array or Null only, which becomes Array); returns it.
    Ptr Add(const JsonValue& value);
    // Array: its items; other types: a list holding this property alone.
    List Items() const;
    // Number: the value; otherwise NaN.
    double Number() const;
    void Clear();
    Variant GetValue() const;
    // The value when it is a T, else T's default.
    template <class T>
    T GetValue() const {
        Variant v = GetValue();
        if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, ObjectPtr> ||
                      std::is_same_v<T, List> || std::is_same_v<T, double> ||
                      std::is_same_v<T, bool>) {
            if (auto* p = std::get_if<T>(&v)) return *p;
        }
        return T{};
    }
    void SetValue(const JsonValue& value);
    // Array: its item count (0 without a list); other types: 1.
    int Count() const;
    JsonPropertyType Type() const { return _type; }
    std::string ToString() const;
    std::string ToString(std::string_view /*format*/) const { return ToString(); }

  private:
    Ptr Self() const;
    void ParseImpl(std::string_view text, bool numbers);

    // Changing the value changes _type and the matching field only; Clear empties all.
    JsonPropertyType _type = JsonPropertyType::Null;
    std::string _value;
    ObjectPtr _object;
    std::optional<List> _list;
    bool _bool = false;
    double _number = 0;
};

template <JsonVariant V>
class BasicJsonObject {
  public:
    using Property = BasicJsonProperty<V>;
    using PropertyPtr = std::shared_ptr<Property>;

    BasicJsonObject() = default;
    // Parses `text`, which must begin with '{' and end with '}'.
    explicit BasicJsonObject(std::string_view text);
    explicit BasicJsonObject(const char* text)
        : BasicJsonObject(std::string_view(text ? text : "")) {}
    explicit BasicJsonObject(const std::string& text) : BasicJsonObject(std::string_view(text)) {}
    // Calls `callback` with the new, empty object when one is given.
    explicit BasicJsonObject(const std::function<void(BasicJsonObject&)>& callback) {
        if (callback) callback(*this);
    }

    // The property, or null when absent.
    PropertyPtr operator[](std::string_view name) const { return Get(name); }
    PropertyPtr Get(std::string_view name) const;
    // Adds, or replaces in place.
    void Set(std::string_view name, PropertyPtr property);
    void Set(std::string_view name, std::nullptr_t) { Set(name, PropertyPtr()); }
    void Set(std::string_view name, const typename Property::JsonValue& value) {
        Set(name, std::make_shared<Property>(value));
    }
    // The property's value as T, or T's default when absent.
    template <class T>
    T Properties(std::string_view name) const {
        auto p = Get(name);
        return p ? p->template GetValue<T>() : T{};
    }
    // Names in insertion order; empty when there are none.
    std::vector<std::string> GetPropertyNames() const;
    // Removes and returns the property; null when absent.
    PropertyPtr RemoveProperty(std::string_view name);
    // True until the first property is set.
    bool IsNull() const { return !_property.has_value(); }
    // {"a": 1,"b": "x"}; "{}" without properties.
    std::string ToString() const;
    std::string ToString(std::string_view /*format*/) const { return ToString(); }

    // Json variant: false (output untouched) when absent, else true and the value.
    bool Load(std::string_view key, bool& output) const requires(V == JsonVariant::Json);
    bool Load(std::string_view key, int& output) const requires(V == JsonVariant::Json);
    bool Load(std::string_view key, float& output) const requires(V == JsonVariant::Json);
    bool Load(std::string_view key, std::string& output) const requires(V == JsonVariant::Json);

  private:
    using Entries = std::vector<std::pair<std::string, PropertyPtr>>;
    std::optional<Entries> _property;
};

extern template class BasicJsonProperty<JsonVariant::GameFrameWork>;
extern template class BasicJsonProperty<JsonVariant::Json>;
extern template class BasicJsonObject<JsonVariant::GameFrameWork>;
extern template class BasicJsonObject<JsonVariant::Json>;

using JsonValue = BasicJsonValue<JsonVariant::GameFrameWork>;
using JsonProperty = BasicJsonProperty<JsonVariant::GameFrameWork>;
using JsonObject = BasicJsonObject<JsonVariant::GameFrameWork>;

}  // namespace GameFrameWork

namespace Json {

using GameFrameWork::JsonPropertyType;
using GameFrameWork::NotSupportedException;
using JsonValue = GameFrameWork::BasicJsonValue<GameFrameWork::JsonVariant::Json>;
using JsonProperty = GameFrameWork::BasicJsonProperty<GameFrameWork::JsonVariant::Json>;
using JsonObject = GameFrameWork::BasicJsonObject<GameFrameWork::JsonVariant::Json>;

}  // namespace Json
