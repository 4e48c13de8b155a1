# The native layer's limits replace the values the R files start with, before
# the namespace is sealed, so that each is written once, in the glue.
.onLoad <- function(libname, pkgname) {
  limits <- .Call(C_limits)
  ns <- environment(sys.function())
  assign("max_nodes", limits[["nodes"]], envir = ns)
  assign("max_listed_nodes", limits[["listed_nodes"]], envir = ns)
  assign("max_threads", limits[["threads"]], envir = ns)
}

.onUnload <- function(libpath) {
  library.dynam.unload("tessaline", libpath)
}
