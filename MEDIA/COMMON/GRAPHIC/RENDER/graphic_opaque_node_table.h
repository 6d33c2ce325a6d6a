#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_node_iterator.h"

// The node table of the nodes drawn without blending: bucket ShaderIdentifier modulo the
// bucket count, each bucket drawn in ascending ShaderIdentifier, so that nodes sharing a shader
// are drawn one after the other.
class GRAPHIC_OPAQUE_NODE_TABLE : public GRAPHIC_RENDER_NODE_TABLE
{
public:
    GRAPHIC_RENDER_NODE_ITERATOR Iterator;

    // An empty table with its link slot.
    GRAPHIC_OPAQUE_NODE_TABLE();
    ~GRAPHIC_OPAQUE_NODE_TABLE() override = default;

    // Returns the first node in bucket and key order, null when the table is empty.
    GRAPHIC_RENDER_NODE *GetFirstNode() override;
    // Returns the next node in bucket and key order, null at the end.
    GRAPHIC_RENDER_NODE *GetNextNode() override;

    // Pushes the node in front of the bucket of its ShaderIdentifier.
    void InsertNode(GRAPHIC_RENDER_NODE &node);

    // Tells whether the first node sorts before the second.
    static bool IsBefore(const GRAPHIC_RENDER_NODE &first, const GRAPHIC_RENDER_NODE &second)
    {
        return first.ShaderIdentifier < second.ShaderIdentifier;
    }

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the table is never stored.
    static void RegisterMetaMembers(META_TYPE &) {}
};
