# A checkpoint directory keeps each finished unit of a call (a network of a
# cohort, a chunk of references, a source range) as it arrives, so that the
# same call made again after a failure computes only what is missing.
#
# The directory belongs to one call: its manifest holds the key of what the
# units run with (the function and its settings), and a directory whose key
# differs is refused rather than mixed in. Each unit's file is named by the
# key of the unit itself, which carries its edges and its stream, so a
# result is only ever read back for the very unit that made it, however the
# units were cut this time. Every file is written under a temporary name in
# the same directory and renamed into place, which is atomic on one file
# system: a unit half-written by a session that died is never read as done.

checkpoint_version <- 1L

# The key of a value: the MD5 sum of it serialized. Functions inside lists
# (a progress reporter) are left out: they differ from call to call and
# decide nothing of the result; a function given on its own (the unit's
# work) is keyed by its body and arguments.
checkpoint_key <- function(...) {
  strip <- function(x) {
    if (is.function(x)) return(NULL)
    if (is.list(x) && !is.data.frame(x)) {
      attrs <- attributes(x)
      x <- lapply(x, strip)
      attributes(x) <- attrs
    }
    x
  }
  parts <- lapply(list(...), function(x) if (is.function(x)) deparse(x) else strip(x))
  file <- tempfile("tessaline-key")
  on.exit(unlink(file))
  con <- file(file, "wb")
  serialize(list(checkpoint_version, parts), con, version = 3L)
  close(con)
  unname(tools::md5sum(file))
}

# The store of a call whose work has key `key`, over `units`.
# dir is a single path, as run_control() checked it before any work began.
checkpoint_open <- function(dir, key, units, call) {
  if (file.exists(dir) && !dir.exists(dir)) refuse(call, "'checkpoint' names a file, not a directory: %s", dir)
  if (!dir.exists(dir) && !dir.create(dir, recursive = TRUE, showWarnings = FALSE)) {
    refuse(call, "'checkpoint': cannot create the directory %s", dir)
  }
  manifest <- file.path(dir, "manifest.rds")
  if (file.exists(manifest)) {
    held <- tryCatch(readRDS(manifest), error = function(e) NULL)
    if (!is.list(held) || !identical(held$key, key)) {
      refuse(call, paste("'checkpoint' directory %s holds the results of another call (other inputs, settings or",
                         "seed); give a new or empty directory, or remove it"), dir)
    }
  } else {
    if (length(list.files(dir, all.files = TRUE, no.. = TRUE))) {
      refuse(call, "'checkpoint' directory %s is not empty and holds no checkpoint of this package", dir)
    }
    checkpoint_save(list(key = key, version = checkpoint_version), dir, "manifest.rds")
  }
  list(dir = dir, files = vapply(units, function(u) paste0("unit-", checkpoint_key(u), ".rds"), ""))
}

# Unit i's result as list(result = ...), or NULL when it is not there (or
# cannot be read, and is then computed again).
checkpoint_read <- function(store, i) {
  path <- file.path(store$dir, store$files[[i]])
  if (!file.exists(path)) return(NULL)
  tryCatch(list(result = readRDS(path)), error = function(e) NULL)
}

checkpoint_write <- function(store, i, value) checkpoint_save(value, store$dir, store$files[[i]])

checkpoint_save <- function(value, dir, name) {
  temporary <- tempfile(".partial-", tmpdir = dir)
  on.exit(unlink(temporary))
  saveRDS(value, temporary)
  if (!file.rename(temporary, file.path(dir, name))) stop(sprintf("cannot write %s in %s", name, dir))
  invisible()
}
