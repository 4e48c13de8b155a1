\name{tessaline-futures}
\alias{tessaline-futures}
\title{Futures That Lose Nothing: Retries, Checkpoints and Cancellation}
\description{
  How \code{\link{tl_small_world}} (for a list of networks, or a single
  network's references) and the split \code{\link{tl_path_length}} and
  \code{\link{tl_efficiency}} run their work on \code{future::plan()}'s
  workers, and what happens when a worker, a job or the call itself fails.
}
\details{
  \strong{Units.} The work is cut into units: one network of a list, one
  chunk of a single network's references, one range of sources of a split
  path length. Each unit carries everything its result depends on (the
  edges and the random stream of the seed), so running it again, anywhere,
  gives the same bits.

  \strong{Retries.} A unit whose future is lost for a reason outside the
  computation is run again, up to \code{retries} times (default 2): its
  worker process died (killed, out of memory), or its
  \pkg{future.batchtools} job was cancelled or expired. A lost worker
  leaves a multisession or cluster plan broken, so the plan is set again
  (its workers started afresh) before the unit is resubmitted. Each retry
  is announced as a message of class \code{"tl_retry"} and as a
  \pkg{progressr} step that carries the same words. An error raised by the
  computation itself (input the library refuses, memory it could not have)
  is not retried: it would come again.

  \strong{Time and memory limits.} A job that hit its time limit
  (\dQuote{CANCELLED ... DUE TO TIME LIMIT}) or its memory limit is not
  retried either: a retry would ask for the same resources to do the same
  work, and hit the same limit after the same wait. The call ends at once,
  its other jobs are cancelled, and the error says which network and which
  limit (\dQuote{network[[3]] (subject = s03) was lost: its job hit its time
  limit, which a retry with the same resources would hit again}). With
  \code{checkpoint}, the units that finished are kept: give the jobs more
  time or memory (the plan's template or \code{resources}) and make the
  same call again, and only the rest is computed.

  \strong{A scheduler that does not answer.} When the scheduler cannot be
  reached while the call submits or polls its jobs (\command{slurmctld}
  restarting: \dQuote{Listing of jobs failed ... Unable to contact slurm
  controller}), the jobs run on, and the call waits for the scheduler,
  asking again every second, for up to
  \code{getOption("tessaline.scheduler_wait", 300)} seconds in all, and
  then goes on where it was. The wait is said once as a message of class
  \code{"tl_scheduler_wait"}, and again when the scheduler answers. A
  scheduler down for longer ends the call with an error that says so, names
  a network waited for and gives the scheduler's own words; the jobs it had
  started cannot be cancelled through it, and may still run.

  \strong{Errors that name the work.} When a unit fails for good, the error
  names it (for a list of networks, its place and its labels:
  \code{network[[3]] (subject = s03, density = 0.1)}; for a split, its range
  of sources), gives the cause in the headline (\dQuote{its job hit its time
  limit}, \dQuote{its job was cancelled}, \dQuote{its worker died}) and what
  to do: more \code{retries}, a \code{checkpoint}, or more resources for the
  jobs.

  \strong{Checkpoints.} With \code{checkpoint = "dir"}, each finished unit's
  result is written to that directory as it arrives, under a temporary name
  renamed into place, so that a unit half-written by a session that died is
  never read as done. The same call made again (same inputs, settings and
  seed) reads back what is there and computes only the rest; the result is
  \code{identical()} to an uninterrupted run. Each unit's file is named by
  the digest of the unit itself, so a result is only ever read back for the
  very unit that made it; the directory's manifest holds the digest of the
  call's settings, and a directory made by another call (other inputs,
  settings or seed) is refused, never mixed in. The directory is the
  caller's to remove.

  \strong{Cancellation.} When the call ends early (an error that is not
  retried, retries spent, or an interrupt), the futures of the call still
  running are cancelled: \pkg{future.batchtools} jobs are killed
  (\code{batchtools::killJobs}) and their registries removed, so no
  finalizer reports on them during a later call; the workers of a
  multisession or cluster plan that run on this machine are stopped and
  the plan is set again; the forked workers of \code{plan(multicore)} are
  killed and their places freed. The next call starts on free workers. A
  future that failed leaves nothing behind: no finalizer of it reports on
  it later, in another call.

  On the sequential plan the units run in the session, one after the
  other; \code{checkpoint} still keeps them, and there is nothing to retry.
}
\seealso{
  \code{\link{tl_small_world}}, \code{\link{tl_path_length}},
  \code{\link{tl_efficiency}}
}
\examples{
set.seed(1)
networks <- lapply(1:3, function(i) tl_random_graph(30, 90))
dir <- file.path(tempdir(), "tessaline-checkpoint")
first <- tl_small_world(networks, nrand = 2, seed = 1, lattice = "none",
                        checkpoint = dir)
# Called again (after a failure, say), it reads the three networks back.
again <- tl_small_world(networks, nrand = 2, seed = 1, lattice = "none",
                        checkpoint = dir)
identical(as.data.frame(first), as.data.frame(again))
unlink(dir, recursive = TRUE)
}
