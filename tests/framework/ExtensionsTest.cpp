/*
 * Pins the helpers that turn text into numbers, flags, dates and bytes and back, and those that
 * split text, decode escapes and clear folders. Parsing comes in two families: the Try forms
 * return false and leave zero in the output, while the plain forms throw invalid_argument for text
 * that does not read and out_of_range for integers that do not fit. Called without a style, the
 * integer Try forms accept many more notations than the plain ones. Only the date test builds a
 * TestRuntime, because it reads the engine's clock; the others call the static helpers directly.
 */
#include "framework/Extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "support/TestRuntime.h"

using GameFrameWork::Extensions;
using GameFrameWork::NumberStyles;

namespace {

struct IntCase {
    const char* text;
    bool ok;
    // Wide enough to serve both the 32-bit and the 64-bit parser; on a failed parse the test
    // expects zero instead.
    long long value;
};

class IntTryParseTest : public testing::TestWithParam<IntCase> {};

TEST_P(IntTryParseTest, ReadsEveryStyleTogether) {
    const IntCase& c = GetParam();
    // No case expects -99, so a parser that left its output untouched would be noticed, on failure
    // as well as on success.
    int v = -99;
    EXPECT_EQ(Extensions::IntTryParse(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : 0) << c.text;
    std::int64_t l = -99;
    EXPECT_EQ(Extensions::LongTryParse(c.text, l), c.ok) << c.text;
    EXPECT_EQ(l, c.ok ? c.value : 0) << c.text;
}

// A fraction or an exponent is fine as long as the result is whole: 1.5E1 is 15, but 12.5 and 1e-1
// are refused. Parentheses or a trailing minus negate, and a comma is accepted after a digit but
// not in front of the first one. The bytes C2 A4 are the UTF-8 form of the general currency sign,
// which is skipped; that literal is split because the 3 would otherwise be taken into the hex
// escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntTryParseTest,
    testing::Values(IntCase{"42", true, 42}, IntCase{" 42 ", true, 42}, IntCase{"\t-7\n", true, -7},
                    IntCase{"abc", false, 0}, IntCase{"", false, 0}, IntCase{"12.0", true, 12},
                    IntCase{"12.5", false, 0}, IntCase{"1e3", true, 1000},
                    IntCase{"1.5E1", true, 15}, IntCase{"1e-1", false, 0}, IntCase{"(5)", true, -5},
                    IntCase{"(5", false, 0}, IntCase{"5-", true, -5}, IntCase{"+5", true, 5},
                    IntCase{"1,000", true, 1000}, IntCase{",1", false, 0},
                    IntCase{"\xC2\xA4"
                            "3",
                            true, 3},
                    IntCase{"- 5", false, 0}, IntCase{"--5", false, 0}, IntCase{"-0", true, 0},
                    IntCase{"0x10", false, 0}, IntCase{"12abc", false, 0},
                    IntCase{"-2147483648", true, -2147483648LL}));

TEST(ExtensionsParse, IntegerRangeIsChecked) {
    int v = 1;
    // One more than the largest 32-bit value: the parser must fail and not wrap round to a
    // negative number.
    EXPECT_FALSE(Extensions::IntTryParse("2147483648", v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(Extensions::IntTryParse("2147483647", v));
    EXPECT_EQ(v, 2147483647);
    std::int64_t l = 1;
    EXPECT_TRUE(Extensions::LongTryParse("2147483648", l));
    EXPECT_EQ(l, 2147483648LL);
    // The negative range reaches one further than the positive one, so these digits are valid with
    // a minus sign and refused without it two checks later.
    EXPECT_TRUE(Extensions::LongTryParse("-9223372036854775808", l));
    EXPECT_EQ(l, INT64_MIN);
    EXPECT_FALSE(Extensions::LongTryParse("9223372036854775808", l));
    EXPECT_FALSE(Extensions::LongTryParse("99999999999999999999999", l));
}

TEST(ExtensionsParse, StrictParsersThrowAndUseTheDefaultStyle) {
    EXPECT_EQ(Extensions::IntParse(" -12 "), -12);
    EXPECT_EQ(Extensions::LongParse("9000000000"), 9000000000LL);
    EXPECT_THROW(Extensions::IntParse("abc"), std::invalid_argument);
    EXPECT_THROW(Extensions::IntParse("1,000"), std::invalid_argument);  // no thousands by default
    EXPECT_THROW(Extensions::IntParse("(5)"), std::invalid_argument);
    // Well formed but above 2147483647, hence a range error and not the one for unreadable text.
    EXPECT_THROW(Extensions::IntParse("3000000000"), std::out_of_range);
    // Unlike the integer parser, the floating one allows grouping commas by default, though still
    // no trailing sign, as the last check shows.
    EXPECT_DOUBLE_EQ(Extensions::DoubleParse("1,234.5"), 1234.5);
    EXPECT_DOUBLE_EQ(Extensions::DoubleParse("-2.5e2"), -250.0);
    EXPECT_FLOAT_EQ(Extensions::FloatParse("0.1"), 0.1f);
    EXPECT_THROW(Extensions::DoubleParse("1.2.3"), std::invalid_argument);
    EXPECT_THROW(Extensions::FloatParse("5-"), std::invalid_argument);
}

TEST(ExtensionsParse, FloatingTryParse) {
    double d = 7;
    // Blanks, parentheses and a grouping comma are accepted together, and the parentheses make the
    // value negative.
    EXPECT_TRUE(Extensions::DoubleTryParse(" (1,234.25) ", d));
    EXPECT_DOUBLE_EQ(d, -1234.25);
    EXPECT_TRUE(Extensions::DoubleTryParse(".5", d));
    EXPECT_DOUBLE_EQ(d, 0.5);
    // Overflow is no failure for floating types: the call succeeds with infinity, where the
    // integer parsers report false.
    EXPECT_TRUE(Extensions::DoubleTryParse("1e400", d));
    EXPECT_TRUE(std::isinf(d));
    EXPECT_TRUE(Extensions::DoubleTryParse("Infinity", d));
    EXPECT_TRUE(std::isinf(d));
    EXPECT_TRUE(Extensions::DoubleTryParse("NaN", d));
    EXPECT_TRUE(std::isnan(d));
    EXPECT_TRUE(Extensions::DoubleTryParse("1,5", d));  // ',' groups, never a decimal point
    EXPECT_DOUBLE_EQ(d, 15);
    EXPECT_FALSE(Extensions::DoubleTryParse("x", d));
    // The output held 15 from the call before, so zero proves that a failed parse resets it.
    EXPECT_EQ(d, 0);
    float f = 3;
    EXPECT_TRUE(Extensions::FloatTryParse("0.30000001", f));
    EXPECT_FLOAT_EQ(f, 0.3f);
    EXPECT_FALSE(Extensions::FloatTryParse("", f));
    EXPECT_EQ(f, 0);
    // The JSON model's style has no parentheses.
    EXPECT_FALSE(
        Extensions::DoubleTryParse("(5)", NumberStyles::Float | NumberStyles::AllowThousands, d));
}

TEST(ExtensionsParse, Bytes) {
    EXPECT_EQ(Extensions::ByteParse("ff", NumberStyles::HexNumber), 255);
    EXPECT_EQ(Extensions::ByteParse("0A", NumberStyles::HexNumber), 10);
    EXPECT_EQ(Extensions::ByteParse(" 200 "), 200);
    EXPECT_THROW(Extensions::ByteParse("256"), std::out_of_range);
    // Hex 1ff is 511, which is readable but exceeds 255, so it is a range error; g is not a hex
    // digit at all.
    EXPECT_THROW(Extensions::ByteParse("1ff", NumberStyles::HexNumber), std::out_of_range);
    EXPECT_THROW(Extensions::ByteParse("g", NumberStyles::HexNumber), std::invalid_argument);
    std::uint8_t b = 9;
    // The Integer style accepts the sign, but -1 lies below the range of a byte, so the Try form
    // fails and clears the output.
    EXPECT_FALSE(Extensions::ByteTryParse("-1", NumberStyles::Integer, b));
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(Extensions::ByteTryParse("7", NumberStyles::Integer, b));
    EXPECT_EQ(b, 7);
}

TEST(ExtensionsConvert, ValuesToAndFromText) {
    EXPECT_EQ(Extensions::ConvertToString(true), "True");
    // A string literal converts to bool more readily than to std::string, so without an overload
    // that takes it as text this would yield "True".
    EXPECT_EQ(Extensions::ConvertToString("abc"), "abc");
    EXPECT_EQ(Extensions::ConvertToString(42), "42");
    EXPECT_EQ(Extensions::ConvertToString(std::int64_t{-5}), "-5");
    EXPECT_EQ(Extensions::ConvertToString(12.5), "12.5");
    // The float is formatted at its own precision; widened to double first, it would show the
    // digits of its rounding error.
    EXPECT_EQ(Extensions::ConvertToString(0.1f), "0.1");
    EXPECT_TRUE(Extensions::ConvertToBoolean(" true "));
    EXPECT_FALSE(Extensions::ConvertToBoolean("FALSE"));
    EXPECT_THROW(Extensions::ConvertToBoolean("1"), std::invalid_argument);
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; other values go to the
    // nearest, so -2.6 gives -3.
    EXPECT_EQ(Extensions::ConvertToInt32(2.5), 2);
    EXPECT_EQ(Extensions::ConvertToInt32(3.5), 4);
    EXPECT_EQ(Extensions::ConvertToInt32(-2.6), -3);
    EXPECT_THROW(Extensions::ConvertToInt32(3e9), std::out_of_range);
    EXPECT_FLOAT_EQ(Extensions::ConvertToSingle("2.25"), 2.25f);
}

TEST(ExtensionsConvert, FormatNumberIsShortestGeneral) {
    struct Case {
        double value;
        const char* text;
    };
    // The form depends on the digits needed as well as on size: 1e15 needs one digit and takes an
    // exponent, while 1234567890123456 is larger but needs sixteen and is written out. Small
    // values change form between 0.0001 and 1e-5, and negative zero keeps its sign.
    for (const Case& c :
         {Case{45, "45"}, Case{12.5, "12.5"}, Case{-1, "-1"}, Case{0, "0"}, Case{0.1, "0.1"},
          Case{1.0 / 3, "0.3333333333333333"}, Case{123456789012345, "123456789012345"},
          Case{1e15, "1E+15"}, Case{1.5e20, "1.5E+20"}, Case{0.0001, "0.0001"}, Case{1e-5, "1E-05"},
          Case{1234567890123456, "1234567890123456"}, Case{100, "100"}, Case{-0.0, "-0"}}) {
        EXPECT_EQ(Extensions::FormatNumber(c.value), c.text) << c.text;
    }
    // A float takes the exponent form at a smaller size than a double does: 1e7f already has one,
    // yet 12345678 needs all its digits and stays plain.
    EXPECT_EQ(Extensions::FormatNumber(1e7f), "1E+07");
    EXPECT_EQ(Extensions::FormatNumber(12345678.0f), "12345678");
    EXPECT_EQ(Extensions::FormatNumber(std::nan("")), "NaN");
}

TEST(ExtensionsStrings, SplitKeepsOrDropsEmptyParts) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Extensions::StringSplit("a^^b", {"^"}), (V{"a", "", "b"}));
    EXPECT_EQ(Extensions::StringSplitRemoveEmptyEntries("a^^b", {"^"}), (V{"a", "b"}));
    // A separator at either end yields an empty part there, so two separators always make three
    // parts.
    EXPECT_EQ(Extensions::StringSplit("^a^", {"^"}), (V{"", "a", ""}));
    EXPECT_EQ(Extensions::StringSplit("", {"^"}), (V{""}));
    EXPECT_EQ(Extensions::StringSplitRemoveEmptyEntries("", {"^"}), (V{}));
    // The first separator that matches at a position wins.
    EXPECT_EQ(Extensions::StringSplit("1&&2&3", {"&&", "&"}), (V{"1", "2", "3"}));
    EXPECT_EQ(Extensions::StringSplit("1::2_3", {"::", "_"}), (V{"1", "2", "3"}));
    EXPECT_EQ(Extensions::StringSplit("a b", {""}), (V{"a", "b"}));
}

TEST(ExtensionsStrings, ParseStringDecodesEscapes) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c :
         {Case{R"(a\#b)", "a,b"}, Case{R"(x\ny)", "x\ny"}, Case{R"(x\xy)", "xy"},
          Case{R"(\"\'\/\\)", "\"'/\\"}, Case{R"(\r\t\b\f)", "\r\t\b\f"}, Case{"end\\", "end"},
          Case{R"(\u00e9)", "\xC3\xA9"}, Case{R"(\u4F60!)", "\xE4\xBD\xA0!"},
          Case{R"(\uD83D\uDE00)", "\xF0\x9F\x98\x80"}, Case{R"(\u12)", "12"},
          Case{R"(\uzzzzq)", "zzzzq"}, Case{"plain", "plain"}}) {
        EXPECT_EQ(Extensions::ParseString(c.in), c.out) << c.in;
    }
}

TEST(ExtensionsBytes, XorWithRepeatingKeyIsItsOwnInverse) {
    std::vector<std::uint8_t> data{0, 1, 2, 3, 4, 5};
    const std::vector<std::uint8_t> key{0x10, 0x20, 0x40};
    auto out = Extensions::Encrypt(data, key);
    // The work is done in place: the result refers to the same buffer, so it is usable only as
    // long as the data is.
    EXPECT_EQ(out.data(), data.data());
    // The key starts over after three bytes, so byte 3 meets 0x10 again and becomes 0x13.
    EXPECT_EQ(data, (std::vector<std::uint8_t>{0x10, 0x21, 0x42, 0x13, 0x24, 0x45}));
    Extensions::Decrypt(data, key);
    EXPECT_EQ(data, (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5}));
    // An empty key leaves the data unchanged; an index taken modulo its length would divide by
    // zero.
    Extensions::Encrypt(data, {});
    EXPECT_EQ(data, (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5}));
}

TEST(ExtensionsBytes, BitsAndHex) {
    // The first character is the highest bit: 1010 is 8 + 2 = 10, the digit a.
    EXPECT_EQ(Extensions::BitStrToHexChar("1010"), 'a');
    EXPECT_EQ(Extensions::BitStrToHexChar("0011"), '3');
    // The letters count as set bits here, giving 1111; the next check shows that a group without
    // exactly four characters gives the null character.
    EXPECT_EQ(Extensions::BitStrToHexChar("x1y1"), 'f');
    EXPECT_EQ(Extensions::BitStrToHexChar("101"), '\0');
    std::vector<bool> bits = Extensions::HexStrToBitArray("a3F");
    EXPECT_EQ(bits, (std::vector<bool>{1, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(Extensions::BitArrayToHexStr(bits), "a3f");
    // Bits that do not fill a group are padded on the right: 11 becomes 1100, which is 12, or c.
    EXPECT_EQ(Extensions::BitArrayToHexStr({1, 1}), "c");
    EXPECT_TRUE(Extensions::HexStrToBitArray("").empty());
    // One bad digit discards the whole result, including the bits of the valid 1 before it.
    EXPECT_TRUE(Extensions::HexStrToBitArray("1z").empty());
}

TEST(ExtensionsFiles, DelectDirEmptiesAndDeleteDirectoryRemoves) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(testing::TempDir()) / "ext_dirs";
    // Removes what an earlier, interrupted run may have left, so the later checks start from a
    // known tree.
    fs::remove_all(root);
    fs::create_directories(root / "sub" / "deep");
    // The unnamed stream is destroyed at the end of the statement, so the file is written and
    // closed before the folder is cleared.
    std::ofstream(root / "file.txt") << "x";
    std::ofstream(root / "sub" / "deep" / "f") << "y";

    // Clears nested folders and files but keeps the folder itself, whereas DeleteDirectory below
    // takes the folder too.
    Extensions::DelectDir(root.string());
    EXPECT_TRUE(fs::is_directory(root));
    EXPECT_TRUE(fs::is_empty(root));

    fs::create_directories(root / "again");
    Extensions::DeleteDirectory(root.string());
    EXPECT_FALSE(fs::exists(root));
    Extensions::DelectDir(root.string());  // absent: nothing happens
    Extensions::DeleteDirectory(root.string());
}

}  // namespace

namespace {

TEST(ExtensionsDates, NowAndParseUseTheEngineClock) {
    testsupport::TestRuntime rt;  // 2026-03-02 10:00 UTC, local one hour ahead
    EXPECT_EQ(Extensions::DateTimeNowToString("yyyy-MM-dd HH:mm:ss"), "2026-03-02 11:00:00");
    // The clock's instant stays the same and only the offset changes: 10:00 UTC minus three hours
    // reads 07:00.
    rt.Clock().SetLocalOffsetHours(-3);
    EXPECT_EQ(Extensions::DateTimeNowToString("yyyy-MM-dd HH:mm"), "2026-03-02 07:00");
    // The fields are taken as written: the offset is -3 at this point, yet the hour stays 11.
    EXPECT_EQ(Extensions::DateTimeParse("2026-03-02 11:00:05"),
              engine::DateTime(2026, 3, 2, 11, 0, 5));
    EXPECT_THROW(Extensions::DateTimeParse("yesterday"), std::invalid_argument);
}

}  // namespace
