/*
 * Reads JSON text into a tree of properties and objects and prints such a tree back as text, in
 * two variants chosen by a template argument. Text enters through a property's parse methods or
 * the object constructor. A property picks its kind from the first and last character; array text
 * is split into items and object text into named values, and each piece goes back through Parse,
 * so reading is recursive and shares one depth count per thread. In a property, _type says which
 * payload member is valid, and printing walks the same tree through ToString.
 */
#include "framework/JsonModel.h"

#include <cmath>
#include <limits>

#include "framework/Extensions.h"

// Sections: shared text helpers, property, object parsing, object, instantiations.

namespace GameFrameWork {

namespace {

// ---------------------------------------------------------------- shared text helpers

constexpr const char* kNotObject = "Json属性不是对象类型!";
constexpr const char* kNotArray = "Json属性不是Array类型，无法添加元素!";
constexpr const char* kBadObjectText = "传入文本不符合Json格式!";
constexpr const char* kBadArrayText = "无法解析Json Array对象!";

// Outside text may nest without end; deeper than this is refused, not recursed.
constexpr int kMaxDepth = 200;
// Counts the guards alive on this thread. ParseImpl and the object constructor each hold one, so
// an array level costs one and an object level two: starting from the object constructor, 100
// nested objects reach 199 and a 101st would need 201, which throws.
thread_local int parseDepth = 0;

struct DepthGuard {
    DepthGuard() {
        if (++parseDepth > kMaxDepth) {
            // The destructor does not run for a constructor that throws, so the step is undone
            // here. Otherwise each refused text would lower the limit for later parses on this
            // thread.
            --parseDepth;
            throw std::invalid_argument("Json text nested too deeply");
        }
    }
    ~DepthGuard() { --parseDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

// The style set decides which unquoted texts ParseImpl stores as Number; a text refused here ends
// up as a String.
template <JsonVariant V>
bool ReadJsonNumber(std::string_view text, double& value) {
    if constexpr (V == JsonVariant::GameFrameWork) {
        return Extensions::DoubleTryParse(text, NumberStyles::Any, value);
    } else {
        return Extensions::DoubleTryParse(text, NumberStyles::Float | NumberStyles::AllowThousands,
                                          value);
    }
}

// The text between the quotes with its escapes read (no \# for a comma here).
std::string DecodeQuoted(std::string_view inner) {
    return Extensions::DecodeEscapes(inner, false);
}

// Printed text is valid JSON: quotes, backslashes and control characters are
// escaped; everything else (UTF-8 included) is written as it is.
void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be
                // negative, compare below 0x20 and be escaped by mistake.
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[(c >> 4) & 0xF]);
                    out.push_back(kHex[c & 0xF]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

char CloserOf(char opener) {
    return opener == '[' ? ']' : '}';
}

// The items of an array text's inside (between its brackets); see Parse.
template <JsonVariant V>
std::vector<std::shared_ptr<BasicJsonProperty<V>>> ParseArrayItems(std::string_view inner) {
    using Property = BasicJsonProperty<V>;
    std::vector<std::shared_ptr<Property>> items;
    // The brackets stack holds the closers still awaited, innermost last. The quotes stack has at
    // most one entry, since a quote is pushed only while both stacks are empty.
    std::vector<char> quotes, brackets;
    std::string buffer;
    bool escaped = false;
    auto addItem = [&] {
        auto item = std::make_shared<Property>();
        // Each item is parsed from its raw text, quotes or brackets included, because Parse needs
        // them to tell the kind.
        item->Parse(buffer);
        items.push_back(std::move(item));
        buffer.clear();
    };
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const char ch = inner[i];
        if (!quotes.empty()) {
            if (escaped) {
                buffer.push_back(ch);
                escaped = false;
                if (ch == 'u') {
                    std::string_view hex = inner.substr(i + 1, 4);
                    buffer += hex;
                    i += hex.size();
                }
                continue;
            }
            if (ch == '\\') {
                buffer.push_back(ch);
                escaped = true;
                continue;
            }
        }
        if (ch == '"' || ch == '\'') {
            if (quotes.empty() && brackets.empty()) {
                // Drops what stands before the quote, such as the space in "a", "b", so the item
                // begins with the character ParseImpl looks for. An outermost bracket below does
                // the same.
                buffer.clear();
                buffer.push_back(ch);
                quotes.push_back(ch);
                continue;
            }
            if (!quotes.empty() && quotes.back() == ch && brackets.empty()) {
                buffer.push_back(ch);
                addItem();
                quotes.pop_back();
                continue;
            }
        } else if (ch == ',' && quotes.empty() && brackets.empty()) {
            // A quoted or bracketed item was already added at its closer and left the buffer
            // empty, so the comma after it must not add another. In 1,2 the comma is what ends the
            // 1.
            if (!buffer.empty()) addItem();
            buffer.clear();
            continue;
        } else if ((ch == '[' || ch == '{') && quotes.empty()) {
            if (brackets.empty()) buffer.clear();
            buffer.push_back(ch);
            brackets.push_back(CloserOf(ch));
            continue;
        } else if ((ch == ']' || ch == '}') && quotes.empty() && !brackets.empty() &&
                   brackets.back() == ch) {
            buffer.push_back(ch);
            brackets.pop_back();
            if (brackets.empty()) addItem();
            continue;
        }
        buffer.push_back(ch);
    }
    // A closer of the wrong kind is kept as plain text above, so [1} still waits for its ] here
    // and throws.
    if (!quotes.empty() || !brackets.empty()) throw std::invalid_argument(kBadArrayText);
    // The last unquoted item has no comma after it: in 1,2 the 2 is added here.
    if (!buffer.empty()) addItem();
    return items;
}

}  // namespace

// Goes through the float's printed text, so the result is the double that this text reads as.
// Widening 0.1f directly would give about 0.10000000149.
double JsonNumberFromFloat(float value) {
    double d = 0;
    Extensions::DoubleTryParse(Extensions::FormatNumber(value), NumberStyles::Any, d);
    return d;
}

// ---------------------------------------------------------------- property

template <JsonVariant V>
BasicJsonProperty<V>::BasicJsonProperty(std::string_view text,
                                        bool forceString) requires(V == JsonVariant::Json) {
    ParseImpl(text, !forceString);
}

template <JsonVariant V>
void BasicJsonProperty<V>::Parse(std::string_view text) {
    ParseImpl(text, true);
}

// Only number reading is turned off, and only for the outer text: 12 becomes the String "12",
// while true is still a Bool and items inside an array still go through Parse.
template <JsonVariant V>
void BasicJsonProperty<V>::ForceParseString(std::string_view text) requires(V ==
                                                                            JsonVariant::Json) {
    ParseImpl(text, false);
}

// Nothing is trimmed here, so the caller must pass text whose first and last characters are the
// brackets or quotes themselves. Empty text becomes an empty String, not Null.
template <JsonVariant V>
void BasicJsonProperty<V>::ParseImpl(std::string_view text, bool numbers) {
    DepthGuard depth;
    if (text.empty()) {
        SetValue(std::string());
        return;
    }
    const char first = text.front(), last = text.back();
    if (first == '[' && last == ']' && text.size() >= 2) {
        // The items, like the object below, are built in full before a member changes, so a throw
        // from nested text leaves this property as it was.
        auto items = ParseArrayItems<V>(text.substr(1, text.size() - 2));
        _list = std::move(items);
        _type = JsonPropertyType::Array;
        return;
    }
    if (first == '{' && last == '}' && text.size() >= 2) {
        _object = std::make_shared<JsonObjectType>(text);
        _type = JsonPropertyType::Object;
        return;
    }
    // A lone quote character is no quoted text; it falls through to plain text.
    if ((first == '"' || first == '\'') && last == first && text.size() >= 2) {
        SetValue(DecodeQuoted(text.substr(1, text.size() - 2)));
        return;
    }
    // The match is case-sensitive, so the "True" that Value gives for a Bool does not read back as
    // a Bool.
    if (text == "true" || text == "false") {
        SetValue(text == "true");
        return;
    }
    if (text == "null") {
        _type = JsonPropertyType::Null;
        return;
    }
    double number = 0;
    if (numbers && ReadJsonNumber<V>(text, number)) {
        _number = number;
        _type = JsonPropertyType::Number;
        return;
    }
    // Plain text is the last resort and not an error; a text with unmatched ends, such as {1], is
    // stored here as a String.
    SetValue(std::string(text));
}

// Returns a pointer to this very property when a shared_ptr owns it. Otherwise it returns a copy,
// and setting a value on that copy does not reach the original.
template <JsonVariant V>
typename BasicJsonProperty<V>::Ptr BasicJsonProperty<V>::Self() const {
    if (auto self = this->weak_from_this().lock()) {
        return std::const_pointer_cast<BasicJsonProperty>(self);
    }
    return std::make_shared<BasicJsonProperty>(*this);
}

// A property that is not an array acts as a list of one: index 0 gives the property itself and
// other indexes give nullptr. Items and Count follow the same rule.
template <JsonVariant V>
typename BasicJsonProperty<V>::Ptr BasicJsonProperty<V>::operator[](int index) const {
    if (_type == JsonPropertyType::Array) {
        if (!_list || index < 0 || index >= static_cast<int>(_list->size())) return nullptr;
        return (*_list)[static_cast<std::size_t>(index)];
    }
    return index == 0 ? Self() : nullptr;
}

// Gives nullptr both for a missing name and for a property that is not an object, so test each
// step before chaining another lookup.
template <JsonVariant V>
typename BasicJsonProperty<V>::Ptr BasicJsonProperty<V>::operator[](std::string_view name) const {
    if (_type == JsonPropertyType::Object && _object) return _object->Get(name);
    return nullptr;
}

// Unlike Add, which turns a Null into an Array, this does not turn a Null into an Object; it
// throws.
template <JsonVariant V>
void BasicJsonProperty<V>::Set(std::string_view name, Ptr property) {
    if (_type != JsonPropertyType::Object || !_object) throw NotSupportedException(kNotObject);
    _object->Set(name, std::move(property));
}

// An empty String gives an empty text, while Null, Object and Array give nullopt. A Bool has a
// text only in the Json variant.
template <JsonVariant V>
std::optional<std::string> BasicJsonProperty<V>::Value() const {
    switch (_type) {
        case JsonPropertyType::String:
            return _value;
        case JsonPropertyType::Number:
            return Extensions::FormatNumber(_number);
        case JsonPropertyType::Bool:
            if constexpr (V == JsonVariant::Json) return _bool ? "True" : "False";
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// The returned pointer is the stored item itself, so changes made through it show up in the array.
template <JsonVariant V>
typename BasicJsonProperty<V>::Ptr BasicJsonProperty<V>::Add(const JsonValue& value) {
    if (_type != JsonPropertyType::Array && _type != JsonPropertyType::Null) {
        throw NotSupportedException(kNotArray);
    }
    if (!_list) _list.emplace();
    auto item = std::make_shared<BasicJsonProperty>(value);
    _list->push_back(item);
    _type = JsonPropertyType::Array;
    return item;
}

// The list is a copy but its pointers are shared: editing an item changes this array, while adding
// to or removing from the returned list does not.
template <JsonVariant V>
typename BasicJsonProperty<V>::List BasicJsonProperty<V>::Items() const {
    if (_type == JsonPropertyType::Array) return _list ? *_list : List{};
    return List{Self()};
}

// NaN marks every other kind, including a String such as "12". The int overload of Load depends on
// this to detect a value that is no number.
template <JsonVariant V>
double BasicJsonProperty<V>::Number() const {
    return _type == JsonPropertyType::Number ? _number : std::numeric_limits<double>::quiet_NaN();
}

// The number and bool stay as they are, since they are not read once _type is Null. The list must
// go, because Add on a Null property appends to any list it finds.
template <JsonVariant V>
void BasicJsonProperty<V>::Clear() {
    _type = JsonPropertyType::Null;
    _value.clear();
    _object.reset();
    _list.reset();
}

template <JsonVariant V>
typename BasicJsonProperty<V>::Variant BasicJsonProperty<V>::GetValue() const {
    switch (_type) {
        case JsonPropertyType::String:
            return _value;
        case JsonPropertyType::Object:
            return _object;
        case JsonPropertyType::Array:
            return _list ? *_list : List{};
        case JsonPropertyType::Number:
            return _number;
        case JsonPropertyType::Bool:
            return _bool;
        case JsonPropertyType::Null:
            break;
    }
    return std::monostate{};
}

// Writes one payload and then the matching _type. The two must change together, as the readers
// choose the member by _type alone.
template <JsonVariant V>
void BasicJsonProperty<V>::SetValue(const JsonValue& value) {
    // Typed values cannot fail here: a text is text and a number is a number,
    // so the platform's "wrong argument type" error has no way to arise.
    std::visit(
        [this](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                _type = JsonPropertyType::Null;
            } else if constexpr (std::is_same_v<T, std::string>) {
                _value = v;
                _type = JsonPropertyType::String;
            } else if constexpr (std::is_same_v<T, ObjectPtr>) {
                _object = v;
                _type = JsonPropertyType::Object;
            } else if constexpr (std::is_same_v<T, List>) {
                _list = v;
                _type = JsonPropertyType::Array;
            } else if constexpr (std::is_same_v<T, double>) {
                _number = v;
                _type = JsonPropertyType::Number;
            } else {
                // This branch takes whatever was not matched above, so a new kind of value needs
                // its own branch before it.
                _bool = v;
                _type = JsonPropertyType::Bool;
            }
        },
        value.Get());
}

template <JsonVariant V>
int BasicJsonProperty<V>::Count() const {
    if (_type == JsonPropertyType::Array) return _list ? static_cast<int>(_list->size()) : 0;
    return 1;
}

template <JsonVariant V>
std::string BasicJsonProperty<V>::ToString() const {
    switch (_type) {
        case JsonPropertyType::String: {
            std::string out;
            AppendQuoted(out, _value);
            return out;
        }
        case JsonPropertyType::Object:
            // SetValue stores an object pointer as given, so an Object property can hold an empty
            // one; it prints as null.
            return _object ? _object->ToString() : "null";
        case JsonPropertyType::Array: {
            if (!_list || _list->empty()) return "[]";
            std::string out = "[";
            for (std::size_t i = 0; i < _list->size(); ++i) {
                // Array items are parted by a comma and a space, object members by a comma alone:
                // {"a": "x","b": ["y", "z"]}.
                if (i > 0) out += ", ";
                const auto& item = (*_list)[i];
                out += item ? item->ToString() : "null";
            }
            return out + "]";
        }
        case JsonPropertyType::Number:
            return Extensions::FormatNumber(_number);
        case JsonPropertyType::Bool:
            return _bool ? "true" : "false";
        case JsonPropertyType::Null:
            break;
    }
    return "null";
}

// ---------------------------------------------------------------- object parsing

template <JsonVariant V>
BasicJsonObject<V>::BasicJsonObject(std::string_view text) {
    // The braces must be the very first and last characters; a text with a space before the
    // opening brace is refused.
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') {
        throw std::invalid_argument(std::string(kBadObjectText) + std::string(text));
    }
    DepthGuard depth;
    std::vector<char> keyQuotes, brackets;
    std::string buffer;
    // In {"a":1,"b":[2,3]} the colon stores a under a new property and sets value, and the comma
    // parses 1 into it and clears value. The comma inside the brackets is not free and stays in
    // the buffer, so [2,3] is parsed after the loop.
    bool value = false, inDoubleQuotes = false, escaped = false;
    PropertyPtr current;

    for (char ch : text.substr(1, text.size() - 2)) {
        // Inside a quoted value an escaped quote or backslash is taken as it
        // is, so an escaped quote does not end the quoted text.
        if (escaped) {
            escaped = false;
            if (ch == '"' || ch == '\\') {
                buffer.push_back(ch);
                continue;
            }
        }
        if (ch == '\\' && value && inDoubleQuotes) {
            escaped = true;
            // The backslash is kept, since escapes are decoded only when ParseImpl gets the whole
            // quoted text.
            buffer.push_back(ch);
            continue;
        }
        // ParseImpl judges by the first and last character, so a space left before [1] would hide
        // the bracket and turn the array into plain text.
        if (ch == ' ' && !inDoubleQuotes) continue;
        if ((ch == '\'' || ch == '"') && !value) {
            if (keyQuotes.empty()) {
                buffer.clear();
                keyQuotes.push_back(ch);
                continue;
            }
            if (keyQuotes.back() == ch) {
                keyQuotes.pop_back();
                continue;
            }
        }
        const bool free = keyQuotes.empty() && brackets.empty();
        if (ch == '"') {
            inDoubleQuotes = !inDoubleQuotes;
            buffer.push_back(ch);
        } else if (ch == ',' && free) {
            if (current) current->Parse(buffer);
            buffer.clear();
            value = false;
        } else if (ch == ':' && free && !value) {
            current = std::make_shared<Property>();
            // The property is stored before its value is known and filled in later through the
            // shared pointer. A repeated key replaces the earlier property in its old place: a:1,
            // b:2, a:3 gives a as 3, still ahead of b.
            Set(buffer, current);
            buffer.clear();
            // From here to the next free comma a colon belongs to the value, so 12:30 stays whole.
            value = true;
        } else if ((ch == '[' || ch == '{') && keyQuotes.empty()) {
            brackets.push_back(CloserOf(ch));
            buffer.push_back(ch);
        } else if ((ch == ']' || ch == '}') && keyQuotes.empty()) {
            if (!brackets.empty() && brackets.back() == ch) brackets.pop_back();
            buffer.push_back(ch);
        } else {
            buffer.push_back(ch);
        }
    }
    // The last value has no comma to end it. A type still Null means it has not been filled, and
    // an empty buffer, as in {"a":}, leaves it Null.
    if (current && current->Type() == JsonPropertyType::Null && !buffer.empty()) {
        current->Parse(buffer);
    }
}

// ---------------------------------------------------------------- object

template <JsonVariant V>
typename BasicJsonObject<V>::PropertyPtr BasicJsonObject<V>::Get(std::string_view name) const {
    // Names are compared exactly, one after another. A nullptr result can also mean that the name
    // is present but was set to an empty pointer.
    if (!_property) return nullptr;
    for (const auto& [key, property] : *_property) {
        if (key == name) return property;
    }
    return nullptr;
}

template <JsonVariant V>
void BasicJsonObject<V>::Set(std::string_view name, PropertyPtr property) {
    if (!_property) _property.emplace();
    // Replacing in place keeps names unique and in the order they were first added, which
    // GetPropertyNames and ToString follow.
    for (auto& [key, existing] : *_property) {
        if (key == name) {
            existing = std::move(property);
            return;
        }
    }
    _property->emplace_back(std::string(name), std::move(property));
}

template <JsonVariant V>
std::vector<std::string> BasicJsonObject<V>::GetPropertyNames() const {
    std::vector<std::string> names;
    if (!_property) return names;
    names.reserve(_property->size());
    for (const auto& entry : *_property) names.push_back(entry.first);
    return names;
}

template <JsonVariant V>
typename BasicJsonObject<V>::PropertyPtr BasicJsonObject<V>::RemoveProperty(std::string_view name) {
    if (!_property) return nullptr;
    for (auto it = _property->begin(); it != _property->end(); ++it) {
        if (it->first == name) {
            // The pointer is moved out first because erase destroys the entry and invalidates the
            // iterator.
            PropertyPtr removed = std::move(it->second);
            _property->erase(it);
            return removed;
        }
    }
    return nullptr;
}

template <JsonVariant V>
std::string BasicJsonObject<V>::ToString() const {
    if (!_property || _property->empty()) return "{}";
    std::string out = "{";
    bool first = true;
    for (const auto& [key, property] : *_property) {
        if (!first) out.push_back(',');
        first = false;
        AppendQuoted(out, key);
        out += ": ";
        out += property ? property->ToString() : "null";
    }
    return out + "}";
}

template <JsonVariant V>
bool BasicJsonObject<V>::Load(std::string_view key, bool& output) const
    requires(V == JsonVariant::Json) {
    // The result of Load tells only whether the key was found. When it is missing, output keeps
    // the caller's value, which can serve as a default.
    auto p = Get(key);
    if (!p) return false;
    output = p->IsTrue();
    return true;
}

template <JsonVariant V>
bool BasicJsonObject<V>::Load(std::string_view key, int& output) const
    requires(V == JsonVariant::Json) {
    auto p = Get(key);
    if (!p) return false;
    double n = p->Number();
    // Saturates instead of the undefined cast of an out-of-range number.
    if (std::isnan(n)) {
        output = 0;
    } else if (n >= static_cast<double>(std::numeric_limits<int>::max())) {
        output = std::numeric_limits<int>::max();
    } else if (n <= static_cast<double>(std::numeric_limits<int>::min())) {
        output = std::numeric_limits<int>::min();
    } else {
        output = static_cast<int>(std::trunc(n));
    }
    return true;
}

template <JsonVariant V>
bool BasicJsonObject<V>::Load(std::string_view key, float& output) const
    requires(V == JsonVariant::Json) {
    auto p = Get(key);
    if (!p) return false;
    // A value that is not a Number arrives as NaN here, where the int overload gives 0.
    output = static_cast<float>(p->Number());
    return true;
}

template <JsonVariant V>
bool BasicJsonObject<V>::Load(std::string_view key, std::string& output) const
    requires(V == JsonVariant::Json) {
    auto p = Get(key);
    if (!p) return false;
    // Null, Object and Array have no text, so they give an empty string and still return true.
    output = p->Value().value_or(std::string());
    return true;
}

// ---------------------------------------------------------------- instantiations

template class BasicJsonProperty<JsonVariant::GameFrameWork>;
// The template bodies live in this source file, so other files can link only to the variants
// instantiated here. A new variant needs a line for both classes, placed after the definitions.
template class BasicJsonProperty<JsonVariant::Json>;
template class BasicJsonObject<JsonVariant::GameFrameWork>;
template class BasicJsonObject<JsonVariant::Json>;

}  // namespace GameFrameWork
