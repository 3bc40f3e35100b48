# Installs the build into a fresh staging folder (DESTDIR) and checks what a
# desktop needs to list the shell in its application menu.
#   -DBUILD_DIR -DSTAGE_DIR -DPREFIX -DDATADIR -DBINDIR -DLIBDIR -DTITLE_FA [-DVALIDATE]
cmake_minimum_required(VERSION 3.25)

set(app_id "io.movek.desktop.kavels")
file(REMOVE_RECURSE "${STAGE_DIR}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${STAGE_DIR}" ${CMAKE_COMMAND} --install "${BUILD_DIR}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed (${result}):\n${output}")
endif()

set(root "${STAGE_DIR}${PREFIX}")
function(require_file path)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endfunction()

# The program.
set(program "${root}/${BINDIR}/movek-kavels")
require_file("${program}")
if(IS_DIRECTORY "${program}")
  message(FATAL_ERROR "${program} is not a program file")
endif()

# Its private modules, which it finds beside itself: the installed program
# runs its modes and reaches its window part from the staging folder.
foreach(module state signout window)
  require_file("${root}/${LIBDIR}/movek-kavels/libmovek-kavels-${module}.so")
endforeach()
function(run_installed expected_status expected_out expected_err)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          --unset=GDK_BACKEND "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus"
                          "MOVEK_SIGNIN_DIR=${STAGE_DIR}/signin"
                          sh -c "ulimit -c 0; exec \"$0\" \"$@\"" "${program}" ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status STREQUAL "${expected_status}" OR NOT out STREQUAL "${expected_out}"
     OR NOT err MATCHES "${expected_err}")
    message(FATAL_ERROR "installed movek-kavels ${ARGN}: status ${status}, output '${out}', "
                        "error '${err}'")
  endif()
endfunction()
run_installed(0 "shared sign-in: signed out\n" "^$" --movek-signin-state)
# No bus: the sign-out module itself answers, with its own failure word.
run_installed(2 "" "^shared sign-in: sign-out failed \\(no-vault\\)\n$" --movek-signout)
# No display: the window module itself fails to start GTK and aborts (which
# `cmake -E env` reports as status 1).
run_installed(1 "" "^error while running movek desktop shell: failed to initialize GTK")

# The icon theme's pictures: PNG files of the size their folder names.
foreach(size 32 128 256)
  set(png "${root}/${DATADIR}/icons/hicolor/${size}x${size}/apps/${app_id}.png")
  require_file("${png}")
  file(READ "${png}" signature HEX LIMIT 8)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${png} is not a PNG file")
  endif()
  file(READ "${png}" dimensions HEX OFFSET 16 LIMIT 8)
  math(EXPR hex_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${hex_size}" 2 -1 hex_size)
  string(LENGTH "${hex_size}" digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  string(TOLOWER "${zeros}${hex_size}${zeros}${hex_size}" expected)
  if(NOT dimensions STREQUAL expected)
    message(FATAL_ERROR "${png}: width and height are ${dimensions}, expected ${expected}")
  endif()
endforeach()

# The application menu entry.
set(entry "${root}/${DATADIR}/applications/${app_id}.desktop")
require_file("${entry}")
file(STRINGS "${entry}" lines ENCODING UTF-8)
set(seen "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9-]+(\\[[A-Za-z_@]+\\])?)=(.*)$")
    set("key_${CMAKE_MATCH_1}" "${CMAKE_MATCH_3}")
    list(APPEND seen "${CMAKE_MATCH_1}")
  endif()
endforeach()
function(expect_key key value)
  if(NOT DEFINED "key_${key}")
    message(FATAL_ERROR "${entry}: no ${key}")
  endif()
  if(NOT "${key_${key}}" STREQUAL "${value}")
    message(FATAL_ERROR "${entry}: ${key} is '${key_${key}}', expected '${value}'")
  endif()
endfunction()
expect_key("Type" "Application")
expect_key("Name" "Kavels & Ventra")
expect_key("Name[fa]" "${TITLE_FA}")
expect_key("Icon" "${app_id}")
expect_key("Terminal" "false")
expect_key("StartupWMClass" "Movek-kavels")
if(NOT key_Exec STREQUAL "${PREFIX}/${BINDIR}/movek-kavels" AND NOT key_Exec STREQUAL "movek-kavels")
  message(FATAL_ERROR "${entry}: Exec is '${key_Exec}', expected the installed movek-kavels")
endif()
if(NOT key_Categories MATCHES "^([A-Za-z]+;)+$")
  message(FATAL_ERROR "${entry}: Categories is '${key_Categories}'")
endif()

if(VALIDATE)
  execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR output MATCHES "error:")
    message(FATAL_ERROR "desktop-file-validate refuses ${entry}:\n${output}")
  endif()
endif()
message(STATUS "installed into ${STAGE_DIR}: program with its modules, ${app_id}.desktop, icons 32, 128, 256")
