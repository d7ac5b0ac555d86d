// Preloaded into the game by first_frame.sh: prints how long after the program started the
// first frame went to the window (the first SDL_GL_SwapWindow returned), and the CPU time the
// process had used by then. Works on any build of the game, so before and after compare alike.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>

static struct timespec started;

__attribute__((constructor)) static void Started(void) { clock_gettime(CLOCK_MONOTONIC, &started); }

static double Since(const struct timespec* from, clockid_t clock)
{
    struct timespec now;
    clock_gettime(clock, &now);
    return (double)(now.tv_sec - from->tv_sec) * 1e3 + (double)(now.tv_nsec - from->tv_nsec) * 1e-6;
}

void SDL_GL_SwapWindow(void* window)
{
    static void (*real)(void*) = 0;
    static int shown = 0;
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    if (!shown++) {
        const struct timespec zero = {0, 0};
        fprintf(stderr, "first-swap: %.1f ms after start, %.1f ms of CPU\n", Since(&started, CLOCK_MONOTONIC),
                Since(&zero, CLOCK_PROCESS_CPUTIME_ID));
    }
}
