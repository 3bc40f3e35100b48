#!/bin/sh
# A stand-in installer: records that it ran, with its arguments and the
# standard input it got, and writes to its standard output and error, which
# the shell discards.
echo "installer output line"
echo "installer error line" >&2
{
  echo "ran"
  echo "args $#"
  echo "stdin $(readlink /proc/self/fd/0)"
} > "$MOVEK_TEST_INSTALLER_MARK.part"
mv "$MOVEK_TEST_INSTALLER_MARK.part" "$MOVEK_TEST_INSTALLER_MARK"
