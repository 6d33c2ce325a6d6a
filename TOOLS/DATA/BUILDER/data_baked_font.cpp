/*
 * Converts a font drawn into an atlas into the engine's font object and that object into the bytes
 * of a font file. WriteFontFile calls MakeFont, which runs each glyph through GetMeasures to turn
 * atlas pixels into texture coordinates and screen fractions. The object is then serialized into a
 * memory stream under an error trap, and the stream's bytes are copied out only when no error came
 * up.
 */
#include "TOOLS/DATA/BUILDER/data_baked_font.h"

#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_data.h"
#include "TOOLS/DATA/data_folder.h"

DATA_GLYPH_MEASURES DATA_BAKED_FONT::GetMeasures(const DATA_BAKED_GLYPH &glyph) const
{
    const REAL32 width = REAL32(Atlas.GetWidth());
    const REAL32 height = REAL32(Atlas.GetHeight());
    DATA_GLYPH_MEASURES measures;
    measures.UMinimum = REAL32(glyph.AtlasX) / width;
    measures.VMinimum = REAL32(glyph.AtlasY) / height;
    measures.UMaximum = REAL32(glyph.AtlasX + glyph.Width) / width;
    measures.VMaximum = REAL32(glyph.AtlasY + glyph.Height) / height;
    // Atlas pixels are half a virtual pixel.
    measures.OffsetX = REAL32(glyph.Left) / 2.0f / 640.0f;
    // A Bottom of 6 atlas pixels is 3 virtual pixels, so the offset is 3 / 480 = 0.00625.
    measures.OffsetY = REAL32(glyph.Bottom) / 2.0f / 480.0f;
    measures.Advance = REAL32(glyph.Advance) / 2.0f;
    return measures;
}

GRAPHIC_FONT_REF DATA_BAKED_FONT::MakeFont() const
{
    GRAPHIC_FONT_REF font(new GRAPHIC_FONT());
    font->FontData = new GRAPHIC_FONT_DATA();
    font->FontData->Size = MATH_VECTOR_2(GetSizeX(), GetSizeY());
    font->FontData->CharacterPixelHeight = GetCharacterPixelHeight();
    font->FontImagePath = GetPrimitiveText(GetFileBaseName());
    // The map is ordered by its key, so glyphs are inserted by rising character code.
    for (const auto &[code, glyph] : Glyphs)
    {
        const DATA_GLYPH_MEASURES measures = GetMeasures(glyph);
        GRAPHIC_FONT_CHARACTER_DATA data;
        data.TextureCoordinates = GEOMETRIC_RECTANGLE(MATH_VECTOR_2(measures.UMinimum, measures.VMinimum),
                                                      MATH_VECTOR_2(measures.UMaximum, measures.VMaximum));
        data.Offset = MATH_VECTOR_2(measures.OffsetX, measures.OffsetY);
        data.Advance = measures.Advance;
        font->FontData->CharacterTable.Insert(new GRAPHIC_FONT_CHARACTER_TABLE::NODE_TYPE(data, code));
    }
    return font;
}

bool DATA_BAKED_FONT::WriteFontFile(PRIMITIVE_UINT8_ARRAY &bytes, std::string &message) const
{
    // An older error would make the checks below blame this stream for it.
    if (IsErrorPending())
    {
        message = "an error is already pending";
        return false;
    }
    GRAPHIC_FONT_REF font = MakeFont();
    PERSISTENT_MEMORY_STREAM stream;
    EnterErrorTrap();
    stream.OpenMetaOutput(false);
    GRAPHIC_FONT_REF::GetStaticMetaType()->Serialize(&font, stream);
    if (!IsErrorPending())
        stream.Close();
    const bool it_succeeds = !IsErrorPending();
    // The message is copied while the trap is still open, because the error is read through the
    // pending state.
    if (!it_succeeds)
        message = GetPendingError()->GetMessage();
    LeaveErrorTrap();
    if (!it_succeeds)
        return false;
    const PRIMITIVE_ROPE_OF_<UINT8> &rope = stream.GetByteRope();
    bytes.SetItemCount(rope.GetItemCount());
    for (INT32 index = 0; index < rope.GetItemCount(); ++index)
        bytes[index] = rope[index];
    return true;
}
