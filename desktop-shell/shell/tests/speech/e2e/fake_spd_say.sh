#!/bin/sh
# Stands in for spd-say: appends its argument vector to $SPEECH_LOG, a line
# with the number of arguments and then one argument per line, in a single
# write so that calls running side by side do not mix.
record=$(printf '%s\n' "$#" "$@"; printf x)
printf '%s' "${record%x}" >> "$SPEECH_LOG"
