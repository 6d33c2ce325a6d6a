#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class GRAPHIC_PARTICLE_EMITTER_SHAPE;

// An owning reference to a GRAPHIC_PARTICLE_EMITTER_SHAPE, reflected so that the holders' attributes print,
// copy and stream it.
class GRAPHIC_PARTICLE_EMITTER_SHAPE_REF : public COUNTED_REF_TO_<GRAPHIC_PARTICLE_EMITTER_SHAPE>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_PARTICLE_EMITTER_SHAPE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_PARTICLE_EMITTER_SHAPE>::operator=;

    META_DECLARE_VALUE_CLASS()
};
