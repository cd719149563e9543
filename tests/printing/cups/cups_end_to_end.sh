#!/usr/bin/env bash
# Starts a private cupsd (its own socket, spool and logs in a temporary folder) with two cups-pdf
# queues, one that takes custom sizes and one whose driver has only A4, runs the print check (the
# command its arguments give) against them and stops the daemon again. Every wait is bounded; a
# daemon or queue that does not come up fails the test with a message saying so. The spool keeps
# each job's document as the program handed it over (VD_CUPS_SPOOL), for a check of what the
# program printed apart from what the queue's conversion keeps of it.
set -uo pipefail
queue=VD_CUPS_PDF
a4queue=VD_CUPS_A4

fail() { echo "cups_end_to_end: $*" >&2; exit 1; }
for tool in cupsd lpadmin lpstat pdftotext; do
  command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] || fail "$tool is missing (scripts/setup installs cups, printer-driver-cups-pdf and poppler-utils)"
done
[ -x /usr/lib/cups/backend/cups-pdf ] || fail "the cups-pdf backend is missing (printer-driver-cups-pdf)"
ppd=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null || ls /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -1)
[ -n "$ppd" ] || fail "no cups-pdf PPD found"

dir=$(mktemp -d /tmp/vd-cups.XXXXXX)
chmod 755 "$dir"
mkdir -p "$dir"/{spool,cache,state,tmp,logs}
chmod 755 "$dir"/{cache,state,logs}
chmod 1777 "$dir/tmp"
cat > "$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
PreserveJobFiles Yes
Browsing Off
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat > "$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ErrorLog $dir/logs/error_log
AccessLog $dir/logs/access_log
PageLog $dir/logs/page_log
CONF

# cups-pdf writes into the job owner's PDF folder, naming the file after the job id: this run's
# daemon starts its job ids at a number of its own, so runs side by side never share a name.
job=$(( (RANDOM << 15 | RANDOM) % 900000000 + 100000 ))
printf 'NextJobId %s\n' "$job" > "$dir/cache/job.cache"

daemon=
cleanup() {
  if [ -n "$daemon" ]; then kill "$daemon" 2>/dev/null; wait "$daemon" 2>/dev/null; fi
  rm -rf "$dir"
}
trap cleanup EXIT

/usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" &
daemon=$!
export CUPS_SERVER="$dir/cups.sock"
# Seconds on a quiet machine, stretched by the load now: the processes waiting to run per core, over
# the last minute or at this moment if more, at least 1 and at most 10 times (as the tests' own).
stretched() {
  awk -v s="$1" -v cores="$(nproc)" '{ split($4, now, "/"); w = $1 > now[1] ? $1 : now[1]; f = w / cores;
    if (f < 1) f = 1; if (f > 10) f = 10; printf "%d\n", s * f + 0.5 }' /proc/loadavg
}
# lpstat -r succeeds whether or not the scheduler answers: its words tell. A busy machine may take
# long to start the daemon, so the waits are bounded generously and end as soon as it answers.
running() { LC_ALL=C lpstat -r 2>/dev/null | grep -qx "scheduler is running"; }
deadline=$((SECONDS + $(stretched 120)))
until running || [ $SECONDS -ge $deadline ]; do
  kill -0 "$daemon" 2>/dev/null || break
  sleep 0.2
done
running || { cat "$dir/logs/error_log" 2>/dev/null >&2; fail "the private cupsd did not start"; }
# The A4 queue's driver: cups-pdf's own, less every other paper and the custom size.
awk '/^\*NonUIOrderDependency: .*CustomPageSize/ { skip = 1 }
     skip { if (/^\*ParamCustomPageSize HeightOffset/) skip = 0; next }
     /^\*MaxMedia/ { next }
     /^\*(PageSize|PageRegion|ImageableArea|PaperDimension) / && !/^\*[A-Za-z]+ A4\// { next }
     { print }' "$ppd" > "$dir/a4.ppd"
for q in "$queue:$ppd" "$a4queue:$dir/a4.ppd"; do
  timeout 20 lpadmin -p "${q%%:*}" -E -v cups-pdf:/ -P "${q#*:}" || fail "the queue ${q%%:*} could not be added"
done
for q in "$queue" "$a4queue"; do
  deadline=$((SECONDS + $(stretched 120)))
  until timeout 10 lpstat -p "$q" >/dev/null 2>&1 || [ $SECONDS -ge $deadline ]; do sleep 0.2; done
  timeout 10 lpstat -p "$q" >/dev/null 2>&1 || fail "the queue $q does not answer"
done

# The check's own waits follow the load; this is a backstop above them (an e2e road stops itself
# after 240 s, stretched).
VD_CUPS_QUEUE="$queue" VD_CUPS_A4_QUEUE="$a4queue" VD_CUPS_JOB="$job" VD_CUPS_SPOOL="$dir/spool" timeout "$(stretched 300)" "$@"
status=$?
[ $status -eq 0 ] || { tail -20 "$dir/logs/error_log" 2>/dev/null >&2; fail "the print check failed ($status)"; }
echo "cups_end_to_end: 1 passed, 0 failed"
