#include "framework/CSVDataObject.h"

#include <exception>

#include "engine/Log.h"
#include "framework/Extensions.h"

namespace GameFrameWork {

namespace {
const std::string kEmpty;
}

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

template <class T, class Parse>
T CSVDataObject::Number(std::string_view key, T fallback, Parse parse) const {
    const std::string* text = Find(key);
    if (!text) {
        GetValue(key);  // logs the missing column
        return fallback;
    }
    try {
        return parse(*text);
    } catch (const std::exception&) {
        engine::Log::Error("The value of " + std::string(key) + " in the row " + major_ +
                           " is not a number: '" + *text + "'.");
        return fallback;
    }
}

int CSVDataObject::GetIntForKey(std::string_view key, int fallback) const {
    return Number(key, fallback, [](std::string_view s) { return Extensions::IntParse(s); });
}

std::int64_t CSVDataObject::GetLongForKey(std::string_view key, std::int64_t fallback) const {
    return Number(key, fallback, [](std::string_view s) { return Extensions::LongParse(s); });
}

float CSVDataObject::GetFloatForKey(std::string_view key, float fallback) const {
    return Number(key, fallback, [](std::string_view s) { return Extensions::FloatParse(s); });
}

double CSVDataObject::GetDoubleForKey(std::string_view key, double fallback) const {
    return Number(key, fallback, [](std::string_view s) { return Extensions::DoubleParse(s); });
}

void CSVDataObject::SetKey(std::string_view key, std::string value) {
    for (auto& [name, v] : atrributesDic_)
        if (name == key) {
            v = std::move(value);
            return;
        }
    engine::Log::Error("The data not include the key.");
}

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
