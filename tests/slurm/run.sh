#!/bin/sh
# The package's futures on a real scheduler: a one-node Slurm cluster of its
# own (munged, slurmctld and slurmd, with a private key, state and log
# directory and ports of their own), started here and stopped on exit, runs
# split.R, whose futures go to Slurm jobs through future.batchtools.
#
#   sh tests/slurm/run.sh [rlib]
#
# rlib holds the installed package (default build/rlib); install_package.sh
# installs it there first unless it is up to date. Needs root (slurmd runs
# the jobs as root here, SlurmUser=root). Exits 77, which ctest counts as a
# skip, when not root or when Slurm, munge or future.batchtools is missing.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
rlib=${1:-$root/build/rlib}

skip() {
  echo "slurm test skipped: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "it starts slurmd and munged, which needs root"
for tool in munged slurmctld slurmd sinfo squeue sbatch scancel Rscript; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (apt-get install slurmctld slurmd munge)"
done
Rscript --vanilla -e 'quit(status = !requireNamespace("future.batchtools", quietly = TRUE))' >/dev/null 2>&1 ||
  skip "the R package future.batchtools is not installed (apt-get install r-cran-future.batchtools)"

sh "$root/tools/install_package.sh" "$rlib" || exit 1
rlib=$(cd "$rlib" && pwd)

# Everything of this cluster lives here: its key, configuration, state,
# logs and the jobs' working directory.
dir=$(mktemp -d /tmp/tessaline-slurm.XXXXXX)
chmod 700 "$dir"
mkdir -p "$dir/state" "$dir/spool" "$dir/log" "$dir/work"
export SLURM_CONF="$dir/slurm.conf"

# The processes of this cluster, by their ids: the daemons, as their pid
# files named them once they were up (kept in pids), and every process
# working in its directory (slurmctld and slurmd work in the log
# directory, and so do the job steps that slurmd starts, which outlive it;
# the jobs work in work/). The cleanup runs from /, so this script is none
# of them.
ours() {
  for pid in $(cat "$dir/pids" "$dir"/*.pid 2>/dev/null); do
    kill -0 "$pid" 2>/dev/null && echo "$pid"
  done
  for proc in /proc/[0-9]*; do
    case "$(readlink "$proc/cwd" 2>/dev/null)" in
      "$dir" | "$dir"/*) echo "${proc#/proc/}" ;;
    esac
  done
}

stopped=0
cleanup() {
  [ "$stopped" -eq 1 ] && return
  stopped=1
  cd /
  # Jobs first, while the daemons can still end them (up to 5 s), then the
  # daemons (up to 5 s more); a job step ignores SIGTERM once its daemon is
  # gone, so whatever is left then gets SIGKILL.
  scancel --full --quiet -u root >/dev/null 2>&1
  tries=0
  while [ -n "$(squeue -h 2>/dev/null)" ] && [ "$tries" -lt 25 ]; do
    sleep 0.2
    tries=$((tries + 1))
  done
  tries=0
  while [ -n "$(ours)" ] && [ "$tries" -lt 25 ]; do
    for pid in $(ours); do kill "$pid" 2>/dev/null; done
    sleep 0.2
    tries=$((tries + 1))
  done
  for pid in $(ours); do kill -9 "$pid" 2>/dev/null; done
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Two free TCP ports above the defaults, for slurmctld and slurmd.
free_port() {
  port=$1
  while ss -Hltn "sport = :$port" 2>/dev/null | grep -q . || ss -Hltn "sport = :$((port + 1))" 2>/dev/null | grep -q .; do
    port=$((port + 2))
  done
  echo "$port"
}
port=$(free_port $((26800 + $$ % 1000 * 2)))

host=$(hostname -s)
cpus=$(nproc)
[ "$cpus" -gt 4 ] && cpus=4
dd if=/dev/urandom of="$dir/munge.key" bs=1024 count=1 2>/dev/null
chmod 400 "$dir/munge.key"
: >"$dir/plugstack.conf"
cat >"$SLURM_CONF" <<EOF
ClusterName=tessaline
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$port
SlurmdPort=$((port + 1))
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$dir/munge.socket
CredType=cred/munge
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/log/slurmctld.log
SlurmdLogFile=$dir/log/slurmd.log
PlugStackConfig=$dir/plugstack.conf
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
MpiDefault=none
SwitchType=switch/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SchedulerType=sched/builtin
AccountingStorageType=accounting_storage/none
JobAcctGatherType=jobacct_gather/none
JobCompType=jobcomp/none
ReturnToService=2
SlurmctldTimeout=30
SlurmdTimeout=30
MessageTimeout=10
KillWait=2
NodeName=$host NodeAddr=127.0.0.1 CPUs=$cpus State=UNKNOWN
PartitionName=tessaline Nodes=$host Default=YES MaxTime=INFINITE State=UP
EOF

log() { for f in "$dir"/log/*.log; do echo "== $f"; tail -n 20 "$f"; done; }

munged --socket="$dir/munge.socket" --key-file="$dir/munge.key" --pid-file="$dir/munged.pid" \
  --log-file="$dir/log/munged.log" --seed-file="$dir/munged.seed" --force >"$dir/log/munged.out" 2>&1 ||
  { cat "$dir/log/munged.out"; log; exit 1; }
slurmctld -i -f "$SLURM_CONF" || { log; exit 1; }
slurmd -f "$SLURM_CONF" -N "$host" || { log; exit 1; }

# The node is up once sinfo shows it idle.
tries=0
until [ "$(sinfo -h -n "$host" -o %t 2>/dev/null)" = "idle" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 150 ]; then
    echo "the node did not come up within 30 s"
    sinfo 2>&1
    log
    exit 1
  fi
  sleep 0.2
done
cat "$dir"/*.pid >"$dir/pids"
echo "slurm cluster up (ports $port, $((port + 1)); $cpus CPUs)"

# Bounded well inside ctest's limit for this test (600 s), which kills
# without a trap: the cleanup here must always get to run.
cd "$dir/work" || exit 1
# batchtools lists the jobs of $USER, which a root shell may not have set.
USER=${USER:-$(id -un)}
export USER
R_LIBS="$rlib" timeout 200 Rscript --vanilla "$here/split.R" "$here/slurm.tmpl"
status=$?
if [ "$status" -eq 0 ]; then
  R_LIBS="$rlib" timeout 360 Rscript --vanilla "$here/faults.R" "$here/slurm.tmpl"
  status=$?
fi
[ "$status" -eq 0 ] || log
exit "$status"
