#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_cluster.h"

// An owning reference to a GRAPHIC_STATIC_CLUSTER, reflected so that the holders' attributes print, copy and
// stream it.
class GRAPHIC_STATIC_CLUSTER_REF : public COUNTED_REF_TO_<GRAPHIC_STATIC_CLUSTER>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_STATIC_CLUSTER>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_STATIC_CLUSTER>::operator=;
    // Holds null.
    GRAPHIC_STATIC_CLUSTER_REF() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_STATIC_CLUSTER_REF(const GRAPHIC_STATIC_CLUSTER_REF &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_STATIC_CLUSTER_REF &operator=(const GRAPHIC_STATIC_CLUSTER_REF &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};
