# Loads the built module into this R process and runs every tests/r/test_*.R
# file against it through .C, as a user would call it, under testthat:
#
#   Rscript --vanilla tests/r/run.R path/to/tessaline.so
#
# The graphs come from the fixtures file that the R package's tests use, the
# worked examples from the tables in tests/cases that the C++ tests read.
args <- commandArgs(trailingOnly = TRUE)
if (length(args) != 1L) stop("usage: Rscript run.R path/to/tessaline.so")
module <- normalizePath(args[[1L]], mustWork = TRUE)
script <- sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))
here <- dirname(normalizePath(script))

if (!requireNamespace("testthat", quietly = TRUE)) {
  stop("the R host tests need testthat: apt-get install --no-install-recommends r-cran-testthat")
}
dyn.load(module)
env <- new.env(parent = globalenv())
env$repository <- normalizePath(file.path(here, "..", ".."))
for (helper in c("helper-fixtures.R", "helper-cases.R")) {
  sys.source(file.path(env$repository, "rpackage", "tests", "testthat", helper), envir = env)
}
testthat::test_dir(here, env = env, reporter = testthat::ProgressReporter$new(show_praise = FALSE),
                   stop_on_failure = TRUE)
