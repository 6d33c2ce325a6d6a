#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_vector_of_.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gamecube_tev_combiner_stage.h"

// A whole TEV set-up: up to sixteen combiner stages and four constant colours. A data record
// that nothing draws with.
class GRAPHIC_GAMECUBE_TEV_STATE : public META_OBJECT
{
public:
    typedef PRIMITIVE_VECTOR_OF_<GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE_REF, 16> STAGE_VECTOR;
    typedef PRIMITIVE_VECTOR_OF_<RASTER_RGBA_UINT8_PIXEL, 4> COLOR_VECTOR;

    STAGE_VECTOR StageTable;
    COLOR_VECTOR ConstantColorTable;
    INT32 ConstantColorCount;
    bool ItUseNVScale;
    bool ItIsDynamicallyLighted;

    // Sixteen empty stages, four transparent black colours, count 0, the switches off.
    GRAPHIC_GAMECUBE_TEV_STATE();
    // Clears the colours, then releases the stages from the last to the first.
    ~GRAPHIC_GAMECUBE_TEV_STATE() override;

    GRAPHIC_DECLARE_CLASS()
    // Registers the fields in order, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gamecube_tev_state_ref.h"
