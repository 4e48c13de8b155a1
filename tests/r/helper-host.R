# Output vectors for .C with sentinels past their end, which no call may
# touch: each call below checks them and hands back the slots it owns.
sentinel <- -777.25
guarded_double <- function(length, fill = 99) c(rep(fill, length), rep(sentinel, 4L))
without_sentinels <- function(vec, length) {
  expect_bits(tail(vec, 4L), rep(sentinel, 4L))
  vec[seq_len(length)]
}
