# What an interrupt leaves behind on a plan of persistent workers. When the
# session is interrupted while futures run, their workers compute on (an
# interrupt of the main process alone), or are interrupted themselves and
# never answer (an interrupt of the whole process group): either way the
# plan still counts them as busy, so the next call waits for them, in the
# second case for ever. Setting the same plan again (future's plan() does
# not skip an equal plan unless asked to) stops the plan's cluster, whose
# workers exit once their current future ends (each is short), and starts
# a fresh one, so the next call finds idle workers.
sw_reset_workers <- function() {
  if (!inherits(future::plan("next"), "cluster")) return(invisible())
  # plan() takes its argument unevaluated: the stack goes in by name.
  stack <- future::plan("list")
  try(future::plan(stack), silent = TRUE)
  invisible()
}

# Evaluates expr (a future_lapply), resetting the plan's workers if an
# interrupt ends it; the interrupt then goes on as it would have.
sw_stop_workers_on_interrupt <- function(expr) {
  withCallingHandlers(expr, interrupt = function(e) sw_reset_workers())
}
