# Run by tests/slurm/run.sh after split.R, inside the same one-node Slurm
# cluster: what a cohort on batchtools_slurm does when the scheduler loses
# a job, when the session is interrupted, when a job hits its time limit,
# when the scheduler stops answering for a while or for good, and when the
# computation itself fails.
#
#   Rscript faults.R slurm.tmpl
args <- commandArgs(trailingOnly = TRUE)
template <- args[[1L]]
suppressPackageStartupMessages({
  library(tessaline)
  library(future)
})

failures <- 0L
check <- function(what, ok) {
  cat(sprintf("%-4s %s\n", if (isTRUE(ok)) "ok" else "FAIL", what))
  if (!isTRUE(ok)) failures <<- failures + 1L
}
squeue_jobs <- function() {
  system2("squeue", c("-h", "-o", "'%i %T %j'"), stdout = TRUE, stderr = FALSE)
}

# Four networks of 150 nodes, each a few seconds of references on one CPU.
cohort <- lapply(1:4, function(i) {
  set.seed(i)
  tl_random_graph(150L, 900L)
})
analyse <- function(...) as.data.frame(tl_small_world(cohort, nrand = 30, seed = 3, lattice_swaps = 300, ...))
plan(sequential)
clean <- analyse()

# (a) The first job to run is cancelled with scancel: that network is
# submitted again, and the cohort gives the clean result.
plan(future.batchtools::batchtools_slurm, template = template)
canceller <- file.path(tempdir(), "cancel.sh")
writeLines(c(
  "for i in $(seq 1 300); do",
  "  job=$(squeue -h -t RUNNING -o %i | head -n 1)",
  "  if [ -n \"$job\" ]; then sleep 1; scancel \"$job\"; echo \"cancelled $job\"; exit 0; fi",
  "  sleep 0.1",
  "done"), canceller)
system2("sh", canceller, wait = FALSE, stdout = file.path(tempdir(), "cancel.out"))
retried <- character()
got <- withCallingHandlers(analyse(), tl_retry = function(m) {
  retried <<- c(retried, conditionMessage(m))
  invokeRestart("muffleMessage")
})
cat(readLines(file.path(tempdir(), "cancel.out")), sep = "\n")
cat(retried, sep = "")
check("a cancelled job's network is run again and the cohort equals the sequential run", identical(got, clean))
check("the retry was announced, naming the network", length(retried) >= 1L && all(grepl("^network\\[\\[[1-4]\\]\\]", retried)))

# (b) An interrupt of the session mid-run cancels the call's jobs: none of
# them is left in squeue within 10 s.
child <- file.path(tempdir(), "child.R")
writeLines(c(
  "suppressPackageStartupMessages({library(tessaline); library(future)})",
  sprintf("plan(future.batchtools::batchtools_slurm, template = '%s')", template),
  "cohort <- lapply(1:4, function(i) { set.seed(i); tl_random_graph(150L, 900L) })",
  "cat('pid', Sys.getpid(), '\\n')",
  "r <- tryCatch({ tl_small_world(cohort, nrand = 400, seed = 3); 'finished' }, interrupt = function(e) 'interrupted')",
  "cat(r, '\\n')"), child)
out <- file.path(tempdir(), "child.out")
system2(file.path(R.home("bin"), "Rscript"), c("--vanilla", child), stdout = out, stderr = out, wait = FALSE)
deadline <- Sys.time() + 120
pid <- NULL
while (Sys.time() < deadline) {
  lines <- if (file.exists(out)) readLines(out, warn = FALSE) else character()
  if (is.null(pid) && length(hit <- grep("^pid ", lines, value = TRUE))) pid <- as.integer(strsplit(hit, " ")[[1L]][[2L]])
  if (!is.null(pid) && length(system2("squeue", c("-h", "-t", "RUNNING", "-o", "%i"), stdout = TRUE))) break
  Sys.sleep(0.2)
}
running <- length(squeue_jobs())
tools::pskill(pid, tools::SIGINT)
interrupted <- Sys.time()
while (length(squeue_jobs()) && Sys.time() < interrupted + 10) Sys.sleep(0.2)
left <- squeue_jobs()
check(sprintf("after an interrupt with %d jobs queued or running, none is left in squeue within 10 s", running),
      running > 0L && length(left) == 0L)
if (length(left)) cat(left, sep = "\n")
deadline <- Sys.time() + 30
while (!any(grepl("^(interrupted|finished)", readLines(out, warn = FALSE))) && Sys.time() < deadline) Sys.sleep(0.2)
ended <- any(grepl("^interrupted", readLines(out, warn = FALSE)))
check("the interrupted session ended the call", ended)
if (!ended) cat(readLines(out, warn = FALSE), sep = "\n")
started <- Sys.time()
small <- as.data.frame(tl_small_world(cohort[1:2], nrand = 2, seed = 3, lattice = "none"))
cat(sprintf("a call after the interrupt took %.1f s\n", as.double(Sys.time() - started, units = "secs")))

# What a call says besides its result: the messages and warnings it and
# a garbage collection after it raise (the finalizer of a failed future
# must not speak up later, in another call), its error, and its time.
observe <- function(expr) {
  said <- character()
  classes <- character()
  started <- Sys.time()
  error <- NULL
  value <- withCallingHandlers({
    v <- tryCatch(expr, error = function(e) {
      error <<- e
      NULL
    })
    gc()
    v
  }, message = function(m) {
    said <<- c(said, conditionMessage(m))
    classes <<- c(classes, class(m)[[1L]])
    invokeRestart("muffleMessage")
  }, warning = function(w) {
    said <<- c(said, conditionMessage(w))
    classes <<- c(classes, "warning")
    invokeRestart("muffleWarning")
  })
  list(value = value, error = if (!is.null(error)) conditionMessage(error), said = said, classes = classes,
       seconds = as.double(Sys.time() - started, units = "secs"))
}
background <- function(name, lines) {
  script <- file.path(tempdir(), paste0(name, ".sh"))
  writeLines(lines, script)
  out <- file.path(tempdir(), paste0(name, ".out"))
  system2("sh", script, wait = FALSE, stdout = out, stderr = out)
  out
}
show <- function(out) if (file.exists(out)) cat(paste0("  ", readLines(out, warn = FALSE)), sep = "\n")
squeue_empty_within <- function(seconds) {
  deadline <- Sys.time() + seconds
  while (length(squeue_jobs()) && Sys.time() < deadline) Sys.sleep(0.2)
  !length(squeue_jobs())
}

# (c) A walltime too short for one network of twelve, then a re-run with
# more time from the checkpoint. Slurm counts time limits in whole minutes
# and enforces them on a check every 30 s, so the job of the first network
# to run is held (SIGSTOP, as if its network needed far more time than the
# others) and, once the other eleven are in the checkpoint, its limit is cut with
# scontrol to the time it has run: the scheduler's own check then cancels
# it DUE TO TIME LIMIT, as it would a job past its walltime.
twelve <- lapply(1:12, function(i) {
  set.seed(100 + i)
  tl_random_graph(300L, 1800L)
})
long <- function(...) as.data.frame(tl_small_world(twelve, nrand = 1200, seed = 11, lattice = "none", ...))
clean_run <- observe(long())
kept <- file.path(tempdir(), "checkpoint-time-limit")
limiter <- background("limit", c(
  "for i in $(seq 1 600); do",
  "  job=$(squeue -h -t RUNNING -o %i | head -n 1)",
  "  [ -n \"$job\" ] && break",
  "  sleep 0.1",
  "done",
  # Only processes of that very job: positive numbers from listpids whose
  # environment names the job. An unchecked list could hand kill -1 (or
  # nothing), and kill -STOP -1 stops every process on the machine.
  "case \"$job\" in '' | *[!0-9]*) echo \"no running job\"; exit 1 ;; esac",
  # The job's processes are there a moment after it shows as running.
  "pids=''",
  "for i in $(seq 1 100); do",
  "  for pid in $(scontrol listpids \"$job\" 2>/dev/null | awk 'NR > 1 && $1 ~ /^[0-9]+$/ && $1 > 1 { print $1 }'); do",
  "    tr '\\0' '\\n' < /proc/$pid/environ 2>/dev/null | grep -qx \"SLURM_JOB_ID=$job\" && pids=\"$pids $pid\"",
  "  done",
  "  [ -n \"$pids\" ] && break",
  "  sleep 0.1",
  "done",
  "[ -n \"$pids\" ] || { echo \"no processes of job $job\"; scontrol listpids \"$job\"; exit 1; }",
  "kill -STOP $pids",
  "echo \"held job $job\"",
  sprintf("i=0; while [ \"$(ls %s 2>/dev/null | grep -c '^unit-')\" -lt 11 ] && [ $i -lt 600 ]; do i=$((i + 1)); sleep 0.2; done", kept),
  "scontrol update JobId=\"$job\" TimeLimit=0 && echo \"cut the time limit of job $job\""))
limited <- observe(long(checkpoint = kept))
failed_at <- Sys.time()
show(limiter)
cat("  error: ", limited$error, "\n", sep = "")
cleared <- squeue_empty_within(10)
check("a network past its time limit ends the call with an error naming the network and the time limit",
      grepl("^network\\[\\[([1-9]|1[0-2])\\]\\] was lost: its job hit its time limit, which a retry", limited$error))
check("the time limit is not retried, and the call says nothing else, nor its futures afterwards",
      identical(limited$said, character()))
check("no job of the call is left in squeue within 10 s of the time-limit failure", cleared)
check("the checkpoint kept the eleven networks that finished", length(list.files(kept, "^unit-")) == 11L)
rerun <- observe(long(checkpoint = kept))
ratio <- rerun$seconds / clean_run$seconds
cat(sprintf("checkpoint rerun / clean run time: %.2f (rerun %.1f s, clean %.1f s, on %d networks)\n", ratio,
            rerun$seconds, clean_run$seconds, length(twelve)))
check("the re-run from the checkpoint is identical() to the clean run", identical(rerun$value, clean_run$value))
check("the re-run from the checkpoint takes under 60 % of the clean run's time", ratio < 0.6)

# (d) The scheduler stops answering for a while (slurmctld stopped while
# the jobs run, started again 15 s later, longer than squeue's own retries):
# the call waits for it and gives the clean result.
cluster <- dirname(getwd())
controller <- function() as.integer(readLines(file.path(cluster, "slurmctld.pid"), warn = FALSE))
stop_controller <- c(
  "for i in $(seq 1 600); do [ -n \"$(squeue -h -t RUNNING -o %i)\" ] && break; sleep 0.1; done",
  sprintf("pid=$(cat %s/slurmctld.pid); kill \"$pid\"", cluster),
  "while kill -0 \"$pid\" 2>/dev/null; do sleep 0.1; done",
  "echo \"stopped slurmctld $pid\"")
start_controller <- sprintf("cd %s/log && slurmctld -i -f \"$SLURM_CONF\" && echo 'started slurmctld'", cluster)
four <- twelve[1:4]
short <- function() as.data.frame(tl_small_world(four, nrand = 1200, seed = 11, lattice = "none"))
plan(sequential)
four_clean <- short()
plan(future.batchtools::batchtools_slurm, template = template)
restarter <- background("restart", c(stop_controller, "sleep 15", start_controller))
outage <- observe(short())
show(restarter)
cat(paste0("  ", outage$said), sep = "")
check("a scheduler that stops answering for 15 s is waited for, and the cohort equals the sequential run",
      identical(outage$value, four_clean))
check("the wait was said (class tl_scheduler_wait), and nothing else",
      length(outage$said) >= 1L && all(outage$classes == "tl_scheduler_wait") &&
        grepl("Unable to contact slurm controller", outage$said[[1L]]))

# (e) The scheduler stays down: past the call's limit (3 s here) the call
# ends with an error that says so, without waiting on cancellations it
# cannot make.
old <- options(tessaline.scheduler_wait = 3)
stopper <- background("stop", stop_controller)
gone <- observe(short())
options(old)
show(stopper)
cat("  error: ", gone$error, "\n", sep = "")
check("a scheduler that stays down ends the call with an error naming the wait, the network and the cause",
      grepl(paste0("^the scheduler did not answer for [0-9]+ s \\(the limit, option tessaline.scheduler_wait\\) ",
                   "while network\\[\\[[1-4]\\]\\].*Unable to contact slurm controller"), gone$error))
check("it ended within a minute of the scheduler stopping", gone$seconds < 60)
system2("sh", c("-c", shQuote(start_controller)))
deadline <- Sys.time() + 30
while (Sys.time() < deadline && system2("squeue", "-h", stdout = FALSE, stderr = FALSE) != 0L) Sys.sleep(0.5)
system2("scancel", c("--quiet", "-u", "root"))
check("the scheduler is back and the jobs left by the call that gave up are gone", squeue_empty_within(30))

# (f) An error of the computation in one job: not retried, named, the
# other jobs cancelled, and no finalizer of the failed futures speaks up
# later.
failing <- observe(tessaline:::run_units(as.list(1:3), function(i) {
  if (i == 2L) stop("no network two")
  Sys.sleep(30)
  i
}, list(), describe = function(i) sprintf("network[[%d]]", i)))
cat("  error: ", failing$error, "\n", sep = "")
if (length(failing$said)) cat(paste0("  ", failing$said, "\n"), sep = "")
check("an error of the computation on Slurm names its unit and is said once, with nothing after it",
      identical(failing$error, "network[[2]]: no network two") && identical(failing$said, character()))
check("no job of the failed call is left in squeue within 10 s", squeue_empty_within(10))
plan(sequential)
quit(status = if (failures == 0L) 0L else 1L)
