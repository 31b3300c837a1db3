#pragma once
/// Reads comma-separated text files into a table of text cells and writes such tables back, for
/// tools that exchange tables as CSV. The reader splits every line at every comma and knows no
/// quoting, while the writer quotes cells that need it: only tables without commas, quotes or line
/// breaks in their cells come back unchanged from a write and a read.
#include <string>
#include <vector>

namespace Korvane {

/// Named text columns, rows in file order, and the sort that the default view applies.
struct CsvTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;  // one cell per column, in column order
    /// "<first column> asc" once rows were read; empty otherwise. The rows keep their order.
    std::string sort;
};

class CSVFileHelper {
public:
    CSVFileHelper() = delete;

    /// UTF-8, or the encoding of a UTF-8, UTF-16 or UTF-32 byte-order mark. The first line names
    /// the columns; parts of a row beyond them are dropped. Raises Engine::IoError for a file that
    /// cannot be read, and Engine::DataError for a row with fewer parts than columns, two equal
    /// column names, or a first column name that a sort cannot name (empty, or with white space).
    static CsvTable OpenCSV(const std::string& filePath);
    /// UTF-8 with a byte-order mark, every line ended by "\n", replacing any file and making the
    /// missing folders. Cells holding a comma, quote or line break are quoted, quotes doubled.
    static void SaveCSV(const CsvTable& dt, const std::string& fullPath);
};

}  // namespace Korvane
