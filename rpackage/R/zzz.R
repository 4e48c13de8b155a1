.onUnload <- function(libpath) {
  library.dynam.unload("tessaline", libpath)
}
