#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_skinning_shader.h"

// An owning reference to a GRAPHIC_SKINNING_SHADER, reflected so that the holders' attributes print, copy and
// stream it.
class GRAPHIC_SKINNING_SHADER_REF : public COUNTED_REF_TO_<GRAPHIC_SKINNING_SHADER>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_SKINNING_SHADER>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_SKINNING_SHADER>::operator=;
    // Holds null.
    GRAPHIC_SKINNING_SHADER_REF() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_SKINNING_SHADER_REF(const GRAPHIC_SKINNING_SHADER_REF &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_SKINNING_SHADER_REF &operator=(const GRAPHIC_SKINNING_SHADER_REF &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};
