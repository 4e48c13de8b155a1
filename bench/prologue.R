# What the R benchmarks share, sourced by each of them as
#
#   source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))),
#                    "prologue.R"))
#
# The first command-line argument is the library holding the installed
# package (default build/rlib, where `make demo` installs it); `args` keeps
# the rest for the script. Loads tessaline and igraph, and defines seconds(),
# the elapsed time of one evaluation after a garbage collection.

args <- commandArgs(trailingOnly = TRUE)
rlib <- if (length(args) >= 1L) args[[1L]] else file.path("build", "rlib")
args <- args[-1L]
.libPaths(c(normalizePath(rlib), .libPaths()))
suppressPackageStartupMessages({
  library(tessaline)
  library(igraph)
})

seconds <- function(expr) {
  gc()
  unname(system.time(expr)[["elapsed"]])
}
