# The number of threads a call may use: the option tessaline.threads, 1
# unless the user sets it. Nothing here asks how many cores the machine has.

max_threads <- NA_integer_  # read from the native layer when the package loads (zzz.R)

check_threads <- function(threads, call, arg = "threads") {
  check_count(threads, arg, 1L, max_threads, call)
}

tl_threads <- function(threads = NULL) {
  call <- sys.call()
  current <- check_threads(getOption("tessaline.threads", 1L), call,
                           arg = "getOption(\"tessaline.threads\")")
  if (is.null(threads)) return(current)
  options(tessaline.threads = check_threads(threads, call))
  invisible(current)
}
