#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/SPATIAL/spatial_reference.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_set.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_pipeline_object_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

class GRAPHIC_PARTICLE_SYSTEM;

// A link of a particle system's pipeline: the emitter at the head, then modifiers and
// visualizers, each acting once per frame on the particles whose mask shares a bit with its own.
// Its position is offset by the translation of its transform node, when it has one.
class GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT : public META_OBJECT
{
public:
    // Chooses the node's local-to-parent matrix (true) or world matrix (false) for the offset.
    bool ItIsLocal;
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF TransformNode;
    // The group bits the object gives (an emitter) or acts on (every other object).
    UINT32 MaskIndex;
    GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT_REF NextPipelineObject;

    // Not local, no node, every group, no successor.
    GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT();
    ~GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT() override;

    // The number of successors: 1.
    virtual INT32 GetNextPipelineObjectCount() const { return 1; }
    // Makes the object the successor, held.
    virtual void SetNextPipelineObject(INT32 index, GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT *object);
    // Tells whether there is a successor.
    virtual bool HasNextPipelineObject(INT32 index) const;
    // Returns the successor, null when none.
    virtual GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT *GetNextPipelineObject(INT32 index) const;
    // Acts on the particles once per frame; nothing here.
    virtual void Process(GRAPHIC_PARTICLE_SET &) {}
    // Called once when the system receives its block: passes Start on to the successors.
    virtual void Start(GRAPHIC_PARTICLE_SYSTEM &system);

    // The translation row of the transform node's local-to-parent matrix (local) or world
    // matrix; zero without a node.
    MATH_VECTOR_3 GetTransformOffset() const;
    // Tells whether the particle's mask shares a bit with the object's.
    bool Concerns(const GRAPHIC_PARTICLE &particle) const { return (particle.Mask & MaskIndex) != 0; }
    // The vector unchanged when its squared length is within [1 - 2e + e*e, 1 + 2e + e*e], zero
    // when within [-e*e, e*e], else divided by its length.
    static MATH_VECTOR_3 NormalizeWithTolerance(const MATH_VECTOR_3 &vector, REAL32 tolerance);

    GRAPHIC_DECLARE_CLASS()
    // Registers ItIsLocal, TransformNode, MaskIndex and NextPipelineObject, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
