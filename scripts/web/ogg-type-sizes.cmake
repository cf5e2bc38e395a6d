# The sizes of wasm32's integer types, for libogg's configuration (loaded
# with cmake -C). CMake learns a type's size by reading it from the strings
# of a program it builds, but emscripten puts those in a .wasm beside the
# .js that CMake reads, so every check would fail.
foreach(check INT16:2 UINT16:2 INT32:4 UINT32:4 INT64:8)
    string(REPLACE ":" ";" check "${check}")
    list(GET check 0 type)
    list(GET check 1 size)
    set(HAVE_${type}_SIZE TRUE CACHE INTERNAL "")
    set(${type}_SIZE ${size} CACHE INTERNAL "")
endforeach()
