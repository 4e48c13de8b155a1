# The worked examples of the library's families, one table per family in
# tests/cases of the repository (the package's tests/cases, a link there in
# a clone and a copy in the tarball): the package's tests and the R host
# tests of the module (tests/r, which read this file too) check the same
# cases as the C++ tests. tests/cases/README.md describes the format.

# The rows of one table as a list of lists of text fields, named by case;
# with entry, only the rows whose entry (or kind) column is that.
read_cases <- function(table, entry = NULL) {
  path <- testthat::test_path("..", "cases", paste0(table, ".tsv"))
  rows <- utils::read.delim(path, colClasses = "character", na.strings = character(), comment.char = "#",
                            quote = "", check.names = FALSE)
  kind <- if ("entry" %in% names(rows)) rows$entry else rows$kind
  if (!is.null(entry)) rows <- rows[kind == entry, , drop = FALSE]
  if (nrow(rows) == 0L) stop(path, " has no case", if (!is.null(entry)) paste(" of", entry))
  stats::setNames(lapply(seq_len(nrow(rows)), function(i) as.list(rows[i, ])), rows$name)
}

# A vector field: numbers separated by spaces, none when empty. R reads the
# decimals, Inf, -Inf and NaN to the same doubles as the C++ tests.
case_numbers <- function(field) {
  words <- strsplit(trimws(field), " +")[[1L]]
  values <- as.numeric(words)
  if (anyNA(values) && !all(words[is.na(values)] == "NaN")) stop("not a number in '", field, "'")
  values
}

# A matrix field: rows separated by " ; ", entry (i, j) number j of row i.
case_matrix <- function(field, n) {
  n <- max(as.integer(n), 0L)
  rows <- if (nzchar(trimws(field))) lapply(strsplit(field, ";", fixed = TRUE)[[1L]], case_numbers) else list()
  if (length(rows) != n || any(lengths(rows) != n)) stop("'", field, "' is not ", n, " rows of ", n)
  matrix(as.numeric(unlist(rows)), n, n, byrow = TRUE)
}

case_adjacency <- function(case, field = "adjacency") {
  adj <- case_matrix(case[[field]], case$n)
  storage.mode(adj) <- "integer"
  adj
}

# The expected results compared bit for bit, but any NaN matches a NaN (the
# library's 0 / 0 is R's NaN with its sign bit set).
expect_case_bits <- function(got, want, case) {
  nan <- is.nan(want)
  testthat::expect(identical(is.nan(got), nan), sprintf("case %s: NaN where none is expected, or none where one is",
                                                       case$name))
  got[nan] <- want[nan]
  label <- sprintf("case %s", case$name)
  show <- function(x) paste(sprintf("%.17g", x), collapse = " ")
  testthat::expect(identical(got, want, num.eq = FALSE),
                   sprintf("%s differs in its bits\n  got:  %s\n  want: %s", label, show(got), show(want)))
  invisible(got)
}
