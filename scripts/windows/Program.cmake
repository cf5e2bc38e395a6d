# The Windows program: a desktop program (no console window of its own) with
# the game's icon and version as resources. The icon, drawn by the Linux
# build's icon tool, is given as WOBBIN_ICON_FILE.
set(WOBBIN_ICON_FILE "" CACHE FILEPATH "The game's icon as a .ico file")
if(NOT EXISTS "${WOBBIN_ICON_FILE}")
  message(FATAL_ERROR "WOBBIN_ICON_FILE (the .ico the icon tool draws) not found: '${WOBBIN_ICON_FILE}'")
endif()
enable_language(RC)
set(WOBBIN_VERSION_COMMAS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0)
configure_file(${PROJECT_SOURCE_DIR}/dist/windows/wobbin.rc.in ${CMAKE_BINARY_DIR}/wobbin.rc @ONLY)
target_sources(wobbin PRIVATE ${CMAKE_BINARY_DIR}/wobbin.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/wobbin.rc PROPERTIES OBJECT_DEPENDS ${WOBBIN_ICON_FILE})
target_link_options(wobbin PRIVATE -mwindows)
