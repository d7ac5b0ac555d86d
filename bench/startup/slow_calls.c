// Preloaded into the game by slow_calls.sh: prints every call to the window, context, program,
// draw, copy and swap functions below that took longer than half a millisecond, with when it
// began (ms after the program started) and how long it took. On llvmpipe a draw that takes long
// is a shader variant being compiled (or its cached copy being loaded).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>

static struct timespec started;

__attribute__((constructor)) static void Started(void) { clock_gettime(CLOCK_MONOTONIC, &started); }

static double Now(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)(now.tv_sec - started.tv_sec) * 1e3 + (double)(now.tv_nsec - started.tv_nsec) * 1e-6;
}

static void Report(const char* name, double from)
{
    const double took = Now() - from;
    if (took > 0.5) fprintf(stderr, "slow-call: %8.1f ms %7.1f ms %s\n", from, took, name);
}

#define TIMED(ret, name, params, args)                            \
    ret name params                                               \
    {                                                             \
        static ret(*real) params = 0;                             \
        if (!real) real = (ret(*) params)dlsym(RTLD_NEXT, #name); \
        const double from = Now();                                \
        ret result = real args;                                   \
        Report(#name, from);                                      \
        return result;                                            \
    }
#define TIMED_VOID(name, params, args)                             \
    void name params                                               \
    {                                                              \
        static void(*real) params = 0;                             \
        if (!real) real = (void(*) params)dlsym(RTLD_NEXT, #name); \
        const double from = Now();                                 \
        real args;                                                 \
        Report(#name, from);                                       \
    }

typedef unsigned Enum;
typedef int Int;

TIMED(int, SDL_InitSubSystem, (unsigned flags), (flags))
TIMED(void*, SDL_CreateWindow, (const char* t, int x, int y, int w, int h, unsigned f), (t, x, y, w, h, f))
TIMED(void*, SDL_GL_CreateContext, (void* window), (window))
TIMED_VOID(SDL_GL_SwapWindow, (void* window), (window))
TIMED_VOID(glCompileShader, (unsigned shader), (shader))
TIMED_VOID(glLinkProgram, (unsigned program), (program))
TIMED_VOID(glTexImage2D, (Enum t, Int l, Int i, Int w, Int h, Int b, Enum f, Enum y, const void* p), (t, l, i, w, h, b, f, y, p))
TIMED_VOID(glDrawArrays, (Enum mode, Int first, Int count), (mode, first, count))
TIMED_VOID(glDrawElements, (Enum mode, Int count, Enum type, const void* at), (mode, count, type, at))
TIMED_VOID(glDrawElementsInstanced, (Enum mode, Int count, Enum type, const void* at, Int n), (mode, count, type, at, n))
TIMED_VOID(glBlitFramebuffer, (Int a, Int b, Int c, Int d, Int e, Int f, Int g, Int h, unsigned m, Enum filter),
           (a, b, c, d, e, f, g, h, m, filter))
TIMED_VOID(glReadPixels, (Int x, Int y, Int w, Int h, Enum f, Enum t, void* p), (x, y, w, h, f, t, p))
