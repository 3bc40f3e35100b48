# Run-time options of the sanitizer tree (build-san), for scripts/test.sh and
# for running its tests by hand:
#   source scripts/sanitizer-env.sh && ctest --test-dir build-san ...
# Leaks are checked in every program that leaves through exit; the
# suppression file names leaks inside system libraries only.
_movek_sanitizers="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/sanitizers"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:print_summary=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:report_error_type=1"
export LSAN_OPTIONS="suppressions=${_movek_sanitizers}/lsan.supp:print_suppressions=0"
unset _movek_sanitizers
