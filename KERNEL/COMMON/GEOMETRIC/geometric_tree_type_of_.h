#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_type.h"

// A box tree read from a stream counts the nodes of its node table.
template <typename TREE> class GEOMETRIC_TREE_TYPE_OF_ : public META_TYPE
{
public:
    void EndSerialize(void *address) const override
    {
        TREE &tree = *static_cast<TREE *>(address);
        tree.NodeCount = tree.NodeTable.GetItemCount();
    }
};
