# The web build, with Debian's emscripten (web.sh): the libraries web.sh
# built under WOBBIN_WEB_PREFIX, and what every program of this build needs.
set(WOBBIN_WEB_PREFIX "" CACHE PATH "Where web.sh put the libraries built with emscripten")
add_library(wobbin_libraries INTERFACE)
foreach(lib alleg vorbisfile vorbis ogg)
  set(file ${WOBBIN_WEB_PREFIX}/lib/lib${lib}.a)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} not found: web.sh builds it")
  endif()
  target_link_libraries(wobbin_libraries INTERFACE ${file})
endforeach()
target_include_directories(wobbin_libraries SYSTEM INTERFACE ${WOBBIN_WEB_PREFIX}/include)
# The world table's client reads JSON.
include(${PROJECT_SOURCE_DIR}/scripts/CrossJson.cmake)
target_link_libraries(wobbin_libraries INTERFACE nlohmann_json::nlohmann_json)

# The game's code throws in a few places (the standard library's file
# system); the page's waits unwind and rewind the game's stack (ASYNCIFY),
# which needs room for the deepest wait, in a screen inside a game.
set(WOBBIN_WEB_LIBRARY ${PROJECT_SOURCE_DIR}/src/platform/web/library.js)
add_compile_options(-fexceptions)
target_link_options(wobbin_libraries INTERFACE -fexceptions
  --js-library ${WOBBIN_WEB_LIBRARY}
  -sASYNCIFY=1 "-sASYNCIFY_IMPORTS=['wobbin_page_sleep','wobbin_page_keep_folder']"
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','addRunDependency','removeRunDependency']")
set_property(TARGET wobbin_libraries APPEND PROPERTY INTERFACE_LINK_DEPENDS ${WOBBIN_WEB_LIBRARY})

# The tests and tools run under node, on the real file system.
function(wobbin_runs_under_node target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node)
endfunction()
