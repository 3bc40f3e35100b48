# What the test groups under tests/ share.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The build's values for the end-to-end scripts (host names, titles,
# programs), written by the e2e group.
set(MOVEK_E2E_CONFIG ${CMAKE_BINARY_DIR}/desktop-shell/shell/tests/e2e/e2e.ini)

# add_shell_unit_tests(<target>): the group's unit/*_test.cpp as one
# GoogleTest program linked with the shell's library.
function(add_shell_unit_tests target)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/unit/*_test.cpp)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE movek_shell GTest::gtest_main)
  gtest_discover_tests(${target})
endfunction()

# add_e2e_test(<name> <script> [args...]): the test e2e.<name>, one run of a
# script of the calling folder in the end-to-end sandbox (it needs root and
# is skipped without it).
function(add_e2e_test name script)
  add_test(NAME e2e.${name}
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/${script}
                   --config ${MOVEK_E2E_CONFIG} --run ${name} ${ARGN})
  set_tests_properties(e2e.${name} PROPERTIES LABELS e2e TIMEOUT 180 SKIP_RETURN_CODE 77 PROCESSORS 2)
endfunction()
