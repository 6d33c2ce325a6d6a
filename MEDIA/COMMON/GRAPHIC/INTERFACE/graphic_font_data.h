#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// The glyph table of a font. Its characters grow from this.
class GRAPHIC_FONT_DATA : public META_OBJECT
{
public:
    // As a new META_OBJECT.
    GRAPHIC_FONT_DATA();
    ~GRAPHIC_FONT_DATA() override = default;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own yet.
    static void RegisterMetaMembers(META_TYPE &) {}
};
