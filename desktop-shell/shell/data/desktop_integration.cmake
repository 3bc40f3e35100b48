# The desktop's application menu entry and the icon theme's pictures.
# Included from the manifest's CMakeLists, which draws the icons.
include(GNUInstallDirs)

set(MOVEK_APP_ID "io.movek.desktop.kavels")
set(MOVEK_DESKTOP_NAME "Kavels & Ventra")
set(MOVEK_PROGRAM_NAME "movek-kavels")
# GTK names the window class after the program, first letter in capitals.
string(SUBSTRING "${MOVEK_PROGRAM_NAME}" 0 1 _first)
string(SUBSTRING "${MOVEK_PROGRAM_NAME}" 1 -1 _rest)
string(TOUPPER "${_first}" _first)
set(MOVEK_DESKTOP_WM_CLASS "${_first}${_rest}")
# The installed program (the shell installs it into bin/) by its full path,
# when that path needs no quoting in an Exec line; otherwise by name, found on
# the PATH.
set(MOVEK_DESKTOP_EXEC "${CMAKE_INSTALL_PREFIX}/bin/${MOVEK_PROGRAM_NAME}")
if(NOT MOVEK_DESKTOP_EXEC MATCHES "^[A-Za-z0-9/._+-]+$")
  set(MOVEK_DESKTOP_EXEC "${MOVEK_PROGRAM_NAME}")
endif()
foreach(_value MOVEK_WINDOW_TITLE_FA)
  if("${${_value}}" MATCHES "[\n\r]")
    message(FATAL_ERROR "${_value} must be one line")
  endif()
endforeach()

set(MOVEK_DESKTOP_FILE ${CMAKE_CURRENT_BINARY_DIR}/${MOVEK_APP_ID}.desktop)
configure_file(${MOVEK_DATA_DIR}/${MOVEK_APP_ID}.desktop.in ${MOVEK_DESKTOP_FILE} @ONLY)

install(FILES ${MOVEK_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${MOVEK_ICON_SIZES})
  install(FILES ${MOVEK_ICON_DIR}/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${MOVEK_APP_ID}.png)
endforeach()
