#pragma once
// One row of a configuration table: its major key (first field) and its values
// by column name, in column order. Numbers read with the culture-independent
// parsers; a value that is no number is logged and answers the fallback, so a
// bad cell of a shipped or downloaded table never stops the game.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace GameFrameWork {

class CSVDataObject {
  public:
    using Values = std::vector<std::pair<std::string, std::string>>;
    using Keys = std::shared_ptr<const std::vector<std::string>>;

    // `allKeys`: the table's header names (shared with the table).
    CSVDataObject(std::string majorKey, Values values, Keys allKeys);
    CSVDataObject(std::string majorKey, Values values, std::vector<std::string> allKeys);

    const std::string& ID() const { return major_; }
    const std::vector<std::string>& AllKeys() const { return *allKeys_; }
    const Keys& SharedKeys() const { return allKeys_; }

    // The value of the column; the empty text (and an error logged) when the row lacks it.
    const std::string& GetValue(std::string_view key) const;
    const std::string& operator[](std::string_view key) const { return GetValue(key); }
    // The value parsed as a number by the invariant rules. A value that is no
    // number (the empty text of a missing column included, which GetValue logs)
    // throws std::invalid_argument, one out of the type's range std::out_of_range.
    int GetIntForKey(std::string_view key) const;
    std::int64_t GetLongForKey(std::string_view key) const;
    float GetFloatForKey(std::string_view key) const;
    double GetDoubleForKey(std::string_view key) const;
    // The same for downloaded or hand-made tables read where a bad cell must not
    // stop the load: `fallback`, with a warning naming the row and column, when
    // the value is no number.
    int GetIntForKey(std::string_view key, int fallback) const;
    float GetFloatForKey(std::string_view key, float fallback) const;

    // Replaces the value of an existing column; another column is logged and ignored.
    void SetKey(std::string_view key, std::string value);

    // The header names, each followed by "-".
    std::string GetFormat() const;
    // Column name, ":" and value for every column, concatenated.
    std::string ToString() const;

    Values::const_iterator begin() const { return atrributesDic_.begin(); }
    Values::const_iterator end() const { return atrributesDic_.end(); }
    size_t Count() const { return atrributesDic_.size(); }

  private:
    const std::string* Find(std::string_view key) const;

    std::string major_;
    Values atrributesDic_;
    Keys allKeys_;
};

}  // namespace GameFrameWork
