#pragma once

// The processor's vector intrinsics, for the sources compiled for AVX2 or
// AVX-512. GCC 12.2's AVX-512 header gives the unused half of an intrinsic's
// result as a variable initialised from itself, and its check of
// uninitialised reads then warns wherever such an intrinsic is inlined into an
// optimised build; the value is never read. The check stays on for the
// header's callers: only the header's own lines are let off.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#pragma GCC diagnostic pop
