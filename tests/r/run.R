# Loads the built module into this R process and runs every tests/r/test_*.R
# file against it through .C, as a user would call it.
args <- commandArgs(trailingOnly = TRUE)
if (length(args) != 1L) stop("usage: Rscript run.R path/to/tessaline.so")
module <- normalizePath(args[[1L]], mustWork = TRUE)
script <- sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))
here <- dirname(normalizePath(script))

dyn.load(module)
source(file.path(here, "helpers.R"))
for (file in sort(list.files(here, pattern = "^test_.*[.]R$", full.names = TRUE))) {
  sys.source(file, envir = new.env(parent = globalenv()))
}
finish()
