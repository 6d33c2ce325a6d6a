#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_vector_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gamecube_tev_combiner_input.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gamecube_tev_combiner_output.h"

// One TEV combiner stage: four colour and four alpha inputs, the two outputs and the stage's
// switches and indices. A data record that nothing draws with.
class GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE : public META_OBJECT
{
public:
    typedef PRIMITIVE_VECTOR_OF_<GRAPHIC_GAMECUBE_TEV_COMBINER_INPUT_REF, 4> INPUT_VECTOR;

    INPUT_VECTOR ColorInput;
    INPUT_VECTOR AlphaInput;
    GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT_REF ColorOutput;
    GRAPHIC_GAMECUBE_TEV_COMBINER_OUTPUT_REF AlphaOutput;
    bool ItIsUsingColorStage;
    bool ItIsUsingAlphaStage;
    bool ItHasColorConstant;
    bool ItHasAlphaConstant;
    INT8 ColorConstantID;
    INT8 AlphaConstantID;
    INT8 TextureID;
    INT8 TextureMappingID;
    INT8 ColorChannelID;
    INT8 ColorSwapMode;
    INT8 TextureSwapMode;

    // Empty inputs and outputs, the switches off, the identifiers -1, the swap modes 0.
    GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE();
    // Releases the alpha and colour outputs, then the alpha and colour inputs, each from the
    // last to the first.
    ~GRAPHIC_GAMECUBE_TEV_COMBINER_STAGE() override;

    GRAPHIC_DECLARE_CLASS()
    // Registers the fields in order, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gamecube_tev_combiner_stage_ref.h"
