#pragma once

#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// A textured rectangle of the interface. Its texture, tiling and colours grow from this.
class GRAPHIC_INTERFACE_SPRITE : public GRAPHIC_INTERFACE_OBJECT
{
public:
    // As a new GRAPHIC_INTERFACE_OBJECT.
    GRAPHIC_INTERFACE_SPRITE();
    ~GRAPHIC_INTERFACE_SPRITE() override = default;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own yet.
    static void RegisterMetaMembers(META_TYPE &) {}
};
