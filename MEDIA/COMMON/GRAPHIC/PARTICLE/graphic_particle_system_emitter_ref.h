#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class GRAPHIC_PARTICLE_SYSTEM_EMITTER;

// An owning reference to a GRAPHIC_PARTICLE_SYSTEM_EMITTER, reflected so that the holders' attributes print,
// copy and stream it.
class GRAPHIC_PARTICLE_SYSTEM_EMITTER_REF : public COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM_EMITTER>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM_EMITTER>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM_EMITTER>::operator=;

    META_DECLARE_VALUE_CLASS()
};
