#pragma once

#include "KERNEL/COMMON/CALLABLE/callable_void_method_1_of_.h"
#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_binding.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_object.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite_bitmap_positioning.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_mesh_ref.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_fixed_value_ref.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_blend_function.h"

class GRAPHIC_FX;
class GRAPHIC_RENDERSTATE_SHADER;
class GRAPHIC_TEXTURE;
class VARIABLE_RECTANGLE;

// A textured rectangle of the interface: how its bitmap is laid in it (whole, a sub-image, one
// texel per screen pixel, tiled) turns into the texture-coordinate scale and offset its shader
// reads, beside the colour the texture is multiplied by and its blend functions. Its rectangle
// binding places it on screen. Initialize makes it drawable: a unit quad drawn through the
// shared sprite effect, which places it by the rectangle.
class GRAPHIC_INTERFACE_SPRITE : public GRAPHIC_INTERFACE_OBJECT
{
public:
    // The colour functor a control hands its sprites for drawing without the focus.
    typedef CALLABLE_VOID_METHOD_1_OF_<MATH_VECTOR_4> COLOR_FUNCTOR;
    // The file name of the sprite effect.
    static constexpr const char *EFFECT_FILE_NAME = "graphic_interface_sprite_shader.fx";

    // The quad drawn through the sprite's shader; null until Initialize.
    GRAPHIC_MESH_REF Mesh;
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

    // Has the mesh draw itself through its shader; nothing without a mesh.
    void Render() override;
    // Runs UpdateTextureCoordinateScale, then UpdateTextureCoordinateOffset.
    void Refresh() override;

    // Makes the sprite drawable: the texture wraps and is created, the rectangle is bound, and
    // a new quad mesh with its shader replaces the former one. The functor, when given, feeds
    // "NonFocusColor".
    void Initialize(GRAPHIC_TEXTURE &texture, VARIABLE_RECTANGLE &rectangle,
                    const COLOR_FUNCTOR *non_focus_color);
    // Puts the texture under "Texture0" in the mesh's shader; nothing before Initialize.
    void SetTexture(GRAPHIC_TEXTURE &texture);
    // A new effect-file shader sharing the sprite effect (compiled on first use), with the
    // sprite's constants bound, the technique of its positioning and the texture.
    COUNTED_REF_TO_<GRAPHIC_RENDERSTATE_SHADER> SetUpShader(const COLOR_FUNCTOR *non_focus_color,
                                                            GRAPHIC_TEXTURE &texture);

    // Stores the type and recomputes the offset, then the scale.
    void SetBitmapPositioningType(GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING type);
    // The scale by the positioning: the sub-image size, the viewport pixels covered over the
    // texture size, or the tiling; the full image leaves it.
    void UpdateTextureCoordinateScale();
    // The offset by the positioning: the sub-image offset, or 0; the full image leaves it.
    void UpdateTextureCoordinateOffset();

    // The effect shared by every sprite's shader; null before the first set-up.
    static GRAPHIC_FX *GetSharedEffect();
    // Drops the shared effect; the next set-up makes it again.
    static void ReleaseSharedEffect();
    // Makes the set-up take the effect file from below the root's interface shader folder when
    // it is there; an empty root, the default, takes it by its bare name.
    static void SetDevelopmentRoot(const PRIMITIVE_TEXT &root);

    GRAPHIC_DECLARE_CLASS()
    // Registers the sub-image, tiling, texture size, positioning, evaluator, blend and vertical
    // attributes, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
