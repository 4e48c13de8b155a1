# Run by tests/slurm/run.sh after split.R, inside the same one-node Slurm
# cluster: what a cohort on batchtools_slurm does when the scheduler loses
# a job, and when the session is interrupted.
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
plan(sequential)
quit(status = if (failures == 0L) 0L else 1L)
