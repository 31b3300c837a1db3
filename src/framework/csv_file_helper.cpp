/*
 * Converts between CSV text and a CsvTable, holding the whole text in memory both ways. Reading
 * cuts the text into lines, takes the first as the column names and fits each further line to that
 * column count. The line views point into the loaded text, which therefore has to outlive them,
 * while the cells are copied into strings of their own. Writing builds the complete output first
 * and only then opens the target file.
 */
#include "framework/csv_file_helper.h"

#include <algorithm>
#include <fstream>
#include <string_view>

#include "core/error.h"
#include "framework/util.h"

namespace Korvane {

namespace {

/// Lines as a text reader gives them: "\n", "\r" and "\r\n" end one, and a final end adds none.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // Steps over the line end: in "a\r\nb" the end is found at 1 and the next line starts at
        // 3, so the pair does not produce an empty line in between.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

std::vector<std::string> SplitAtCommas(std::string_view line) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t comma = line.find(','); comma != std::string_view::npos; comma = line.find(',', start)) {
        parts.emplace_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    // The rest after the last comma is added even when empty, so "a," gives two parts and an empty
    // line gives one empty part.
    parts.emplace_back(line.substr(start));
    return parts;
}

void CheckUnique(const std::vector<std::string>& columns, const std::string& filePath) {
    for (size_t i = 0; i < columns.size(); ++i) {
        // Searching from i + 1 compares each pair once and keeps a name from matching itself. The
        // comparison is exact, so "Id" and "id" count as different columns.
        if (std::find(columns.begin() + static_cast<std::ptrdiff_t>(i) + 1, columns.end(), columns[i]) != columns.end())
            throw Engine::DataError(filePath + ": the column " + columns[i] + " is named twice");
    }
}

/// "<name> asc"; a name that a sort expression cannot hold unquoted raises.
std::string SortBy(const std::string& column, const std::string& filePath) {
    if (column.empty() || column.find_first_of(" \t,[]") != std::string::npos)
        throw Engine::DataError(filePath + ": the first column \"" + column + "\" cannot be sorted by");
    return column + " asc";
}

std::string Cell(const std::string& text) {
    std::string cell;
    for (char c : text) {
        cell += c;
        if (c == '"') cell += '"';
    }
    // The search for a quote still works after the doubling: a"b first becomes a""b and is then
    // wrapped as "a""b".
    if (cell.find_first_of(",\"\r\n") != std::string::npos) cell = '"' + cell + '"';
    return cell;
}

}  // namespace

CsvTable CSVFileHelper::OpenCSV(const std::string& filePath) {
    const std::string text = Util::GetFileText(filePath);
    const auto lines = Lines(text);
    CsvTable table;
    if (lines.empty()) return table;
    table.columns = SplitAtCommas(lines.front());
    CheckUnique(table.columns, filePath);
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> parts = SplitAtCommas(lines[i]);
        if (parts.size() < table.columns.size()) {
            throw Engine::DataError(filePath + ": line " + std::to_string(i + 1) + " has " +
                                    std::to_string(parts.size()) + " cells for " +
                                    std::to_string(table.columns.size()) + " columns");
        }
        parts.resize(table.columns.size());
        table.rows.push_back(std::move(parts));
    }
    // A file with only a header line skips this check, so its first column may have a name that
    // cannot be sorted by.
    if (!table.rows.empty()) table.sort = SortBy(table.columns.front(), filePath);
    return table;
}

void CSVFileHelper::SaveCSV(const CsvTable& dt, const std::string& fullPath) {
    std::string out = "\xEF\xBB\xBF";
    for (size_t i = 0; i < dt.columns.size(); ++i)
        out += (i ? "," : "") + dt.columns[i];
    out += '\n';
    for (const auto& row : dt.rows) {
        for (size_t i = 0; i < dt.columns.size(); ++i) {
            if (i) out += ',';
            // A row shorter than the columns still gets its commas, and cells beyond the columns
            // are left out.
            if (i < row.size()) out += Cell(row[i]);
        }
        out += '\n';
    }
    // The folders have to exist before the stream opens, because an ofstream creates files but not
    // folders.
    Util::EnsureHaveDir(fullPath);
    std::ofstream file(fullPath, std::ios::binary | std::ios::trunc);
    if (!file) throw Engine::IoError("Cannot write " + fullPath);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) throw Engine::IoError("Cannot write " + fullPath);
}

}  // namespace Korvane
