#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// The unit a render target files into its node tables each frame: one next-node link per table
// slot, so that one node can sit in up to LINK_SLOT_COUNT tables at once, the key of the opaque
// table (ShaderIdentifier), the key of the transparent table (DepthFromCamera) and a layer.
// Models and particle systems derive their nodes from it.
class GRAPHIC_RENDER_NODE : public META_OBJECT
{
public:
    // The number of node tables that can hold one node at once.
    static constexpr INT32 LINK_SLOT_COUNT = 20;

    // The next node of each table's chain, by table slot; a table writes its link before it
    // reads it, so construction leaves the links as they are.
    GRAPHIC_RENDER_NODE *NextNodeArray[LINK_SLOT_COUNT];
    INT32 ShaderIdentifier;
    REAL32 DepthFromCamera;
    INT32 LayerIndex;

    // Counts 0, ShaderIdentifier 0, DepthFromCamera 0, LayerIndex 0; the links untouched.
    GRAPHIC_RENDER_NODE();
    ~GRAPHIC_RENDER_NODE() override = default;

    // The mesh or particle system the node draws; none here.
    virtual META_OBJECT *GetDrawable() const { return nullptr; }
    // The second object a node may answer for; none here.
    virtual META_OBJECT *GetSecondObject() const { return nullptr; }

    GRAPHIC_DECLARE_CLASS()
    // Registers ShaderIdentifier, DepthFromCamera and LayerIndex, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
