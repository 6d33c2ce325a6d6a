#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// A light probe of a static zone. Its position and irradiance grow from this.
class GRAPHIC_IRRADIANCE_SAMPLE_POINT : public META_OBJECT
{
public:
    // As a new META_OBJECT.
    GRAPHIC_IRRADIANCE_SAMPLE_POINT();
    ~GRAPHIC_IRRADIANCE_SAMPLE_POINT() override = default;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own yet.
    static void RegisterMetaMembers(META_TYPE &) {}
};
