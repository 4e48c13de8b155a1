# Shared by the R host tests: exact comparison and small graph builders.
tally <- new.env()
tally$passed <- 0L
tally$failed <- 0L

# Bit-for-bit comparison: -0.0 differs from 0.0 and NaN payloads matter.
expect_bits <- function(label, got, want) {
  if (identical(got, want, num.eq = FALSE)) {
    tally$passed <- tally$passed + 1L
  } else {
    tally$failed <- tally$failed + 1L
    cat(sprintf("FAIL %s\n  got:  %s\n  want: %s\n", label,
                paste(sprintf("%.17g", got), collapse = " "),
                paste(sprintf("%.17g", want), collapse = " ")))
  }
  invisible(NULL)
}

expect_true_that <- function(label, ok) {
  expect_bits(label, isTRUE(ok), TRUE)
}

# Adjacency vector (column-major, as .C wants it) from rows written out.
rows_adjacency <- function(...) {
  rows <- list(...)
  as.integer(do.call(rbind, rows))
}

# Adjacency vector of n nodes from 0-based edges; both directions unless
# directed.
edges_adjacency <- function(n, edges, directed = FALSE) {
  m <- matrix(0L, n, n)
  for (e in edges) {
    m[e[[1L]] + 1L, e[[2L]] + 1L] <- 1L
    if (!directed) m[e[[2L]] + 1L, e[[1L]] + 1L] <- 1L
  }
  as.integer(m)
}

# A double vector of `length` slots followed by sentinels that no call may touch.
SENTINEL <- -777.25
guarded_double <- function(length, fill = 99) c(rep(fill, length), rep(SENTINEL, 4L))
expect_sentinels <- function(label, vec, length) {
  expect_bits(paste(label, "(sentinels past the end)"), tail(vec, 4L), rep(SENTINEL, 4L))
  vec[seq_len(length)]
}

finish <- function() {
  cat(sprintf("r host: %d passed, %d failed\n", tally$passed, tally$failed))
  quit(status = if (tally$failed == 0L && tally$passed > 0L) 0L else 1L)
}
