#pragma once
// What a fuzz target does when a reader broke its promise: print why and abort, so that libFuzzer
// keeps the input and the corpus runner fails.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

[[noreturn]] inline void Broken(const std::string& why)
{
    std::fprintf(stderr, "fuzz: %s\n", why.c_str());
    std::abort();
}

inline void Expect(bool holds, const std::string& why)
{
    if (!holds) Broken(why);
}

}  // namespace fuzz
