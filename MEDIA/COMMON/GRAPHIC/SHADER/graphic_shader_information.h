#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// What a drawable hands its shader's ApplyStates to name the draw; no shader reads fields of it.
class GRAPHIC_SHADER_INFORMATION : public META_OBJECT
{
public:
    // Counts 0.
    GRAPHIC_SHADER_INFORMATION();
    ~GRAPHIC_SHADER_INFORMATION() override = default;

    // The instance for drawing without a drawable.
    static GRAPHIC_SHADER_INFORMATION &GetDefault();

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}
};
