#pragma once

#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"

// Progress as a row of cells: a text of "B" (filled) and "A" (empty) characters in a font the
// bar builds over the picture "progress_bar.tga", whose left half is the empty cell and right
// half the filled one; at most one line break, before the cell LineBreakIndex.
class GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR : public GRAPHIC_INTERFACE_TEXT
{
public:
    // The line step and the native size of the built-in font, in virtual pixels.
    static constexpr INT32 CELL_PIXEL_SIZE = 32;

    // The number of cells of the whole bar.
    INT32 CellCount;
    // The number of filled cells.
    INT32 FilledCellCount;
    // The cell before which the bar breaks onto a new line; -1 for none.
    INT32 LineBreakIndex;

    // No cell, no break, the built-in font at size 32.
    GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR();
    ~GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR() override = default;

    // Fills the first count cells: the filled cells, then the empty ones up to CellCount, the
    // line break before cell LineBreakIndex; lays the text out again only when it changed.
    void SetProgress(INT32 filled_cell_count);

    // The bar's font: two cells over "progress_bar.tga", line step 32, native size 32.
    static COUNTED_REF_TO_<GRAPHIC_FONT> CreateCellFont();

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing.
    static void RegisterMetaMembers(META_TYPE &) {}
};
