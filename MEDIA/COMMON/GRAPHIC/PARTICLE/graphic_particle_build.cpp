/*
 * Runs once as a module initializer: it asks each listed particle class for its static meta type
 * and then connects the particle manager to the screen. The macro at the end hands the function to
 * the module table, so nothing here is called directly by other code. The connection comes last,
 * after the types of the systems, pipeline objects and render nodes have been requested.
 */
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_billboard_axes_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_billboard_visualizer.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_emitter.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_gravity.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_manager.h"

namespace
{
// Enters the particle library's types in the type table and lets the screen start the pool and
// update the manager.
void BuildGraphicParticleTypes()
{
    // The returned types are dropped, because the calls are made for their effect alone.
    GRAPHIC_PARTICLE_SYSTEM::GetStaticMetaType();
    GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE::GetStaticMetaType();
    GRAPHIC_PARTICLE_SYSTEM_MANAGER::GetStaticMetaType();
    GRAPHIC_PARTICLE_SYSTEM_RENDER_NODE::GetStaticMetaType();
    GRAPHIC_PARTICLE_SYSTEM_EMITTER::GetStaticMetaType();
    GRAPHIC_PARTICLE_SYSTEM_GRAVITY::GetStaticMetaType();
    GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::GetStaticMetaType();
    GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_AXES_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_VISUALIZER::GetStaticMetaType();
    GRAPHIC_PARTICLE_SYSTEM_VISUALIZER::GetStaticMetaType();
    GRAPHIC_PARTICLE_SYSTEM_MANAGER::ConnectToScreen();
}
} // namespace

REGISTER_MODULE_INIT(BuildGraphicParticleTypes, "BUILD_GRAPHIC_PARTICLE", "MEMORY META", "QOR_KERNEL");
