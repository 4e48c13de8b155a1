#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "unit/graphs.h"

// One row of a worked-example table in tests/cases (the format is described
// in tests/cases/README.md), its fields by column name.
class CaseRow {
 public:
  CaseRow(std::string table, std::map<std::string, std::string> fields);

  const std::string& name() const { return name_; }
  const std::string& text(const std::string& column) const;
  int integer(const std::string& column) const;
  double number(const std::string& column) const;
  std::vector<double> numbers(const std::string& column) const;
  std::vector<int> integers(const std::string& column) const;
  // The matrix of a column, stored by columns, checked to have max(n, 0)
  // rows of n entries each.
  std::vector<double> matrix(const std::string& column, int n) const;
  // The "n" column and the matrix of the given column, as a graph.
  Graph graph(const std::string& column = "adjacency") const;

 private:
  std::string where(const std::string& column) const;

  std::string table_;
  std::string name_;
  std::map<std::string, std::string> fields_;
};

inline void PrintTo(const CaseRow& row, std::ostream* os) { *os << row.name(); }

// The rows of tests/cases/<table>.tsv, or only those whose "entry" (or
// "kind") column is the one given. A missing or malformed table throws,
// which fails the test binary as it registers its tests.
std::vector<CaseRow> read_cases(const std::string& table, const std::string& entry = "");

// For INSTANTIATE_TEST_SUITE_P: the case's name as the test's.
struct CaseName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return info.param.name();
  }
};
