# nlohmann/json for the cross builds: the header-only library of Debian's
# nlohmann-json3-dev, in /usr/include/nlohmann. The cross compilers reach it
# through a folder of the build tree that holds only a link to it, so the
# rest of /usr/include (the host's own C library) never comes into their
# include path. Gives the target nlohmann_json::nlohmann_json, as Debian's
# package does on Linux.
set(WOBBIN_JSON_HEADERS /usr/include/nlohmann)
if(NOT EXISTS ${WOBBIN_JSON_HEADERS}/json.hpp)
  message(FATAL_ERROR "${WOBBIN_JSON_HEADERS}/json.hpp not found: install Debian's nlohmann-json3-dev")
endif()
set(WOBBIN_JSON_INCLUDE ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${WOBBIN_JSON_INCLUDE})
file(CREATE_LINK ${WOBBIN_JSON_HEADERS} ${WOBBIN_JSON_INCLUDE}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${WOBBIN_JSON_INCLUDE})
