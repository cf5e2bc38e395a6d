/* What Allegro's CMake would find in emscripten's libc, in place of the
 * header it writes, for the parts of Allegro the web build compiles: no
 * X11, no sound devices, no joystick, no modules and, as a page without
 * cross-origin isolation cannot start one, no threads. The drivers are the
 * game's own. */

#define ALLEGRO_COLOR8
#define ALLEGRO_COLOR16
#define ALLEGRO_COLOR24
#define ALLEGRO_COLOR32

#define ALLEGRO_HAVE_DIRENT_H
#define ALLEGRO_HAVE_INTTYPES_H
#define ALLEGRO_HAVE_STDINT_H
#define ALLEGRO_HAVE_SYS_STAT_H
#define ALLEGRO_HAVE_SYS_TIME_H

#define ALLEGRO_HAVE_MEMCMP
#define ALLEGRO_HAVE_MKSTEMP

/* WebAssembly is little endian. */
#define ALLEGRO_LITTLE_ENDIAN

#define ALLEGRO_NO_ASM

/* Clang runs constructors in WebAssembly too, so the readers of data files,
 * bitmaps and samples register themselves before main, as on Linux. */
#define ALLEGRO_USE_CONSTRUCTOR
