/*
 * Gives a bitmap font its glyph lookup, its glyph widths and its texture. A font read from a
 * stream loads the texture when reading ends; any other loads it at the first request. Lookups go
 * through the font's glyph table and cope with a font that has none. The size, name and file path
 * are not part of the stored data and are set separately after reading.
 */
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_data.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"

namespace
{
// A font read from a stream makes its texture at once.
class GRAPHIC_FONT_TYPE : public META_TYPE
{
public:
    // The cast relies on this type being used for GRAPHIC_FONT alone, as the class builder below
    // does.
    void EndSerialize(void *address) const override { static_cast<GRAPHIC_FONT *>(address)->LoadTexture(); }
};
} // namespace

GRAPHIC_FONT::GRAPHIC_FONT() : Size(0)
{
    CheckFirstConstruction(this);
}

void GRAPHIC_FONT::LoadTexture()
{
    // The states are filled in before Create is called, so that the texture is created with them.
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> texture = GRAPHIC_2D_TEXTURE::CreateFromDdsFile(FontImagePath);
    GRAPHIC_TEXTURE_STATES &states = texture->TextureStates;
    states.MimificationFilter = GRAPHIC_TEXTURE_FILTER_MODE(1);
    states.MagnificationFilter = GRAPHIC_TEXTURE_FILTER_MODE(1);
    states.UTilingMode = GRAPHIC_TEXTURE_TILING_MODE(1);
    states.VTilingMode = GRAPHIC_TEXTURE_TILING_MODE(1);
    states.WTilingMode = GRAPHIC_TEXTURE_TILING_MODE(2);
    states.CompareMode = GRAPHIC_TEXTURE_COMPARE_MODE(0);
    states.CompareFunction = GRAPHIC_TEXTURE_COMPARE_FUNCTION(0);
    states.Load8BitPerComponent = true;
    states.Compress = false;
    states.MipmapBias = 0.0f;
    Texture = texture.Get();
    Texture->Create();
}

GRAPHIC_TEXTURE *GRAPHIC_FONT::GetTexture()
{
    if (Texture.IsNull())
        LoadTexture();
    return Texture.Get();
}

// The result points into the glyph table itself, so it must not be kept beyond a change to the
// table or the end of the font data.
const GRAPHIC_FONT_CHARACTER_DATA *GRAPHIC_FONT::GetCharacterData(UINT16 character) const
{
    if (FontData.IsNull())
        return nullptr;
    // The chain is walked without taking references: layouts look every character up.
    const GRAPHIC_FONT_CHARACTER_TABLE &table = FontData->CharacterTable;
    GRAPHIC_FONT_CHARACTER_TABLE::NODE_TYPE *node = table.GetBucketHead(table.GetBucketIndex(character));
    while (node != nullptr && node->GetKey() != character)
        node = node->GetNextNode().Get();
    return node != nullptr ? &node->Value : nullptr;
}

REAL32 GRAPHIC_FONT::GetCharacterWidth(UINT16 character) const
{
    const GRAPHIC_FONT_CHARACTER_DATA *data = GetCharacterData(character);
    if (data == nullptr)
        return 0.0f;
    const GEOMETRIC_RECTANGLE &rectangle = data->TextureCoordinates;
    // A glyph found means that FontData is not null. A rectangle from u 0 to 0.5 with Size x 0.2
    // gives 0.1, or 64 of 640 pixels.
    return (rectangle.Maximum.X - rectangle.Minimum.X) * FontData->Size.X;
}

void GRAPHIC_FONT::SetFileDescription(INT32 size, const PRIMITIVE_TEXT &name, const PRIMITIVE_TEXT &file_path)
{
    Size = size;
    Name = name;
    FilePath = file_path;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_FONT, META_CLASS_TYPE_OF_<GRAPHIC_FONT, GRAPHIC_FONT_TYPE>)

void GRAPHIC_FONT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_FONT", sizeof(GRAPHIC_FONT), META_OBJECT::GetStaticMetaType());
}

// The texture is left out because it can be made again from FontImagePath.
void GRAPHIC_FONT::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("FontData", META_FIELD_OFFSET(GRAPHIC_FONT, FontData),
                      GRAPHIC_FONT_DATA_REF::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("FontImagePath", META_FIELD_OFFSET(GRAPHIC_FONT, FontImagePath),
                      PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
