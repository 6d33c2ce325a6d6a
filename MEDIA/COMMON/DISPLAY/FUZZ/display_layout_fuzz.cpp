/*
 * Feeds arbitrary bytes to the reader of text layouts. One input carries two files, split at its
 * first zero byte: the controls are loaded into a user interface, then the behaviours are applied
 * to it, and its texture names are listed to walk the result. The seeds are joined with the same
 * zero byte, so ReadLayout takes them apart exactly as they were written. All runs share one
 * folder object, which is unmounted at the end of each run.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "MEDIA/COMMON/DISPLAY/display_layout_loader.h"

#include <algorithm>

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("display_layout");
    return folder;
}

// Reads the input up to its first zero byte as a controls file and the rest as its behaviour
// file, then lists the layout's texture names.
void ReadLayout(const UINT8 *bytes, size_t byte_count)
{
    // The comma expression lets a static initializer call a function: the grammar rules are
    // defined once, on the first input, and before anything is parsed. The value itself is always
    // true and has no use.
    static const bool it_has_rules = (PARSED_GRAMMAR::DefineReadyMadeRules(), true);
    (void)it_has_rules;
    const UINT8 *end = bytes + byte_count;
    // Without a zero byte the search answers the end, and the whole input becomes the controls
    // file.
    const UINT8 *separator = std::find(bytes, end, UINT8(0));
    FUZZ_FOLDER &folder = GetFolder();
    // The bytes "ab", zero, "cd" give the controls "ab" and the behaviours "cd". Later zero bytes
    // stay in the behaviours. The test for the end matters, since separator + 1 would then lie
    // beyond the input.
    folder.WriteFile("fuzz_specifics_gui.txt",
                     separator == end ? std::string() : std::string(separator + 1, end));
    folder.WriteInput("fuzz_gui.txt", bytes, size_t(separator - bytes));
    DISPLAY_USER_INTERFACE_REF user_interface = LoadUserInterface(folder.GetLogicalPath("fuzz_gui.txt"));
    // The behaviours come second because they refer by name to controls that the first file
    // created.
    user_interface->AddGuiControls(folder.GetLogicalPath("fuzz_specifics_gui.txt"));
    PRIMITIVE_ARRAY_OF_<PRIMITIVE_TEXT> names;
    user_interface->GetTextureNameTable(names);
    // Most mutated inputs are refused by the parser; the error is cleared so that the next input
    // starts with none pending.
    ClearPendingError();
    folder.Unmount();
}

// A controls file of every control type, and behaviour files with focus, navigation, items, an
// object and the pointer.
void WriteLayoutSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    // The entries vary on purpose from control to control: the panel has an empty parent, the
    // title and the list box name the panel, and the others have no parent entry. The font of the
    // drop-down list has another order and an entry "Other", and the progress count is a text
    // instead of a number.
    const char controls[] =
        "define\n"
        "    GUI\n"
        "        PANEL_BACK\n"
        "            Parent = \"\"\n"
        "            POSITION\n"
        "                Left = 0\n                Right = 640\n"
        "                Top = 0\n                Bottom = 480\n"
        "            Texture = \"back\"\n"
        "            Tile = 2\n            TileY = 3\n            ItIsVertical = true\n"
        "        TEXT_TITLE\n"
        "            Parent = \"PANEL_BACK\"\n"
        "            POSITION\n"
        "                Left = 40\n                Right = 600\n"
        "                Top = 20\n                Bottom = 60\n"
        "            Text = \"?\"\n"
        "            FONT\n"
        "                Name = \"arial\"\n                Size = 16\n"
        "                Justification = 2\n                Color = (255, 255, 255, 255)\n"
        "        LISTBOX_MENU\n"
        "            Parent = \"PANEL_BACK\"\n"
        "            POSITION\n"
        "                Left = 100\n                Right = 300\n"
        "                Top = 100\n                Bottom = 300\n"
        "            FONT\n"
        "                Name = \"arial\"\n                Size = 12\n"
        "                Justification = 0\n                Color = (255, 0, 0, 255)\n"
        "        DROPDOWNLIST_LEVEL\n"
        "            POSITION\n"
        "                Left = 1\n                Right = 2\n"
        "                Top = 3\n                Bottom = 4\n"
        "            FONT\n"
        "                Size = 12\n                Name = \"arial\"\n"
        "                Other = 1\n                Color = (1, 2, 3, 4)\n"
        "            Texture = \"drop\"\n"
        "        BUTTON_OK\n"
        "            POSITION\n"
        "                Left = 1\n                Right = 2\n"
        "                Top = 3\n                Bottom = 4\n"
        "            Texture = \"ok\"\n            SelectedTexture = \"ok_on\"\n"
        "        CHECKBOX_SOUND\n"
        "            POSITION\n"
        "                Left = 1\n                Right = 2\n"
        "                Top = 3\n                Bottom = 4\n"
        "            Texture = \"box\"\n"
        "        DYNAMICOBJECT_JUDOKA\n"
        "            POSITION\n"
        "                Left = 1\n                Right = 2\n"
        "                Top = 3\n                Bottom = 4\n"
        "        PROGRESSBAR_LOAD\n"
        "            POSITION\n"
        "                Left = 1\n                Right = 2\n"
        "                Top = 3\n                Bottom = 4\n"
        "            ItIsMirrored = true\n            ProgressCount = \"3\"\n";
    // The first text is empty. The second is well formed but leaves out Item2 of its three items.
    // The third names a control that the controls file lacks, and sets a count of 99999, an item
    // and then a count of 0 on the same list box.
    const char *const behaviours[] = {
        "",
        "define\n"
        "    GUI\n"
        "        LISTBOX_MENU\n"
        "            HasJoypadFocus = true\n"
        "            NonFocusColor = (128, 128, 128, 255)\n"
        "            NAVIGATION\n"
        "                Down = \"BUTTON_OK\"\n"
        "            ItemCount = 3\n            Item1 = \"first\"\n            Item3 = \"third\"\n"
        "            SelectionColor = (0, 255, 0, 255)\n            HilightColor = (0, 0, 255, 255)\n"
        "        BUTTON_OK\n"
        "            NAVIGATION\n"
        "                Up = \"LISTBOX_MENU\"\n"
        "            NonFocusColor = (1, 2, 3, 4)\n"
        "        DYNAMICOBJECT_JUDOKA\n"
        "            Object = \"judoka\"\n"
        "        POINTER\n"
        "            Texture = \"cursor\"\n            Hotspot = (16, 24)\n",
        "define\n"
        "    GUI\n"
        "        MISSING\n"
        "            ItemCount = 2\n"
        "        LISTBOX_MENU\n"
        "            ItemCount = 99999\n            Item7 = \"none\"\n            ItemCount = 0\n",
    };
    for (const char *behaviour : behaviours)
    {
        // The size of the array includes the terminating zero of the literal; taking 1 off keeps
        // it out, so that the only zero is the one pushed next.
        FUZZ_INPUT seed(controls, controls + sizeof(controls) - 1);
        // Pushed even before the empty behaviours, so every seed shows the fuzzer the separator.
        seed.push_back(0);
        // The length stops at the terminator, which is therefore not copied into the seed.
        seed.insert(seed.end(), behaviour, behaviour + std::char_traits<char>::length(behaviour));
        seed_array.push_back(seed);
    }
}
} // namespace

FUZZ_TARGET(display_layout, ReadLayout, WriteLayoutSeeds);
