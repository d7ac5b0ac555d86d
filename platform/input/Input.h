#pragma once
// Pointer and keys as the game reads them each frame. Screen positions are in pixels with the
// origin at the bottom-left corner and y growing upwards.
//
// Backends (the window, scripts, tests) queue events between frames; the frame's input phase
// applies them, so a press and a release queued for the same frame are both seen in it.
#include <vector>

#include "platform/core/MathUtil.h"

namespace engine {

enum class Key { Escape, Backspace, A, Space, Enter, Left, Right, Up, Down, Count };

class Input {
public:
    // Button 0 is the primary pointer: the left mouse button or the first finger.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vec2 mousePosition();
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool GetKey(Key key);

    // Only the first finger counts when multi-touch is off.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Feeding.
    static void QueuePointerDown(Vec2 position, int button = 0);
    static void QueuePointerUp(Vec2 position, int button = 0);
    static void QueuePointerMove(Vec2 position);
    static void QueueKeyDown(Key key);
    static void QueueKeyUp(Key key);

    // Hooks input into the frame's input phase (done by the first use too). Later input-phase
    // handlers then see this frame's state.
    static void Install();
    // The frame's input phase: forget last frame's edges, apply what was queued.
    static void ApplyQueued();
    static void Clear();
};

// The size of the drawing surface in pixels (the window, or the headless screen).
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    static float dpi();
    static void SetDpi(float dpi);
    // The frame rate the game asks for; -1 means the platform default.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
