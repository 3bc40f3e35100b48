# The sanitizer tree (MOVEK_SANITIZE=ON, clang): everything is compiled with
# AddressSanitizer and UndefinedBehaviorSanitizer, and every test runs under
# them. UBSan's vptr check stays off: the system's JavaScript engine is built
# without RTTI, so the check misreads shared pointers released inside it.
# scripts/sanitizer-env.sh sets the run-time options and the leak
# suppressions for system libraries.
option(MOVEK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer (needs clang)" OFF)

if(MOVEK_SANITIZE OR MOVEK_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "MOVEK_SANITIZE and MOVEK_BUILD_FUZZERS need clang (CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize=vptr)
endif()
