# The R package's Makevars lists its sources by name (no make extension finds
# them): every library .cpp under src/ and every .cpp of the package's own
# must be listed, and nothing else, but the C runtime's draws, which read
# rand() (R forbids it in a package, and the package draws from R's
# generator instead).

test_that("the package's Makevars lists exactly the library's and the package's sources", {
  makevars <- readLines(file.path(repository, "rpackage", "src", "Makevars"))
  start <- grep("^OBJECTS *=", makevars)
  expect_length(start, 1L)
  listed <- character(0)
  for (line in makevars[start:length(makevars)]) {
    listed <- c(listed, regmatches(line, gregexpr("[A-Za-z0-9_/]+[.]o", line))[[1L]])
    if (!grepl("\\\\ *$", line)) break
  }
  library_sources <- list.files(file.path(repository, "src"), pattern = "[.]cpp$", recursive = TRUE)
  library_sources <- setdiff(library_sources, "core/c_runtime_draws.cpp")
  package_sources <- list.files(file.path(repository, "rpackage", "src"), pattern = "[.]cpp$")
  want <- sub("[.]cpp$", ".o", c(library_sources, package_sources))
  expect_setequal(listed, want)
  expect_false(anyDuplicated(listed) > 0)
})
