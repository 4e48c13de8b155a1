library(testthat)
library(tessaline)

test_check("tessaline")
