#pragma once

#include "HOST/WINDOW/host_display_mode.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The fields of a display mode that a change applies; the others stay as the display has them.
constexpr UINT32 GRAPHIC_DISPLAY_MODE_FIELD_BitsPerPixel = 0x40000;
constexpr UINT32 GRAPHIC_DISPLAY_MODE_FIELD_Width = 0x80000;
constexpr UINT32 GRAPHIC_DISPLAY_MODE_FIELD_Height = 0x100000;

// The results of a display change besides the host's done, failed and bad mode: the change
// needs a restart.
constexpr INT32 GRAPHIC_DISPLAY_CHANGE_RESTART = 1;

// The display modes a display-mode change enumerates and applies: the host display by default,
// a given list in tests.
struct GRAPHIC_DISPLAY_MODE_SOURCE
{
    // Gives the mode of the index; false past the last one.
    bool (*GetMode)(INT32 index, HOST_DISPLAY_MODE &mode);
    // Applies the given fields of the mode full screen and answers the host's result; a null
    // mode gives the display back its desktop mode.
    INT32 (*Apply)(const HOST_DISPLAY_MODE *mode, UINT32 fields);
};
