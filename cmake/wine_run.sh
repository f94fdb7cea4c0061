#!/bin/sh
# CTest's emulator for the Windows build: runs "$@" (wine64 and a program) and hands its output
# and exit code back. The output goes through a file: processes that Wine keeps running after the
# program (its services, the console host of a killed child) inherit the file, not CTest's pipe,
# which CTest would otherwise wait on until they end.
output=$(mktemp) || exit 1
"$@" >"$output" 2>&1
status=$?
cat "$output"
rm -f "$output"
exit $status
