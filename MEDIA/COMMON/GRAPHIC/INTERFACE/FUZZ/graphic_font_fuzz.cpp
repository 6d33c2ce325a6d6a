#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_data.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_pool.h"

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("graphic_font");
    return folder;
}

// Reads the input as a font file of a mounted folder, then asks the font read for a text's
// characters.
void ReadFont(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteInput("fuzz_12.fnt", bytes, byte_count);
    GRAPHIC_FONT_REF font = GRAPHIC_FONT_POOL::ReadFontFile(folder.GetLogicalPath("fuzz_12.fnt"));
    if (!font.IsNull() && !font->FontData.IsNull())
    {
        const UINT16 characters[] = {'a', 0xE9, '\n', 0};
        font->FontData->HasCharacters(FOREIGN_TEXT(characters));
    }
    ClearPendingError();
    folder.Unmount();
}

// Fonts of no, one and three glyphs, one of them without a glyph table.
void WriteFontSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    for (INT32 glyph_count = 0; glyph_count < 4; ++glyph_count)
    {
        GRAPHIC_FONT_REF font(new GRAPHIC_FONT());
        font->FontImagePath = "FONTS\\glyphs.tga";
        if (glyph_count != 2)
        {
            font->FontData = new GRAPHIC_FONT_DATA();
            font->FontData->CharacterPixelHeight = 12;
            for (INT32 index = 0; index < glyph_count; ++index)
            {
                GRAPHIC_FONT_CHARACTER_DATA data;
                data.Advance = REAL32(index + 1);
                font->FontData->CharacterTable.Insert(
                    new GRAPHIC_FONT_CHARACTER_TABLE::NODE_TYPE(data, UINT16('a' + index)));
            }
        }
        PERSISTENT_MEMORY_STREAM stream;
        stream.OpenMetaOutput(glyph_count == 1);
        GRAPHIC_FONT_REF::GetStaticMetaType()->Serialize(&font, stream);
        stream.Close();
        seed_array.push_back(GetFuzzStreamBytes(stream));
    }
}
} // namespace

FUZZ_TARGET(graphic_font, ReadFont, WriteFontSeeds);
