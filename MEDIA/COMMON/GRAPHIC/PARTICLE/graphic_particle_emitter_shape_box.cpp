/*
 * Picks emission positions in an axis-aligned box by interpolating between its corners with one
 * random draw per axis. The type definition registers no attribute for the corners, so Serialize
 * streams them itself.
 */
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_emitter_shape_box.h"

#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

GRAPHIC_PARTICLE_EMITTER_SHAPE_BOX::GRAPHIC_PARTICLE_EMITTER_SHAPE_BOX()
    : MinimumCorner(-1.0f, -1.0f, -1.0f), MaximumCorner(1.0f, 1.0f, 1.0f)
{
}

GRAPHIC_PARTICLE_EMITTER_SHAPE_BOX::GRAPHIC_PARTICLE_EMITTER_SHAPE_BOX(const MATH_VECTOR_3 &minimum_corner,
                                                                       const MATH_VECTOR_3 &maximum_corner)
    : MinimumCorner(minimum_corner), MaximumCorner(maximum_corner)
{
}

void GRAPHIC_PARTICLE_EMITTER_SHAPE_BOX::SamplePosition(MATH_VECTOR_3 &position) const
{
    // Separate statements fix the order of the draws, so a given seed repeats the same positions;
    // three draws inside one constructor call would have no fixed order. With corners -1 and 1, a
    // draw of 0.25 gives -1 + 2 * 0.25 = -0.5.
    position.X = MinimumCorner.X + (MaximumCorner.X - MinimumCorner.X) * GetRandomReal();
    position.Y = MinimumCorner.Y + (MaximumCorner.Y - MinimumCorner.Y) * GetRandomReal();
    position.Z = MinimumCorner.Z + (MaximumCorner.Z - MinimumCorner.Z) * GetRandomReal();
}

void GRAPHIC_PARTICLE_EMITTER_SHAPE_BOX::Serialize(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    MinimumCorner.Serialize(stream);
    MaximumCorner.Serialize(stream);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_PARTICLE_EMITTER_SHAPE_BOX)

void GRAPHIC_PARTICLE_EMITTER_SHAPE_BOX::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PARTICLE_EMITTER_SHAPE_BOX",
                        sizeof(GRAPHIC_PARTICLE_EMITTER_SHAPE_BOX),
                        GRAPHIC_PARTICLE_EMITTER_SHAPE::GetStaticMetaType());
}
