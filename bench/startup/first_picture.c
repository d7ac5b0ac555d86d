// Preloaded into the game by first_picture.sh: just before the first frame goes to the window,
// writes what the window shows (its back buffer, the size the game was asked for) to the PPM
// file named by FIRST_PICTURE. The first frame's game time is fixed (1/60 s), so two builds give
// the same picture unless they draw it differently.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

void SDL_GL_SwapWindow(void* window)
{
    static void (*real)(void*) = 0;
    static int shown = 0;
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    const char* file = getenv("FIRST_PICTURE");
    if (!shown++ && file) {
        void (*bind)(unsigned, unsigned) = (void (*)(unsigned, unsigned))dlsym(RTLD_DEFAULT, "glBindFramebuffer");
        void (*read)(int, int, int, int, unsigned, unsigned, void*) =
            (void (*)(int, int, int, int, unsigned, unsigned, void*))dlsym(RTLD_DEFAULT, "glReadPixels");
        const int w = atoi(getenv("FIRST_PICTURE_WIDTH") ? getenv("FIRST_PICTURE_WIDTH") : "540");
        const int h = atoi(getenv("FIRST_PICTURE_HEIGHT") ? getenv("FIRST_PICTURE_HEIGHT") : "960");
        unsigned char* rgba = malloc((size_t)w * (size_t)h * 4);
        FILE* out = fopen(file, "wb");
        if (bind && read && rgba && out) {
            bind(0x8CA8 /* GL_READ_FRAMEBUFFER */, 0);
            read(0, 0, w, h, 0x1908 /* GL_RGBA */, 0x1401 /* GL_UNSIGNED_BYTE */, rgba);
            fprintf(out, "P6\n%d %d\n255\n", w, h);
            for (int y = h - 1; y >= 0; --y)
                for (int x = 0; x < w; ++x) fwrite(rgba + ((size_t)y * (size_t)w + (size_t)x) * 4, 1, 3, out);
        }
        if (out) fclose(out);
        free(rgba);
    }
    real(window);
}
