/*
 * Shows progress as text: the constructor installs a two-glyph font, and SetProgress rewrites the
 * whole string of filled and empty characters on each call. CellCount and LineBreakIndex are plain
 * fields that SetProgress reads, so a change to them shows only after its next call.
 */
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_discreet_progress_bar.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

namespace
{
// Adds the cell's glyph to the table: half of the picture, advance 32.
void AddCell(GRAPHIC_FONT_DATA &data, UINT16 character, REAL32 minimum_u)
{
    GRAPHIC_FONT_CHARACTER_DATA cell;
    // The glyph spans u from minimum_u to minimum_u + 0.5 over the full height: 'A' takes 0 to 0.5
    // and 'B' 0.5 to 1.
    cell.TextureCoordinates =
        GEOMETRIC_RECTANGLE(MATH_VECTOR_2(minimum_u, 0.0f), MATH_VECTOR_2(minimum_u + 0.5f, 1.0f));
    cell.Offset = MATH_VECTOR_2(0.0f, 0.0f);
    cell.Advance = 32.0f;
    data.CharacterTable.Insert(new GRAPHIC_FONT_CHARACTER_TABLE::NODE_TYPE(cell, character));
}
} // namespace

GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR::GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR()
    : CellCount(0), FilledCellCount(0), LineBreakIndex(-1)
{
    Font = CreateCellFont().Get();
    FontSize = CELL_PIXEL_SIZE;
    CheckFirstConstruction(this);
}

COUNTED_REF_TO_<GRAPHIC_FONT> GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR::CreateCellFont()
{
    COUNTED_REF_TO_<GRAPHIC_FONT_DATA> data(new GRAPHIC_FONT_DATA());
    data->CharacterPixelHeight = CELL_PIXEL_SIZE;
    data->Size = MATH_VECTOR_2(0.2f, 0.1f);
    AddCell(*data, UINT16('A'), 0.0f);
    AddCell(*data, UINT16('B'), 0.5f);
    COUNTED_REF_TO_<GRAPHIC_FONT> font(new GRAPHIC_FONT());
    font->FontData = data.Get();
    font->FontImagePath = "progress_bar.tga";
    font->SetFileDescription(CELL_PIXEL_SIZE, PRIMITIVE_TEXT("progress_bar"), PRIMITIVE_TEXT());
    return font;
}

// With CellCount 5, LineBreakIndex 3 and a count of 2, the text is BBA, a line feed, then AA; a
// negative count gives five empty cells.
void GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR::SetProgress(INT32 filled_cell_count)
{
    FilledCellCount = filled_cell_count;
    FOREIGN_TEXT text;
    for (INT32 index = 0; index < filled_cell_count; ++index)
    {
        if (index == LineBreakIndex)
            text.AppendCharacter(10);
        text.AppendCharacter(UINT16('B'));
    }
    // Both loops test for the break because its cell can fall in either part; their indexes never
    // overlap, so at most one break is written.
    for (INT32 index = filled_cell_count < 0 ? 0 : filled_cell_count; index < CellCount; ++index)
    {
        if (index == LineBreakIndex)
            text.AppendCharacter(10);
        text.AppendCharacter(UINT16('A'));
    }
    SetText(text);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR)

void GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR",
                        sizeof(GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR),
                        GRAPHIC_INTERFACE_TEXT::GetStaticMetaType());
}
