#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// The output of a TEV colour or alpha combiner: a data record that nothing draws with.
class GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT : public META_OBJECT
{
public:
    INT8 TevOperation;
    INT8 TevBias;
    INT8 TevScale;
    INT8 OutputRegister;
    bool Clamp;
    bool ItIsAlphaOperation;

    // Every field 0 or false.
    GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT();

    GRAPHIC_DECLARE_CLASS()
    // Registers the six fields in order, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gamecube_tev_combiner_output_ref.h"
