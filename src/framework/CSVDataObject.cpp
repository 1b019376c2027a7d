/*
 * Holds a table row as pairs of name and value text, and converts a value to a number at the
 * moment it is asked for. The number getters take their text from GetValue and hand it to the
 * Extensions parsers. Those without a fallback let the parser's exception through; those with one
 * log a warning and return it.
 */
#include "framework/CSVDataObject.h"

#include <exception>

#include "engine/Log.h"
#include "framework/Extensions.h"

namespace GameFrameWork {

namespace {
// GetValue returns a reference, so a missing column needs a string that outlives the call.
const std::string kEmpty;
}

// A null key list becomes an empty one, because AllKeys and GetFormat dereference the pointer
// unchecked.
CSVDataObject::CSVDataObject(std::string majorKey, Values values, Keys allKeys)
    : major_(std::move(majorKey)),
      atrributesDic_(std::move(values)),
      allKeys_(allKeys ? std::move(allKeys) : std::make_shared<const std::vector<std::string>>()) {}

CSVDataObject::CSVDataObject(std::string majorKey, Values values, std::vector<std::string> allKeys)
    : CSVDataObject(std::move(majorKey), std::move(values),
                    std::make_shared<const std::vector<std::string>>(std::move(allKeys))) {}

const std::string* CSVDataObject::Find(std::string_view key) const {
    for (const auto& [name, value] : atrributesDic_)
        if (name == key) return &value;
    return nullptr;
}

const std::string& CSVDataObject::GetValue(std::string_view key) const {
    if (const std::string* v = Find(key)) return *v;
    engine::Log::Error("The data not include value of " + std::string(key) + ".");
    return kEmpty;
}

int CSVDataObject::GetIntForKey(std::string_view key) const {
    return Extensions::IntParse(GetValue(key));
}

std::int64_t CSVDataObject::GetLongForKey(std::string_view key) const {
    return Extensions::LongParse(GetValue(key));
}

float CSVDataObject::GetFloatForKey(std::string_view key) const {
    return Extensions::FloatParse(GetValue(key));
}

double CSVDataObject::GetDoubleForKey(std::string_view key) const {
    return Extensions::DoubleParse(GetValue(key));
}

// A missing column leaves two log entries, GetValue's error and then this warning, since the empty
// text fails to parse. A value of 1.5 takes the fallback too.
int CSVDataObject::GetIntForKey(std::string_view key, int fallback) const {
    int value = 0;
    if (Extensions::IntTryParse(GetValue(key), value)) return value;
    engine::Log::Warning("CSVDataObject: row " + major_ + ", column " + std::string(key) +
                         " is no whole number; " + std::to_string(fallback) + " taken");
    return fallback;
}

// "NaN" and "Infinity" parse as floats, so they are returned instead of the fallback.
float CSVDataObject::GetFloatForKey(std::string_view key, float fallback) const {
    float value = 0;
    if (Extensions::FloatTryParse(GetValue(key), value)) return value;
    engine::Log::Warning("CSVDataObject: row " + major_ + ", column " + std::string(key) +
                         " is no number; " + Extensions::ConvertToString(fallback) + " taken");
    return fallback;
}

// Changes the value text alone: ID() keeps the old major key even when the first column is
// replaced.
void CSVDataObject::SetKey(std::string_view key, std::string value) {
    for (auto& [name, v] : atrributesDic_)
        if (name == key) {
            v = std::move(value);
            return;
        }
    engine::Log::Error("The data not include the key.");
}

// CSVTable compares this text with its own before it accepts a row. The names id and name give
// "id-name-". It follows the header list, so a row with fewer values still matches.
std::string CSVDataObject::GetFormat() const {
    std::string out;
    for (const std::string& k : *allKeys_) out += k + "-";
    return out;
}

std::string CSVDataObject::ToString() const {
    std::string out;
    for (const auto& [name, value] : atrributesDic_) out += name + ":" + value;
    return out;
}

}  // namespace GameFrameWork
