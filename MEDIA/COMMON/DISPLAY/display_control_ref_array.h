#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "MEDIA/COMMON/DISPLAY/display_control_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// The children or the controls of an interface: a counted array of references to controls.
// Streamed as its 32-bit count and then each item, written as text one "    += " line per item.
class DISPLAY_CONTROL_REF_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<DISPLAY_CONTROL_REF>
{
public:
    GRAPHIC_DECLARE_ARRAY_CLASS(DISPLAY_CONTROL_REF_ARRAY)
};
