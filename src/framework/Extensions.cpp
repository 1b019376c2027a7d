/*
 * Reads and prints numbers without using the locale, and adds helpers for splitting, escapes,
 * folders and bits. Decimal text takes one path: ReadNumber breaks it into sign, digits and scale,
 * from which PartsToInteger or ReadFloating builds the value; hexadecimal text branches off in
 * ReadInteger. The throwing parsers report a failure through ThrowParse, while the TryParse
 * methods return false and set the value to zero. Printing goes through FormatGeneral, which works
 * on the shortest digits that read back as the same value.
 */
#include "framework/Extensions.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/Log.h"

namespace GameFrameWork {

// Sections: number reading, number conversion, number printing, strings and
// dates, files and bytes.

namespace {

// ---------------------------------------------------------------- number reading

constexpr std::string_view kCurrencySign = "\xC2\xA4";  // U+00A4, the invariant currency sign

// The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return.
// Blanks outside ASCII do not count.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number text read into its parts: value = 0.d1d2d3... x 10^scale.
struct NumberParts {
    bool negative = false;
    bool nonZero = false;
    std::string digits;  // significant digits, no leading zeros
    // Power of ten for the digits read as a fraction: "120.5" gives the digits 1205 and scale 3,
    // "0.05" gives the digit 5 and scale -1.
    std::int64_t scale = 0;
};

// The invariant culture's reading rules: leading white, sign, parentheses and
// currency sign in any order before the digits (no blank after a bare sign),
// digits with thousands separators before the decimal point, an exponent, and
// the trailing counterparts. The whole text must be used.
bool ReadNumber(std::string_view s, NumberStyles styles, NumberParts& out) {
    // Bits of `state`, which record what has been seen so far. An opening parenthesis sets kSign
    // as well, so a text cannot have both a parenthesis and a sign.
    constexpr unsigned kSign = 1, kParens = 2, kDigits = 4, kNonZero = 8, kDecimal = 16,
                       kCurrency = 32;
    unsigned state = 0;
    // Cleared by the first currency sign, before or after the digits, so a second one makes the
    // text invalid.
    bool currencyPending = HasStyle(styles, NumberStyles::AllowCurrencySymbol);
    std::size_t p = 0;
    const std::size_t n = s.size();
    // Gives '\0' past the end, which matches no case below, so the loops stop there without a
    // bounds check of their own.
    auto at = [&](std::size_t i) { return i < n ? s[i] : '\0'; };
    auto startsAt = [&](std::size_t i, std::string_view what) {
        return i < n && s.substr(i).starts_with(what);
    };

    while (true) {
        char ch = at(p);
        // White after a sign or an opening parenthesis is refused unless a currency sign has come:
        // "- 5" and "( 5)" stop here, find no digit and fail.
        bool eatWhite = IsWhite(ch) && HasStyle(styles, NumberStyles::AllowLeadingWhite) &&
                        !((state & kSign) != 0 && (state & kCurrency) == 0);
        if (!eatWhite) {
            if (HasStyle(styles, NumberStyles::AllowLeadingSign) && (state & kSign) == 0 &&
                (ch == '+' || ch == '-')) {
                state |= kSign;
                out.negative = ch == '-';
            } else if (ch == '(' && HasStyle(styles, NumberStyles::AllowParentheses) &&
                       (state & kSign) == 0) {
                state |= kSign | kParens;
                out.negative = true;
            } else if (currencyPending && startsAt(p, kCurrencySign)) {
                state |= kCurrency;
                currencyPending = false;
                // The currency sign is two bytes long; the shared ++p below steps over the last
                // one.
                p += kCurrencySign.size() - 1;
            } else {
                break;
            }
        }
        ++p;
    }

    while (true) {
        char ch = at(p);
        if (IsDigit(ch)) {
            state |= kDigits;
            // Leading zeros are not stored. Before the decimal point they change nothing, so "007"
            // becomes the digit 7 with scale 1; after it they lower the scale, as the next branch
            // does.
            if (ch != '0' || (state & kNonZero) != 0) {
                out.digits.push_back(ch);
                if ((state & kDecimal) == 0) ++out.scale;
                state |= kNonZero;
            } else if ((state & kDecimal) != 0) {
                --out.scale;
            }
        } else if (HasStyle(styles, NumberStyles::AllowDecimalPoint) && (state & kDecimal) == 0 &&
                   ch == '.') {
            // A second point is not taken here, so it ends the digits and the trailing part
            // rejects it.
            state |= kDecimal;
        } else if (HasStyle(styles, NumberStyles::AllowThousands) && (state & kDigits) != 0 &&
                   (state & kDecimal) == 0 && ch == ',') {
        } else {
            break;
        }
        ++p;
    }
    // Rejects the empty text, a lone sign and a lone point. A point with digits on one side, as in
    // "5." or ".5", is enough.
    if ((state & kDigits) == 0) return false;

    if ((at(p) == 'e' || at(p) == 'E') && HasStyle(styles, NumberStyles::AllowExponent)) {
        std::size_t q = p + 1;
        bool negExp = false;
        if (at(q) == '+') {
            ++q;
        } else if (at(q) == '-') {
            negExp = true;
            ++q;
        }
        // Without a digit after the "e", p stays on the letter and the trailing loop rejects the
        // text, so "5e" is no number.
        if (IsDigit(at(q))) {
            std::int64_t exp = 0;
            while (IsDigit(at(q))) {
                // Past any exponent a double can use; keep reading the digits.
                if (exp <= 100000) exp = exp * 10 + (at(q) - '0');
                ++q;
            }
            // The exponent just moves the scale: "12e3" has the digits 12 and scale 2, which
            // becomes 5, and 0.12 x 10^5 is 12000.
            out.scale += negExp ? -exp : exp;
            p = q;
        }
    }

    while (p < n) {
        char ch = s[p];
        if (IsWhite(ch) && HasStyle(styles, NumberStyles::AllowTrailingWhite)) {
        } else if (HasStyle(styles, NumberStyles::AllowTrailingSign) && (state & kSign) == 0 &&
                   (ch == '+' || ch == '-')) {
            // Taken only when no sign or parenthesis came before the digits, so "-5-" fails.
            state |= kSign;
            out.negative = ch == '-';
        } else if (ch == ')' && (state & kParens) != 0) {
            state &= ~kParens;
        } else if (currencyPending && startsAt(p, kCurrencySign)) {
            currencyPending = false;
            p += kCurrencySign.size() - 1;
        } else {
            return false;
        }
        ++p;
    }
    // The bit is cleared by the closing parenthesis; if it is still set, as after "(5", the text
    // is incomplete.
    if ((state & kParens) != 0) return false;
    out.nonZero = (state & kNonZero) != 0;
    // Zero gets one form whatever its zeros or exponent were. The sign stays, because ReadFloating
    // returns a negative zero for "-0".
    if (!out.nonZero) {
        out.scale = 0;
        out.digits.clear();
    }
    return true;
}

enum class ReadResult { Ok, Format, Overflow };

// Signed integer of at most 64 bits from the number's parts; a non-zero
// fraction counts as out of range, as the platform's parsers report it.
template <class T>
ReadResult PartsToInteger(NumberParts parts, T& value) {
    value = 0;
    if (!parts.nonZero) return ReadResult::Ok;
    while (!parts.digits.empty() && parts.digits.back() == '0') parts.digits.pop_back();
    // Trailing zeros are gone by now, so more digits than the scale means a real fraction: "1.0"
    // passes as 1, "1.5" does not. The upper bound of 20 digits covers any 64-bit value and keeps
    // a huge exponent from running the loop below for long.
    if (parts.scale < static_cast<std::int64_t>(parts.digits.size()) || parts.scale > 20) {
        return ReadResult::Overflow;
    }
    using U = std::uint64_t;
    // The negative side reaches one further: for int the limit is 2147483648 with a minus and
    // 2147483647 without.
    const U limit =
        parts.negative ? U(std::numeric_limits<T>::max()) + 1 : U(std::numeric_limits<T>::max());
    U magnitude = 0;
    for (std::int64_t i = 0; i < parts.scale; ++i) {
        // Places beyond the stored digits are zeros, either stripped above or added by an
        // exponent.
        U digit = i < static_cast<std::int64_t>(parts.digits.size()) ? U(parts.digits[i] - '0') : 0;
        // Tests before multiplying, so the arithmetic cannot wrap. For a positive int at 214748364
        // with next digit 8, (2147483647 - 8) / 10 is 214748363, which is smaller, so the result
        // is Overflow.
        if (magnitude > (limit - digit) / 10) return ReadResult::Overflow;
        magnitude = magnitude * 10 + digit;
    }
    if (magnitude > limit) return ReadResult::Overflow;
    if constexpr (std::is_signed_v<T>) {
        // The smallest value has no positive counterpart in its type, so one is taken off before
        // negating and again after it. The magnitude is at least 1 here, because zero returned
        // early.
        value = parts.negative ? static_cast<T>(-static_cast<std::int64_t>(magnitude - 1) - 1)
                               : static_cast<T>(magnitude);
    } else {
        value = static_cast<T>(magnitude);
    }
    return ReadResult::Ok;
}

// Shared core of the integer parsers. It tells a malformed text (Format) from a number that does
// not fit (Overflow), which lets ThrowParse choose the exception.
template <class T>
ReadResult ReadInteger(std::string_view text, NumberStyles styles, T& value) {
    value = 0;
    if (HasStyle(styles, NumberStyles::AllowHexSpecifier)) {
        // Hex digits only, optionally white around; the bits as the unsigned type.
        std::size_t p = 0, n = text.size();
        if (HasStyle(styles, NumberStyles::AllowLeadingWhite)) {
            while (p < n && IsWhite(text[p])) ++p;
        }
        std::size_t end = n;
        if (HasStyle(styles, NumberStyles::AllowTrailingWhite)) {
            while (end > p && IsWhite(text[end - 1])) --end;
        }
        // Nothing but white, or nothing at all, is malformed rather than zero.
        if (p == end) return ReadResult::Format;
        using U = std::make_unsigned_t<T>;
        U bits = 0;
        bool overflow = false;
        for (std::size_t i = p; i < end; ++i) {
            char c = text[i];
            unsigned d;
            if (IsDigit(c)) {
                d = static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                d = static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                d = static_cast<unsigned>(c - 'A' + 10);
            } else {
                return ReadResult::Format;
            }
            // If the top four bits are in use, the next shift would lose them: a byte holding 0x10
            // is above 0x0F, so "100" overflows while "00FF" fits. The flag is kept instead of
            // returning at once, so that a bad character further on still reports Format.
            if (bits > (std::numeric_limits<U>::max() >> 4)) overflow = true;
            bits = static_cast<U>((bits << 4) | d);
        }
        if (overflow) return ReadResult::Overflow;
        value = static_cast<T>(bits);
        return ReadResult::Ok;
    }
    NumberParts parts;
    if (!ReadNumber(text, styles, parts)) return ReadResult::Format;
    if constexpr (std::is_signed_v<T>) {
        return PartsToInteger(parts, value);
    } else {
        // Unsigned types are read through a signed 64-bit value, so "-1" counts as out of range
        // while "-0" gives 0. The limit is cast to that type too, so T has to be narrower than 64
        // bits.
        std::int64_t wide = 0;
        ReadResult r = PartsToInteger(parts, wide);
        if (r != ReadResult::Ok) return r;
        if (wide < 0 || wide > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
            return ReadResult::Overflow;
        }
        value = static_cast<T>(wide);
        return ReadResult::Ok;
    }
}

// Folds the letters A to Z alone and compares other bytes exactly, so the result does not depend
// on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The result is a view into the argument's text and is valid no longer than that text.
std::string_view TrimWhite(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

// Shared core of the float and double parsers. It fails for malformed text alone: a magnitude too
// large becomes infinity and one too small becomes zero.
template <class F>
bool ReadFloating(std::string_view text, NumberStyles styles, F& value) {
    value = 0;
    NumberParts parts;
    // The named values hold no digits, so ReadNumber rejects them first and they are looked for
    // here.
    if (!ReadNumber(text, styles, parts)) {
        // The named values, as the platform prints them.
        std::string_view t = text;
        if (HasStyle(styles, NumberStyles::AllowLeadingWhite)) {
            while (!t.empty() && IsWhite(t.front())) t.remove_prefix(1);
        }
        if (HasStyle(styles, NumberStyles::AllowTrailingWhite)) {
            while (!t.empty() && IsWhite(t.back())) t.remove_suffix(1);
        }
        if (EqualsIgnoreCase(t, "Infinity") || EqualsIgnoreCase(t, "+Infinity")) {
            value = std::numeric_limits<F>::infinity();
            return true;
        }
        if (EqualsIgnoreCase(t, "-Infinity")) {
            value = -std::numeric_limits<F>::infinity();
            return true;
        }
        if (EqualsIgnoreCase(t, "NaN") || EqualsIgnoreCase(t, "+NaN") ||
            EqualsIgnoreCase(t, "-NaN")) {
            value = std::numeric_limits<F>::quiet_NaN();
            return true;
        }
        return false;
    }
    if (!parts.nonZero) {
        value = parts.negative ? -F(0) : F(0);
        return true;
    }
    // Rebuilds the number in a plain form for from_chars, which takes no leading plus, blanks or
    // thousands separators: "-12.5" becomes "0.125e2", and its sign is put back at the end.
    std::string canonical = "0." + parts.digits + "e" + std::to_string(parts.scale);
    F magnitude{};
    auto [ptr, ec] =
        std::from_chars(canonical.data(), canonical.data() + canonical.size(), magnitude);
    // from_chars leaves the magnitude untouched when the result is out of range, so it is set
    // here. The scale tells the direction: 1e999 has scale 1000 and gives infinity, 1e-999 has
    // scale -998 and gives zero.
    if (ec == std::errc::result_out_of_range) {
        magnitude = parts.scale > 0 ? std::numeric_limits<F>::infinity() : F(0);
    } else if (ec != std::errc()) {
        return false;
    }
    value = parts.negative ? -magnitude : magnitude;
    return true;
}

// Overflow becomes std::out_of_range, anything else std::invalid_argument. Callers that catch one
// of them depend on this split.
[[noreturn]] void ThrowParse(ReadResult r, std::string_view text, const char* type) {
    std::string shown(text);
    if (r == ReadResult::Overflow) {
        throw std::out_of_range("Value was either too large or too small for " + std::string(type) +
                                ": \"" + shown + "\"");
    }
    throw std::invalid_argument("Input string was not in a correct format: \"" + shown + "\"");
}

template <class T>
T ParseIntegerOrThrow(std::string_view text, NumberStyles styles, const char* type) {
    T value{};
    ReadResult r = ReadInteger(text, styles, value);
    if (r != ReadResult::Ok) ThrowParse(r, text, type);
    return value;
}

// Reads by NumberStyles::Any, whereas IntParse and LongParse use NumberStyles::Integer, so the two
// families need not accept the same texts.
template <class T>
bool TryParseInteger(std::string_view text, T& value) {
    if (ReadInteger(text, NumberStyles::Any, value) == ReadResult::Ok) return true;
    value = 0;
    return false;
}

// ---------------------------------------------------------------- number printing

// General format with shortest round-trip digits: fixed unless the decimal
// exponent runs past max(digits, precision) or below -4.
template <class F>
std::string FormatGeneral(F value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string out;
    // signbit also sees the minus of a negative zero, which a comparison with 0 would miss; that
    // value prints as "-0".
    if (std::signbit(value)) out.push_back('-');
    if (value == 0) return out + "0";

    char buf[64];
    // Without a precision argument to_chars writes the fewest digits that read back as the same
    // value. It adds no terminating zero, so the view takes its length from res.ptr.
    auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    std::size_t ePos = sci.find('e');
    std::string digits;
    // Drops the point, so that "1.25e+01" leaves the digits 125 and the exponent 1.
    for (char c : sci.substr(0, ePos)) {
        if (c != '.') digits.push_back(c);
    }
    int exp10 = 0;
    std::string_view expText = sci.substr(ePos + 1);
    // from_chars does not accept a plus sign, and the exponent of a number from 1 upwards is
    // written with one.
    if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exp10);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    const int count = static_cast<int>(digits.size());
    const int scale = exp10 + 1;  // digits before the decimal point
    const int maxDigits = count > precision ? count : precision;
    // With precision 15, 1e14 has scale 15 and prints in full, while 1e15 has scale 16 and prints
    // as "1E+15". At the small end 0.0001 has scale -3 and stays fixed, while 0.00001 becomes
    // "1E-05".
    if (scale > maxDigits || scale < -3) {
        out.push_back(digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out.push_back('E');
        out.push_back(exp10 < 0 ? '-' : '+');
        int e = exp10 < 0 ? -exp10 : exp10;
        // The exponent has at least two digits.
        if (e < 10) out.push_back('0');
        out += std::to_string(e);
    } else if (scale <= 0) {
        // For 0.05 the digit is 5 and the scale -1, so one zero goes between the point and the
        // digit.
        out += "0.";
        out.append(static_cast<std::size_t>(-scale), '0');
        out += digits;
    } else if (count <= scale) {
        // For 1500 the digits are 15 and the scale is 4, so two zeros fill up the whole number.
        out += digits;
        out.append(static_cast<std::size_t>(scale - count), '0');
    } else {
        // For 12.5 the digits are 125 and the scale is 2, so the point goes after the second
        // digit.
        out.append(digits, 0, static_cast<std::size_t>(scale));
        out.push_back('.');
        out.append(digits, static_cast<std::size_t>(scale));
    }
    return out;
}

// ---------------------------------------------------------------- strings

template <class Keep>
std::vector<std::string> Split(std::string_view text, std::span<const std::string_view> separators,
                               Keep keep) {
    std::vector<std::string> parts;
    // With no separators, or with empty ones alone, the text is split at white characters instead.
    bool anySeparator = false;
    for (auto sep : separators) anySeparator = anySeparator || !sep.empty();

    std::size_t start = 0, i = 0;
    while (i < text.size()) {
        std::size_t matched = 0;
        if (anySeparator) {
            // The first separator that matches wins, so one that begins another must come after it
            // in the list.
            for (auto sep : separators) {
                if (!sep.empty() && text.substr(i).starts_with(sep)) {
                    matched = sep.size();
                    break;
                }
            }
        } else if (IsWhite(text[i])) {
            matched = 1;
        }
        if (matched == 0) {
            ++i;
            continue;
        }
        std::string_view part = text.substr(start, i - start);
        if (keep(part)) parts.emplace_back(part);
        i += matched;
        start = i;
    }
    // The part after the last separator is handled here, so an empty text gives one empty part, or
    // none if `keep` refuses empty parts.
    std::string_view last = text.substr(start);
    if (keep(last)) parts.emplace_back(last);
    return parts;
}

// The same byte scheme as Utf8 in EmojsManager.cpp: U+FFFD, for example, becomes EF BF BD.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The length test also covers a text that ends early, since the caller's substr is then shorter
// than four characters.
std::optional<char16_t> HexUnit(std::string_view four) {
    if (four.size() != 4) return std::nullopt;
    unsigned v = 0;
    for (char c : four) {
        unsigned d;
        if (IsDigit(c)) {
            d = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            d = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            d = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        v = v * 16 + d;
    }
    return static_cast<char16_t>(v);
}

}  // namespace

// ---------------------------------------------------------------- parsing

int Extensions::IntParse(std::string_view text) {
    return ParseIntegerOrThrow<int>(text, NumberStyles::Integer, "Int32");
}

std::int64_t Extensions::LongParse(std::string_view text) {
    return ParseIntegerOrThrow<std::int64_t>(text, NumberStyles::Integer, "Int64");
}

// The one failure is a malformed text. A number beyond the type's range does not throw; it arrives
// as infinity or zero.
float Extensions::FloatParse(std::string_view text) {
    float v = 0;
    if (!ReadFloating(text, NumberStyles::Float | NumberStyles::AllowThousands, v)) {
        ThrowParse(ReadResult::Format, text, "Single");
    }
    return v;
}

double Extensions::DoubleParse(std::string_view text) {
    double v = 0;
    if (!ReadFloating(text, NumberStyles::Float | NumberStyles::AllowThousands, v)) {
        ThrowParse(ReadResult::Format, text, "Double");
    }
    return v;
}

bool Extensions::IntTryParse(std::string_view text, int& value) {
    return TryParseInteger(text, value);
}

// Accepts an optional minus and digits, nothing else: "-5" is read, while "+5", " 5", "5 " and
// "2147483648" give no value. The test of `ptr` is what refuses leftover characters.
std::optional<int> Extensions::StrictInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

bool Extensions::LongTryParse(std::string_view text, std::int64_t& value) {
    return TryParseInteger(text, value);
}

bool Extensions::FloatTryParse(std::string_view text, float& value) {
    if (ReadFloating(text, NumberStyles::Any, value)) return true;
    value = 0;
    return false;
}

bool Extensions::DoubleTryParse(std::string_view text, double& value) {
    return DoubleTryParse(text, NumberStyles::Any, value);
}

bool Extensions::DoubleTryParse(std::string_view text, NumberStyles styles, double& value) {
    if (ReadFloating(text, styles, value)) return true;
    value = 0;
    return false;
}

std::uint8_t Extensions::ByteParse(std::string_view text, NumberStyles styles) {
    return ParseIntegerOrThrow<std::uint8_t>(text, styles, "Byte");
}

std::uint8_t Extensions::ByteParse(std::string_view text) {
    return ByteParse(text, NumberStyles::Integer);
}

bool Extensions::ByteTryParse(std::string_view text, NumberStyles styles, std::uint8_t& value) {
    if (ReadInteger(text, styles, value) == ReadResult::Ok) return true;
    value = 0;
    return false;
}

// ---------------------------------------------------------------- conversion

std::string Extensions::ConvertToString(double value) {
    return FormatNumber(value);
}

std::string Extensions::ConvertToString(float value) {
    return FormatNumber(value);
}

// White is trimmed first and zero characters at the end after it. Numbers are not understood, so
// "1" throws; the message shows the text as it was given.
bool Extensions::ConvertToBoolean(std::string_view value) {
    std::string_view t = TrimWhite(value);
    while (!t.empty() && t.back() == '\0') t.remove_suffix(1);
    if (EqualsIgnoreCase(t, "True")) return true;
    if (EqualsIgnoreCase(t, "False")) return false;
    throw std::invalid_argument("String '" + std::string(value) +
                                "' was not recognized as a valid Boolean.");
}

int Extensions::ConvertToInt32(double value) {
    double rounded = std::nearbyint(value);  // the default rounding mode is half to even
    // Written as a negated range test so that NaN, which fails both comparisons, throws as well.
    // The check follows the rounding, so 2147483647.4 still converts.
    if (!(rounded >= std::numeric_limits<int>::min() &&
          rounded <= std::numeric_limits<int>::max())) {
        throw std::out_of_range("Value was either too large or too small for an Int32.");
    }
    return static_cast<int>(rounded);
}

std::string Extensions::FormatNumber(double value) {
    return FormatGeneral(value, 15);
}

// Stays in float on purpose: 0.1f prints as "0.1", whereas widened to double it would show the
// digits of its rounding error.
std::string Extensions::FormatNumber(float value) {
    return FormatGeneral(value, 7);
}

// ---------------------------------------------------------------- strings and dates

std::vector<std::string> Extensions::StringSplit(std::string_view text,
                                                 std::span<const std::string_view> separators) {
    // Empty parts are kept, so "a,,b" split at "," gives three parts.
    return Split(text, separators, [](std::string_view) { return true; });
}

std::vector<std::string> Extensions::StringSplit(
    std::string_view text, std::initializer_list<std::string_view> separators) {
    // The span points into the caller's list, which lives until the call is over; the result owns
    // its strings.
    return StringSplit(text,
                       std::span<const std::string_view>(separators.begin(), separators.size()));
}

std::vector<std::string> Extensions::StringSplitRemoveEmptyEntries(
    std::string_view text, std::span<const std::string_view> separators) {
    // Drops parts of length zero, so "a,,b" gives two; a part made of blanks stays when other
    // separators are in use.
    return Split(text, separators, [](std::string_view part) { return !part.empty(); });
}

std::vector<std::string> Extensions::StringSplitRemoveEmptyEntries(
    std::string_view text, std::initializer_list<std::string_view> separators) {
    return StringSplitRemoveEmptyEntries(
        text, std::span<const std::string_view>(separators.begin(), separators.size()));
}

std::string Extensions::DateTimeNowToString(std::string_view format) {
    return engine::DateTime::Now().ToString(format);
}

engine::DateTime Extensions::DateTimeParse(std::string_view text) {
    if (auto parsed = engine::DateTime::TryParse(text)) return *parsed;
    throw std::invalid_argument("String '" + std::string(text) +
                                "' was not recognized as a valid DateTime.");
}

// In this form "\#" stands for a comma, so a text can carry one without writing it.
std::string Extensions::ParseString(std::string_view text) {
    return DecodeEscapes(text, true);
}

// Runs through the text once, with `escaping` set for the character after a backslash. A backslash
// at the very end has nothing to escape and is dropped.
std::string Extensions::DecodeEscapes(std::string_view text, bool hashIsComma) {
    std::string out;
    out.reserve(text.size());
    bool escaping = false;
    char16_t highSurrogate = 0;  // a \uD8xx waiting for its low half, or 0
    // A high half that never met its low half is written as the replacement character U+FFFD. It
    // must run before other output is added, or the order of the characters would change.
    auto flushSurrogate = [&] {
        if (highSurrogate != 0) AppendUtf8(out, U'\uFFFD');
        highSurrogate = 0;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (!escaping) {
            if (c == '\\') {
                escaping = true;
                continue;
            }
            flushSurrogate();
            out.push_back(c);
            continue;
        }
        escaping = false;
        if (c == 'u') {
            // Four hex digits make one UTF-16 unit; anything else drops the escape.
            auto unit = HexUnit(text.substr(i + 1, 4));
            if (!unit) continue;
            i += 4;
            if (*unit >= 0xD800 && *unit <= 0xDBFF) {
                flushSurrogate();
                highSurrogate = *unit;
            } else if (*unit >= 0xDC00 && *unit <= 0xDFFF) {
                if (highSurrogate != 0) {
                    // Each half adds ten bits: D83D and DC4D give 0x10000 + (0x3D << 10) + 0x4D,
                    // which is 0x1F44D.
                    char32_t cp = 0x10000 + ((char32_t(highSurrogate) - 0xD800) << 10) +
                                  (char32_t(*unit) - 0xDC00);
                    highSurrogate = 0;
                    AppendUtf8(out, cp);
                } else {
                    AppendUtf8(out, U'\uFFFD');
                }
            } else {
                flushSurrogate();
                AppendUtf8(out, *unit);
            }
            continue;
        }
        flushSurrogate();
        switch (c) {
            case '"':
            case '\'':
            case '/':
            case '\\':
                out.push_back(c);
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case '#':
                if (hashIsComma) out.push_back(',');
                break;
            default:
                break;  // unknown escapes vanish with their character
        }
    }
    // The text may end while a high half is still waiting.
    flushSurrogate();
    return out;
}

// ---------------------------------------------------------------- files and bytes

void Extensions::DelectDir(const std::string& path) {
    namespace fs = std::filesystem;
    // The error_code forms report failures here instead of throwing. The folder's content is
    // removed while the folder itself stays, and the first failure ends the work without a log
    // entry.
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return;
    fs::directory_iterator it(path, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        fs::remove_all(it->path(), ec);
        if (ec) return;
    }
}

// Unlike DelectDir this removes the folder as well and logs a failure. A path that is missing or
// is no folder is left alone without a message.
void Extensions::DeleteDirectory(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return;
    // remove_all takes the subfolders with their content and then the folder.
    fs::remove_all(path, ec);
    if (ec) engine::Log::Error("DeleteDirectory " + path + ": " + ec.message());
}

// Combines the bytes with the repeated key by exclusive or, in place, so a second call with the
// same key restores them. The returned span is the caller's own memory.
std::span<std::uint8_t> Extensions::Encrypt(std::span<std::uint8_t> data,
                                            std::span<const std::uint8_t> key) {
    // Leaves the data unchanged, and keeps the remainder below from dividing by zero.
    if (key.empty()) return data;
    for (std::size_t i = 0; i < data.size(); ++i) data[i] ^= key[i % key.size()];
    return data;
}

// Four bits make one digit, the first bit being the highest. A short last group is filled with
// zeros on the right: 1,0,1,1,1 gives "b8".
std::string Extensions::BitArrayToHexStr(const std::vector<bool>& bits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve((bits.size() + 3) / 4);
    for (std::size_t i = 0; i < bits.size(); i += 4) {
        unsigned v = 0;
        for (std::size_t b = 0; b < 4; ++b) {
            v = (v << 1) | ((i + b < bits.size() && bits[i + b]) ? 1u : 0u);
        }
        out.push_back(kDigits[v]);
    }
    return out;
}

char Extensions::BitStrToHexChar(std::string_view fourBits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    if (fourBits.size() != 4) return '\0';
    unsigned v = 0;
    // Any character other than '0' counts as a one, so "0101" gives '5'. A text that is not four
    // characters long has already returned '\0'.
    for (char c : fourBits) v = (v << 1) | (c != '0' ? 1u : 0u);
    return kDigits[v];
}

// Writes four bits per digit, highest first, so "a" gives 1,0,1,0. The bit count is a multiple of
// four, so five bits sent through BitArrayToHexStr come back as eight.
std::vector<bool> Extensions::HexStrToBitArray(std::string_view hex) {
    std::vector<bool> bits;
    bits.reserve(hex.size() * 4);
    for (char c : hex) {
        std::uint8_t v = 0;
        // One bad character discards the bits gathered so far. The empty result equals that of an
        // empty text; the log entry is what tells them apart.
        if (!ByteTryParse(std::string_view(&c, 1), NumberStyles::HexNumber, v)) {
            engine::Log::Error("HexStrToBitArray: not a hexadecimal text: " + std::string(hex));
            return {};
        }
        for (int b = 3; b >= 0; --b) bits.push_back(((v >> b) & 1u) != 0);
    }
    return bits;
}

}  // namespace GameFrameWork
