#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_gpu_shader_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_light.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_dynamic_lighting_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_light_ref_array.h"

class GRAPHIC_SHADER;

// The graphic system's lighting calculator: the GPU shader calculator that also keeps the
// frame's dynamic lights, in the order they were drawn, and hands one light's shadow-map
// constants to an effect.
class GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR : public GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR
{
public:
    // An empty list and a new dynamic lighting pass.
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR();

    // Appends the light unless the list holds it, and then the lighting pass to the current
    // render target unless that target holds it.
    void AddLight(GRAPHIC_DYNAMIC_LIGHT *light);
    // The light of the index, in order of addition.
    GRAPHIC_DYNAMIC_LIGHT *GetLight(INT32 index) const;
    // The number of lights of the frame.
    INT32 GetLightCount() const { return LightArray.GetItemCount(); }
    // Empties the list for the new frame.
    void ClearDynamicLights() override;
    // Writes the light's shadow-map constants into the shader's effect: count 1, its shadow map,
    // then the tables of entry 0 (entry 1 zero), the position table only when declared. Nothing
    // for a shader without a compiled effect or a light without camera and shadow target.
    void SetShadowmapConstants(const MATH_VECTOR_3 &position, GRAPHIC_SHADER &shader, INT32 light_index);

    // The lighting pass appended to the targets.
    GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS *GetDynamicLightingPass() const { return DynamicLightingPass.Get(); }

    // The graphic system's calculator; null before it is made.
    static GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR *GetInstance();
    // Makes the calculator the system's (null for none) and answers the former one.
    static COUNTED_REF_TO_<GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR>
    SetInstance(GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR *calculator);

    // Fills the screen's hooks: the calculator made at the device's first start, its list
    // emptied at each frame's lighting update.
    static void ConnectToScreen();
    // Empties the hooks this class filled and lets go of the calculator.
    static void DisconnectFromScreen();

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the calculator has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}

private:
    GRAPHIC_DYNAMIC_LIGHT_REF_ARRAY LightArray;
    COUNTED_REF_TO_<GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS> DynamicLightingPass;
};

typedef COUNTED_REF_TO_<GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR> GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR_REF;
