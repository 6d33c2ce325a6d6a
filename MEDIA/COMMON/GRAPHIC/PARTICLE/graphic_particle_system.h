#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_set.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_emitter_ref.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_visualizer_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_blend_function.h"

#include <string>

class GRAPHIC_PARTICLE_SYSTEM_EMITTER;
class META_STREAM;

// A drawable dynamic object whose particles an emitter makes and modifiers and visualizers act
// on, in chain order from RootPipelineObject. The particle manager gives it one block of
// records, moves its particles and runs its pipeline once per frame; the render core adds its
// visualizers' render nodes to the current target through Render.
class GRAPHIC_PARTICLE_SYSTEM : public GRAPHIC_DYNAMIC_OBJECT
{
public:
    GRAPHIC_PARTICLE_SYSTEM_EMITTER_REF RootPipelineObject;
    // The system is updated even while out of view.
    bool RunUpdatesWhenNotVisible;
    // Stored and streamed only.
    PRIMITIVE_TIME RunUpFrontTime;
    GEOMETRIC_BOX BoundingBox;
    // The billboards are drawn in the space of the transform root.
    bool ItIsLocal;
    // The system's blending replaces the particle shader's own.
    bool ItHasBlending;
    GRAPHIC_BLEND_FUNCTION SourceBlendFunction;
    GRAPHIC_BLEND_FUNCTION DestinationBlendFunction;

    // No block, no pipeline, updated only in view, a box of +-1000000, drawn in world space,
    // additive blending (ONE, ONE); a new root node and a bounding sphere of radius 1000000.
    GRAPHIC_PARTICLE_SYSTEM();
    ~GRAPHIC_PARTICLE_SYSTEM() override;

    // Takes the block, frees every record, collects the pipeline's visualizers and starts the
    // pipeline from its root.
    void SetParticleBlock(GRAPHIC_PARTICLE *block, INT32 count);
    // Forgets the block: no record, no visualizer collected again.
    void ClearParticleBlock();
    // The frame's work, run by the particle manager alone: the spatial update, then every live
    // particle moved, aged (freed below 0) and damped, then the pipeline while the emitter lives.
    void UpdateParticles();
    // Calls Process on each pipeline object from the first, in chain order, stopping after the
    // root emitter once its last particle can no longer be alive.
    void RunPipeline(GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT *first_object);
    // Adds every render node of every visualizer, in list order, to the current render target;
    // nothing while the system is not visible.
    void AddRenderNodes();
    // The render core's call for the visible objects: AddRenderNodes.
    void Render() override { AddRenderNodes(); }

    // Returns the root emitter, null when none.
    GRAPHIC_PARTICLE_SYSTEM_EMITTER *GetRootEmitter() const;
    // Returns the block's view.
    GRAPHIC_PARTICLE_SET &GetParticleSet() { return ParticleSet; }
    // Returns the collected visualizers.
    const GRAPHIC_PARTICLE_SYSTEM_VISUALIZER_REF_ARRAY &GetVisualizerList() const { return VisualizerList; }
    // Gives the reason the system cannot be registered (a missing root, a chain that loops, a
    // rate, lifetime or speed that is not finite, a negative time or rate); false when it can.
    bool FindRegistrationFault(std::string &reason) const;
    // Writes or reads the attributes; a system read with a sound root emitter registers with the
    // particle manager, a faulty one raises an error naming the stream's file and the system.
    void Serialize(META_STREAM &stream);

    GRAPHIC_DECLARE_CLASS()
    // Registers RootPipelineObject, RunUpdatesWhenNotVisible, RunUpFrontTime, BoundingBox,
    // ItIsLocal, ItHasBlending, SourceBlendFunction and DestinationBlendFunction, persistent.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    GRAPHIC_PARTICLE_SET ParticleSet;
    GRAPHIC_PARTICLE_SYSTEM_VISUALIZER_REF_ARRAY VisualizerList;

    // Moves, ages and damps the live particles over the step.
    void IntegrateParticles(REAL32 time_step);
    // Appends the visualizers met along the chain from the root.
    void CollectVisualizers();
};
