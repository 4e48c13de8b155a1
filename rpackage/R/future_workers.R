# What an interrupt or a lost worker leaves behind on a plan of persistent
# workers. When the session is interrupted while futures run, their workers
# compute on (an interrupt of the main process alone), or are interrupted
# themselves and never answer (an interrupt of the whole process group):
# either way the plan still counts them as busy, so the next call waits for
# them, in the second case for ever. When a worker dies (killed, or out of
# memory), the plan keeps its node, and every later call that reaches it
# fails ("failed to call grmall() on cluster RichSOCKnode #1") until the
# plan is set again. Setting the same plan again (future's plan() does not
# skip an equal plan unless asked to) stops the plan's cluster, whose live
# workers exit once their current future ends (each is short), and starts
# a fresh one, so the next call finds idle, live workers. run_units()
# (future_units.R) calls it in both cases.
sw_reset_workers <- function() {
  if (!inherits(future::plan("next"), "cluster")) return(invisible())
  # plan() takes its argument unevaluated: the stack goes in by name.
  stack <- future::plan("list")
  old <- plan_nodes()
  try(future::plan(stack), silent = TRUE)
  # The old cluster's connections are closed once a new cluster has taken
  # its place: stopping a cluster leaves them open, and a connection left
  # open is closed by some later garbage collection, with a warning in
  # whatever call is running then. A worker whose connection closes exits.
  if (!identical(plan_nodes(), old)) {
    for (node in old) try(close(node$con), silent = TRUE)
  }
  invisible()
}
