#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model.h"

// A weak link to a GRAPHIC_DYNAMIC_HIERARCHY_MODEL, reflected so that the holders' attributes print, copy and
// stream it.
class GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK : public COUNTED_LINK_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL>
{
public:
    using COUNTED_LINK_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL>::COUNTED_LINK_TO_;
    using COUNTED_LINK_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL>::operator=;
    // Holds null.
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(const GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK &operator=(const GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};
