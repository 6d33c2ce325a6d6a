#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/VARIABLE/variable_rectangle.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

GRAPHIC_INTERFACE_SPRITE::GRAPHIC_INTERFACE_SPRITE()
    : SubImageOffsetInTexture(0.0f, 0.0f), SubImageSizeInTexture(0.0f, 0.0f), TextureTiling(1.0f, 1.0f),
      TextureSize(0.0f, 0.0f), BitmapPositioningType(GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_FullImage),
      TextureCoordinateScaleEvaluator(
          new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(MATH_VECTOR_4(1.0f, 1.0f, 0.0f, 0.0f))),
      TextureCoordinateOffsetEvaluator(
          new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(MATH_VECTOR_4(0.0f, 0.0f, 0.0f, 0.0f))),
      ModulateColorEvaluator(
          new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(MATH_VECTOR_4(1.0f, 1.0f, 1.0f, 1.0f))),
      SourceBlendFunction(GRAPHIC_BLEND_FUNCTION_SourceAlpha),
      DestinationBlendFunction(GRAPHIC_BLEND_FUNCTION_InverseSourceAlpha), ItIsVertical(false)
{
    CheckFirstConstruction(this);
}

void GRAPHIC_INTERFACE_SPRITE::Refresh()
{
    UpdateTextureCoordinateScale();
    UpdateTextureCoordinateOffset();
}

void GRAPHIC_INTERFACE_SPRITE::SetBitmapPositioningType(GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING type)
{
    BitmapPositioningType = type;
    UpdateTextureCoordinateOffset();
    UpdateTextureCoordinateScale();
}

void GRAPHIC_INTERFACE_SPRITE::UpdateTextureCoordinateScale()
{
    MATH_VECTOR_4 &scale = TextureCoordinateScaleEvaluator->Value;
    switch (BitmapPositioningType)
    {
    case GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_SubImage:
        scale = MATH_VECTOR_4(SubImageSizeInTexture.X, SubImageSizeInTexture.Y, 0.0f, 0.0f);
        break;
    case GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_PixelPerTexel:
    {
        // An unbound sprite covers no pixel.
        GEOMETRIC_RECTANGLE rectangle = VARIABLE_RECTANGLE::GetPointRectangle();
        if (RectangleBinding.Field != nullptr)
            rectangle = static_cast<VARIABLE_FIELD_OF_<GEOMETRIC_RECTANGLE> *>(RectangleBinding.Field)->Value;
        const GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
        const REAL32 width = rectangle.Maximum.X - rectangle.Minimum.X;
        const REAL32 height = rectangle.Maximum.Y - rectangle.Minimum.Y;
        scale =
            MATH_VECTOR_4(REAL32(target.ViewportXPixelCount.GetValue()) * width / TextureSize.X,
                          REAL32(target.ViewportYPixelCount.GetValue()) * height / TextureSize.Y, 0.0f, 0.0f);
        break;
    }
    case GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_Tiled:
        scale = MATH_VECTOR_4(TextureTiling.X, TextureTiling.Y, 0.0f, 0.0f);
        break;
    default:
        break;
    }
}

void GRAPHIC_INTERFACE_SPRITE::UpdateTextureCoordinateOffset()
{
    MATH_VECTOR_4 &offset = TextureCoordinateOffsetEvaluator->Value;
    switch (BitmapPositioningType)
    {
    case GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_SubImage:
        offset = MATH_VECTOR_4(SubImageOffsetInTexture.X, SubImageOffsetInTexture.Y, 0.0f, 0.0f);
        break;
    case GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_PixelPerTexel:
    case GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_Tiled:
        offset = MATH_VECTOR_4(0.0f, 0.0f, 0.0f, 0.0f);
        break;
    default:
        break;
    }
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_INTERFACE_SPRITE)

void GRAPHIC_INTERFACE_SPRITE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_INTERFACE_SPRITE", sizeof(GRAPHIC_INTERFACE_SPRITE),
                        GRAPHIC_INTERFACE_OBJECT::GetStaticMetaType());
}

void GRAPHIC_INTERFACE_SPRITE::RegisterMetaMembers(META_TYPE &type)
{
    struct ATTRIBUTE
    {
        const char *Name;
        uintptr_t Offset;
        META_TYPE *Type;
    };
    META_TYPE *vector_type = GetStaticMetaTypeOf<MATH_VECTOR_2>();
    META_TYPE *evaluator_type =
        GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE_REF::GetStaticMetaType();
    META_TYPE *blend_type = GetStaticMetaTypeOf<GRAPHIC_BLEND_FUNCTION>();
    const ATTRIBUTE attributes[] = {
        {"SubImageOffsetInTexture", META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, SubImageOffsetInTexture),
         vector_type},
        {"SubImageSizeInTexture", META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, SubImageSizeInTexture),
         vector_type},
        {"TextureTiling", META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, TextureTiling), vector_type},
        {"TextureSize", META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, TextureSize), vector_type},
        {"BitmapPositioningType", META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, BitmapPositioningType),
         GetStaticMetaTypeOf<GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING>()},
        {"TextureCoordinateScaleEvaluator",
         META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, TextureCoordinateScaleEvaluator), evaluator_type},
        {"TextureCoordinateOffsetEvaluator",
         META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, TextureCoordinateOffsetEvaluator), evaluator_type},
        {"ModulateColorEvaluator", META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, ModulateColorEvaluator),
         evaluator_type},
        {"SourceBlendFunction", META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, SourceBlendFunction), blend_type},
        {"DestinationBlendFunction", META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, DestinationBlendFunction),
         blend_type},
        {"ItIsVertical", META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, ItIsVertical),
         GetStaticMetaTypeOf<bool>()},
    };
    for (const ATTRIBUTE &attribute : attributes)
        type.AddAttribute(attribute.Name, attribute.Offset, attribute.Type, META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
}
