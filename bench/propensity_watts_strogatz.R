# The spread of tl_propensity()'s phi along Watts-Strogatz graphs WS(200,
# 10, p) (not a test): over 20 seeds at each p, the mean, sd and range,
# the figures behind the margins of the package's test of the propensity
# along p. The graphs come from the tests' own generator.
#
#   Rscript bench/propensity_watts_strogatz.R [rlib]

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))),
                 "prologue.R"))
source(file.path("rpackage", "tests", "testthat", "helper-small-world.R"))
for (p in c(0, 0.01, 0.05, 0.2, 1)) {
  phi <- vapply(1:20, function(s) {
    set.seed(s)
    tl_propensity(sw_watts_strogatz(200L, 5L, p), seed = s)$phi
  }, 0)
  cat(sprintf("p = %-4s phi mean %.4f sd %.4f range %.4f to %.4f\n", p, mean(phi), sd(phi), min(phi), max(phi)))
}
