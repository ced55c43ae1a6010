#pragma once

#include <cstdio>
#include <cstdlib>

// A property of a fuzz target. When it fails it names itself and aborts, so that the fuzzer keeps
// the input and the corpus replay fails.
inline void FuzzCheck(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property failed: %s\n", property);
    std::abort();
}
