# Fuzz targets (MOVEK_BUILD_FUZZERS=ON, clang, built in the sanitizer tree of
# Sanitizers.cmake): each target and the libraries it fuzzes carry libFuzzer's
# coverage instrumentation, and each target runs as a CTest test for a
# bounded time.
set(MOVEK_FUZZ_SECONDS 60 CACHE STRING "How long each fuzz target runs under CTest")

# add_fuzz_target(<name> <source> [LIBS <libs>...] [CORPUS <dir>])
function(add_fuzz_target name source)
  cmake_parse_arguments(FUZZ "" "CORPUS" "LIBS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${FUZZ_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  foreach(lib ${FUZZ_LIBS})
    if(TARGET ${lib})
      target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
  endforeach()
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(corpus_dir "${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus")
  file(MAKE_DIRECTORY "${corpus_dir}")
  set(seed_dirs "")
  if(FUZZ_CORPUS)
    get_filename_component(seed "${FUZZ_CORPUS}" ABSOLUTE)
    set(seed_dirs "${seed}")
  endif()
  add_test(NAME ${name}
           COMMAND ${name} -max_total_time=${MOVEK_FUZZ_SECONDS} -print_final_stats=1
                   "${corpus_dir}" ${seed_dirs})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600
                       ENVIRONMENT "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()
