#pragma once

#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_binding.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_object.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite_bitmap_positioning.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_fixed_value_ref.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_blend_function.h"

// A textured rectangle of the interface: how its bitmap is laid in it (whole, a sub-image, one
// texel per screen pixel, tiled) turns into the texture-coordinate scale and offset its shader
// reads, beside the colour the texture is multiplied by and its blend functions. Its rectangle
// binding places it on screen.
class GRAPHIC_INTERFACE_SPRITE : public GRAPHIC_INTERFACE_OBJECT
{
public:
    // The origin and size of the sub-image, in texture coordinates.
    MATH_VECTOR_2 SubImageOffsetInTexture;
    MATH_VECTOR_2 SubImageSizeInTexture;
    // The repeat counts of tiled positioning.
    MATH_VECTOR_2 TextureTiling;
    // The texture's size in pixels.
    MATH_VECTOR_2 TextureSize;
    GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING BitmapPositioningType;
    // The texture-coordinate scale and offset, and the colour the texture is multiplied by.
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE_REF TextureCoordinateScaleEvaluator;
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE_REF TextureCoordinateOffsetEvaluator;
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE_REF ModulateColorEvaluator;
    GRAPHIC_BLEND_FUNCTION SourceBlendFunction;
    GRAPHIC_BLEND_FUNCTION DestinationBlendFunction;
    // The binding to the rectangle field (a VARIABLE_RECTANGLE) that places the sprite.
    VARIABLE_BINDING RectangleBinding;
    // The texture is laid turned by a quarter turn.
    bool ItIsVertical;

    // Sub-image, texture size 0, tiling (1, 1), full image, scale (1, 1, 0, 0), offset 0,
    // colour (1, 1, 1, 1), blend functions 2 and 3, unbound, not vertical.
    GRAPHIC_INTERFACE_SPRITE();
    // Unbinds the rectangle, releases the evaluators.
    ~GRAPHIC_INTERFACE_SPRITE() override = default;

    // Runs UpdateTextureCoordinateScale, then UpdateTextureCoordinateOffset.
    void Refresh() override;

    // Stores the type and recomputes the offset, then the scale.
    void SetBitmapPositioningType(GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING type);
    // The scale by the positioning: the sub-image size, the viewport pixels covered over the
    // texture size, or the tiling; the full image leaves it.
    void UpdateTextureCoordinateScale();
    // The offset by the positioning: the sub-image offset, or 0; the full image leaves it.
    void UpdateTextureCoordinateOffset();

    GRAPHIC_DECLARE_CLASS()
    // Registers the sub-image, tiling, texture size, positioning, evaluator, blend and vertical
    // attributes, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
