/*
 * Turns a record's fields into JSON text and back, one call per field made from the record's
 * VisitFields. The writer keeps a stack of open objects: a nested record opens one with Begin,
 * writes into it and closes it with End. The reader instead gives a nested record a child reader
 * that points into the root reader's parsed document. A value that does not fit throws, and
 * DeserializeObject turns that into a log line and a null record.
 */
#include "remote/JsonConvertible.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/Log.h"

namespace VNGameFramework::RemoteGroup {

using Json = nlohmann::ordered_json;

// The pointers in stack lead into root, so an Impl must not be copied or moved. Adding a member to
// an ordered_json can move its siblings; open children stay valid because only the innermost
// object is written until End.
struct JsonFieldWriter::Impl {
    Json root = Json::object();
    std::vector<Json*> stack{&root};
    Json& Top() { return *stack.back(); }
};

JsonFieldWriter::JsonFieldWriter() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as the unique_ptr needs to delete it.
JsonFieldWriter::~JsonFieldWriter() = default;

void JsonFieldWriter::operator()(std::string_view name, const int& value) {
    impl_->Top()[std::string(name)] = value;
}
void JsonFieldWriter::operator()(std::string_view name, const std::int64_t& value) {
    impl_->Top()[std::string(name)] = value;
}
void JsonFieldWriter::operator()(std::string_view name, const bool& value) {
    impl_->Top()[std::string(name)] = value;
}
void JsonFieldWriter::operator()(std::string_view name, const std::string& value) {
    if (value.empty())
        Null(name);
    else
        impl_->Top()[std::string(name)] = value;
}
void JsonFieldWriter::operator()(std::string_view name, const std::map<std::string, int>& value) {
    Json object = Json::object();
    for (const auto& [k, v] : value) object[k] = v;
    impl_->Top()[std::string(name)] = std::move(object);
}
void JsonFieldWriter::Null(std::string_view name) {
    impl_->Top()[std::string(name)] = nullptr;
}
void JsonFieldWriter::Begin(std::string_view name) {
    Json& child = impl_->Top()[std::string(name)] = Json::object();
    impl_->stack.push_back(&child);
}
// Closes one Begin; one call too many would drop the root and leave Top nothing to return.
void JsonFieldWriter::End() {
    impl_->stack.pop_back();
}
std::string JsonFieldWriter::Indented() const {
    return impl_->root.dump(2);
}

struct JsonFieldReader::Impl {
    Json owned;  // the parsed document (root reader only)
    const Json* node = nullptr;

    // An exact match wins; failing that, the first member in document order that differs only in
    // case is taken, so "repcode" fills RepCode.
    const Json* Find(std::string_view name) const {
        if (auto it = node->find(std::string(name)); it != node->end()) return &*it;
        auto same = [&](const std::string& key) {
            if (key.size() != name.size()) return false;
            for (size_t i = 0; i < key.size(); ++i)
                if (std::tolower(static_cast<unsigned char>(key[i])) !=
                    std::tolower(static_cast<unsigned char>(name[i])))
                    return false;
            return true;
        };
        for (auto it = node->begin(); it != node->end(); ++it)
            if (same(it.key())) return &*it;
        return nullptr;
    }
};

namespace {
[[noreturn]] void Mismatch(std::string_view name, const Json& value) {
    throw std::runtime_error("member " + std::string(name) + " cannot be read from a " +
                             value.type_name());
}

// A floating-point number is accepted when it holds a whole value: 3.0 reads as 3, 3.5 is a
// mismatch.
std::int64_t Integer(std::string_view name, const Json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (d == static_cast<double>(static_cast<std::int64_t>(d)))
            return static_cast<std::int64_t>(d);
    }
    Mismatch(name, value);
}
}  // namespace

// Starts without a document: node stays null, and no field may be read, until Enter sets it.
JsonFieldReader::JsonFieldReader() : impl_(std::make_unique<Impl>()) {}

JsonFieldReader::JsonFieldReader(std::string_view text) : impl_(std::make_unique<Impl>()) {
    impl_->owned = Json::parse(text);  // throws on bad JSON
    if (!impl_->owned.is_object()) throw std::runtime_error("the text is no JSON object");
    impl_->node = &impl_->owned;
}

JsonFieldReader::~JsonFieldReader() = default;

void JsonFieldReader::operator()(std::string_view name, int& value) {
    if (const Json* m = impl_->Find(name); m && !m->is_null()) {
        std::int64_t n = Integer(name, *m);
        // Checked while still 64 bits wide, so 3000000000 is refused instead of wrapping to a
        // negative int.
        if (n < INT32_MIN || n > INT32_MAX) Mismatch(name, *m);
        value = static_cast<int>(n);
    }
}
void JsonFieldReader::operator()(std::string_view name, std::int64_t& value) {
    if (const Json* m = impl_->Find(name); m && !m->is_null()) value = Integer(name, *m);
}
void JsonFieldReader::operator()(std::string_view name, bool& value) {
    if (const Json* m = impl_->Find(name); m && !m->is_null()) {
        if (!m->is_boolean()) Mismatch(name, *m);
        value = m->get<bool>();
    }
}
// Null empties the text, the counterpart of the writer's null for an empty one. A number or
// boolean gives its JSON text: 12 becomes "12".
void JsonFieldReader::operator()(std::string_view name, std::string& value) {
    const Json* m = impl_->Find(name);
    if (!m) return;
    if (m->is_null())
        value.clear();
    else if (m->is_string())
        value = m->get<std::string>();
    else if (m->is_number() || m->is_boolean())
        value = m->dump();
    else
        Mismatch(name, *m);
}
void JsonFieldReader::operator()(std::string_view name, std::map<std::string, int>& value) {
    const Json* m = impl_->Find(name);
    if (!m || m->is_null()) return;
    if (!m->is_object()) Mismatch(name, *m);
    value.clear();
    for (auto it = m->begin(); it != m->end(); ++it)
        value[it.key()] = static_cast<int>(Integer(it.key(), it.value()));
}

// The child only borrows a node of this reader's document, so it must not outlive the root reader.
JsonFieldReader::Member JsonFieldReader::Enter(std::string_view name, JsonFieldReader& child) {
    const Json* m = impl_->Find(name);
    if (!m) return Member::Absent;
    if (m->is_null()) return Member::Null;
    if (!m->is_object()) Mismatch(name, *m);
    child.impl_->node = m;
    return Member::Object;
}

void LogDeserializeError(std::string_view text, std::string_view what) {
    engine::Log::Error("DeserializeObject " + std::string(text) + " " + std::string(what));
}

}  // namespace VNGameFramework::RemoteGroup
