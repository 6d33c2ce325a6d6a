#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_object.h"

// A weak link to a GRAPHIC_INTERFACE_OBJECT, reflected so that the holders' attributes print, copy and stream
// it.
class GRAPHIC_INTERFACE_OBJECT_LINK : public COUNTED_LINK_TO_<GRAPHIC_INTERFACE_OBJECT>
{
public:
    using COUNTED_LINK_TO_<GRAPHIC_INTERFACE_OBJECT>::COUNTED_LINK_TO_;
    using COUNTED_LINK_TO_<GRAPHIC_INTERFACE_OBJECT>::operator=;
    // Holds null.
    GRAPHIC_INTERFACE_OBJECT_LINK() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_INTERFACE_OBJECT_LINK(const GRAPHIC_INTERFACE_OBJECT_LINK &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_INTERFACE_OBJECT_LINK &operator=(const GRAPHIC_INTERFACE_OBJECT_LINK &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};
