/*
 * Turns tab-separated tables of worked examples into rows that tests query by column name.
 * read_cases splits each line, pairs the fields with the header and builds a CaseRow, which keeps
 * them as text. Conversion waits until a test asks for a column as numbers, a matrix or a graph,
 * so a malformed number throws at that point, while a row of the wrong width or a missing name
 * column throws during loading.
 */
#include "unit/case_table.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline yields nothing after a final separator, so the empty last field is put back: "a;b;"
  // gives "a", "b" and "". Without this, a row ending in an empty column would count as narrower
  // than the header. Empty text gives no parts.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// strtod reads the decimals to the nearest double, and Inf, -Inf and NaN.
bool parse_number(const std::string& word, double* value) {
  char* end = nullptr;
  *value = std::strtod(word.c_str(), &end);
  return !word.empty() && *end == '\0';
}

bool parse_integer(const std::string& word, int* value) {
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(word.c_str(), &end, 10);
  // Trailing characters, as in "3x" or "2.5", leave end short of the terminator. errno catches
  // values beyond long, and the INT bounds catch those that fit a wider long but not an int.
  if (word.empty() || *end != '\0' || errno != 0 || parsed < INT_MIN || parsed > INT_MAX) return false;
  *value = static_cast<int>(parsed);
  return true;
}

std::vector<double> parse_numbers(const std::string& text, const std::string& where) {
  std::vector<double> values;
  for (const std::string& word : words(text)) {
    double value = 0.0;
    if (!parse_number(word, &value)) throw std::runtime_error(where + ": '" + word + "' is not a number");
    values.push_back(value);
  }
  return values;
}

}  // namespace

CaseRow::CaseRow(std::string table, std::map<std::string, std::string> fields)
    : table_(std::move(table)), fields_(std::move(fields)) {
  // Needs fields_ already filled. The lookup also makes the name column mandatory, since text
  // throws when it is absent.
  name_ = text("name");
}

std::string CaseRow::where(const std::string& column) const {
  return "tests/cases/" + table_ + ".tsv, case " + name_ + ", column " + column;
}

const std::string& CaseRow::text(const std::string& column) const {
  auto it = fields_.find(column);
  if (it == fields_.end()) throw std::runtime_error(where(column) + ": no such column");
  return it->second;
}

int CaseRow::integer(const std::string& column) const {
  int value = 0;
  if (!parse_integer(text(column), &value)) throw std::runtime_error(where(column) + ": not an integer");
  return value;
}

double CaseRow::number(const std::string& column) const {
  const std::vector<double> values = numbers(column);
  if (values.size() != 1) throw std::runtime_error(where(column) + ": not one number");
  return values[0];
}

std::vector<double> CaseRow::numbers(const std::string& column) const {
  return parse_numbers(text(column), where(column));
}

std::vector<int> CaseRow::integers(const std::string& column) const {
  std::vector<int> values;
  for (const std::string& word : words(text(column))) {
    int value = 0;
    if (!parse_integer(word, &value))
      throw std::runtime_error(where(column) + ": '" + word + "' is not an integer");
    values.push_back(value);
  }
  return values;
}

std::vector<double> CaseRow::matrix(const std::string& column, int n) const {
  const std::size_t size = n > 0 ? static_cast<std::size_t>(n) : 0;
  std::vector<std::vector<double>> rows;
  // Blank text means no rows, which is what n of 0 or less expects. Splitting a lone space would
  // instead give one empty row and fail the count below.
  if (!words(text(column)).empty()) {
    for (const std::string& row : split(text(column), ';')) {
      rows.push_back(parse_numbers(row, where(column)));
    }
  }
  if (rows.size() != size)
    throw std::runtime_error(where(column) + ": not " + std::to_string(size) + " rows");
  std::vector<double> entries(size * size);
  for (std::size_t i = 0; i < size; ++i) {
    if (rows[i].size() != size) throw std::runtime_error(where(column) + ": a row not of n entries");
    // The text lists rows, the result runs down columns: "1 2; 3 4" with n = 2 becomes 1, 3, 2, 4.
    for (std::size_t j = 0; j < size; ++j) entries[i + j * size] = rows[i][j];
  }
  return entries;
}

Graph CaseRow::graph(const std::string& column) const {
  const int n = integer("n");
  Graph g{n, {}};
  // A negative n stays in the graph as it is, with an empty adjacency. Entries are read as doubles
  // and truncated toward zero.
  for (double entry : matrix(column, n)) g.adjacency.push_back(static_cast<int>(entry));
  return g;
}

std::vector<CaseRow> read_cases(const std::string& table, const std::string& entry) {
  const std::string path = std::string(TESSALINE_CASES_DIR) + "/" + table + ".tsv";
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<std::string> header;
  std::vector<CaseRow> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = split(line, '\t');
    if (header.empty()) {
      header = fields;
      continue;
    }
    if (fields.size() != header.size())
      throw std::runtime_error(path + ": a row of another width than the header: " + line);
    std::map<std::string, std::string> named;
    for (std::size_t k = 0; k < header.size(); ++k) named[header[k]] = fields[k];
    // The entry column takes precedence over kind when a table has both. With neither, kind is the
    // end iterator, and the row is kept only if no filter was given.
    const auto kind = named.count("entry") ? named.find("entry") : named.find("kind");
    if (entry.empty() || (kind != named.end() && kind->second == entry))
      rows.emplace_back(table, std::move(named));
  }
  // A filter that matches nothing is an error, so a misspelt entry name cannot quietly yield an
  // empty list of cases.
  if (rows.empty()) throw std::runtime_error(path + ": no case" + (entry.empty() ? "" : " of " + entry));
  return rows;
}
