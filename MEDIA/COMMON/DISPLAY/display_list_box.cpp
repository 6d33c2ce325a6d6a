/*
 * Keeps a column of item texts and recolours them as the pad, the pointer and the clock change the
 * selected and hilighted items. Layout keys fill ItemTable through ReadSpecifics;
 * CreateInterfaceObjects then sets the colour functor, lays out, takes the font and has
 * UpdateItemText build one text per item. After that the input handlers change SelectionIndex and
 * HilightIndex, SetItemTextColor passes the colours to the texts, and UpdateAnimation keeps the
 * selected one blinking. ItemTable and InterfaceTextTable share their indices, and an entry of the
 * latter is null until it is built, so its users test for that.
 */
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"

#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/DISPLAY/display_input_data.h"
#include "MEDIA/COMMON/DISPLAY/display_layout_key_list.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_data.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_pool.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Red, green, blue and alpha go to X, Y, Z and W so that the blink can use vector arithmetic;
// GetBlinkColor maps them back in the same order.
MATH_VECTOR_4 ToVector(const RASTER_RGBA_REAL_PIXEL &color)
{
    return MATH_VECTOR_4(color.Red, color.Green, color.Blue, color.Alpha);
}
} // namespace

// The blink starts with a duration of 0, which GetBlinkColor and AdvanceSelectionBlink test for,
// until ComputeBlinkColors gives it real ends.
DISPLAY_LIST_BOX::DISPLAY_LIST_BOX()
    : FontColor(0.0f, 0.0f, 0.0f, 0.0f), HilightedFontColor(1.0f, 0.0f, 0.0f, 1.0f),
      SelectionFontColor(1.0f, 0.0f, 0.0f, 1.0f), SelectionBlink{MATH_VECTOR_4(0.0f, 0.0f, 0.0f, 0.0f),
                                                                 MATH_VECTOR_4(0.0f, 0.0f, 0.0f, 0.0f), 0.0f,
                                                                 0.0f},
      SelectionIndex(-1), HilightIndex(-1), AutoSelectEnabled(true), ItIsInteractive(true),
      Justification(GRAPHIC_INTERFACE_TEXT_JUSTIFICATION(0)), FontSize(0), ItemSpacing(0)
{
    CheckFirstConstruction(this);
}

// The texts were given the address of ColorFunctor, so the list lets go of them here, while the
// functor still exists. Members are destroyed in reverse order of declaration, which would end the
// functor before InterfaceTextTable.
DISPLAY_LIST_BOX::~DISPLAY_LIST_BOX()
{
    ItemTable.SetEmpty();
    InterfaceTextTable.SetEmpty();
    Font.Reset();
}

void DISPLAY_LIST_BOX::UpdateAnimation()
{
    DISPLAY_CONTROL::UpdateAnimation();
    const VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock();
    // Without a main frame clock the step is 0, so the blink gains no time.
    AdvanceSelectionBlink(clock != nullptr ? clock->TimeStep.GetSecondCount() : 0.0f);
}

void DISPLAY_LIST_BOX::AdvanceSelectionBlink(REAL32 time_step)
{
    if (SelectionIndex == -1)
        return;
    SelectionBlink.ElapsedTime += time_step;
    COLOR_TRANSITION &blink = SelectionBlink;
    // At the end of a pass the ends change places and the time restarts, so the new start is the
    // colour just reached and the blink runs back without a jump. With a duration of 0.8 s, a step
    // from 0.75 to 0.85 swaps and restarts at 0; the surplus 0.05 s is dropped.
    if (blink.Duration == 0.0f || blink.From == blink.To || blink.ElapsedTime >= blink.Duration)
    {
        std::swap(blink.From, blink.To);
        blink.ElapsedTime = 0.0f;
    }
    SetItemTextColor(SelectionIndex, GetBlinkColor());
}

void DISPLAY_LIST_BOX::UpdateLayout()
{
    // The base layout comes first because GetItemOffset measures from
    // LocalToWorldBoundingRectangle.
    DISPLAY_CONTROL::UpdateLayout();
    for (INT32 index = 0; index < InterfaceTextTable.GetItemCount(); ++index)
        SetItemTextOffset(index, GetItemOffset(index));
}

void DISPLAY_LIST_BOX::CreateInterfaceObjects()
{
    // The functor is set before the font is taken. UpdateItemText does nothing without a font, so
    // no text is initialised with a functor that is not set yet.
    ColorFunctor = MakeModulateColorFunctor();
    UpdateLayout();
    SetUseNonFocusColor(!ItHasJoypadFocus);
    ComputeBlinkColors();
    Font = GRAPHIC_FONT_POOL::GetInstance().GetFont(FontName, FontSize);
    if (ItemSpacing == 0 && !Font.IsNull() && !Font->FontData.IsNull() && Font->GetSize() != 0)
    {
        // The font's character height is scaled from the font's own size to FontSize, plus 10 %. A
        // height of 24 in a font of size 32, shown at 16, gives 24 * 16 * 1.1 / 32 = 13.2. A
        // spacing set by the layout is kept, as only 0 is replaced.
        const REAL32 spacing =
            REAL32(Font->FontData->CharacterPixelHeight) * REAL32(FontSize) * 1.1f / REAL32(Font->GetSize());
        // The cast truncates towards zero, so half a unit is added or subtracted first to round to
        // the nearest: 13.2 becomes 13, 13.7 becomes 14.
        ItemSpacing = INT32(spacing > -0.5f ? spacing + 0.5f : spacing - 0.5f);
    }
    // The texts are built only now because each takes its offset from the spacing settled above.
    for (INT32 index = 0; index < ItemTable.GetItemCount(); ++index)
        UpdateItemText(index);
    if (ItemTable.GetItemCount() > 0 && ItHasJoypadFocus)
        SetSelectionIndex(0);
    else
        ClearSelection();
}

void DISPLAY_LIST_BOX::Render()
{
    // An entry is still null when its item has not been built, for instance after SetItemCount
    // added items.
    for (INT32 index = 0; index < InterfaceTextTable.GetItemCount(); ++index)
        if (!InterfaceTextTable[index].IsNull())
            InterfaceTextTable[index]->Render();
}

RASTER_RGBA_REAL_PIXEL DISPLAY_LIST_BOX::GetModulateColor() const
{
    if (UseNonFocusColor)
        return RASTER_RGBA_REAL_PIXEL(NonFocusColor.Red, NonFocusColor.Green, NonFocusColor.Blue, 0.0f);
    return RASTER_RGBA_REAL_PIXEL(FontColor.Red, FontColor.Green, FontColor.Blue, 1.0f);
}

bool DISPLAY_LIST_BOX::HandlePointerInput(DISPLAY_INPUT_DATA &input)
{
    if (!ContainsPoint(input.PointerPosition))
    {
        if (HilightIndex != -1 && HilightIndex != SelectionIndex)
            SetItemTextColor(HilightIndex, FontColor);
        if (SelectionIndex != -1)
            HilightIndex = -1;
        return true;
    }
    // A point inside the list but below the last line's band gives -1.
    const INT32 index = GetItemIndexAt(input.PointerPosition.Y);
    const INT32 item_count = ItemTable.GetItemCount();
    // Without auto-selection a pointer that has not clicked only hilights; a click goes on to the
    // selection below.
    if (!AutoSelectEnabled && !input.PointerButtonWasClicked[0])
    {
        const INT32 old_index = HilightIndex;
        SetHilightIndex(index);
        if (index >= 0 && index < item_count && index != old_index)
            SendMessage(DISPLAY_MESSAGE_HilightMoved, old_index, index);
        return true;
    }
    if (index == -1)
        return true;
    // GetItemIndexAt searches the texts, so the index can pass the last item if there are more
    // texts than items. The selection is then dropped without a message.
    if (index >= item_count)
    {
        ClearSelection();
        return true;
    }
    // The item already selected is not selected again.
    if (index == SelectionIndex)
        return true;
    // The old index is read before SetSelectionIndex overwrites it, and the message goes out last,
    // when the list already holds the new selection.
    const INT32 previous = SelectionIndex;
    SetSelectionIndex(index);
    SendMessage(DISPLAY_MESSAGE_SelectionMoved, previous, index);
    return true;
}

bool DISPLAY_LIST_BOX::HandleJoypadInput(DISPLAY_INPUT_DATA &input)
{
    const INT32 item_count = ItemTable.GetItemCount();
    // An empty list keeps no selection.
    if (input.VerticalDirection == 0 || item_count == 0)
        return true;
    INT32 next;
    // A negative direction moves to the next index. With 3 items, down from 2 wraps to 0 and up
    // from 0 wraps to 2. Without a selection (-1), down gives 0, and up gives -2, which becomes 2.
    if (input.VerticalDirection < 0)
    {
        next = SelectionIndex + 1;
        if (next >= item_count)
            next = 0;
    }
    else
    {
        next = SelectionIndex - 1;
        if (next < 0)
            next = item_count - 1;
    }
    const INT32 previous = SelectionIndex;
    SetSelectionIndex(next);
    SendMessage(DISPLAY_MESSAGE_SelectionMoved, previous, next);
    return true;
}

// No message is sent from here; the input handlers send it after the call.
void DISPLAY_LIST_BOX::SetSelectionIndex(INT32 index)
{
    if (index < -1 || index >= ItemTable.GetItemCount())
        return;
    // This takes in the present colours and puts the blink's ends back in their first order,
    // undoing a swap by AdvanceSelectionBlink.
    ComputeBlinkColors();
    if (SelectionIndex != -1)
        SetItemTextColor(SelectionIndex, FontColor);
    SelectionIndex = index;
    // The plain selection colour shows until the next AdvanceSelectionBlink replaces it with the
    // blink's colour.
    if (index != -1)
        SetItemTextColor(index, SelectionFontColor);
}

void DISPLAY_LIST_BOX::SetHilightIndex(INT32 index)
{
    // A former hilight that is now the selected item keeps its colour, which belongs to the blink.
    if (HilightIndex != -1 && HilightIndex != SelectionIndex)
        SetItemTextColor(HilightIndex, FontColor);
    if (index == SelectionIndex)
        return;
    HilightIndex = index;
    if (index != -1)
        SetItemTextColor(index, HilightedFontColor);
}

void DISPLAY_LIST_BOX::SetFontColor(const RASTER_RGBA_REAL_PIXEL &color)
{
    // The blink's ends also derive from the font colour, but they follow it only at the next
    // ComputeBlinkColors, for instance when the selection changes.
    FontColor = color;
    for (INT32 index = 0; index < InterfaceTextTable.GetItemCount(); ++index)
        if (index != SelectionIndex)
            SetItemTextColor(index, color);
}

void DISPLAY_LIST_BOX::UpdateItemText(INT32 index)
{
    if (Font.IsNull() || index < 0 || index >= ItemTable.GetItemCount())
        return;
    // The text table only grows here; SetItemCount is what shrinks it.
    if (InterfaceTextTable.GetItemCount() < ItemTable.GetItemCount())
        InterfaceTextTable.SetItemCount(ItemTable.GetItemCount());
    GRAPHIC_INTERFACE_TEXT_REF text(new GRAPHIC_INTERFACE_TEXT);
    InterfaceTextTable[index] = text;
    // The selection goes before the hilight, and taking the blink's present colour keeps an item
    // rebuilt in mid-blink from jumping to another colour.
    if (index == SelectionIndex)
        text->TextColor = GetBlinkColor();
    else
        text->TextColor = index == HilightIndex ? HilightedFontColor : FontColor;
    text->Justification = Justification;
    text->Font = Font;
    text->FontSize = FontSize;
    const ITEM &item = ItemTable[index];
    const FOREIGN_SYSTEM *foreign_system = FOREIGN_SYSTEM::GetInstance();
    // A label takes precedence over the literal text; without a foreign system a labelled item
    // shows the empty text.
    if (item.TextLabel == PRIMITIVE_NAME())
        text->SetText(item.LiteralText);
    else
        text->SetText(foreign_system != nullptr ? foreign_system->GetTranslation(item.TextLabel)
                                                : FOREIGN_TEXT::GetEmptyText());
    text->Offset = GetItemOffset(index);
    text->Initialize(LocalToWorldBoundingRectangle, &ColorFunctor);
}

void DISPLAY_LIST_BOX::SetItemText(INT32 index, const FOREIGN_TEXT &text)
{
    if (index < 0 || index >= ItemTable.GetItemCount())
        return;
    ITEM &item = ItemTable[index];
    if (item.LiteralText == text)
        return;
    // The label has to go because UpdateItemText would prefer it to the literal text. Before the
    // font is taken only the item changes, and CreateInterfaceObjects builds its text later.
    item.TextLabel = PRIMITIVE_NAME();
    if (&text != &item.LiteralText)
        item.LiteralText = text;
    UpdateItemText(index);
}

void DISPLAY_LIST_BOX::ReadSpecifics(const DISPLAY_LAYOUT_KEY_LIST &key_list,
                                     DISPLAY_USER_INTERFACE &user_interface, INT32 &cursor)
{
    DISPLAY_CONTROL::ReadSpecifics(key_list, user_interface, cursor);
    if (!key_list.IsInside(cursor))
        return;
    // The depth of the first key left by the general reader marks the section; a key with fewer
    // parts ends it.
    const INT32 part_count = key_list.GetPartCount(cursor);
    for (; key_list.IsInside(cursor); ++cursor)
    {
        // "ItemCount" and "ItemSpacing" must be tested before the prefix "Item", which they also
        // begin with; otherwise they would be read as item labels. In a layout the count has to
        // come before the labels, since ReadItemLabel refuses numbers beyond the present count.
        if (key_list.HasLastPart(cursor, "ItemCount"))
        {
            const INT32 count = key_list.GetInt32(cursor);
            if (count < 0 || count > MAXIMUM_ITEM_COUNT)
                key_list.Report(cursor,
                                PRIMITIVE_TEXT::AddCharactersBefore("item count out of range in ", Name));
            else
                SetItemCount(count);
        }
        else if (key_list.HasLastPart(cursor, "ItemSpacing"))
            ItemSpacing = key_list.GetInt32(cursor);
        else if (key_list.HasLastPartBeginningWith(cursor, "Item"))
            ReadItemLabel(key_list, cursor);
        else if (key_list.HasLastPartBeginningWith(cursor, "SelectionColor"))
            SelectionFontColor = key_list.GetColor(cursor);
        else if (key_list.HasLastPartBeginningWith(cursor, "HilightColor"))
            HilightedFontColor = key_list.GetColor(cursor);
        // Returning before the loop's increment leaves the cursor on the shallower key, which has
        // already gone through the tests above.
        if (key_list.GetPartCount(cursor) < part_count)
            return;
    }
}

void DISPLAY_LIST_BOX::ReadItemLabel(const DISPLAY_LAYOUT_KEY_LIST &key_list, INT32 cursor)
{
    const PRIMITIVE_TEXT key = key_list.GetPartFromEnd(cursor, 0);
    // The caller has matched the prefix "Item", so skipping 4 characters is within the text.
    // "Item3" gives 3 and index 2; "Item" without digits gives 0, which is refused below.
    const long item_number = std::strtol(key.GetCharacters() + 4, nullptr, 10);
    if (item_number < 1 || item_number > ItemTable.GetItemCount())
    {
        key_list.Report(cursor, PRIMITIVE_TEXT::AddCharactersBefore("item number out of range in ", Name));
        return;
    }
    const INT32 index = INT32(item_number - 1);
    const PRIMITIVE_NAME label(key_list.GetText(cursor));
    if (ItemTable[index].TextLabel == label)
        return;
    ItemTable[index].TextLabel = label;
    UpdateItemText(index);
}

void DISPLAY_LIST_BOX::SetItemCount(INT32 count)
{
    // A smaller table could leave either index past its end, so both are dropped, even if their
    // items remain.
    if (count < ItemTable.GetItemCount())
    {
        SelectionIndex = -1;
        HilightIndex = -1;
    }
    // Both tables are resized together to keep one text entry per item.
    ItemTable.SetItemCount(count);
    InterfaceTextTable.SetItemCount(count);
}

void DISPLAY_LIST_BOX::ComputeBlinkColors()
{
    // With a font colour of (1, 1, 1, 1) and a selection colour of (1, 0, 0, 1), the inverse is
    // (0, 0, 0, 0) and the blink runs from (0.6, 0, 0, 0.6) to (1, 0, 0, 1). Alpha is inverted and
    // blended like the other parts.
    const MATH_VECTOR_4 inverse = MATH_VECTOR_4(1.0f, 1.0f, 1.0f, 1.0f) - ToVector(FontColor);
    const MATH_VECTOR_4 selection = ToVector(SelectionFontColor);
    SelectionBlink.From = inverse + (selection - inverse) * 0.6f;
    SelectionBlink.To = selection;
    SelectionBlink.Duration = 0.8f;
}

MATH_VECTOR_2 DISPLAY_LIST_BOX::GetTextExtent() const
{
    MATH_VECTOR_2 extent(0.0f, 0.0f);
    for (INT32 index = 0; index < InterfaceTextTable.GetItemCount(); ++index)
    {
        if (InterfaceTextTable[index].IsNull())
            continue;
        // The heights are those of the texts themselves; ItemSpacing does not enter the sum.
        const MATH_VECTOR_2 text_extent = InterfaceTextTable[index]->GetTextExtent();
        extent.X = std::max(extent.X, text_extent.X);
        extent.Y += text_extent.Y;
    }
    return extent;
}

MATH_VECTOR_2 DISPLAY_LIST_BOX::GetItemOffset(INT32 index) const
{
    const GEOMETRIC_RECTANGLE &rectangle = LocalToWorldBoundingRectangle.Value;
    // Offsets count upwards from the bottom of the list, in whole virtual-screen pixels. With a
    // height of 200 and a spacing of 20, item 0 lies at 180 and item 1 at 160; items beyond the
    // tenth get negative offsets.
    const INT32 height = INT32((rectangle.Maximum.Y - rectangle.Minimum.Y) * SCREEN_HEIGHT);
    return MATH_VECTOR_2(0.0f, REAL32(height - (index + 1) * ItemSpacing));
}

void DISPLAY_LIST_BOX::SetItemTextColor(INT32 index, const RASTER_RGBA_REAL_PIXEL &color)
{
    // Unknown and unbuilt items are ignored, so callers may recolour before the texts exist;
    // UpdateItemText picks the colour when it builds them.
    if (index < 0 || index >= InterfaceTextTable.GetItemCount() || InterfaceTextTable[index].IsNull())
        return;
    GRAPHIC_INTERFACE_TEXT &text = *InterfaceTextTable[index];
    text.TextColor = color;
    if (!text.Mesh.IsNull())
        text.ApplyTextColor();
}

void DISPLAY_LIST_BOX::SetItemTextOffset(INT32 index, const MATH_VECTOR_2 &offset)
{
    if (index < 0 || index >= InterfaceTextTable.GetItemCount() || InterfaceTextTable[index].IsNull())
        return;
    GRAPHIC_INTERFACE_TEXT &text = *InterfaceTextTable[index];
    // UpdateLayout comes here for every item, so an unmoved text returns before its glyph mesh is
    // built again.
    if (text.Offset == offset)
        return;
    text.Offset = offset;
    if (!text.Mesh.IsNull() && text.Text.GetCharacterCount() != 0)
        text.BuildGlyphMesh();
}

RASTER_RGBA_REAL_PIXEL DISPLAY_LIST_BOX::GetBlinkColor() const
{
    const COLOR_TRANSITION &blink = SelectionBlink;
    // A duration of 0 would divide by zero, so it stands for the far end. At 0.2 s of 0.8 s the
    // ratio is 0.25, and a red part going from 0.6 to 1 is at 0.7.
    const REAL32 ratio =
        blink.Duration == 0.0f ? 1.0f : std::clamp(blink.ElapsedTime / blink.Duration, 0.0f, 1.0f);
    const MATH_VECTOR_4 color = blink.From + (blink.To - blink.From) * ratio;
    return RASTER_RGBA_REAL_PIXEL(color.X, color.Y, color.Z, color.W);
}

void DISPLAY_LIST_BOX::ClearSelection()
{
    ComputeBlinkColors();
    if (SelectionIndex != -1)
        SetItemTextColor(SelectionIndex, FontColor);
    SelectionIndex = -1;
}

INT32 DISPLAY_LIST_BOX::GetItemIndexAt(REAL32 y) const
{
    const REAL32 top = LocalToWorldBoundingRectangle.Value.Maximum.Y;
    // Heights grow upwards, and the first band that reaches down to the point wins. With a spacing
    // of 20, item 0 reaches 24 pixels below the top and item 1 reaches 44, so a point 30 pixels
    // down belongs to item 1. The division turns virtual-screen pixels into the normalised height
    // of the pointer.
    for (INT32 index = 0; index < InterfaceTextTable.GetItemCount(); ++index)
        if (y > top - (REAL32(index) + 1.2f) * REAL32(ItemSpacing) / SCREEN_HEIGHT)
            return index;
    return -1;
}

META_DEFINE_CLASS_BUILDER(DISPLAY_LIST_BOX)

void DISPLAY_LIST_BOX::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "DISPLAY_LIST_BOX", sizeof(DISPLAY_LIST_BOX),
                        DISPLAY_PANEL::GetStaticMetaType());
}

void DISPLAY_LIST_BOX::RegisterMetaMembers(META_TYPE &type)
{
    // Font and ColorFunctor are not registered; CreateInterfaceObjects sets them.
    type.AddAttribute("AutoSelectEnabled", META_FIELD_OFFSET(DISPLAY_LIST_BOX, AutoSelectEnabled),
                      GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ItemTable", META_FIELD_OFFSET(DISPLAY_LIST_BOX, ItemTable),
                      GetStaticMetaTypeOf<PRIMITIVE_ARRAY_OF_<ITEM>>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Justification", META_FIELD_OFFSET(DISPLAY_LIST_BOX, Justification),
                      GetStaticMetaTypeOf<GRAPHIC_INTERFACE_TEXT_JUSTIFICATION>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("FontName", META_FIELD_OFFSET(DISPLAY_LIST_BOX, FontName),
                      PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("FontSize", META_FIELD_OFFSET(DISPLAY_LIST_BOX, FontSize), GetStaticMetaTypeOf<INT32>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ItemSpacing", META_FIELD_OFFSET(DISPLAY_LIST_BOX, ItemSpacing),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("InterfaceTextTable", META_FIELD_OFFSET(DISPLAY_LIST_BOX, InterfaceTextTable),
                      GRAPHIC_INTERFACE_TEXT_REF_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    const char *const color_names[] = {"FontColor", "HilightedFontColor", "SelectionFontColor"};
    const uintptr_t color_offsets[] = {META_FIELD_OFFSET(DISPLAY_LIST_BOX, FontColor),
                                       META_FIELD_OFFSET(DISPLAY_LIST_BOX, HilightedFontColor),
                                       META_FIELD_OFFSET(DISPLAY_LIST_BOX, SelectionFontColor)};
    // Names and offsets are paired by index, so both arrays must keep the same order and the
    // loop's count must match their length.
    for (INT32 index = 0; index < 3; ++index)
        type.AddAttribute(color_names[index], color_offsets[index],
                          GetStaticMetaTypeOf<RASTER_RGBA_REAL_PIXEL>(), META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
}
