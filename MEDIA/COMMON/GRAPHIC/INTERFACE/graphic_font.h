#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// A bitmap font of a name and a pixel size. Its glyphs and texture grow from this.
class GRAPHIC_FONT : public META_OBJECT
{
public:
    // As a new META_OBJECT.
    GRAPHIC_FONT();
    ~GRAPHIC_FONT() override = default;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own yet.
    static void RegisterMetaMembers(META_TYPE &) {}
};
