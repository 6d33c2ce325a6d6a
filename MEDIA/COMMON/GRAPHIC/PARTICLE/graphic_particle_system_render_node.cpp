/*
 * Gives the particle render node its reflected type, derived from that of GRAPHIC_RENDER_NODE, and
 * adds no attribute or behaviour of its own.
 */
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_render_node.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GRAPHIC_PARTICLE_SYSTEM_RENDER_NODE)

void GRAPHIC_PARTICLE_SYSTEM_RENDER_NODE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PARTICLE_SYSTEM_RENDER_NODE",
                        sizeof(GRAPHIC_PARTICLE_SYSTEM_RENDER_NODE),
                        GRAPHIC_RENDER_NODE::GetStaticMetaType());
}
