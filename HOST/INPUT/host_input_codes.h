#pragma once

#include <cstdint>

// The numbers of the input layer: answers, key codes and the layouts of the device states.

// Answers of the input operations: failures are negative, successes 0 or above.
constexpr std::int32_t HOST_INPUT_OK = 0;
// A success, but more events came since the last read than the buffer holds: some were lost.
constexpr std::int32_t HOST_INPUT_BUFFER_OVERFLOW = 1;
// A failure with no more precise reason.
constexpr std::int32_t HOST_INPUT_FAILED = std::int32_t(0x80004005u);
// The device lost its acquisition: acquire it again before reading.
constexpr std::int32_t HOST_INPUT_LOST = std::int32_t(0x8007001Eu);
// The device has not been acquired.
constexpr std::int32_t HOST_INPUT_NOT_ACQUIRED = std::int32_t(0x8007000Cu);

// True for the answers that are failures.
inline bool IsHostInputFailure(std::int32_t result)
{
    return result < 0;
}

// Key codes are one byte per key: the keyboard's scan code, plus 0x80 for the keys whose scan
// code is prefixed (A 0x1E, left Shift 0x2A, right Shift 0x36, left Ctrl 0x1D, right Ctrl 0x9D,
// left Alt 0x38, right Alt 0xB8, Page Up 0xC9). A key state is one byte per code.
constexpr std::int32_t HOST_KEY_CODE_COUNT = 256;
// The bit of a key state byte, or of an event's data, set while the key is down.
constexpr std::uint8_t HOST_KEY_DOWN = 0x80;

// One key press or release, as the keyboard buffers it.
struct HOST_KEY_EVENT
{
    std::uint8_t KeyCode;
    std::uint8_t Data; // HOST_KEY_DOWN for a press, 0 for a release
};

// The mouse state, 20 bytes: the X, Y and wheel movements since the last read as 32-bit
// little-endian integers at bytes 0, 4 and 8, then one byte per button, 0x80 while pressed.
// Buttons 0, 1 and 2 are the left, right and middle buttons; the wheel moves 120 per notch,
// positive away from the user.
constexpr std::int32_t HOST_MOUSE_STATE_BYTE_COUNT = 20;
constexpr std::int32_t HOST_MOUSE_X_OFFSET = 0;
constexpr std::int32_t HOST_MOUSE_Y_OFFSET = 4;
constexpr std::int32_t HOST_MOUSE_WHEEL_OFFSET = 8;
constexpr std::int32_t HOST_MOUSE_BUTTON_OFFSET = 12;
constexpr std::int32_t HOST_MOUSE_BUTTON_COUNT = 8;
constexpr std::int32_t HOST_MOUSE_WHEEL_NOTCH = 120;
// The byte of a pressed mouse button.
constexpr std::uint8_t HOST_MOUSE_BUTTON_DOWN = 0x80;

// A rectangle on the screen in pixels, right and bottom excluded.
struct HOST_SCREEN_RECTANGLE
{
    std::int32_t Left;
    std::int32_t Top;
    std::int32_t Right;
    std::int32_t Bottom;
};

// Writes the 32-bit value at bytes, little-endian.
inline void PutHostInputWord(std::uint8_t *bytes, std::int32_t value)
{
    const std::uint32_t word = std::uint32_t(value);
    bytes[0] = std::uint8_t(word);
    bytes[1] = std::uint8_t(word >> 8);
    bytes[2] = std::uint8_t(word >> 16);
    bytes[3] = std::uint8_t(word >> 24);
}

// Reads the 32-bit little-endian value at bytes.
inline std::int32_t GetHostInputWord(const std::uint8_t *bytes)
{
    return std::int32_t(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                        std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24);
}

// The joystick state, 272 bytes: 8 axis words at byte 0 (X, Y, Z, X rotation, Y rotation, Z
// rotation, two sliders; 32-bit little-endian, in the joystick's axis range), 4 direction-pad
// entries at byte 32 (32-bit little-endian, hundredths of a degree clockwise from up:
// up 0, right 9000, down 18000, left 27000, HOST_JOYSTICK_CENTRED when centred), 128 button
// bytes at byte 48 (0x80 while pressed), then zeros to the end.
constexpr std::int32_t HOST_JOYSTICK_STATE_BYTE_COUNT = 272;
constexpr std::int32_t HOST_JOYSTICK_AXIS_OFFSET = 0;
constexpr std::int32_t HOST_JOYSTICK_AXIS_COUNT = 8;
constexpr std::int32_t HOST_JOYSTICK_DIRECTION_OFFSET = 32;
constexpr std::int32_t HOST_JOYSTICK_DIRECTION_COUNT = 4;
constexpr std::int32_t HOST_JOYSTICK_BUTTON_OFFSET = 48;
constexpr std::int32_t HOST_JOYSTICK_BUTTON_COUNT = 128;
// A direction-pad entry that points nowhere.
constexpr std::uint32_t HOST_JOYSTICK_CENTRED = 0xFFFFFFFFu;
// The byte of a pressed joystick button.
constexpr std::uint8_t HOST_JOYSTICK_BUTTON_DOWN = 0x80;
