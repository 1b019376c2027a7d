/*
 * Turns CSV text into rows that can be found by major key, and writes them back as text.
 * CreateTable cleans the text, cuts it into lines, lets SplitLine cut the fields (with ReadQuoted
 * for quoted ones) and stores the rows through AddDataObject, so parsed rows pass the same checks
 * as rows added later. The rows sit in a vector that keeps their order, while index_ maps a key to
 * its position there. A change that moves rows must bring both into step.
 */
#include "framework/CSVTable.h"

#include <algorithm>

#include "engine/Log.h"

namespace GameFrameWork {
namespace {

// The early return for an all-blank text is needed because substr throws when it starts at npos.
std::string Trim(std::string_view s) {
    const char* blanks = " \t\n\v\f\r";
    size_t a = s.find_first_not_of(blanks);
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(blanks);
    return std::string(s.substr(a, b - a + 1));
}

void QuoteError(const char* what) {
    engine::Log::Error(what);
    engine::Log::Error("FindOddQuotation Error");
}

// Reads the quoted field whose opening quote is at `start`. On success the
// text (pairs of quotes made single) and the closing quote's position.
bool ReadQuoted(std::string_view line, size_t start, std::string& text, size_t& close) {
    const size_t n = line.size();
    size_t j = start;
    size_t opening = 0;
    // Opening run: the content starts at the first other character met while
    // the count of quotes is odd.
    for (;;) {
        if (j >= n) {
            QuoteError("csv 字符串没有引号结束");
            return false;
        }
        if (line[j] == '"') {
            ++opening;
            ++j;
            continue;
        }
        if (opening % 2 == 1) break;
        engine::Log::Error("csv字符串开始引号不为奇数");
        ++j;
    }
    // Content: an even run of quotes is literal, an odd run ends the field.
    bool closed = false;
    while (j < n && !closed) {
        if (line[j] != '"') {
            ++j;
            continue;
        }
        size_t run = 0;
        while (j < n && line[j] == '"') {
            ++run;
            ++j;
        }
        if (run % 2 == 1) {
            // The last quote of an odd run closes the field; the quotes before it are pairs that
            // belong to the content.
            close = j - 1;
            closed = true;
        } else if (j >= n) {
            QuoteError("csv字符串结束引号不为奇数");
            return false;
        }
    }
    if (!closed) {
        QuoteError("csv 字符串没有引号结束");
        return false;
    }
    // Takes what lies between the first and the last quote, so pairs next to them survive: """a"""
    // leaves ""a"" here, and the loop below makes it "a".
    std::string_view raw = line.substr(start + 1, close - start - 1);
    text.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
        text += raw[i];
        if (raw[i] == '"' && i + 1 < raw.size() && raw[i + 1] == '"') ++i;
    }
    return true;
}

}  // namespace

// An unquoted field gathers in `current` and is stored at a comma or at the line's last character.
// So "a,,b" gives a, an empty field and b, while "a," gives a alone.
std::vector<std::string> CSVTable::SplitLine(std::string_view line) {
    std::vector<std::string> fields;
    std::string current;
    const size_t n = line.size();
    size_t i = 0;
    while (i < n) {
        const char c = line[i];
        if (c == ',') {
            fields.push_back(std::move(current));
            current.clear();
            ++i;
        } else if (c == '"') {
            current.clear();  // text before the opening quote is dropped
            std::string text;
            size_t close = 0;
            // After a quoting error there is no telling where the next field starts, so the rest
            // of the line is given up.
            if (!ReadQuoted(line, i, text, close)) {
                fields.emplace_back();
                return fields;
            }
            // The quoted field is stored at once, so its separator must be stepped over below; the
            // comma branch would otherwise add an empty field after it.
            fields.push_back(std::move(text));
            i = close + 2;  // the character after the closing quote is the separator
        } else {
            current += c;
            if (i == n - 1) {
                fields.push_back(std::move(current));
                current.clear();
            }
            ++i;
        }
    }
    return fields;
}

// Lines are cut before quotes are looked at, so a quoted field cannot hold a line feed.
std::shared_ptr<CSVTable> CSVTable::CreateTable(std::string name, std::string_view text) {
    // A leading byte-order mark (editors add one) is no part of the first column's name.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\r') clean += c;
    std::vector<std::string_view> lines;
    // The views in `lines` point into `clean`, which must stay alive and unchanged until the last
    // row is split.
    std::string_view rest = clean;
    while (!rest.empty()) {
        size_t eol = rest.find('\n');
        std::string_view line = rest.substr(0, eol);
        if (!line.empty()) lines.push_back(line);
        // The last line may lack a line feed; it has been stored by now, and going on would cut
        // past the end.
        if (eol == std::string_view::npos) break;
        rest.remove_prefix(eol + 1);
    }
    if (lines.empty()) {
        engine::Log::Error("The table text has no line: " + name);
        return nullptr;
    }

    auto table = std::make_shared<CSVTable>(std::move(name), SplitLine(lines[0]));
    const std::vector<std::string>& header = table->AtrributeKeys();
    std::vector<std::string> columns;
    columns.reserve(header.size());
    for (const std::string& h : header) {
        std::string column = Trim(h);
        for (const std::string& seen : columns)
            if (seen == column) {
                engine::Log::Error("The table " + table->Name() + " names the column '" + column +
                                   "' twice; the first one counts.");
                break;
            }
        columns.push_back(std::move(column));
    }

    for (size_t l = 1; l < lines.size(); ++l) {
        std::vector<std::string> fields = SplitLine(lines[l]);
        // A line of blanks, or one that begins with a comma, has the empty text as its major key.
        std::string major = fields.empty() ? std::string() : Trim(fields[0]);
        if (fields.size() > columns.size()) {
            // A row the header cannot hold means the text is not this table: refuse
            // it whole, so that its caller keeps the table it has.
            engine::Log::Error("The table " + table->Name() + ": the row '" + major + "' has " +
                               std::to_string(fields.size()) + " fields for " +
                               std::to_string(columns.size()) + " columns; the table is refused.");
            return nullptr;
        }
        CSVDataObject::Values values;
        values.reserve(fields.size());
        // A row shorter than the header gets no entry for the columns it lacks; GetValue logs an
        // error when one of them is read.
        for (size_t j = 0; j < fields.size(); ++j) {
            bool duplicate = false;
            // With the columns id, x, x the third field is dropped and the first x keeps its
            // value.
            for (const auto& v : values) duplicate = duplicate || v.first == columns[j];
            if (!duplicate) values.emplace_back(columns[j], Trim(fields[j]));
        }
        // The row shares the table's own header list, so the two formats agree in CheckRow.
        auto row = std::make_shared<CSVDataObject>(major, std::move(values), table->atrributeKeys_);
        // The result is not looked at: a repeated major key is logged there and the earlier row
        // stays.
        table->AddDataObject(major, std::move(row));
    }
    return table;
}

CSVTable::CSVTable(std::string name, std::vector<std::string> atrributeKeys)
    : name_(std::move(name)),
      atrributeKeys_(std::make_shared<const std::vector<std::string>>(std::move(atrributeKeys))) {}

bool CSVTable::HasColumn(std::string_view column) const {
    const auto& keys = AtrributeKeys();
    return std::find(keys.begin(), keys.end(), column) != keys.end();
}

// The header is asked first because GetValue would log an error for an unknown column. A row too
// short to reach a known column still goes through GetValue, which logs and gives the empty text.
std::string CSVTable::CellOrEmpty(const CSVDataObject& row, std::string_view column) const {
    return HasColumn(column) ? row.GetValue(column) : std::string();
}

// The caller gets the table's own row, not a copy, so a SetKey through it also shows in the table.
CSVTable::Row CSVTable::GetDataObject(std::string_view majorKey) const {
    auto it = index_.find(std::string(majorKey));
    if (it != index_.end()) return dataObjDic_[it->second].second;
    engine::Log::Error("The table not include data of this key.");
    return nullptr;
}

// Null is tested first because the later checks read the row. The key must equal the row's ID so
// that index_ and the row agree. The formats compare the joined header names, so their order
// counts as well.
bool CSVTable::CheckRow(const std::string& majorKey, const Row& row) const {
    if (!row) {
        engine::Log::Error("The row to set is null.");
        return false;
    }
    if (majorKey != row->ID()) {
        engine::Log::Error("所设对象的主键值与给定主键值不同！设置失败！");
        return false;
    }
    if (row->GetFormat() != GetFormat()) {
        engine::Log::Error("所设对象的的签名与表的签名不同！设置失败！");
        return false;
    }
    return true;
}

bool CSVTable::AddDataObject(const std::string& majorKey, Row row) {
    if (!CheckRow(majorKey, row)) return false;
    if (index_.count(majorKey)) {
        engine::Log::Error("表中已经存在主键为 '" + majorKey + "' 的对象！设置失败！");
        return false;
    }
    // The size before the append is the new row's position: with three rows stored, the next one
    // gets 3. Swapping these two lines would index it one too far.
    index_.emplace(majorKey, dataObjDic_.size());
    dataObjDic_.emplace_back(majorKey, std::move(row));
    return true;
}

bool CSVTable::SetDataObject(const std::string& majorKey, Row row) {
    if (!CheckRow(majorKey, row)) return false;
    if (auto it = index_.find(majorKey); it != index_.end()) {
        // The position stays the same, so index_ needs no change.
        dataObjDic_[it->second].second = std::move(row);
        return true;
    }
    index_.emplace(majorKey, dataObjDic_.size());
    dataObjDic_.emplace_back(majorKey, std::move(row));
    return true;
}

void CSVTable::DeleteDataObject(std::string_view majorKey) {
    auto it = index_.find(std::string(majorKey));
    if (it == index_.end()) {
        engine::Log::Error("The table not include the key.");
        return;
    }
    // Erasing moves the later rows down by one, so their indexed positions are stale until Reindex
    // rebuilds them all.
    dataObjDic_.erase(dataObjDic_.begin() + static_cast<long>(it->second));
    Reindex();
}

void CSVTable::DeleteAllDataObject() {
    dataObjDic_.clear();
    index_.clear();
}

void CSVTable::Reindex() {
    index_.clear();
    for (size_t i = 0; i < dataObjDic_.size(); ++i) index_.emplace(dataObjDic_[i].first, i);
}

std::string CSVTable::GetFormat() const {
    std::string out;
    for (const std::string& k : *atrributeKeys_) out += k + "-";
    return out;
}

std::string CSVTable::GetContent() const {
    std::string out;
    const std::vector<std::string>& header = *atrributeKeys_;
    for (size_t i = 0; i < header.size(); ++i) {
        if (i) out += ',';
        out += header[i];
    }
    if (dataObjDic_.empty()) {
        engine::Log::Warning(
            "The table is empty, fuction named 'GetContent()' will just retrun key's list.");
        return out;
    }
    for (const auto& [key, row] : dataObjDic_) {
        out += '\n';
        size_t position = 0;
        for (const auto& [name, value] : *row) {
            ++position;
            out += value;
            // No comma follows the last header column. A row of two values under three columns
            // ends in a comma, which SplitLine reads back as the same two fields.
            if (position != header.size()) out += ',';
        }
    }
    return out;
}

std::string CSVTable::ToString() const {
    std::string out;
    for (const auto& [key, row] : dataObjDic_) out += row->ToString() + "\n";
    return out;
}

}  // namespace GameFrameWork
