#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// A light of the scene that lights and shadows the dynamic models. Its cone, colours and shadow
// map grow from this.
class GRAPHIC_DYNAMIC_LIGHT : public GRAPHIC_DYNAMIC_OBJECT
{
public:
    // As a new GRAPHIC_DYNAMIC_OBJECT.
    GRAPHIC_DYNAMIC_LIGHT();
    ~GRAPHIC_DYNAMIC_LIGHT() override = default;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own yet.
    static void RegisterMetaMembers(META_TYPE &) {}
};
