#pragma once
// Base of the test-group service's request and answer records: a record lists
// its public fields once, in order, and gets its JSON text and its reading.
//
//   struct BaseRemoteGroupResponse : JsonConvertible<BaseRemoteGroupResponse> {
//       int RepCode = 0;
//       std::string Error;
//       template <class V> void VisitFields(V& v) { v("RepCode", RepCode); v("Error", Error); }
//   };
//
// Writing: each field a member named as the field; nested records as objects
// (a null one as null), maps as objects, 64-bit integers as numbers, and an
// empty text as null. Reading: members are matched to fields by exact name,
// else regardless of letter case; unknown members are ignored; fields without
// a member keep their defaults; a member of the wrong kind fails the reading.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace VNGameFramework::RemoteGroup {

// Writes fields into a JSON object (nlohmann underneath, kept out of headers).
class JsonFieldWriter {
  public:
    JsonFieldWriter();
    ~JsonFieldWriter();
    JsonFieldWriter(const JsonFieldWriter&) = delete;
    JsonFieldWriter& operator=(const JsonFieldWriter&) = delete;

    void operator()(std::string_view name, const int& value);
    void operator()(std::string_view name, const std::int64_t& value);
    void operator()(std::string_view name, const bool& value);
    void operator()(std::string_view name, const std::string& value);
    void operator()(std::string_view name, const std::map<std::string, int>& value);
    template <class R>
    void operator()(std::string_view name, const std::shared_ptr<R>& record) {
        if (!record) return Null(name);
        Begin(name);
        record->VisitFields(*this);
        End();
    }
    // The object written so far, indented one member per line.
    std::string Indented() const;

  private:
    void Null(std::string_view name);
    void Begin(std::string_view name);
    void End();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Reads fields from a JSON object; throws std::runtime_error on a member of the wrong kind.
class JsonFieldReader {
  public:
    // Parses `text` (throws when it is not JSON or not an object).
    explicit JsonFieldReader(std::string_view text);
    ~JsonFieldReader();
    JsonFieldReader(const JsonFieldReader&) = delete;
    JsonFieldReader& operator=(const JsonFieldReader&) = delete;

    void operator()(std::string_view name, int& value);
    void operator()(std::string_view name, std::int64_t& value);
    void operator()(std::string_view name, bool& value);
    void operator()(std::string_view name, std::string& value);
    void operator()(std::string_view name, std::map<std::string, int>& value);
    template <class R>
    void operator()(std::string_view name, std::shared_ptr<R>& record) {
        JsonFieldReader child;
        switch (Enter(name, child)) {
            case Member::Absent:
                return;
            case Member::Null:
                record.reset();
                return;
            case Member::Object:
                record = std::make_shared<R>();
                record->VisitFields(child);
                return;
        }
    }

  private:
    enum class Member { Absent, Null, Object };
    JsonFieldReader();
    Member Enter(std::string_view name, JsonFieldReader& child);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Writes the error line of a failed reading to the engine's log.
void LogDeserializeError(std::string_view text, std::string_view what);

template <class T>
class JsonConvertible {
  public:
    // The record's JSON text, indented.
    std::string JsonConvert() const {
        JsonFieldWriter writer;
        const_cast<T&>(static_cast<const T&>(*this)).VisitFields(writer);  // only read
        return writer.Indented();
    }
    // A new record from `text`; null (with the error line) when it cannot be read.
    static std::shared_ptr<T> DeserializeObject(std::string_view text) {
        try {
            JsonFieldReader reader(text);
            auto record = std::make_shared<T>();
            record->VisitFields(reader);
            return record;
        } catch (const std::exception& e) {
            LogDeserializeError(text, e.what());
            return nullptr;
        }
    }
};

}  // namespace VNGameFramework::RemoteGroup
