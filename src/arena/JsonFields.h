#pragma once
// Reading the arena's and the leaderboard event's JSON records by key: a
// missing or null key keeps the field's default, unknown keys are ignored, a
// member of the wrong kind fails the whole record like a text that is not a
// JSON object. A number where a text is expected is taken as its text (an
// all-digit id may arrive as a number). For the records' .cpp files only.

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace JsonFields {

using Doc = nlohmann::json;

// A member of the wrong kind.
struct BadField : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline void Field(const Doc& o, const char* key, int& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    if (!it->is_number()) throw BadField(key);
    out = it->get<int>();
}

inline void Field(const Doc& o, const char* key, std::string& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else if (it->is_number())
        out = it->dump();
    else
        throw BadField(key);
}

// The array `key`, each element read by `read`; left unset when missing.
template <class Row, class ReadRow>
void Array(const Doc& o, const char* key, std::optional<std::vector<Row>>& out, ReadRow read) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    if (!it->is_array()) throw BadField(key);
    std::vector<Row> rows;
    rows.reserve(it->size());
    for (const Doc& row : *it) rows.push_back(read(row));
    out = std::move(rows);
}

// One rank row: the arena's and the leaderboard event's rows carry the same five members.
template <class Row>
Row ReadRankRow(const Doc& o) {
    if (!o.is_object()) throw BadField("rank row");
    Row r;
    Field(o, "AR_SC", r.AR_SC);
    Field(o, "AR_LU", r.AR_LU);
    Field(o, "AR_UID", r.AR_UID);
    Field(o, "AR_NM", r.AR_NM);
    Field(o, "AR_HD", r.AR_HD);
    return r;
}

// Parses `text` and fills a record with `fill`; none when the text is not a JSON
// object or a member has the wrong kind.
template <class R, class Fill>
std::optional<R> ReadRecord(std::string_view text, Fill fill) {
    Doc o = Doc::parse(text.begin(), text.end(), nullptr, false);
    if (o.is_discarded() || !o.is_object()) return std::nullopt;
    try {
        R record;
        fill(o, record);
        return record;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace JsonFields
