// Under valgrind's callgrind, ends a phase of a benchmark: the instructions
// counted since the last phase are dumped apart, named by the phase, so
// that bench/run.sh reads each phase's count. Outside valgrind it costs a
// few instructions and does nothing.
#pragma once

#if defined(__has_include) && !defined(__EMSCRIPTEN__)
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KALVOR_HAS_CALLGRIND 1
#endif
#endif

inline void callgrindPhase([[maybe_unused]] const char* name) {
#ifdef KALVOR_HAS_CALLGRIND
  CALLGRIND_DUMP_STATS_AT(name);
#endif
}
