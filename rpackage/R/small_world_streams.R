# The streams the small-world analysis draws from. seed = k gives the
# L'Ecuyer-CMRG state s0 of set.seed(k, kind = "L'Ecuyer-CMRG") (with R's
# default normal and sample kinds, so that the caller's RNGkind() changes
# nothing); its six seed words are the call's key, which the library folds
# into the key of its counter-based generator. Reference r of network i
# draws each model's graph from the library's stream at (i, r, model) under
# that key (see build_reference_batch), in whatever thread, chunk or future
# builds it. The key is a value made here, before any future runs, so the
# result depends on the seed alone, never on the plan, the chunking, the
# threads, an outer future's own seed or the caller's generator.

# The caller's generator: its .Random.seed, or, in a session that has not
# drawn yet, the kinds its first draw will seed (R keeps them apart from
# .Random.seed; asking for them seeds the generator, which is undone).
sw_rng_state <- function() {
  if (exists(".Random.seed", envir = globalenv(), inherits = FALSE)) {
    return(list(seed = get(".Random.seed", envir = globalenv(), inherits = FALSE)))
  }
  kind <- RNGkind()
  sw_forget_rng()
  list(seed = NULL, kind = kind)
}

# Puts the caller's generator back as sw_rng_state() found it. Its kinds
# are the first element of .Random.seed, so assigning the vector restores
# them too; without one, the kinds are set again and the state removed.
sw_restore_rng <- function(state) {
  if (!is.null(state$seed)) {
    assign(".Random.seed", state$seed, envir = globalenv())
    return(invisible())
  }
  suppressWarnings(RNGkind(state$kind[[1L]], state$kind[[2L]], state$kind[[3L]]))
  sw_forget_rng()
}

# Removes .Random.seed, where setting or asking for the kinds has made one.
sw_forget_rng <- function() {
  if (exists(".Random.seed", envir = globalenv(), inherits = FALSE)) rm(".Random.seed", envir = globalenv())
}

# The seed k: the one given, checked as set.seed() takes it, or with
# seed = NULL one drawn from the session's generator (which that draw
# advances, as any draw does).
sw_seed <- function(seed, call) {
  if (is.null(seed)) return(sample.int(.Machine$integer.max, 1L))
  if (!is.numeric(seed) || length(seed) != 1L || !is.finite(seed) || seed != trunc(seed) ||
      abs(seed) > .Machine$integer.max) {
    refuse(call, "'seed' must be NULL or a single whole number, as set.seed() takes")
  }
  seed
}

# The streams of networks 1..count for seed k: for each, the call's seed
# words and the network's place. Leaves the caller's generator as it was.
sw_network_streams <- function(k, count) {
  state <- sw_rng_state()
  on.exit(sw_restore_rng(state))
  set.seed(k, kind = "L'Ecuyer-CMRG", normal.kind = "Inversion", sample.kind = "Rejection")
  key <- get(".Random.seed", envir = globalenv(), inherits = FALSE)[-1L]
  lapply(seq_len(count), function(i) list(key = key, network = i))
}

# Streams 1..count of R's own generator for seed k: the .Random.seed of
# L'Ecuyer-CMRG (with R's default normal and sample kinds) after i
# applications of nextRNGStream, for work that draws with R's sample()
# rather than the library's streams (tl_compare's relabellings). Leaves
# the caller's generator as it was.
sw_rng_streams <- function(k, count) {
  state <- sw_rng_state()
  on.exit(sw_restore_rng(state))
  set.seed(k, kind = "L'Ecuyer-CMRG", normal.kind = "Inversion", sample.kind = "Rejection")
  stream <- get(".Random.seed", envir = globalenv(), inherits = FALSE)
  streams <- vector("list", count)
  for (i in seq_len(count)) {
    stream <- parallel::nextRNGStream(stream)
    streams[[i]] <- stream
  }
  streams
}
