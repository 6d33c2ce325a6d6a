#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font.h"

// One font of the font pool, under the name and pixel size of its file name.
class FONT_POOL_FONT
{
public:
    COUNTED_REF_TO_<GRAPHIC_FONT> Font;
    PRIMITIVE_TEXT Name;
    INT32 Size = 0;

    META_DECLARE_NAMED_CLASS("FONT_POOL_FONT", INT32(sizeof(FONT_POOL_FONT)))
};
