#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_data.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_pool.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"

#include <vector>

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("graphic_font");
    return folder;
}

// Measures lines of the font's own characters, as an interface text lays them out, at the
// font's size and larger, right-justified and centred in the whole screen.
void LayOutLines(GRAPHIC_FONT &font)
{
    std::vector<UINT16> characters;
    PRIMITIVE_HASH_ITERATOR iterator;
    GRAPHIC_FONT_CHARACTER_TABLE &table = font.FontData->CharacterTable;
    for (table.StartIteration(iterator); !iterator.IsEmpty() && characters.size() < 64;
         table.AdvanceIterator(iterator))
    {
        characters.push_back(GRAPHIC_FONT_CHARACTER_TABLE::GetIteratorNode(iterator)->Key);
        if (characters.size() % 3 == 0)
            characters.push_back('\n');
    }
    characters.insert(characters.end(), {'\n', '\n', 'a', 0});
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_TEXT> text(new GRAPHIC_INTERFACE_TEXT());
    text->Font = &font;
    text->Text.SetCharacters(characters.data());
    VARIABLE_RECTANGLE rectangle;
    rectangle.SetValue(GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(1.0f, 1.0f)));
    text->PositionRectangle.Bind(rectangle);
    for (const INT32 font_size : {12, 40})
    {
        text->FontSize = font_size;
        text->GetTextExtent();
        for (const INT32 justification : {1, 2})
            text->GetLineStartOffset(characters.data(), INT32(characters.size()), justification,
                                     text->GetScale());
    }
    text->PositionRectangle.Unbind();
}

// Reads the input as a font file of a mounted folder, then asks the font read for a text's
// characters and lays lines of its characters out.
void ReadFont(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteInput("fuzz_12.fnt", bytes, byte_count);
    GRAPHIC_FONT_REF font = GRAPHIC_FONT_POOL::ReadFontFile(folder.GetLogicalPath("fuzz_12.fnt"));
    if (!font.IsNull() && !font->FontData.IsNull())
    {
        const UINT16 characters[] = {'a', 0xE9, '\n', 0};
        font->FontData->HasCharacters(FOREIGN_TEXT(characters));
        LayOutLines(*font);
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
