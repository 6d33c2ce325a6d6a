#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_font_data_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture.h"

// A bitmap font of one pixel size: its glyph table and the glyph image the texture is made
// from, with the name, size and file path the font pool gives it when it reads its file.
class GRAPHIC_FONT : public META_OBJECT
{
public:
    // The glyph table.
    GRAPHIC_FONT_DATA_REF FontData;
    // The glyph image's path; the texture is made from its base name followed by ".dds".
    PRIMITIVE_TEXT FontImagePath;

    // No glyph table, no image, no texture, size 0, empty name and path.
    GRAPHIC_FONT();
    ~GRAPHIC_FONT() override = default;

    // Makes the texture a new 2D texture of the glyph image's DDS file (filters 1 and 1, tiling
    // 1, 1 and 2, no comparison, 8-bit, uncompressed, bias 0) and creates it on the device.
    void LoadTexture();
    // The glyph texture, loaded first when the font holds none.
    GRAPHIC_TEXTURE *GetTexture();
    // The texture's width and height in texels.
    UINT32 GetTextureWidth() { return GetTexture()->GetWidth(); }
    UINT32 GetTextureHeight() { return GetTexture()->GetHeight(); }

    // The glyph of the UTF-16 code unit, null when the font has none.
    const GRAPHIC_FONT_CHARACTER_DATA *GetCharacterData(UINT16 character) const;
    // The glyph's width on the screen: its texture width times the glyph table's Size x, in
    // screen fractions; 0 without the glyph.
    REAL32 GetCharacterWidth(UINT16 character) const;

    // The pixel size, the name and the file path the font was read as.
    INT32 GetSize() const { return Size; }
    const PRIMITIVE_TEXT &GetName() const { return Name; }
    const PRIMITIVE_TEXT &GetFilePath() const { return FilePath; }
    // Sets the pixel size, the name and the file path.
    void SetFileDescription(INT32 size, const PRIMITIVE_TEXT &name, const PRIMITIVE_TEXT &file_path);

    GRAPHIC_DECLARE_CLASS()
    // Registers FontData and FontImagePath, persistent.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    COUNTED_REF_TO_<GRAPHIC_TEXTURE> Texture;
    INT32 Size;
    PRIMITIVE_TEXT Name;
    PRIMITIVE_TEXT FilePath;
};
