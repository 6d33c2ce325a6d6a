#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// One input of a TEV colour or alpha combiner: a data record that nothing draws with.
class GRAPHIC_GAMECUBE_TEV_COMBINER_INPUT : public META_OBJECT
{
public:
    INT32 TevID;

    // TevID 15.
    GRAPHIC_GAMECUBE_TEV_COMBINER_INPUT();

    GRAPHIC_DECLARE_CLASS()
    // Registers TevID, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gamecube_tev_combiner_input_ref.h"
