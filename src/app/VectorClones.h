#pragma once

// Marks a hot loop to be built twice, for plain x86-64 and for AVX2; the
// machine's own is picked when the program starts. The pick is made by the
// ELF loader's indirect functions: elsewhere (Windows' PE programs) the loop
// is built once, for plain x86-64.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__ELF__)
#define WOBBIN_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define WOBBIN_VECTOR_CLONES
#endif
