#pragma once
// A configuration table parsed from CSV text: rows keyed by their first field
// (the major key), kept in file order, values looked up by column name.
//
// The parsing rules are the table authors' format and stay exactly as they
// are: carriage returns dropped, empty lines skipped, a trailing comma adds no
// field, a quoted field keeps commas and doubled quotes, the character after a
// closing quote is skipped, every value is trimmed, and a duplicate major key
// keeps the first row; a leading byte-order mark is dropped. A row with more
// fields than the header has columns, or a text without a line, refuses the
// whole table (null): the caller keeps the table it had.
// A table is built on one thread and then only read.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/CSVDataObject.h"

namespace GameFrameWork {

class CSVTable {
  public:
    using Row = std::shared_ptr<CSVDataObject>;
    using Rows = std::vector<std::pair<std::string, Row>>;

    // Parses the text; null (and an error logged) for a text without a line or
    // with a row longer than the header.
    static std::shared_ptr<CSVTable> CreateTable(std::string name, std::string_view text);
    // The fields of one line by the rules above (malformed quoting is logged
    // and ends the line with an empty field). Fields are not trimmed.
    static std::vector<std::string> SplitLine(std::string_view line);

    CSVTable(std::string name, std::vector<std::string> atrributeKeys);
    // Copies name, columns and row list; the rows themselves are shared.
    CSVTable(const CSVTable& other) = default;
    CSVTable& operator=(const CSVTable& other) = default;

    const std::string& Name() const { return name_; }
    const std::vector<std::string>& AtrributeKeys() const { return *atrributeKeys_; }
    const Rows& DataObjDic() const { return dataObjDic_; }
    size_t Count() const { return dataObjDic_.size(); }
    bool HasColumn(std::string_view column) const;
    // The row's value in `column`, or empty when the table has no such column
    // (optional columns: nothing is logged).
    std::string CellOrEmpty(const CSVDataObject& row, std::string_view column) const;

    // The row of the major key, or null (and an error logged).
    Row GetDataObject(std::string_view majorKey) const;
    Row operator[](std::string_view majorKey) const { return GetDataObject(majorKey); }
    // Adds the row at the end; refused (and logged) when the key is not the
    // row's, its format is not the table's, or the key is present.
    bool AddDataObject(const std::string& majorKey, Row row);
    // As AddDataObject, but replaces a present row in place.
    bool SetDataObject(const std::string& majorKey, Row row);
    void DeleteDataObject(std::string_view majorKey);
    void DeleteAllDataObject();

    // The column names, each followed by "-".
    std::string GetFormat() const;
    // The table written back as CSV: the header, then one line per row
    // (values unquoted), without a final line feed.
    std::string GetContent() const;
    // Every row's ToString followed by "\n".
    std::string ToString() const;

    Rows::const_iterator begin() const { return dataObjDic_.begin(); }
    Rows::const_iterator end() const { return dataObjDic_.end(); }

  private:
    bool CheckRow(const std::string& majorKey, const Row& row) const;
    void Reindex();

    std::string name_;
    CSVDataObject::Keys atrributeKeys_;
    Rows dataObjDic_;
    std::unordered_map<std::string, size_t> index_;  // major key -> position in dataObjDic_
};

}  // namespace GameFrameWork
