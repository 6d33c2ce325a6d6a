#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone.h"

// An owning reference to a GRAPHIC_BONE, reflected so that the holders' attributes print, copy and
// stream it.
class GRAPHIC_BONE_REF : public COUNTED_REF_TO_<GRAPHIC_BONE>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_BONE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_BONE>::operator=;
    // Holds null.
    GRAPHIC_BONE_REF() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_BONE_REF(const GRAPHIC_BONE_REF &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_BONE_REF &operator=(const GRAPHIC_BONE_REF &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};
