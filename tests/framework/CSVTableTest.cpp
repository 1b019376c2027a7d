/*
 * Pins down how CSV text becomes rows keyed by their first column, and how a table is edited,
 * written back, saved and loaded. CreateTable returns null for text it refuses; otherwise the
 * table holds shared row objects in the order of the file, reachable by key or by position. Most
 * problems are only logged, so a LogCapture has to exist before the call whose messages are
 * checked. The number getters differ: they throw to the caller. Tests that go through
 * CSVDataHelper also build a TestRuntime, which supplies the data folder or the resources folder.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "engine/Files.h"
#include "framework/CSVDataHelper.h"
#include "framework/CSVTable.h"
#include "support/TestRuntime.h"

using GameFrameWork::CSVDataHelper;
using GameFrameWork::CSVDataObject;
using GameFrameWork::CSVTable;

namespace {

// Drops the column names and keeps the values in the row's own order, so a row can be compared
// with a plain list.
std::vector<std::string> Cells(const CSVDataObject& row) {
    std::vector<std::string> out;
    for (const auto& [column, value] : row) out.push_back(value);
    return out;
}

// ---- The line rules: one data line under a four-column header -------------

struct LineCase {
    // Printed when an expectation fails, because the generated test names carry only the index of
    // the case.
    const char* what;
    // The data line alone, without a line break; the test puts the four-column header in front of
    // it.
    const char* line;
    // Values after quotes and outer blanks are removed. The list may be shorter than the header,
    // since a field missing at the end creates no cell.
    std::vector<std::string> cells;
    std::vector<const char*> errors;  // fragments of the logged errors, in order
};

// Holds no state of its own; it lets one test body run for each LineCase.
class CSVLineRules : public ::testing::TestWithParam<LineCase> {};

TEST_P(CSVLineRules, GivesTheCells) {
    const LineCase& c = GetParam();
    assettest::LogCapture log;
    auto table = CSVTable::CreateTable("t", std::string("c0,c1,c2,c3\n") + c.line);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->Count(), 1u) << c.what;
    // The row is fetched by position because its key changes from case to case and is empty in
    // some of them.
    EXPECT_EQ(Cells(*table->DataObjDic()[0].second), c.cells) << c.what;
    std::vector<std::string> errors = log.Errors();
    // The counts must agree before the loop, which uses an index into the logged errors to read
    // the expected ones; a surplus error would otherwise read past the end.
    ASSERT_EQ(errors.size(), c.errors.size()) << c.what;
    for (size_t i = 0; i < errors.size(); ++i)
        EXPECT_NE(errors[i].find(c.errors[i]), std::string::npos) << c.what << ": " << errors[i];
}

// These are matched as substrings of the logged errors, so they must stay byte for byte equal to
// the wording the parser logs.
const char* const kNoClose = "csv 字符串没有引号结束";
const char* const kOddOpen = "csv字符串开始引号不为奇数";
const char* const kOddEnd = "csv字符串结束引号不为奇数";
const char* const kFind = "FindOddQuotation Error";

// Quotes are judged by the length of their run. The three that end "say ""hi""" are one literal
// quote plus the closing one, so an odd run closes the field; the two that end "ab"" are only a
// literal quote, so nothing closes it. A failed field becomes an empty cell and the rest of the
// line is lost. In x,"a"b,c the b is skipped where a comma would stand, so the real comma after it
// ends one more, empty, field before c.
INSTANTIATE_TEST_SUITE_P(
    Table, CSVLineRules,
    ::testing::Values(
        LineCase{"plain", "1,apple,5", {"1", "apple", "5"}, {}},
        LineCase{"two commas give an empty field", "a,,b", {"a", "", "b"}, {}},
        LineCase{"a trailing comma adds no field", "a,b,", {"a", "b"}, {}},
        LineCase{"a leading comma gives an empty first field", ",a", {"", "a"}, {}},
        LineCase{"a quoted comma stays", "x,\"b,c\",y", {"x", "b,c", "y"}, {}},
        LineCase{"doubled quotes are one", "x,\"say \"\"hi\"\"\",y", {"x", "say \"hi\"", "y"}, {}},
        LineCase{"a quoted field ending the line", "x,\"tail, end\"", {"x", "tail, end"}, {}},
        LineCase{"text before the quote is dropped", "x,pre\"q\",y", {"x", "q", "y"}, {}},
        LineCase{"the character after the closing quote is skipped",
                 "x,\"a\"b,c",
                 {"x", "a", "", "c"},
                 {}},
        LineCase{"values are trimmed, quoted or not", " x , \" x \" ", {"x", "x"}, {}},
        LineCase{
            "three opening quotes start with a literal quote", "x,\"\"\"q\"", {"x", "\"q"}, {}},
        LineCase{"an empty quoted field drops the rest",
                 "x,\"\",y",
                 {"x", ""},
                 {kOddOpen, kOddOpen, kNoClose, kFind}},
        LineCase{"an unclosed quote", "x,\"abc", {"x", ""}, {kNoClose, kFind}},
        LineCase{"ending on doubled quotes", "x,\"ab\"\"", {"x", ""}, {kOddEnd, kFind}},
        LineCase{"a blank-only line is a row with an empty key", "   ", {""}, {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---- Tables -----------------------------------------------------------------

TEST(CSVTable, RowsByMajorKeyAndColumn) {
    auto table = CSVTable::CreateTable("levels", "id,name,count\n1,apple,5\n2, pear ,2.5\n");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->AtrributeKeys(), (std::vector<std::string>{"id", "name", "count"}));
    auto row = table->GetDataObject("1");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->ID(), "1");
    EXPECT_EQ(row->GetValue("name"), "apple");
    EXPECT_EQ(row->GetIntForKey("count"), 5);
    EXPECT_EQ((*table)["2"]->GetValue("name"), "pear");
    EXPECT_FLOAT_EQ((*table)["2"]->GetFloatForKey("count"), 2.5f);
    EXPECT_DOUBLE_EQ((*table)["2"]->GetDoubleForKey("count"), 2.5);
    // Each column name is followed by a dash, the last one too, and a row with the same columns
    // gives the same text as its table.
    EXPECT_EQ(table->GetFormat(), "id-name-count-");
    EXPECT_EQ(row->GetFormat(), "id-name-count-");
    // Pairs follow each other with no separator, as in name:applecount:5, so this text is for
    // reading and cannot be split back into cells.
    EXPECT_EQ(row->ToString(), "id:1name:applecount:5");
    EXPECT_EQ(table->ToString(), "id:1name:applecount:5\nid:2name:pearcount:2.5\n");
}

TEST(CSVTable, HeaderNamesStayAsSplitButColumnsAreTrimmed) {
    auto table = CSVTable::CreateTable("t", "id , name\n1,x\n");
    ASSERT_TRUE(table);
    // The header list keeps its blanks while the rows use trimmed names: " name" here is "name" in
    // a row. Code that goes from this list to a row has to allow for that.
    EXPECT_EQ(table->AtrributeKeys(), (std::vector<std::string>{"id ", " name"}));
    EXPECT_EQ(table->GetDataObject("1")->GetValue("name"), "x");
}

TEST(CSVTable, CarriageReturnsAndBlankLinesAreIgnored) {
    auto crlf = CSVTable::CreateTable("a", "id,v\r\n1,x\r\n\r\n\r\n2,y\r\n");
    auto lf = CSVTable::CreateTable("b", "id,v\n1,x\n2,y");
    ASSERT_TRUE(crlf && lf);
    // Comparing the written content covers keys, cells and order at once: the empty lines add no
    // row, and no carriage return is left in the last cell of a line.
    EXPECT_EQ(crlf->GetContent(), lf->GetContent());
    EXPECT_EQ(crlf->Count(), 2u);
}

TEST(CSVTable, DuplicateMajorKeyKeepsTheFirstRow) {
    assettest::LogCapture log;
    auto table = CSVTable::CreateTable("t", "id,v\n7,first\n7,second\n8,other\n");
    ASSERT_TRUE(table);
    // The second row with key 7 is dropped with an error, and reading goes on, so rows 7 and 8
    // remain.
    EXPECT_EQ(table->Count(), 2u);
    EXPECT_EQ(table->GetDataObject("7")->GetValue("v"), "first");
    EXPECT_TRUE(log.HasError("表中已经存在主键为 '7' 的对象！设置失败！"));
}

TEST(CSVTable, ARowLongerThanTheHeaderRefusesTheWholeTable) {
    assettest::LogCapture log;
    // Rows 1 and 3 would fit, but one row that is too long is enough to refuse everything, so a
    // caller gets null and not a partly filled table.
    EXPECT_EQ(CSVTable::CreateTable("t", "id,v\n1,a\n2,b,extra\n3,c\n"), nullptr);
    EXPECT_TRUE(log.HasError("the row '2' has 3 fields for 2 columns; the table is refused"));
    // A trailing comma adds no field, so it is no longer row.
    auto table = CSVTable::CreateTable("t", "id,v\n1,a,\n");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetDataObject("1")->GetValue("v"), "a");
}

TEST(CSVTable, ALeadingByteOrderMarkIsNoPartOfTheFirstColumn) {
    auto table = CSVTable::CreateTable("t", "\xEF\xBB\xBFid,v\r\n1,a\r\n");
    ASSERT_TRUE(table);
    // If the three mark bytes were kept, the first column would be named with them in front and a
    // lookup of "id" would miss it.
    EXPECT_EQ(table->AtrributeKeys().front(), "id");
    EXPECT_EQ(table->GetDataObject("1")->GetValue("id"), "1");
    // Only at the very start: elsewhere the bytes are text.
    auto inner = CSVTable::CreateTable("t",
                                       "id,v\n1,\xEF\xBB\xBF"
                                       "a\n");
    // The literal is split because a hex escape swallows all hex digits that follow: \xBFa in one
    // piece would be read as a single escape.
    EXPECT_EQ(inner->GetDataObject("1")->GetValue("v"),
              "\xEF\xBB\xBF"
              "a");
}

TEST(CSVTable, RowWithFewerFieldsLacksTheLastColumns) {
    assettest::LogCapture log;
    auto table = CSVTable::CreateTable("t", "id,a,b\n1,x\n");
    auto row = table->GetDataObject("1");
    // The row counts only the cells it was given, so the absent column b is not stored as an empty
    // one.
    EXPECT_EQ(row->Count(), 2u);
    EXPECT_EQ(row->GetValue("b"), "");
    EXPECT_TRUE(log.HasError("The data not include value of b."));
    // Writing back fills the gap: the comma after x marks an empty last column. Read again, that
    // trailing comma adds no field, so the row has two cells as before.
    EXPECT_EQ(table->GetContent(), "id,a,b\n1,x,");
}

TEST(CSVTable, TextWithoutLinesIsRefused) {
    assettest::LogCapture log;
    EXPECT_EQ(CSVTable::CreateTable("t", ""), nullptr);
    EXPECT_EQ(CSVTable::CreateTable("t", "\r\n\n"), nullptr);
    // Two calls give two errors: text made only of line breaks counts as having no line, just like
    // empty text.
    EXPECT_EQ(log.CountErrors("The table text has no line"), 2);
}

TEST(CSVTable, ANumberThatDoesNotReadThrowsToTheCaller) {
    assettest::LogCapture log;
    auto table = CSVTable::CreateTable("t", "id,n,f,big\n1,12x,,99999999999\n");
    auto row = table->GetDataObject("1");
    // The digits at the front of 12x are not accepted on their own; the whole cell has to be a
    // number.
    EXPECT_THROW(row->GetIntForKey("n"), std::invalid_argument);
    EXPECT_THROW(row->GetLongForKey("f"), std::invalid_argument) << "the empty text is no number";
    // An absent column is logged and reads as empty text, which then fails as a number in the same
    // way as the empty cell above.
    EXPECT_THROW(row->GetFloatForKey("missing"), std::invalid_argument);
    EXPECT_TRUE(log.HasError("The data not include value of missing."));
    // 99999999999 is well formed but larger than 2147483647, so the 32-bit getter reports a range
    // error, while the 64-bit one below returns it.
    EXPECT_THROW(row->GetIntForKey("big"), std::out_of_range);
    EXPECT_EQ(row->GetLongForKey("big"), 99999999999LL);
    // Number rules are the invariant ones: the decimal point is '.', whatever the device.
    auto numbers = CSVTable::CreateTable("t", "id,v\n1, -42 \n2,1e3\n");
    EXPECT_EQ(numbers->GetDataObject("1")->GetIntForKey("v"), -42);
    EXPECT_DOUBLE_EQ(numbers->GetDataObject("2")->GetDoubleForKey("v"), 1000.0);
}

TEST(CSVTable, MissingRowIsNullAndLogged) {
    assettest::LogCapture log;
    auto table = CSVTable::CreateTable("t", "id,v\n1,a\n");
    // Callers have to check for null before using a row; deleting an absent key is only logged.
    EXPECT_EQ(table->GetDataObject("2"), nullptr);
    table->DeleteDataObject("2");
    EXPECT_TRUE(log.HasError("The table not include data of this key."));
    EXPECT_TRUE(log.HasError("The table not include the key."));
}

TEST(CSVTable, GetContentWritesTheTableBack) {
    auto table = CSVTable::CreateTable("t", "a,b\n1,x\n2,y\n");
    // Line breaks stand between lines only, so the final one of the input does not come back.
    EXPECT_EQ(table->GetContent(), "a,b\n1,x\n2,y");
    assettest::LogCapture log;
    table->DeleteAllDataObject();
    EXPECT_EQ(table->GetContent(), "a,b");
    ASSERT_EQ(log.Warnings().size(), 1u);
    // The warning is compared as a whole, so its spelling is part of what the test expects.
    EXPECT_EQ(log.Warnings()[0],
              "The table is empty, fuction named 'GetContent()' will just retrun key's list.");
}

TEST(CSVTable, AddAndSetCheckKeyFormatAndDuplicates) {
    CSVTable table("t", {"id", "v"});
    // Makes a row whose key and id cell agree and whose columns match the table. The id is copied
    // because it is needed twice; only v can be moved.
    auto row = [](std::string id, std::string v) {
        return std::make_shared<CSVDataObject>(
            id, CSVDataObject::Values{{"id", id}, {"v", std::move(v)}},
            std::vector<std::string>{"id", "v"});
    };
    assettest::LogCapture log;
    EXPECT_TRUE(table.AddDataObject("1", row("1", "a")));
    EXPECT_TRUE(table.AddDataObject("2", row("2", "b")));
    // The row's own key is 1 while it is offered under 9, so it is rejected before it could be
    // stored under a key it does not carry.
    EXPECT_FALSE(table.AddDataObject("9", row("1", "a")));
    EXPECT_TRUE(log.HasError("所设对象的主键值与给定主键值不同！设置失败！"));
    auto otherFormat = std::make_shared<CSVDataObject>("3", CSVDataObject::Values{{"id", "3"}},
                                                       std::vector<std::string>{"id"});
    // Here the key is right, but the row has one column where the table has two.
    EXPECT_FALSE(table.AddDataObject("3", otherFormat));
    EXPECT_TRUE(log.HasError("所设对象的的签名与表的签名不同！设置失败！"));
    EXPECT_FALSE(table.AddDataObject("1", row("1", "again")));
    EXPECT_TRUE(log.HasError("表中已经存在主键为 '1' 的对象！设置失败！"));

    // Set replaces in place, keeping the row order callers read by position.
    EXPECT_TRUE(table.SetDataObject("1", row("1", "new")));
    EXPECT_EQ(table.GetContent(), "id,v\n1,new\n2,b");
    table.DeleteDataObject("1");
    EXPECT_EQ(table.GetContent(), "id,v\n2,b");
    // Row 2 has moved from position 1 to position 0, so this checks that lookup by key still finds
    // it after the shift.
    EXPECT_EQ(table.GetDataObject("2")->GetValue("v"), "b");
}

TEST(CSVTable, CopySharesTheRows) {
    auto table = CSVTable::CreateTable("t", "id,v\n1,a\n");
    CSVTable copy(*table);
    // The copy has its own list but points to the same row objects, so an edited cell shows in
    // both tables, whereas clearing the copy below leaves the first table's list alone.
    copy.GetDataObject("1")->SetKey("v", "changed");
    EXPECT_EQ(table->GetDataObject("1")->GetValue("v"), "changed");
    copy.DeleteAllDataObject();
    EXPECT_EQ(table->Count(), 1u);
    assettest::LogCapture log;
    // SetKey changes existing columns only; an unknown name is logged and adds nothing.
    table->GetDataObject("1")->SetKey("nope", "x");
    EXPECT_TRUE(log.HasError("The data not include the key."));
}

// ---- Loading and saving files ---------------------------------------------

TEST(CSVDataHelper, LoadsAFileWithEveryRule) {
    testsupport::TestRuntime rt;
    assettest::LogCapture log;
    auto table = CSVDataHelper::GetInstance()->Load("rules", testsupport::Fixture("csv"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Name(), testsupport::Fixture("csv") + "/rules.csv");
    EXPECT_EQ(table->GetDataObject("2")->GetValue("name"), "pear, green");
    EXPECT_EQ(table->GetDataObject("4")->GetValue("count"), "");
    // Cell values are written without the quotes they had in the file, so the comma inside "pear,
    // green" stands bare in the content.
    EXPECT_EQ(table->GetContent(), "id,name,count\n1,apple,5\n2,pear, green,7\n4,plum,\n,");
}

TEST(CSVDataHelper, MissingFileIsNullWithTheLoadError) {
    testsupport::TestRuntime rt;
    assettest::LogCapture log;
    EXPECT_EQ(CSVDataHelper::GetInstance()->Load("absent", rt.DataPath()), nullptr);
    // The message runs straight into the path with no space, and the path shows that the helper
    // adds the slash and the .csv ending itself.
    EXPECT_TRUE(log.HasError("Load err" + rt.DataPath() + "/absent.csv"));
}

TEST(CSVDataHelper, LoadsATableOfTheBuiltInResources) {
    // Declared before the runtime and so destroyed after it, which keeps the folder in place for
    // as long as the runtime may read from it.
    testsupport::TempDir resources;
    engine::Files::CreateDirectories(engine::Files::Combine(resources.Path(), "config"));
    ASSERT_TRUE(engine::Files::WriteAtomic(
        engine::Files::Combine(resources.Path(), "config/Colors.csv"), "id,rgb\n1,#FF0000\n"));
    // The resources path has to be in the definition before the runtime is built from it.
    engine::RuntimeDef def;
    def.resourcesPath = resources.Path();
    testsupport::TestRuntime rt(def);
    auto* helper = GameFrameWork::CSVDataHelper::GetInstance();
    auto table = helper->LoadFromResources("config", "Colors");
    ASSERT_TRUE(table);
    // A table from the resources is named by folder and name without the .csv ending, unlike one
    // loaded from a file, whose name is the full path.
    EXPECT_EQ(table->Name(), "config/Colors");
    EXPECT_EQ(table->GetDataObject("1")->GetValue("rgb"), "#FF0000");
    assettest::LogCapture log;
    EXPECT_EQ(helper->LoadFromResources("config", "Missing"), nullptr);
    EXPECT_TRUE(log.HasError("Load errconfig/Missing"));
}

TEST(CSVDataHelper, SaveThenLoadRoundTrips) {
    testsupport::TestRuntime rt;
    auto* helper = CSVDataHelper::GetInstance();
    auto table = CSVTable::CreateTable("t", "id,name\n1,apple\n2,pear\n");
    helper->Save(table.get(), "saved", rt.DataPath());
    helper->Save(table.get(), "saved", rt.DataPath());  // replaces the file
    // A missing file is turned into empty text, so it fails as an ordinary comparison instead of
    // reading an empty optional.
    EXPECT_EQ(engine::Files::ReadText(rt.DataPath() + "/saved.csv").value_or(""),
              "id,name\n1,apple\n2,pear");
    auto back = helper->Load("saved", rt.DataPath());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetContent(), table->GetContent());
    assettest::LogCapture log;
    // A null table is logged and stops the save before a file is created, which the last check
    // confirms.
    helper->Save(nullptr, "none", rt.DataPath());
    EXPECT_TRUE(log.HasError("The table is null."));
    EXPECT_FALSE(engine::Files::Exists(rt.DataPath() + "/none.csv"));
}

}  // namespace
