# What an interrupt or a lost worker leaves behind on a plan of persistent
# workers. When the session is interrupted while futures run, their workers
# compute on (an interrupt of the main process alone), or are interrupted
# themselves and never answer (an interrupt of the whole process group):
# either way the plan still counts them as busy, so the next call waits for
# them, in the second case for ever. When a worker dies (killed, or out of
# memory), future reports a FutureError for the future it ran, and the
# plan keeps the dead worker's node: every later call fails on it ("failed
# to call grmall() on cluster RichSOCKnode #1") until the plan is set again.
# Setting the same plan again (future's plan() does not skip an equal plan
# unless asked to) stops the plan's cluster, whose live workers exit once
# their current future ends (each is short), and starts a fresh one, so the
# next call finds idle, live workers.
sw_reset_workers <- function() {
  if (!inherits(future::plan("next"), "cluster")) return(invisible())
  # plan() takes its argument unevaluated: the stack goes in by name.
  stack <- future::plan("list")
  try(future::plan(stack), silent = TRUE)
  invisible()
}

# Evaluates expr (a future_lapply), resetting the plan's workers if an
# interrupt ends it or a FutureError does. A FutureError is future's own
# failure to run or reach a future (a worker that died or whose connection
# broke, a result that could not be read back), never an error of the
# code the future ran, which comes back as that error: after one the
# plan's workers cannot be trusted. The condition then goes on as it would
# have.
sw_stop_workers_on_interrupt <- function(expr) {
  withCallingHandlers(expr, interrupt = function(e) sw_reset_workers(),
                      FutureError = function(e) sw_reset_workers())
}
