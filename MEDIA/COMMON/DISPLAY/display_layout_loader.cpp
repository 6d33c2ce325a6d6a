/*
 * Turns a layout into a tree of display controls, either from text keys or from a compiled .bin
 * file. LoadUserInterfaceLayout chooses between them: a compiled file is read whole and then
 * checked for missing objects and loops, while a text layout is read into a property table whose
 * keys BuildUserInterface walks. That walk shares one cursor and one control list with the reader
 * of each control kind, so the order of the keys matters and a parent has to be read before its
 * children. Text and list controls without a font colour are taken out again.
 */
#include "MEDIA/COMMON/DISPLAY/display_layout_loader.h"

#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_file.h"
#include "MEDIA/COMMON/DISPLAY/display_button.h"
#include "MEDIA/COMMON/DISPLAY/display_check_box.h"
#include "MEDIA/COMMON/DISPLAY/display_dropdown_list.h"
#include "MEDIA/COMMON/DISPLAY/display_dynamic_object.h"
#include "MEDIA/COMMON/DISPLAY/display_layout_key_list.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"

#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
// The first control of the list whose name is the text (same length, same bytes); null when none.
DISPLAY_CONTROL *FindListedControl(const DISPLAY_CONTROL_REF_ARRAY &control_list, const PRIMITIVE_TEXT &name)
{
    // Of two controls with the same name the earlier one is found. Entries are dereferenced
    // without a null test, which holds because the list receives only controls that have just been
    // built.
    for (INT32 index = 0; index < control_list.GetItemCount(); ++index)
        if (control_list[index]->Name.IsEqualToText(name))
            return control_list[index].Get();
    return nullptr;
}

// Reports that the control started at the cursor is dropped.
void ReportDropped(const DISPLAY_LAYOUT_KEY_LIST &key_list, INT32 start, const DISPLAY_CONTROL &control)
{
    // The position is that of the control's first key, since by now the search for the colour has
    // run on to the end of the keys.
    key_list.Report(start, PRIMITIVE_TEXT::AddCharactersBefore(
                               "control dropped, its FONT section has no Color : ", control.Name));
}

// The text shown for a label: its translation in the current language.
FOREIGN_TEXT GetLabelTranslation(const PRIMITIVE_NAME &label)
{
    const FOREIGN_SYSTEM *foreign_system = FOREIGN_SYSTEM::GetInstance();
    // Without a translation system the label is shown as empty text rather than as its own name.
    return foreign_system != nullptr ? foreign_system->GetTranslation(label) : FOREIGN_TEXT::GetEmptyText();
}

// The font keys of a FONT section. Returns true on "Color", after applying it.
template <typename CONTROL>
bool ReadFontEntry(const DISPLAY_LAYOUT_KEY_LIST &key_list, INT32 position, CONTROL &control,
                   PRIMITIVE_TEXT &font_name)
{
    // The name only waits in font_name and reaches the control together with the size, so "Name"
    // has to stand before "Size" in the section; a name with no size after it is never applied.
    if (key_list.HasLastPart(position, "Name"))
        font_name = key_list.GetText(position);
    else if (key_list.HasLastPart(position, "Size"))
    {
        control.FontName = font_name;
        control.FontSize = key_list.GetInt32(position);
    }
    else if (key_list.HasLastPart(position, "Justification"))
        control.Justification = GRAPHIC_INTERFACE_TEXT_JUSTIFICATION(key_list.GetInt32(position));
    else if (key_list.HasLastPart(position, "Color"))
    {
        // The colour closes the section: keys that follow it are no longer read as font keys.
        control.SetFontColor(key_list.GetColor(position));
        return true;
    }
    return false;
}

// Searches the FONT section of a text or list control from the cursor on, letting the other keys
// pass to the reader. True with the cursor on "Color" once it is applied; false at the end of the
// keys.
template <typename CONTROL, typename OTHER_KEY>
bool ReadUntilFontColor(const DISPLAY_LAYOUT_KEY_LIST &key_list, INT32 &cursor, CONTROL &control,
                        const OTHER_KEY &read_other_key)
{
    PRIMITIVE_TEXT font_name;
    for (; key_list.IsInside(cursor); ++cursor)
    {
        // The control's own keys are offered first, and one that is taken is not examined as the
        // start of a font section.
        if (read_other_key(cursor))
            continue;
        // A section is recognised by the value of its key, not by the key's name: the value
        // "GUI\A\FONT\" has "FONT" as its next-to-last part.
        if (!key_list.GetValuePartFromEnd(cursor, 1).IsEqualToCharacters("FONT"))
            continue;
        // The four keys after the section's key are its font keys.
        const INT32 section = cursor;
        for (INT32 position = section + 1; position <= section + 4 && key_list.IsInside(position); ++position)
            if (ReadFontEntry(key_list, position, control, font_name))
            {
                cursor = position;
                return true;
            }
        // Without a colour the search goes on after the section. For a section key at 10, keys 11
        // to 14 were tried; the cursor is set to 14 and the loop's increment resumes at 15.
        cursor = section + 4;
    }
    return false;
}

// Whether the control has its four edges and the sprites or text its type draws with.
bool HasDrawingObjects(const DISPLAY_CONTROL &control)
{
    if (control.TopFunction.IsNull() || control.LeftFunction.IsNull() || control.BottomFunction.IsNull() ||
        control.RightFunction.IsNull())
        return false;
    // This test can only refuse. A dropdown list that has its background goes on to the tests
    // below.
    if (const auto *dropdown_list = dynamic_cast<const DISPLAY_DROPDOWN_LIST *>(&control))
        if (dropdown_list->BackgroundImage.IsNull())
            return false;
    if (const auto *panel = dynamic_cast<const DISPLAY_PANEL *>(&control))
        return !panel->InterfaceSprite.IsNull();
    if (const auto *button = dynamic_cast<const DISPLAY_BUTTON *>(&control))
        return !button->InterfaceSprite.IsNull();
    if (const auto *check_box = dynamic_cast<const DISPLAY_CHECK_BOX *>(&control))
        return !check_box->InterfaceSprite.IsNull();
    if (const auto *text_box = dynamic_cast<const DISPLAY_TEXT_BOX *>(&control))
        return !text_box->InterfaceText.IsNull();
    // A control that matches none of the casts needs nothing but its four edges.
    return true;
}

// Whether every control of the table, the root and every child below them exists, has its drawing
// objects and is reached along no cycle of children: what the interface's walks rely on.
bool HasSoundControls(const DISPLAY_USER_INTERFACE &user_interface)
{
    // 1: being walked, 2: walked.
    std::unordered_map<const DISPLAY_CONTROL *, INT32> states;
    // Each entry holds a control and the index of its next child. Keeping the walk in this vector
    // rather than in recursion means that a deeply nested file cannot exhaust the call stack.
    std::vector<std::pair<const DISPLAY_CONTROL *, INT32>> stack;
    std::vector<const DISPLAY_CONTROL *> starts;
    for (INT32 index = 0; index < user_interface.ControlTable.GetItemCount(); ++index)
        starts.push_back(user_interface.ControlTable[index].Get());
    if (!user_interface.RootControl.IsNull())
        starts.push_back(user_interface.RootControl.Get());
    for (const DISPLAY_CONTROL *start : starts)
    {
        if (start == nullptr)
            return false;
        // The table lists children as well as parents, so many starts were already walked from an
        // earlier one.
        if (states[start] != 0)
            continue;
        states[start] = 1;
        stack.emplace_back(start, 0);
        while (!stack.empty())
        {
            // The reference is to the control itself, not to the stack entry, so it stays valid
            // when adding a child below makes the vector reallocate.
            const DISPLAY_CONTROL &control = *stack.back().first;
            if (!HasDrawingObjects(control))
                return false;
            const INT32 child_index = stack.back().second++;
            if (child_index >= control.ChildControlTable.GetItemCount())
            {
                // Only once its last child is done does a control leave the current path; until
                // then, meeting it again means a loop.
                states[&control] = 2;
                stack.pop_back();
                continue;
            }
            const DISPLAY_CONTROL *child = control.ChildControlTable[child_index].Get();
            // State 1 marks a control on the path from the start down to here. If A has child B
            // and B has child A, both are in state 1 when A comes up again, and the check fails. A
            // child in state 2 is accepted without a second walk.
            if (child == nullptr || states[child] == 1)
                return false;
            if (states[child] == 0)
            {
                states[child] = 1;
                stack.emplace_back(child, 0);
            }
        }
    }
    return true;
}

// Empties the children of every control the interface reaches and lets go of its controls, so
// that no loop of children outlives it.
void ReleaseControls(DISPLAY_USER_INTERFACE &user_interface)
{
    std::unordered_map<const DISPLAY_CONTROL *, bool> reached;
    // The entries are counted references, so a control stays alive in this list after the parent
    // that held it has had its children emptied.
    std::vector<DISPLAY_CONTROL_REF> pending;
    for (INT32 index = 0; index < user_interface.ControlTable.GetItemCount(); ++index)
        pending.push_back(user_interface.ControlTable[index]);
    // The root and the focused control are added separately, as a file may name ones that the
    // table does not contain.
    pending.push_back(user_interface.RootControl);
    pending.push_back(user_interface.JoypadFocusControl);
    while (!pending.empty())
    {
        // This has to be a copy: pop_back destroys the entry, and the control is still needed
        // until its children have been queued.
        const DISPLAY_CONTROL_REF control = pending.back();
        pending.pop_back();
        if (control.IsNull() || reached[control.Get()])
            continue;
        reached[control.Get()] = true;
        for (INT32 index = 0; index < control->ChildControlTable.GetItemCount(); ++index)
            pending.push_back(control->ChildControlTable[index]);
        // Done after the children are queued, otherwise they could no longer be reached. Once each
        // reached control has given up its children, the controls no longer hold one another.
        control->ChildControlTable.SetEmpty();
    }
    user_interface.ControlTable.SetEmpty();
    user_interface.RootControl.Reset();
    user_interface.JoypadFocusControl.Reset();
}

// Keeps the control when the reading completed it, else takes it back from its parent.
void AppendOrDrop(const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_CONTROL_REF_ARRAY &control_list,
                  INT32 start, DISPLAY_CONTROL &control, bool it_is_complete)
{
    if (it_is_complete)
    {
        control_list.AppendItem(DISPLAY_CONTROL_REF(&control));
        return;
    }
    ReportDropped(key_list, start, control);
    // The placement has already attached the control to its parent, which would otherwise keep and
    // show a half-read control.
    control.RemoveFromParent();
}
} // namespace

// Runs the script file at the path with the caller's table as the place for its properties. Does
// nothing while an error is pending, which leaves the table as it was.
void ReadLayoutTable(SCRIPT_PROPERTY_TABLE &table, const PRIMITIVE_TEXT &path)
{
    if (IsErrorPending())
        return;
    COUNTED_REF_TO_<SCRIPT_FILE> file(new SCRIPT_FILE);
    file->SetPropertyTable(&table);
    EnterErrorTrap();
    file->Open(path);
    if (!IsErrorPending())
        file->Execute();
    // Reached whether or not opening succeeded; only the execution is skipped after a failure.
    file->Close();
    LeaveErrorTrap();
    // The table belongs to the caller, so the file gives up its pointer before it is released.
    file->SetPropertyTable(nullptr);
}

// Reads what all control kinds share: the name, the parent and the four edges. The cursor enters
// on the control's first key and leaves just past the fourth position key, where the reader of the
// kind goes on.
void ReadGuiControlPlacement(const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_CONTROL_REF_ARRAY &control_list,
                             INT32 &cursor, DISPLAY_CONTROL &control)
{
    const INT32 start = cursor;
    // Part 1 is the control's name: "PANEL1" in "GUI\PANEL1\Parent".
    control.Name = key_list.GetPart(cursor, 1);
    for (; key_list.IsInside(cursor); ++cursor)
    {
        if (key_list.HasLastPart(cursor, "Parent"))
        {
            const PRIMITIVE_TEXT parent_name = key_list.GetText(cursor);
            // An empty parent name means the first entry, so the list must already hold the root
            // control. Any other name is sought among the controls read so far; when it is not
            // found, the control stays without a parent.
            DISPLAY_CONTROL *parent =
                parent_name.IsEmpty() ? control_list[0].Get() : FindListedControl(control_list, parent_name);
            if (parent != nullptr)
                control.SetParentControl(parent);
        }
        else if (key_list.GetPartFromEnd(cursor, 1).IsEqualToCharacters("POSITION"))
            break;
    }
    MATH_VECTOR_2 top_left(0.0f, 0.0f);
    MATH_VECTOR_2 bottom_right(0.0f, 0.0f);
    // Exactly four keys are consumed, in any order: with the first at 20 the cursor ends at 24. A
    // key with another name still uses up one of the four.
    for (INT32 count = 0; count < 4; ++count, ++cursor)
    {
        // When the keys run out, the missing edges stay 0 and the rectangle is still set from the
        // ones that were read.
        if (!key_list.IsInside(cursor))
        {
            key_list.Report(start, PRIMITIVE_TEXT::AddCharactersBefore(
                                       "the keys end inside the placement of ", control.Name));
            break;
        }
        if (key_list.HasLastPart(cursor, "Left"))
            top_left.X = key_list.GetReal(cursor);
        else if (key_list.HasLastPart(cursor, "Right"))
            bottom_right.X = key_list.GetReal(cursor);
        else if (key_list.HasLastPart(cursor, "Top"))
            top_left.Y = key_list.GetReal(cursor);
        else if (key_list.HasLastPart(cursor, "Bottom"))
            bottom_right.Y = key_list.GetReal(cursor);
    }
    control.SetScreenRectangle(top_left, bottom_right);
}

void ReadGuiPanel(const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_CONTROL_REF_ARRAY &control_list,
                  INT32 &cursor)
{
    const COUNTED_REF_TO_<DISPLAY_PANEL> panel(new DISPLAY_PANEL);
    ReadGuiControlPlacement(key_list, control_list, cursor, *panel);
    GRAPHIC_INTERFACE_SPRITE &sprite = *panel->InterfaceSprite;
    // The panel's keys may come in any order, but the first key that is not one of them ends the
    // panel.
    for (; key_list.IsInside(cursor); ++cursor)
    {
        if (key_list.HasLastPart(cursor, "Texture"))
            panel->TextureName = key_list.GetText(cursor);
        else if (key_list.HasLastPart(cursor, "ItIsVertical"))
            sprite.ItIsVertical = key_list.GetBool(cursor);
        else if (key_list.HasLastPart(cursor, "Tile"))
        {
            // One number serves both axes, whereas "TileX" and "TileY" each pass on the sprite's
            // current value for the other axis. "Tile" therefore belongs before them, as it
            // replaces both.
            const REAL32 tiling = key_list.GetReal(cursor);
            panel->SetTiling(MATH_VECTOR_2(tiling, tiling));
        }
        else if (key_list.HasLastPart(cursor, "TileY"))
            panel->SetTiling(MATH_VECTOR_2(sprite.TextureTiling.X, key_list.GetReal(cursor)));
        else if (key_list.HasLastPart(cursor, "TileX"))
            panel->SetTiling(MATH_VECTOR_2(key_list.GetReal(cursor), sprite.TextureTiling.Y));
        else
            break;
    }
    control_list.AppendItem(DISPLAY_CONTROL_REF(panel.Get()));
}

void ReadGuiTextBox(const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_CONTROL_REF_ARRAY &control_list,
                    INT32 &cursor)
{
    const INT32 start = cursor;
    const COUNTED_REF_TO_<DISPLAY_TEXT_BOX> text_box(new DISPLAY_TEXT_BOX);
    ReadGuiControlPlacement(key_list, control_list, cursor, *text_box);
    DISPLAY_TEXT_BOX &control = *text_box;
    // Answers false for a key that is neither label nor text, which hands that key on to the
    // search for the font section.
    const auto read_text_key = [&key_list, &control](INT32 position)
    {
        const bool it_is_label = key_list.HasLastPart(position, "Label");
        if (!it_is_label && !key_list.HasLastPart(position, "Text"))
            return false;
        const PRIMITIVE_TEXT text = key_list.GetText(position);
        // A "Label" is translated even when it is one character long. The byte goes through UINT8
        // first so that one above 127 is not sign-extended: 0xE9 becomes 0x00E9, not 0xFFE9.
        if (!it_is_label && text.GetCharacterCount() == 1)
        {
            // One character is shown as it is.
            control.SetText(FOREIGN_TEXT::AddCharacterAfter(FOREIGN_TEXT::GetEmptyText(),
                                                            UINT16(UINT8(text.GetCharacters()[0]))));
            return true;
        }
        control.TextLabel = PRIMITIVE_NAME(text);
        control.InterfaceText->SetText(GetLabelTranslation(control.TextLabel));
        return true;
    };
    // The search is an argument of the call, so it has finished before the control is kept or
    // dropped.
    AppendOrDrop(key_list, control_list, start, control,
                 ReadUntilFontColor(key_list, cursor, control, read_text_key));
}

// Reads a list box, or fills the one passed in so that a derived control can reuse the reading.
// The result tells that caller whether the control was kept.
bool ReadGuiListBox(const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_CONTROL_REF_ARRAY &control_list,
                    INT32 &cursor, DISPLAY_LIST_BOX *list_box)
{
    const INT32 start = cursor;
    const COUNTED_REF_TO_<DISPLAY_LIST_BOX> control(list_box != nullptr ? list_box : new DISPLAY_LIST_BOX);
    ReadGuiControlPlacement(key_list, control_list, cursor, *control);
    // A list box has no keys of its own between placement and font, so the function passed in
    // takes none.
    const bool it_is_complete =
        ReadUntilFontColor(key_list, cursor, *control, [](INT32 position) { return (void)position, false; });
    AppendOrDrop(key_list, control_list, start, *control, it_is_complete);
    return it_is_complete;
}

void ReadGuiButton(const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_CONTROL_REF_ARRAY &control_list,
                   INT32 &cursor)
{
    const COUNTED_REF_TO_<DISPLAY_BUTTON> button(new DISPLAY_BUTTON);
    ReadGuiControlPlacement(key_list, control_list, cursor, *button);
    for (; key_list.IsInside(cursor); ++cursor)
    {
        if (key_list.HasLastPart(cursor, "Texture"))
            button->TextureName = key_list.GetText(cursor);
        else if (key_list.HasLastPart(cursor, "SelectedTexture"))
            button->SelectedTextureName = key_list.GetText(cursor);
        else
            break;
    }
    control_list.AppendItem(DISPLAY_CONTROL_REF(button.Get()));
}

// Creates its textures while the layout is being read, whereas the button stores only their file
// names.
void ReadGuiCheckBox(const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_CONTROL_REF_ARRAY &control_list,
                     INT32 &cursor)
{
    const COUNTED_REF_TO_<DISPLAY_CHECK_BOX> check_box(new DISPLAY_CHECK_BOX);
    ReadGuiControlPlacement(key_list, control_list, cursor, *check_box);
    for (; key_list.IsInside(cursor); ++cursor)
    {
        if (key_list.HasLastPart(cursor, "Texture"))
            check_box->Texture = GRAPHIC_2D_TEXTURE::CreateFromDdsFile(key_list.GetText(cursor)).Get();
        else if (key_list.HasLastPart(cursor, "SelectedTexture"))
            check_box->SelectedTexture =
                GRAPHIC_2D_TEXTURE::CreateFromDdsFile(key_list.GetText(cursor)).Get();
        else
            break;
    }
    control_list.AppendItem(DISPLAY_CONTROL_REF(check_box.Get()));
}

void ReadGuiDropDownList(const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_CONTROL_REF_ARRAY &control_list,
                         INT32 &cursor)
{
    const COUNTED_REF_TO_<DISPLAY_DROPDOWN_LIST> dropdown_list(new DISPLAY_DROPDOWN_LIST);
    // False means that the control has been dropped, so no texture is sought for it. On success it
    // is already in the control list, and the texture set below reaches that same object.
    if (!ReadGuiListBox(key_list, control_list, cursor, dropdown_list.Get()))
        return;
    // The search starts on the "Color" key itself.
    for (; key_list.IsInside(cursor); ++cursor)
        if (key_list.HasLastPart(cursor, "Texture"))
        {
            dropdown_list->Texture = GRAPHIC_2D_TEXTURE::CreateFromDdsFile(key_list.GetText(cursor)).Get();
            return;
        }
}

void ReadGuiDynamicObject(const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_CONTROL_REF_ARRAY &control_list,
                          INT32 &cursor)
{
    const COUNTED_REF_TO_<DISPLAY_DYNAMIC_OBJECT> dynamic_object(new DISPLAY_DYNAMIC_OBJECT);
    ReadGuiControlPlacement(key_list, control_list, cursor, *dynamic_object);
    control_list.AppendItem(DISPLAY_CONTROL_REF(dynamic_object.Get()));
}

void ReadGuiProgressBar(const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_CONTROL_REF_ARRAY &control_list,
                        INT32 &cursor)
{
    const COUNTED_REF_TO_<DISPLAY_PROGRESS_BAR> progress_bar(new DISPLAY_PROGRESS_BAR);
    ReadGuiControlPlacement(key_list, control_list, cursor, *progress_bar);
    // Unlike in the panel, unknown keys are passed over here. Only "ProgressCount" or the end of
    // the keys stops the loop, so the other settings have to stand before it.
    for (; key_list.IsInside(cursor); ++cursor)
    {
        if (key_list.HasLastPart(cursor, "Texture"))
            progress_bar->TextureName = key_list.GetText(cursor);
        else if (key_list.HasLastPart(cursor, "ItIsMirrored"))
            progress_bar->ItIsMirrored = key_list.GetBool(cursor);
        else if (key_list.HasLastPart(cursor, "ItIsVertical"))
            progress_bar->InterfaceSprite->ItIsVertical = key_list.GetBool(cursor);
        else if (key_list.HasLastPart(cursor, "ProgressCount"))
        {
            const PRIMITIVE_TEXT count = key_list.GetText(cursor);
            // The count is parsed from its text: "0.5" gives 0.5, and a text that does not start
            // with a number gives 0.
            progress_bar->ProgressCount =
                count.IsEmpty() ? 0.0f : std::strtof(count.GetCharacters(), nullptr);
            break;
        }
    }
    control_list.AppendItem(DISPLAY_CONTROL_REF(progress_bar.Get()));
}

DISPLAY_USER_INTERFACE_REF BuildUserInterface(const SCRIPT_PROPERTY_TABLE &table)
{
    DISPLAY_CONTROL_REF_ARRAY control_list;
    // This screen-sized control takes index 0, the entry that an empty parent name stands for, and
    // also keeps the list from ever being empty.
    const DISPLAY_CONTROL_REF root_control(new DISPLAY_CONTROL);
    root_control->SetScreenRectangle(
        MATH_VECTOR_2(0.0f, 0.0f),
        MATH_VECTOR_2(DISPLAY_CONTROL::SCREEN_WIDTH, DISPLAY_CONTROL::SCREEN_HEIGHT));
    root_control->UpdateLayout();
    control_list.AppendItem(root_control);

    typedef void (*READER)(const DISPLAY_LAYOUT_KEY_LIST &, DISPLAY_CONTROL_REF_ARRAY &, INT32 &);
    struct CONTROL_KIND
    {
        const char *Prefix;
        READER Reader;
    };
    // The list box reader returns a value and has a fourth parameter, so it needs a wrapper to fit
    // the common signature.
    static const CONTROL_KIND CONTROL_KINDS[] = {
        {"PANEL", &ReadGuiPanel},
        {"TEXT", &ReadGuiTextBox},
        {"LISTBOX", [](const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_CONTROL_REF_ARRAY &control_list,
                       INT32 &cursor) { ReadGuiListBox(key_list, control_list, cursor); }},
        {"BUTTON", &ReadGuiButton},
        {"CHECKBOX", &ReadGuiCheckBox},
        {"DROPDOWNLIST", &ReadGuiDropDownList},
        {"DYNAMICOBJECT", &ReadGuiDynamicObject},
        {"PROGRESSBAR", &ReadGuiProgressBar},
    };
    const DISPLAY_LAYOUT_KEY_LIST key_list(table);
    // The readers advance this same cursor. The increment then steps past the key on which a
    // reader stopped, such as the "Color" that ends a text box.
    for (INT32 cursor = 0; key_list.IsInside(cursor); ++cursor)
    {
        // Three parts mark a key directly under a control, such as "GUI\PANEL1\Parent";
        // "GUI\PANEL1\POSITION\Left" has four and starts nothing.
        if (key_list.GetPartCount(cursor) == 3)
        {
            const PRIMITIVE_TEXT name = key_list.GetPart(cursor, 1);
            // The name's beginning selects the kind, so "TEXT1" and "TEXT_TITLE" are both text
            // boxes. None of these prefixes begins another, so their order is free; a longer
            // variant of one would have to stand before it.
            for (const CONTROL_KIND &kind : CONTROL_KINDS)
                if (name.HasPrefixCharacters(kind.Prefix))
                {
                    kind.Reader(key_list, control_list, cursor);
                    break;
                }
        }
        // Runs after every key, including those that no reader took, on whichever control was
        // added last.
        control_list.GetLastItem()->UpdateLayout();
    }

    DISPLAY_USER_INTERFACE_REF user_interface(new DISPLAY_USER_INTERFACE);
    user_interface->ControlTable = control_list;
    // The search runs from the end, so a control that was left without a parent is preferred to
    // the screen-sized one at index 0. That one becomes the root when all the others are attached.
    for (INT32 index = control_list.GetItemCount() - 1; index >= 0; --index)
        if (control_list[index]->GetParentControl() == nullptr)
        {
            user_interface->RootControl = control_list[index];
            break;
        }
    return user_interface;
}

DISPLAY_USER_INTERFACE_REF LoadUserInterface(const PRIMITIVE_TEXT &path)
{
    const COUNTED_REF_TO_<SCRIPT_PROPERTY_TABLE> table(new SCRIPT_PROPERTY_TABLE);
    ReadLayoutTable(*table, path);
    // Built even when the table could not be filled: an empty table gives an interface holding
    // just the screen-sized root, so the result is never null.
    DISPLAY_USER_INTERFACE_REF user_interface = BuildUserInterface(*table);
    PRIMITIVE_TEXT name = PERSISTENT_FILE_PATH::GetBaseName(path);
    // Cuts a three-letter extension and its dot: "MENU.TXT" has 8 characters and keeps 4, "MENU".
    // A name shorter than four characters becomes empty.
    name.SetItemCount(name.GetCharacterCount() >= 4 ? name.GetCharacterCount() - 4 : 0);
    user_interface->InterfaceName = name;
    return user_interface;
}

DISPLAY_USER_INTERFACE_REF LoadCompiledUserInterface(const PRIMITIVE_TEXT &path)
{
    DISPLAY_USER_INTERFACE_REF user_interface;
    // After a failed read the reference is reset, so a partly read interface is not handed out.
    if (!PERSISTENT_SYSTEM::GetInstance().ReadReferenceFile(
            &user_interface, *DISPLAY_USER_INTERFACE_REF::GetStaticMetaType(), path))
        user_interface.Reset();
    if (!user_interface.IsNull() && !HasSoundControls(*user_interface))
    {
        ReportErrorInFile(path.GetCharacters(), NO_INDEX, "%s", "the controls form no tree");
        // Must come before the reset: controls in a loop of children hold one another, and letting
        // go of the interface alone would not free them.
        ReleaseControls(*user_interface);
        user_interface.Reset();
    }
    return user_interface;
}

DISPLAY_USER_INTERFACE_REF LoadUserInterfaceLayout(const PRIMITIVE_TEXT &controls_path,
                                                   const PRIMITIVE_TEXT &behaviour_path)
{
    const PRIMITIVE_TEXT compiled_path =
        PRIMITIVE_TEXT::AddCharactersAfter(PERSISTENT_FILE_PATH::GetBaseName(controls_path), ".bin");
    // A compiled file takes precedence and is returned without the behaviour file being applied.
    // This is also the one path that can give a null result, when reading or checking fails.
    if (PERSISTENT_SYSTEM::GetInstance().HasInputFile(compiled_path))
        return LoadCompiledUserInterface(compiled_path);
    DISPLAY_USER_INTERFACE_REF user_interface = LoadUserInterface(controls_path);
    if (!behaviour_path.IsEmpty())
        user_interface->AddGuiControls(behaviour_path);
    return user_interface;
}
