/*
 * Checks reading and writing of CSV tables, and a typed view over a block of raw records. The CSV
 * tests write text to a temporary folder and open it, or save a table and look at both its text
 * and its raw bytes. Reading and writing are not symmetrical: the writer quotes values, while the
 * reader splits at commas and keeps quotes as they are.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "support/temp_folder.h"

#include "core/error.h"
#include "framework/csv_file_helper.h"
#include "framework/util.h"
#include "framework/xmemory_parser.h"
#include "support/log_record.h"

namespace Korvane {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class Csv : public ::testing::Test {
protected:
    CsvTable Read(const std::string& content) {
        folder.Put("t.csv", content);
        return CSVFileHelper::OpenCSV(folder / "t.csv");
    }
    Korvane::Testing::TempFolder folder;
};

TEST_F(Csv, ReadsColumnsRowsAndTheSortOfTheFirstColumn) {
    // The first row has a fourth part for three columns, which is dropped. The second has an empty
    // field and no line end, and both are accepted.
    const CsvTable table = Read("id,name,level\r\n1,camp,3,extra\r\n2,,5");
    EXPECT_EQ(table.columns, (std::vector<std::string>{"id", "name", "level"}));
    EXPECT_EQ(table.rows, (Rows{{"1", "camp", "3"}, {"2", "", "5"}}));
    EXPECT_EQ(table.sort, "id asc");

    const CsvTable headerOnly = Read("a,b,c\n");
    EXPECT_EQ(headerOnly.columns.size(), 3u);
    EXPECT_TRUE(headerOnly.rows.empty());
    // The sort is set only when there are rows, so a header alone leaves it empty.
    EXPECT_EQ(headerOnly.sort, "");
    EXPECT_TRUE(Read("").columns.empty());
    EXPECT_EQ(Read("a\rb\rc").rows, (Rows{{"b"}, {"c"}}));  // "\r" alone ends a line too
}

TEST_F(Csv, RefusesShortRowsEqualNamesAndUnsortableFirstColumns) {
    EXPECT_THROW(Read("a,b\n1,2\n\n"), Engine::DataError);  // the empty last line has one part
    EXPECT_THROW(Read("a,b\n1\n"), Engine::DataError);
    EXPECT_THROW(Read("a,a\n1,2\n"), Engine::DataError);
    // The space in the first column's name makes it unusable for the sort.
    EXPECT_THROW(Read("first id,b\n1,2\n"), Engine::DataError);
    EXPECT_NO_THROW(Read("first id,b\n"));  // nothing to sort
    // A missing file is an IoError, while bad content is a DataError, so callers can tell them
    // apart.
    EXPECT_THROW(CSVFileHelper::OpenCSV(folder / "missing.csv"), Engine::IoError);
}

TEST_F(Csv, WritesWithAMarkAndQuotesThatTheReaderKeeps) {
    const CsvTable table{{"id", "note"}, {{"1", "a,b"}, {"2", "say \"hi\""}, {"3", "plain"}}, ""};
    // Neither folder exists yet, so saving has to create both.
    CSVFileHelper::SaveCSV(table, folder / "out/deeper/t.csv");
    const std::string written = Util::GetFileText(folder / "out/deeper/t.csv");
    // A value with a comma or a quote is put in quotes and its inner quotes are doubled; other
    // values are written bare.
    EXPECT_EQ(written, "id,note\n1,\"a,b\"\n2,\"say \"\"hi\"\"\"\n3,plain\n");  // the mark is read away
    // Read as raw bytes, since GetFileText leaves the mark out.
    std::ifstream raw(folder / "out/deeper/t.csv", std::ios::binary);
    std::string mark(3, '\0');
    raw.read(mark.data(), 3);
    EXPECT_EQ(mark, "\xEF\xBB\xBF");
    const CsvTable back = CSVFileHelper::OpenCSV(folder / "out/deeper/t.csv");
    EXPECT_EQ(back.columns, table.columns);
    // The saved line splits at every comma into three parts, and the third is dropped for two
    // columns. A value with a comma therefore does not come back whole.
    EXPECT_EQ(back.rows[0], (std::vector<std::string>{"1", "\"a"}));  // no quoting when reading
    EXPECT_EQ(back.rows[2], (std::vector<std::string>{"3", "plain"}));
}

struct Pair {
    int32_t a;
    float b;
};

TEST(RecordView, ReadsCopiesByPositionAndRefusesOutsideTheBlock) {
    Engine::Testing::ErrorLog log;
    // The records are {0, 0}, {10, 0.5} and {20, 1}, copied byte by byte, which Pair allows
    // because it is trivially copyable.
    Engine::Bytes block(3 * sizeof(Pair));
    for (int32_t i = 0; i < 3; ++i) {
        const Pair p{i * 10, i * 0.5f};
        std::memcpy(block.data() + i * sizeof(Pair), &p, sizeof(Pair));
    }
    const XMemoryParser<Pair> view(block, 3);
    Pair third = view.Item(2);
    EXPECT_EQ(third.a, 20);
    EXPECT_EQ(third.b, 1.0f);
    third.a = 99;
    EXPECT_EQ(view[2].a, 20);  // a copy each time
    // Index 3 is the first one past the end. A refused index both throws and logs the assert text
    // checked below.
    EXPECT_THROW(view.Item(3), Engine::Error);
    EXPECT_THROW(view.Item(-1), Engine::Error);
    EXPECT_TRUE(log.Has({"Assert Failed! "}));
    // With 8-byte records this is 23 bytes where three need 24, so one missing byte is enough to
    // refuse the block.
    EXPECT_THROW(XMemoryParser<Pair>(Engine::Bytes(2 * sizeof(Pair) + 7), 3), Engine::ArgumentError);

    // A bare address has no length to check, so the caller must make sure that it holds the given
    // count.
    const XMemoryParser<Pair> overAddress(block.data(), 3);
    EXPECT_EQ(overAddress.Item(1).a, 10);
}

}  // namespace
}  // namespace Korvane
