/*
 * Translates SDL mouse, key, wheel and text events into calls on the static Input class.
 * HandleEvent does the dispatch and keeps the last pointer position, because key events that add
 * or lift the mirrored finger carry none. SetSizes has to run before positions mean anything, and
 * BeginFrame has to run once a frame so that a released hand keeps lifting. The finger flags and
 * the hand count record what Input has been told, so that downs and ups stay paired, and
 * ReleaseAll clears them together.
 */
#include "engine/render_sdl/SdlInputBackend.h"

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_version.h>

#include "engine/input/Input.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace {

// The three ranges map by offset, so A to Z, Alpha0 to Alpha9 and F1 to F12 must stay consecutive
// in KeyCode: SDLK_c gives A + 2. Keys without a mapping become None, which HandleEvent does not
// pass to SetKey.
KeyCode KeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

}  // namespace

// Sizes of zero or less become 1, which keeps the divisions in ToPixels defined.
void SdlInputBackend::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) noexcept {
    _windowWidth = windowWidth > 0 ? windowWidth : 1;
    _windowHeight = windowHeight > 0 ? windowHeight : 1;
    _pixelWidth = pixelWidth > 0 ? pixelWidth : 1;
    _pixelHeight = pixelHeight > 0 ? pixelHeight : 1;
}

// Scales to drawable pixels and flips y, since SDL counts from the top. In an 800x600 window with
// a 1600x1200 drawable, (100, 150) becomes (200, 900).
Vector2 SdlInputBackend::ToPixels(int x, int y) const noexcept {
    const float sx = static_cast<float>(_pixelWidth) / static_cast<float>(_windowWidth);
    const float sy = static_cast<float>(_pixelHeight) / static_cast<float>(_windowHeight);
    return {static_cast<float>(x) * sx, static_cast<float>(_windowHeight - y) * sy};
}

// Takes and returns drawable pixels, so apply it after ToPixels: in a 1600x1200 drawable (200,
// 900) mirrors to (1400, 300).
Vector2 SdlInputBackend::Mirror(const Vector2& p) const noexcept {
    return {static_cast<float>(_pixelWidth) - p.x, static_cast<float>(_pixelHeight) - p.y};
}

void SdlInputBackend::UpdateTilt() {
    // A held arrow tilts the device by about 27 degrees towards it.
    const float x = (_arrows[2] ? 0.5f : 0.0f) - (_arrows[3] ? 0.5f : 0.0f);
    // Opposite arrows cancel out. Right alone gives (0.5, 0, -1), which normalizes to about
    // (0.447, 0, -0.894); no arrows gives (0, 0, -1).
    const float y = (_arrows[0] ? 0.5f : 0.0f) - (_arrows[1] ? 0.5f : 0.0f);
    Input::SetAcceleration(Vector3(x, y, -1.0f).Normalized());
}

void SdlInputBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            // Mouse events that SDL synthesizes from touches are skipped, here and in the button
            // and wheel cases.
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            _last = ToPixels(event.motion.x, event.motion.y);
            Input::SetMousePosition(_last);
            if (_fingerDown) {
                Input::FingerMove(0, _last);
                if (_secondFinger) {
                    Input::FingerMove(1, Mirror(_last));
                }
            }
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // SDL numbers the middle button 2 and the right one 3; Input gets right as 1 and
            // middle as 2. Other buttons are dropped.
            const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                               : event.button.button == SDL_BUTTON_RIGHT  ? 1
                               : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                          : -1;
            if (button < 0) {
                return;
            }
            _last = ToPixels(event.button.x, event.button.y);
            Input::SetMousePosition(_last);
            Input::SetMouseButton(button, down);
            // Only the left button goes on to drive the fingers.
            if (button != 0) {
                return;
            }
            // The _fingerDown checks drop a press or release that does not change the state, such
            // as a release arriving after ReleaseAll has cancelled the finger.
            if (down && !_fingerDown) {
                _fingerDown = true;
                Input::FingerDown(0, _last);
                if (_ctrl) {
                    _secondFinger = true;
                    Input::FingerDown(1, Mirror(_last));
                }
            } else if (!down && _fingerDown) {
                _fingerDown = false;
                Input::FingerUp(0, _last);
                // Finger 1 never outlives finger 0. If Left Ctrl is still held, _ctrl stays set
                // and the next left press puts both down again.
                if (_secondFinger) {
                    _secondFinger = false;
                    Input::FingerUp(1, Mirror(_last));
                }
            }
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                return;
            }
#if SDL_VERSION_ATLEAST(2, 0, 18)
            Vector2 delta{event.wheel.preciseX, event.wheel.preciseY};
#else
            Vector2 delta{static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)};
#endif
            // "Natural" scrolling reports the content's movement; the engine wants the wheel's.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                delta = -delta;
            }
            Input::AddMouseScroll(delta);
            return;
        }
        case SDL_TEXTINPUT:
            Input::AddText(event.text.text);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            // Auto-repeat is dropped; otherwise holding F1 or F2 would lift and press the whole
            // hand again on each repeat.
            if (down && event.key.repeat != 0) {
                return;
            }
            const SDL_Keycode key = event.key.keysym.sym;
            const KeyCode code = KeyOf(key);
            if (code != KeyCode::None) {
                Input::SetKey(code, down);
            }
            // These keys, like Left Ctrl and the arrows below, have already gone through SetKey,
            // so they act as ordinary keys as well.
            if (key == SDLK_F1 || key == SDLK_F2) {
                HandKey(down, key == SDLK_F2);
            }
            if (key == SDLK_LCTRL) {
                _ctrl = down;
                // Ctrl may change in the middle of a drag: finger 1 then joins or leaves at the
                // mirror of the last pointer position while finger 0 stays down.
                if (down && _fingerDown && !_secondFinger) {
                    _secondFinger = true;
                    Input::FingerDown(1, Mirror(_last));
                } else if (!down && _secondFinger) {
                    _secondFinger = false;
                    Input::FingerUp(1, Mirror(_last));
                }
            }
            // The indices must match the order that UpdateTilt reads from _arrows.
            const int arrow = key == SDLK_UP      ? 0
                              : key == SDLK_DOWN  ? 1
                              : key == SDLK_RIGHT ? 2
                              : key == SDLK_LEFT  ? 3
                                                  : -1;
            if (arrow >= 0) {
                _arrows[arrow] = down;
                UpdateTilt();
            }
            return;
        }
        default:
            return;
    }
}

// The points scale with the drawable: 1000x2000 gives (80, 1040), (160, 1100), (80, 880) and (160,
// 940).
std::array<Vector2, 4> SdlInputBackend::StandInFingerPoints(int pixelWidth, int pixelHeight) noexcept {
    const float w = static_cast<float>(pixelWidth);
    const float h = static_cast<float>(pixelHeight);
    return {Vector2(w * 0.08f, h * 0.52f), Vector2(w * 0.16f, h * 0.55f), Vector2(w * 0.08f, h * 0.44f),
            Vector2(w * 0.16f, h * 0.47f)};
}

// _handDown is both the count of fingers down and the next free index, so lifting decrements
// first: 4 becomes 3, which is id 23 at points[3].
void SdlInputBackend::HandKey(bool down, bool together) {
    const auto points = StandInFingerPoints(_pixelWidth, _pixelHeight);
    if (down) {
        // A new press puts the whole hand down again, whatever was still lifting.
        while (_handDown > 0) {
            --_handDown;
            Input::FingerUp(StandInFirstFinger + _handDown, points[static_cast<std::size_t>(_handDown)]);
        }
        _handLifting = false;
        for (; _handDown < StandInFingers; ++_handDown) {
            Input::FingerDown(StandInFirstFinger + _handDown, points[static_cast<std::size_t>(_handDown)]);
        }
        return;
    }
    if (together) {
        while (_handDown > 0) {
            --_handDown;
            Input::FingerUp(StandInFirstFinger + _handDown, points[static_cast<std::size_t>(_handDown)]);
        }
        _handLifting = false;
        return;
    }
    // The first finger lifts at once through BeginFrame and the rest follow one a frame: 23 now,
    // then 22, 21 and 20. If ReleaseAll has already emptied the hand, nothing lifts.
    _handLifting = _handDown > 0;
    BeginFrame();
}

// Does nothing while the hand is still held, because only an F1 release sets _handLifting; the
// flag clears itself with the last finger.
void SdlInputBackend::BeginFrame() {
    if (!_handLifting || _handDown == 0) {
        _handLifting = false;
        return;
    }
    const auto points = StandInFingerPoints(_pixelWidth, _pixelHeight);
    --_handDown;
    Input::FingerUp(StandInFirstFinger + _handDown, points[static_cast<std::size_t>(_handDown)]);
    _handLifting = _handDown > 0;
}

// Fingers are reported as cancelled, not lifted. The flags are cleared too, so a mouse or Ctrl
// release that arrives later sends no second end for the same finger.
void SdlInputBackend::ReleaseAll() {
    while (_handDown > 0) {
        --_handDown;
        Input::FingerCancel(StandInFirstFinger + _handDown);
    }
    _handLifting = false;
    if (_fingerDown) {
        Input::FingerCancel(0);
        _fingerDown = false;
    }
    if (_secondFinger) {
        Input::FingerCancel(1);
        _secondFinger = false;
    }
    for (int button = 0; button < 3; ++button) {
        Input::SetMouseButton(button, false);
    }
    _ctrl = false;
    for (bool& arrow : _arrows) {
        arrow = false;
    }
    // With the arrows cleared, this sends the untilted acceleration, so the tilt does not stick.
    UpdateTilt();
}

}  // namespace engine
