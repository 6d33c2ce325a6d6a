#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// The base of the effects of interface objects; it has nothing of its own.
class GRAPHIC_INTERFACE_EFFECT : public META_OBJECT
{
public:
    // Counts 0.
    GRAPHIC_INTERFACE_EFFECT();
    ~GRAPHIC_INTERFACE_EFFECT() override = default;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}
};
