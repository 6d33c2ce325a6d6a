#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model_render_node.h"

// An owning reference to a GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE, reflected so that the holders'
// attributes print, copy and stream it.
class GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF
    : public COUNTED_REF_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE>::operator=;
    // Holds null.
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF(
        const GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF &
    operator=(const GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};
