#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// One irradiance matrix of the graphic system's lighting calculator: ColorComponent 1 red,
// 2 green, 3 blue; null for any other value or without a calculator.
class GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // The channels.
    enum COMPONENT : UINT32
    {
        COMPONENT_Red = 1,
        COMPONENT_Green = 2,
        COMPONENT_Blue = 3
    };

    UINT32 ColorComponent;

    // Kind 2, component 0.
    GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR();
    // Kind 2, the component.
    explicit GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR(UINT32 color_component);
    ~GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR() override = default;

    // Equal to another irradiance evaluator of the same component.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override;
    // The calculator's matrix itself.
    const MATH_MATRIX_4X4 *GetMatrix4x4() override;

    GRAPHIC_DECLARE_CLASS()
    // Registers ColorComponent, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
