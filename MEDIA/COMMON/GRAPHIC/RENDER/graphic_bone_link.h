#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone.h"

// A weak link to a GRAPHIC_BONE, reflected so that the holders' attributes print, copy and stream
// it.
class GRAPHIC_BONE_LINK : public COUNTED_LINK_TO_<GRAPHIC_BONE>
{
public:
    using COUNTED_LINK_TO_<GRAPHIC_BONE>::COUNTED_LINK_TO_;
    using COUNTED_LINK_TO_<GRAPHIC_BONE>::operator=;
    // Holds null.
    GRAPHIC_BONE_LINK() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_BONE_LINK(const GRAPHIC_BONE_LINK &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_BONE_LINK &operator=(const GRAPHIC_BONE_LINK &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};
