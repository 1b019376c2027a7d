#pragma once
// Small helpers the whole game leans on. Every number parse and print here is
// culture-independent (the invariant rules: '.' decimal point, ',' thousands
// separator, '-'/'+' signs, U+00A4 currency sign), so stored and configured
// numbers read the same on every device language.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"

namespace GameFrameWork {

// Which parts a number text may hold, as a set of flags.
enum class NumberStyles : unsigned {
    None = 0,
    AllowLeadingWhite = 1u << 0,
    AllowTrailingWhite = 1u << 1,
    AllowLeadingSign = 1u << 2,
    AllowTrailingSign = 1u << 3,
    AllowParentheses = 1u << 4,
    AllowDecimalPoint = 1u << 5,
    AllowThousands = 1u << 6,
    AllowExponent = 1u << 7,
    AllowCurrencySymbol = 1u << 8,
    AllowHexSpecifier = 1u << 9,

    Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
    HexNumber = AllowLeadingWhite | AllowTrailingWhite | AllowHexSpecifier,
    Float = Integer | AllowDecimalPoint | AllowExponent,
    Number = Integer | AllowTrailingSign | AllowDecimalPoint | AllowThousands,
    Currency = Number | AllowParentheses | AllowCurrencySymbol,
    // Everything but hexadecimal: what the try-parsers accept.
    Any = Currency | AllowExponent,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(NumberStyles set, NumberStyles flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

class Extensions {
  public:
    // ---- Parsing. The *Parse forms throw std::invalid_argument for a text that
    // is not a number and std::out_of_range for one the type cannot hold; the
    // *TryParse forms accept NumberStyles::Any and give false and 0 instead.
    static int IntParse(std::string_view text);
    static std::int64_t LongParse(std::string_view text);
    static float FloatParse(std::string_view text);
    static double DoubleParse(std::string_view text);
    static bool IntTryParse(std::string_view text, int& value);
    // The whole text as a decimal int with an optional '-': no blanks, no '+',
    // nothing after; none otherwise (also when out of range).
    static std::optional<int> StrictInt(std::string_view text);
    static bool LongTryParse(std::string_view text, std::int64_t& value);
    static bool FloatTryParse(std::string_view text, float& value);
    static bool DoubleTryParse(std::string_view text, double& value);
    // The same reader with a chosen style (the JSON model uses Float | AllowThousands).
    static bool DoubleTryParse(std::string_view text, NumberStyles styles, double& value);

    static std::uint8_t ByteParse(std::string_view text, NumberStyles styles);
    static std::uint8_t ByteParse(std::string_view text);
    static bool ByteTryParse(std::string_view text, NumberStyles styles, std::uint8_t& value);

    // ---- Conversions of plain values.
    static std::string ConvertToString(std::string_view value) { return std::string(value); }
    static std::string ConvertToString(const char* value) { return value ? value : ""; }
    static std::string ConvertToString(bool value) { return value ? "True" : "False"; }
    static std::string ConvertToString(double value);
    static std::string ConvertToString(float value);
    template <std::integral T>
    requires(!std::same_as<T, bool>) static std::string ConvertToString(T value) {
        return std::to_string(value);
    }
    // Text reads as FloatParse; a number is narrowed.
    static float ConvertToSingle(std::string_view value) { return FloatParse(value); }
    static float ConvertToSingle(double value) { return static_cast<float>(value); }
    // Text: "True"/"False" in any case, blanks around allowed, else std::invalid_argument.
    static bool ConvertToBoolean(std::string_view value);
    static bool ConvertToBoolean(double value) { return value != 0.0; }
    // Text reads as IntParse; a fraction rounds half to even; out of range throws
    // std::out_of_range.
    static int ConvertToInt32(std::string_view value) { return IntParse(value); }
    static int ConvertToInt32(double value);
    static int ConvertToInt32(bool value) { return value ? 1 : 0; }

    // Shortest text that reads back to the same value: whole values without a
    // decimal point ("45"), others with their decimals ("12.5"), scientific
    // ("1E+15", "1E-05") only for very large or small magnitudes.
    static std::string FormatNumber(double value);
    static std::string FormatNumber(float value);

    // ---- Strings and dates.
    // Splits at every separator (the first that matches at a position wins);
    // with no non-empty separator, white space separates.
    static std::vector<std::string> StringSplit(std::string_view text,
                                                std::span<const std::string_view> separators);
    static std::vector<std::string> StringSplit(std::string_view text,
                                                std::initializer_list<std::string_view> separators);
    static std::vector<std::string> StringSplitRemoveEmptyEntries(
        std::string_view text, std::span<const std::string_view> separators);
    static std::vector<std::string> StringSplitRemoveEmptyEntries(
        std::string_view text, std::initializer_list<std::string_view> separators);
    static std::string DateTimeNowToString(std::string_view format);
    // Throws std::invalid_argument when the text is no date.
    static engine::DateTime DateTimeParse(std::string_view text);
    // Decodes backslash escapes of localised texts (\n, \t, \# for a comma, \uXXXX, ...).
    static std::string ParseString(std::string_view text);
    // The same escapes (\" \' \/ \\ \b \f \n \r \t \uXXXX with pairs joined, a lone
    // half as U+FFFD), with or without \# for a comma; any other escape vanishes
    // with its character. JSON string values are read with it too.
    static std::string DecodeEscapes(std::string_view text, bool hashIsComma);

    // ---- Files and bytes.
    // Empties the folder, keeping it; stops silently at the first error.
    static void DelectDir(const std::string& path);
    // Deletes the folder's subfolders and then the folder itself.
    static void DeleteDirectory(const std::string& path);
    // XOR with the key repeated from its start, in place; answers the same bytes.
    // An empty key leaves the bytes as they are. The two are the same operation.
    static std::span<std::uint8_t> Encrypt(std::span<std::uint8_t> data,
                                           std::span<const std::uint8_t> key);
    static std::span<std::uint8_t> Decrypt(std::span<std::uint8_t> data,
                                           std::span<const std::uint8_t> key) {
        return Encrypt(data, key);
    }
    // One lower-case hex digit per four bits, first bit most significant; a
    // short last group is padded with clear bits at its end.
    static std::string BitArrayToHexStr(const std::vector<bool>& bits);
    // Four characters, each but '0' a set bit; any other length gives '\0'.
    static char BitStrToHexChar(std::string_view fourBits);
    // Four bits per hex digit, highest first; empty for no text. A text with a
    // non-hex digit is logged and gives an empty array.
    static std::vector<bool> HexStrToBitArray(std::string_view hex);
};

}  // namespace GameFrameWork
