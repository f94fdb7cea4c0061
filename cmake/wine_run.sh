#!/bin/sh
# CTest's emulator for the Windows build: runs "$@" (wine64 and a program) and hands its output
# and exit code back. The output goes through a file: processes that Wine keeps running after the
# program (its services, the console host of a killed child) inherit the file, not CTest's pipe,
# which CTest would otherwise wait on until they end.
#
# Wine now and then never finishes tearing a process down: after main() has returned, the
# process waits forever inside a DLL's detach (seen in libstdc++'s), and while one waits, others
# started beside it do the same far more often. A test program or the screenshot tool that has
# printed its final line but is still there after a grace period is therefore ended here, and its
# exit code is read from that line; the note below says so in the test's output.
output=$(mktemp) || exit 1
grace=20

# The exit code a finished run reported in its output, or nothing while it has not finished.
reported_status() {
    totals=$(grep -E '^Totals: [0-9]+ passed, [0-9]+ failed' "$output" | tail -n 1)
    if [ -n "$totals" ] && grep -q '^\*\*\*\*\*\*\*\*\* Finished testing of ' "$output"; then
        failed=$(printf '%s\n' "$totals" | sed -E 's/^Totals: [0-9]+ passed, ([0-9]+) failed.*/\1/')
        [ "$failed" -gt 127 ] && failed=127
        echo "$failed"
    elif grep -q '^screenshots: [0-9]* pictures in ' "$output"; then
        if grep -q '^screenshots: .* was not written$' "$output"; then echo 1; else echo 0; fi
    fi
}

"$@" >"$output" 2>&1 &
program=$!
finished_for=0
while kill -0 "$program" 2>/dev/null; do
    sleep 1
    status=$(reported_status)
    if [ -n "$status" ]; then
        finished_for=$((finished_for + 1))
        if [ "$finished_for" -ge "$grace" ]; then
            kill -KILL "$program" 2>/dev/null
            wait "$program" 2>/dev/null
            cat "$output"
            echo "wine_run: the program finished its run but did not exit within ${grace} s; ended it (exit code ${status} as reported)"
            rm -f "$output"
            exit "$status"
        fi
    fi
done
wait "$program"
status=$?
cat "$output"
rm -f "$output"
exit $status
