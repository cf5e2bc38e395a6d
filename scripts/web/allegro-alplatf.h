/* Allegro's platform for the web build, in place of the header its CMake
 * writes: emscripten's libc is a Unix one, and there is no assembler. */
#define ALLEGRO_UNIX

#define ALLEGRO_NO_ASM
#define ALLEGRO_USE_C
