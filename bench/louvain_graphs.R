# The planted partition of bench/louvain.R and bench/louvain_scale.R: n
# nodes in blocks of 100, each node drawing 6 edge ends within its block and
# 4 anywhere (mean degree about 20, 60% within), as a symmetric 0/1
# dgCMatrix without loops.
planted_partition <- function(n, seed) {
  set.seed(seed)
  block <- (seq_len(n) - 1L) %/% 100L
  inside <- 6L * n
  a <- sample.int(n, inside, replace = TRUE)
  b <- block[a] * 100L + sample.int(100L, inside, replace = TRUE)
  c <- sample.int(n, 4L * n, replace = TRUE)
  d <- sample.int(n, 4L * n, replace = TRUE)
  from <- c(a, c)
  to <- c(b, d)
  keep <- from != to
  m <- sparseMatrix(i = from[keep], j = to[keep], x = 1, dims = c(n, n))
  m <- ((m + t(m)) > 0) * 1
  drop0(m)
}

