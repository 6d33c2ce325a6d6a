/*
 * Checks how text layouts and compiled layouts become a tree of controls. The helpers build the
 * lines of a layout file, the fixture writes them into a test folder and loads them, and the tests
 * inspect the interface, its names in table order and the exact error reports. The controls file
 * makes the controls; the behaviour file then finds them by name and sets focus, navigation, list
 * items and the pointer. A compiled file beside the text takes precedence, and an interface
 * written to one must read back with the same description.
 */
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/TEST/script_preprocessor_test_support.h"
#include "MEDIA/COMMON/DISPLAY/display_button.h"
#include "MEDIA/COMMON/DISPLAY/display_check_box.h"
#include "MEDIA/COMMON/DISPLAY/display_dropdown_list.h"
#include "MEDIA/COMMON/DISPLAY/display_layout_loader.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A layout file: "define", the section GUI, then the lines, each one level below GUI; a line's
// own leading blanks give its depth below that.
std::string Gui(const std::vector<std::string> &lines)
{
    std::string text = "define\n    GUI\n";
    for (const std::string &line : lines)
        text += "        " + line + "\n";
    return text;
}

// The lines of a placement with the four edges.
std::vector<std::string> Control(const std::string &name, const std::vector<std::string> &before,
                                 const char *edges, const std::vector<std::string> &after)
{
    // Keys in "before" stand between the name and POSITION, those in "after" follow the edges. The
    // place matters, as a Parent key is taken only before POSITION.
    std::vector<std::string> lines{name};
    for (const std::string &line : before)
        lines.push_back("    " + line);
    lines.push_back("    POSITION");
    // The edges come as left, right, top, bottom: "40 600 380 440" gives Left = 40, Right = 600,
    // Top = 380, Bottom = 440. GetPixelRectangle uses another order: left, top, right, bottom.
    std::istringstream edge_stream(edges);
    for (const char *edge : {"Left", "Right", "Top", "Bottom"})
    {
        std::string value;
        edge_stream >> value;
        lines.push_back(std::string("        ") + edge + " = " + value);
    }
    for (const std::string &line : after)
        lines.push_back("    " + line);
    return lines;
}

// The lines joined in order.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    // Only one level of nesting is removed, so a call of Join can itself be a part of another, as
    // where a Label goes before a FONT section.
    std::vector<std::string> lines;
    for (const std::vector<std::string> &part : parts)
        lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

// A FONT section of the text or list controls, its Color last.
std::vector<std::string> Font(const char *name_and_size = "    Name = \"arial\"\n    Size = 16")
{
    std::vector<std::string> lines{"FONT"};
    std::istringstream stream(name_and_size);
    // The argument is split at its line breaks, and each line must bring its own four blanks to
    // stand inside the section.
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    lines.push_back("    Justification = 2");
    // Color ends the reading of the font, so keys meant for the font go before it. The blue of 51
    // becomes 51 / 255 = 0.2.
    lines.push_back("    Color = (255, 0, 51, 255)");
    return lines;
}

// The control's rectangle in virtual screen pixels: left, top, right, bottom.
std::vector<float> GetPixelRectangle(const DISPLAY_CONTROL &control)
{
    // The world rectangle exists only after a layout. Its Y grows upward, so the top pixel comes
    // from the maximum: a world top of 100 / 480 gives (1 - 0.20833) * 480 = 380.
    const GEOMETRIC_RECTANGLE &rectangle = control.LocalToWorldBoundingRectangle.Value;
    return {rectangle.Minimum.X * 640.0f, (1.0f - rectangle.Maximum.Y) * 480.0f, rectangle.Maximum.X * 640.0f,
            (1.0f - rectangle.Minimum.Y) * 480.0f};
}

// Expects the control's pixel rectangle to be the four values, to a thousandth of a pixel.
void ExpectPixelRectangle(const DISPLAY_CONTROL &control, const std::vector<float> &expected)
{
    const std::vector<float> rectangle = GetPixelRectangle(control);
    for (size_t index = 0; index < expected.size(); ++index)
        EXPECT_NEAR(rectangle[index], expected[index], 1e-3f) << "edge " << index;
}

// The translation of the label in the current language.
FOREIGN_TEXT Translate(const char *label)
{
    // Comparing with the current translation keeps the tests free of fixed wording; with no
    // foreign system the result is the empty text.
    const FOREIGN_SYSTEM *foreign_system = FOREIGN_SYSTEM::GetInstance();
    return foreign_system != nullptr ? foreign_system->GetTranslation(PRIMITIVE_NAME(label))
                                     : FOREIGN_TEXT::GetEmptyText();
}

// The names of the controls of the table, in order, the root's as "-".
std::string GetNames(const DISPLAY_USER_INTERFACE &user_interface)
{
    std::string names;
    for (INT32 index = 0; index < user_interface.ControlTable.GetItemCount(); ++index)
    {
        const PRIMITIVE_TEXT &name = user_interface.ControlTable[index]->Name;
        // A blank follows each name, the last one too, so the expected strings end in a blank.
        names += (name.IsEmpty() ? std::string("-") : std::string(name.GetCharacters())) + " ";
    }
    return names;
}

// The fixture ties each test to a folder of its own files, a collector of diagnostics and the rule
// that no error is left pending at the end.
class DisplayLayoutTest : public testing::Test
{
protected:
    // The ready-made grammar rules have to exist before a layout is parsed; defining them once
    // serves the whole suite.
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }
    // An error left by earlier code would otherwise be blamed on this test by the check in
    // TearDown.
    void SetUp() override { ClearPendingError(); }
    void TearDown() override { EXPECT_EQ(TakePendingErrorMessage(), ""); }

    // Writes the controls file "test_gui.txt" and, when given, the behaviour file
    // "test_specifics_gui.txt", and loads them.
    DISPLAY_USER_INTERFACE_REF Load(const std::string &controls, const std::string &behaviour = "")
    {
        // Each call overwrites the files of the one before. The base name "test_gui" gives the
        // interface the name "test", which the tests check.
        Folder.Write("test_gui.txt", controls);
        // An empty behaviour means there is none. A behaviour file left from an earlier call is
        // not read, as its name is not passed.
        if (behaviour.empty())
            return LoadUserInterfaceLayout("test_gui.txt", PRIMITIVE_TEXT());
        Folder.Write("test_specifics_gui.txt", behaviour);
        return LoadUserInterfaceLayout("test_gui.txt", "test_specifics_gui.txt");
    }

    // The error diagnostics as "file:line: text" lines.
    std::string GetReports() const
    {
        // The text is compared whole, so the order and the line numbers of the errors count;
        // diagnostics of other kinds are left out. Diagnostics gather over several loads, so tests
        // clear them between cases.
        std::string reports;
        for (const TEST_DIAGNOSTIC &diagnostic : Diagnostics.GetDiagnostics())
            if (diagnostic.Kind == DIAGNOSTIC_KIND::Error)
                reports += diagnostic.SourcePath + ":" + std::to_string(diagnostic.Line) + ": " +
                           diagnostic.Text + "\n";
        return reports;
    }

    SCRIPT_PREPROCESSOR_TEST_FOLDER Folder;
    TEST_DIAGNOSTICS Diagnostics;
};
} // namespace

// Each case writes one controls file and looks at the controls it made. Together they fix in which
// order the keys of a control are read and which key ends it.
TEST_F(DisplayLayoutTest, ControlsFilesMakeTheirControls)
{
    struct CASE
    {
        const char *Name;
        std::vector<std::string> Controls;
        // Runs only after the load gave an interface, so a check may use the tables at once.
        std::function<void(DISPLAY_USER_INTERFACE &)> Check;
    };
    // The start of a name picks the control's type: PANEL, TEXT, BUTTON, LISTBOX, DROPDOWNLIST,
    // PROGRESSBAR or CHECKBOX in these files. The static casts in the checks rely on that.
    const CASE cases[] = {
        {"the worked example: a text box on its panel, the build resumes after Color",
         Join({Control("PANEL_BACKGROUND", {}, "20 620 10 470", {}),
               Control("TEXT_MESSAGE", {"Parent = \"PANEL_BACKGROUND\""}, "40 600 380 440",
                       Join({{"Label = \"display_test_label\""}, Font()})),
               Control("TEXT_AFTER", {}, "0 10 0 10", Font())}),
         [](DISPLAY_USER_INTERFACE &user_interface)
         {
             // Index 0 is the unnamed root the loader makes itself, so the controls of the file
             // start at index 1.
             EXPECT_EQ(GetNames(user_interface), "- PANEL_BACKGROUND TEXT_MESSAGE TEXT_AFTER ");
             auto &text_box = *static_cast<DISPLAY_TEXT_BOX *>(user_interface.ControlTable[2].Get());
             EXPECT_EQ(text_box.GetParentControl(), user_interface.ControlTable[1].Get());
             ExpectPixelRectangle(text_box, {40, 380, 600, 440});
             EXPECT_TRUE(text_box.TextLabel == PRIMITIVE_NAME("display_test_label"));
             EXPECT_TRUE(text_box.InterfaceText->Text == Translate("display_test_label"));
             EXPECT_STREQ(text_box.FontName.GetCharacters(), "arial");
             EXPECT_EQ(text_box.FontSize, 16);
             EXPECT_EQ(text_box.Justification, 2);
             EXPECT_FLOAT_EQ(text_box.FontColor.Blue, 0.2f);
             EXPECT_FLOAT_EQ(text_box.InterfaceText->TextColor.Red, 1.0f);
             // A control without a Parent key becomes the interface's root control, and a later
             // one replaces an earlier one. PANEL_BACKGROUND had that place until TEXT_AFTER was
             // read.
             EXPECT_EQ(user_interface.RootControl.Get(), user_interface.ControlTable[3].Get())
                 << "the last control without a parent";
         }},
        {"one character of Text stays literal, more is a label",
         Join({Control("TEXT_ONE", {}, "0 1 0 1", Join({{"Text = \"?\""}, Font()})),
               Control("TEXT_TWO", {}, "0 1 0 1", Join({{"Text = \"display_test_label\""}, Font()}))}),
         [](DISPLAY_USER_INTERFACE &user_interface)
         {
             auto &one = *static_cast<DISPLAY_TEXT_BOX *>(user_interface.ControlTable[1].Get());
             auto &two = *static_cast<DISPLAY_TEXT_BOX *>(user_interface.ControlTable[2].Get());
             // With a single character the label stays empty and the text is used as it stands,
             // without a translation.
             EXPECT_TRUE(one.TextLabel == PRIMITIVE_NAME());
             EXPECT_EQ(one.LiteralText.GetCharacterCount(), 1);
             EXPECT_EQ(one.LiteralText.GetCharacters()[0], UINT16('?'));
             EXPECT_TRUE(one.InterfaceText->Text == one.LiteralText);
             // The longer text goes into the label, just as a Label key would set it.
             EXPECT_TRUE(two.TextLabel == PRIMITIVE_NAME("display_test_label"));
         }},
        {"Size before Name leaves the font name",
         Control("TEXT_FONT", {}, "0 1 0 1", Font("    Size = 12\n    Name = \"arial\"")),
         [](DISPLAY_USER_INTERFACE &user_interface)
         {
             auto &text_box = *static_cast<DISPLAY_TEXT_BOX *>(user_interface.ControlTable[1].Get());
             // Reading Size moves past the point where Name is looked for, so a Name after it is
             // not taken and the font name stays empty.
             EXPECT_TRUE(text_box.FontName.IsEmpty());
             EXPECT_EQ(text_box.FontSize, 12);
         }},
        {"Tile then TileX keeps the other axis; Parent after POSITION stops a panel",
         Join({Control("PANEL_TILED", {}, "0 1 0 1", {"Tile = 2", "TileX = 3", "Texture = \"tiles\""}),
               Control("PANEL_LATE", {}, "0 1 0 1", {"Parent = \"PANEL_TILED\"", "Texture = \"late\""})}),
         [](DISPLAY_USER_INTERFACE &user_interface)
         {
             auto &tiled = *static_cast<DISPLAY_PANEL *>(user_interface.ControlTable[1].Get());
             // Tile = 2 sets both axes to 2 and TileX = 3 then replaces only the first, giving (3,
             // 2).
             EXPECT_EQ(tiled.InterfaceSprite->TextureTiling, MATH_VECTOR_2(3.0f, 2.0f));
             EXPECT_EQ(tiled.InterfaceSprite->BitmapPositioningType,
                       GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_Tiled);
             EXPECT_STREQ(tiled.TextureName.GetCharacters(), "tiles");
             auto &late = *static_cast<DISPLAY_PANEL *>(user_interface.ControlTable[2].Get());
             // A Parent key after POSITION is not taken, and it ends the panel's keys, so the
             // Texture after it is lost as well.
             EXPECT_EQ(late.GetParentControl(), nullptr);
             EXPECT_TRUE(late.TextureName.IsEmpty());
         }},
        {"of two equal names the first is found; a missing edge is 0",
         Join({Control("PANEL_SAME", {"Parent = \"\""}, "0 100 0 100", {}),
               Control("PANEL_SAME", {"Parent = \"\""}, "0 200 0 200", {}),
               {"BUTTON_CHILD", "    Parent = \"PANEL_SAME\"", "    POSITION", "        Left = 10",
                "        Top = 20", "        Bottom = 30", "        Other = 1"}}),
         [](DISPLAY_USER_INTERFACE &user_interface)
         {
             DISPLAY_CONTROL *first = user_interface.ControlTable[1].Get();
             // The search goes through the table in order, so the second panel of the same name
             // cannot be reached by name, not even as a parent.
             EXPECT_EQ(user_interface.FindControlByName("PANEL_SAME"), first);
             DISPLAY_CONTROL &child = *user_interface.ControlTable[3];
             EXPECT_EQ(child.GetParentControl(), first);
             // The Right key is missing and counts as 0, so the right edge lies to the left of the
             // left one; the layout keeps it so. The unknown key Other changes nothing.
             ExpectPixelRectangle(child, {10, 20, 0, 30});
             // An empty Parent name hangs a control below the loader's own root, which then stays
             // the root control; leaving the key out does not.
             EXPECT_EQ(user_interface.RootControl.Get(), user_interface.ControlTable[0].Get());
         }},
        {"a Label after FONT starts a second control, which the keys' end drops",
         Control("TEXT_TWICE", {}, "0 1 0 1", Join({Font(), {"Label = \"late\""}})),
         [](DISPLAY_USER_INTERFACE &user_interface)
         {
             // Color in the FONT section completes the text box. The Label after it belongs to a
             // second control that never gets its own Color, so it is dropped and the first keeps
             // an empty label.
             EXPECT_EQ(GetNames(user_interface), "- TEXT_TWICE ");
             EXPECT_TRUE(static_cast<DISPLAY_TEXT_BOX *>(user_interface.ControlTable[1].Get())->TextLabel ==
                         PRIMITIVE_NAME());
         }},
        {"drop-down lists find their Texture from Color on; bars end on ProgressCount; check boxes make "
         "pictures",
         Join({Control("DROPDOWNLIST_A", {}, "0 1 0 1", Join({Font(), {"Texture = \"drop\""}})),
               Control("PROGRESSBAR_A", {}, "0 1 0 1",
                       {"Texture = \"bar\"", "ItIsMirrored = true", "Other = 1", "ProgressCount = \"4.5\""}),
               Control("CHECKBOX_A", {}, "0 1 0 1", {"Texture = \"box\"", "SelectedTexture = \"ticked\""})}),
         [](DISPLAY_USER_INTERFACE &user_interface)
         {
             EXPECT_EQ(GetNames(user_interface), "- DROPDOWNLIST_A PROGRESSBAR_A CHECKBOX_A ");
             auto &dropdown = *static_cast<DISPLAY_DROPDOWN_LIST *>(user_interface.ControlTable[1].Get());
             // For this type the Texture key stands after the font's Color and is still found.
             EXPECT_FALSE(dropdown.Texture.IsNull());
             EXPECT_FLOAT_EQ(dropdown.FontColor.Red, 1.0f);
             auto &bar = *static_cast<DISPLAY_PROGRESS_BAR *>(user_interface.ControlTable[2].Get());
             EXPECT_STREQ(bar.TextureName.GetCharacters(), "bar");
             EXPECT_TRUE(bar.ItIsMirrored);
             // The count is read from quoted text, and the unknown key before it is stepped over.
             EXPECT_FLOAT_EQ(bar.ProgressCount, 4.5f);
             auto &check_box = *static_cast<DISPLAY_CHECK_BOX *>(user_interface.ControlTable[3].Get());
             EXPECT_FALSE(check_box.Texture.IsNull());
             EXPECT_FALSE(check_box.SelectedTexture.IsNull());
             // The two names must give two separate textures, or a ticked box could not be told
             // from an empty one.
             EXPECT_NE(check_box.Texture.Get(), check_box.SelectedTexture.Get());
         }},
        {"names of no control type make nothing",
         Join({Control("LABEL_X", {}, "0 1 0 1", {}), Control("BUTTON_Y", {}, "0 1 0 1", {})}),
         [](DISPLAY_USER_INTERFACE &user_interface) { EXPECT_EQ(GetNames(user_interface), "- BUTTON_Y "); }},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        DISPLAY_USER_INTERFACE_REF user_interface = Load(Gui(test_case.Controls));
        // Stops the test here, because the checks below would go through a null interface.
        ASSERT_FALSE(user_interface.IsNull());
        EXPECT_STREQ(user_interface->InterfaceName.GetCharacters(), "test");
        test_case.Check(*user_interface);
        // An error pending from this case must not reach the next one or the check in TearDown.
        ClearPendingError();
    }
}

// The behaviour file names controls made by the controls file and sets their properties. The order
// of the keys in a section counts, since general keys, the NAVIGATION section and list keys are
// looked for in turn.
TEST_F(DisplayLayoutTest, BehaviourFilesSetFocusNavigationItemsAndThePointer)
{
    // BUTTON_NEXT comes before BUTTON_BACK in the file but hangs below the root, while BUTTON_BACK
    // is a child of the panel. This is what tells table order from tree order in the list of
    // texture names.
    const std::string controls =
        Gui(Join({Control("PANEL_MENU", {"Parent = \"\""}, "0 640 0 480", {"Texture = \"menu\""}),
                  Control("BUTTON_NEXT", {"Parent = \"\""}, "0 10 0 10", {"Texture = \"next\""}),
                  Control("LISTBOX_MENU", {"Parent = \"PANEL_MENU\""}, "100 300 100 300", Font()),
                  Control("BUTTON_BACK", {"Parent = \"PANEL_MENU\""}, "0 10 0 10", {"Texture = \"back\""})}));
    const std::string behaviour =
        Gui(Join({{"LISTBOX_MENU", "    HasJoypadFocus = true", "    NonFocusColor = (255, 0, 0, 255)",
                   "    NAVIGATION", "        Down = \"BUTTON_BACK\"", "        Up = \"NOBODY\"",
                   "    ItemCount = 5", "    Item2 = \"second\"", "    ItemSpacing = 7",
                   "    SelectionColor = (0, 255, 0, 255)", "    HilightColor = (0, 0, 255, 255)"},
                  {"BUTTON_BACK", "    NAVIGATION", "        Left = \"LISTBOX_MENU\"",
                   "    NonFocusColor = (0, 0, 255, 255)", "    HasJoypadFocus = true"},
                  {"POINTER", "    Texture = \"cursor\"", "    Hotspot = (32, 48)"}}));
    DISPLAY_USER_INTERFACE_REF user_interface = Load(controls, behaviour);
    ASSERT_FALSE(user_interface.IsNull());

    // The cast rests on the name: a LISTBOX name has made a DISPLAY_LIST_BOX.
    auto &list = *static_cast<DISPLAY_LIST_BOX *>(user_interface->FindControlByName("LISTBOX_MENU"));
    DISPLAY_CONTROL *back = user_interface->FindControlByName("BUTTON_BACK");
    EXPECT_TRUE(list.ItHasJoypadFocus);
    // The focus read from the file also leaves the list undimmed.
    EXPECT_FALSE(list.UseNonFocusColor);
    // The colour from the file replaces the default grey, whose green is 0.4.
    EXPECT_FLOAT_EQ(list.NonFocusColor.Green, 0.0f);
    EXPECT_EQ(list.NavigateDownControl.Get(), back);
    // A name that belongs to no control leaves the link null.
    EXPECT_EQ(list.NavigateUpControl.Get(), nullptr);
    EXPECT_EQ(list.ItemTable.GetItemCount(), 5);
    // One interface text exists for each item, so the two tables have to grow and shrink together.
    EXPECT_EQ(list.InterfaceTextTable.GetItemCount(), 5);
    // Items are numbered from 1 in the file, so Item2 is at index 1.
    EXPECT_TRUE(list.ItemTable[1].TextLabel == PRIMITIVE_NAME("second"));
    EXPECT_EQ(list.ItemSpacing, 7);
    EXPECT_FLOAT_EQ(list.SelectionFontColor.Green, 1.0f);
    EXPECT_FLOAT_EQ(list.HilightedFontColor.Blue, 1.0f);

    // The key right after a plain control's NAVIGATION section is stepped over; the next one
    // starts its general keys again.
    EXPECT_EQ(back->NavigateLeftControl.Get(), &list);
    // The file asks for blue 255, but the key is the one stepped over, so the default of 0.4
    // remains.
    EXPECT_FLOAT_EQ(back->NonFocusColor.Blue, 0.4f);
    EXPECT_TRUE(back->ItHasJoypadFocus);

    ASSERT_FALSE(user_interface->Pointer.IsNull());
    EXPECT_STREQ(user_interface->Pointer->TextureFilePath.GetCharacters(), "cursor");
    // The hotspot is given in pixels and stored as a fraction of the screen: 32 / 640 = 0.05
    // across and 48 / 480 = 0.1 down, with no flip of Y.
    EXPECT_FLOAT_EQ(user_interface->Pointer->NormalizedHotspot.X, 32.0f / 640.0f);
    EXPECT_FLOAT_EQ(user_interface->Pointer->NormalizedHotspot.Y, 48.0f / 480.0f);

    // Texture names below the root, depth first; the pointer's last.
    PRIMITIVE_ARRAY_OF_<PRIMITIVE_TEXT> names;
    user_interface->GetTextureNameTable(names);
    std::string joined;
    for (INT32 index = 0; index < names.GetItemCount(); ++index)
        joined += std::string(names[index].GetCharacters()) + " ";
    // The panel's child "back" comes before "next", its parent's sibling, although "next" stands
    // earlier in the file. The list box has no texture and adds no name.
    EXPECT_EQ(joined, "menu back next cursor ");
    EXPECT_EQ(user_interface->RootControl.Get(), user_interface->ControlTable[0].Get());

    // A smaller item count drops the selection and the hilight, a bigger one keeps them; a focus
    // key after the list keys is not read.
    struct COUNT_CASE
    {
        INT32 Count;
        INT32 Selection;
    };
    // The two counts follow each other on the same list: from 5 to 7 the selection stays at 2,
    // from 7 to 3 it becomes -1. It is dropped although index 2 would still exist among three
    // items, since any smaller count clears it.
    for (const COUNT_CASE &count_case : {COUNT_CASE{7, 2}, COUNT_CASE{3, -1}})
    {
        // Set again in each pass, so that each count starts from the same selection, hilight and
        // missing focus.
        list.SelectionIndex = 2;
        list.HilightIndex = 2;
        list.ItHasJoypadFocus = false;
        Folder.Write("more_specifics_gui.txt",
                     Gui({"LISTBOX_MENU", "    ItemCount = " + std::to_string(count_case.Count),
                          "    HasJoypadFocus = true"}));
        // A further behaviour file can be applied to an interface that is already loaded, and it
        // changes the controls in place.
        user_interface->AddGuiControls("more_specifics_gui.txt");
        EXPECT_EQ(list.ItemTable.GetItemCount(), count_case.Count);
        EXPECT_EQ(list.SelectionIndex, count_case.Selection);
        EXPECT_EQ(list.HilightIndex, count_case.Selection);
        // HasJoypadFocus stands after ItemCount here; by then the general keys are no longer read,
        // so the focus stays off.
        EXPECT_FALSE(list.ItHasJoypadFocus);
    }
}

// A refused key leaves a report with its file and line, while the load still gives an interface.
// The names show which controls were kept.
TEST_F(DisplayLayoutTest, RefusedKeysAreReportedWhereTheyWereWritten)
{
    struct CASE
    {
        const char *Name;
        std::string Controls;
        std::string Behaviour;
        // Both strings are compared whole, so an additional control or report fails the case as
        // well.
        const char *Names;
        const char *Reports;
    };
    // One list box that two cases share, each with its own behaviour file.
    const std::string list = Gui(Control("LISTBOX_A", {}, "0 1 0 1", Font()));
    const std::string items = Gui({"LISTBOX_A", "    ItemCount = 2", "    Item0 = \"x\"", "    Item3 = \"y\"",
                                   "    ItemCount = 99999", "    Item2 = \"z\""});
    const CASE cases[] = {
        {"a text box without Color",
         Gui(Join({Control("TEXT_A", {}, "0 1 0 1", {"FONT", "    Size = 2"}),
                   Control("PANEL_B", {}, "0 1 0 1", {})})),
         "", "- ", "test_gui.txt:4: control dropped, its FONT section has no Color : TEXT_A\n"},
        {"the keys end inside a placement", Gui({"PANEL_C", "    POSITION", "        Left = 1"}), "",
         "- PANEL_C ", "test_gui.txt:4: the keys end inside the placement of PANEL_C\n"},
        {"a section naming no control", list,
         Gui({"LISTBOX_NONE", "    ItemCount = 2", "    Item1 = \"x\"", "LISTBOX_A", "    ItemCount = 1"}),
         "- LISTBOX_A ", "test_specifics_gui.txt:4: no control of the name : LISTBOX_NONE\n"},
        {"item numbers and counts out of range", list, items, "- LISTBOX_A ",
         "test_specifics_gui.txt:5: item number out of range in LISTBOX_A\n"
         "test_specifics_gui.txt:6: item number out of range in LISTBOX_A\n"
         "test_specifics_gui.txt:7: item count out of range in LISTBOX_A\n"},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        // Reports gather over the cases, so each starts with none.
        Diagnostics.Clear();
        DISPLAY_USER_INTERFACE_REF user_interface = Load(test_case.Controls, test_case.Behaviour);
        ASSERT_FALSE(user_interface.IsNull());
        EXPECT_EQ(GetNames(*user_interface), test_case.Names);
        EXPECT_EQ(GetReports(), test_case.Reports);
    }
    // The refused count kept the items, and the last label was taken.
    DISPLAY_USER_INTERFACE_REF user_interface = Load(list, items);
    // The refused count of 99999 left the two items of the first count in place.
    ASSERT_EQ(static_cast<DISPLAY_LIST_BOX *>(user_interface->FindControlByName("LISTBOX_A"))
                  ->ItemTable.GetItemCount(),
              2);
    Diagnostics.Clear();
    auto &list_box = *static_cast<DISPLAY_LIST_BOX *>(user_interface->FindControlByName("LISTBOX_A"));
    // Item2 stands after three refused keys and is still taken, so a refusal does not end the
    // section.
    EXPECT_TRUE(list_box.ItemTable[1].TextLabel == PRIMITIVE_NAME("z"));
}

// When "test_gui.bin" stands beside "test_gui.txt", only the compiled file decides the result. It
// must hold an interface whose controls form a proper tree.
TEST_F(DisplayLayoutTest, ACompiledLayoutWinsAndOnlyInterfacesAreTakenFromOne)
{
    const std::string controls = Gui(Control("PANEL_TEXT", {}, "0 1 0 1", {}));
    const std::string behaviour = Gui({"POINTER", "    Texture = \"cursor\""});
    // Only the text layout: named after the base name.
    DISPLAY_USER_INTERFACE_REF from_text = Load(controls, behaviour);
    EXPECT_STREQ(from_text->InterfaceName.GetCharacters(), "test");
    // The pointer can only come from the behaviour file, so its presence shows that the file was
    // read. With a compiled layout the same check is turned round.
    EXPECT_FALSE(from_text->Pointer.IsNull());

    struct CASE
    {
        const char *Name;
        // A plain pointer; the references declared below keep the stored objects alive through the
        // loop.
        META_COUNTED_OBJECT *Stored;
        // The report expected, "" when the interface is read.
        const char *Report;
    };
    DISPLAY_USER_INTERFACE_REF compiled(new DISPLAY_USER_INTERFACE);
    // A name and a layer the text files would not give, so the checks can tell which layout was
    // loaded.
    compiled->InterfaceName = "compiled";
    compiled->LayerIndex = 4;
    // Never placed, so it has no edge functions. It serves as the object that is no interface and
    // as the control without edges.
    const DISPLAY_CONTROL_REF control(new DISPLAY_CONTROL);
    // Controls whose walks would never end or would meet nothing.
    DISPLAY_USER_INTERFACE_REF looped(new DISPLAY_USER_INTERFACE);
    const DISPLAY_CONTROL_REF loop(new DISPLAY_CONTROL);
    // Placed properly, so that being its own child is the only thing wrong with this control.
    loop->SetScreenRectangle(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(1.0f, 1.0f));
    // Appended straight to the table, making a cycle of references that has to be cut at the end
    // of the test.
    loop->ChildControlTable.AppendItem(loop);
    looped->ControlTable.AppendItem(loop);
    looped->RootControl = loop;
    DISPLAY_USER_INTERFACE_REF holed(new DISPLAY_USER_INTERFACE);
    // A null entry in the table, the control that is missing.
    holed->ControlTable.AppendItem(DISPLAY_CONTROL_REF());
    DISPLAY_USER_INTERFACE_REF edgeless(new DISPLAY_USER_INTERFACE);
    edgeless->ControlTable.AppendItem(control);
    for (const CASE &test_case :
         {CASE{"an interface", compiled.Get(), ""}, CASE{"a control", control.Get(), "bad pointer type"},
          CASE{"a control its own child", looped.Get(), "the controls form no tree"},
          CASE{"a missing control", holed.Get(), "the controls form no tree"},
          CASE{"a control without edges", edgeless.Get(), "the controls form no tree"}})
    {
        SCOPED_TRACE(test_case.Name);
        TEST_MEMORY_STREAM stream;
        stream.OpenMetaOutput(false);
        // The object's own type goes along with it, which lets the reader refuse a stored control
        // where an interface is wanted.
        stream.WriteObject(test_case.Stored->GetMetaType(), test_case.Stored);
        stream.Close();
        // Same base name as the text layout, so the next Load finds it although it asks for the
        // text file.
        Folder.Write("test_gui.bin", std::string(stream.Bytes.begin(), stream.Bytes.end()));
        Diagnostics.Clear();
        DISPLAY_USER_INTERFACE_REF user_interface = Load(controls, behaviour);
        EXPECT_FALSE(IsErrorPending());
        if (*test_case.Report != 0)
        {
            // A refused compiled layout does not fall back to the text files, though both are
            // there and would load.
            EXPECT_TRUE(user_interface.IsNull());
            // The report has to name the compiled file, not the text one that was asked for.
            EXPECT_NE(GetReports().find("test_gui.bin"), std::string::npos) << GetReports();
            EXPECT_NE(GetReports().find(test_case.Report), std::string::npos) << GetReports();
            continue;
        }
        ASSERT_FALSE(user_interface.IsNull());
        EXPECT_STREQ(user_interface->InterfaceName.GetCharacters(), "compiled");
        EXPECT_EQ(user_interface->LayerIndex, 4);
        EXPECT_TRUE(user_interface->Pointer.IsNull()) << "no behaviour file is read";
    }
    // The control holds a reference to itself, so it would never be released if its child table
    // were not emptied.
    loop->ChildControlTable.SetEmpty();

    // Names of fewer than four characters, and a compiled layout that does not exist.
    Folder.Write("abc.txt", controls);
    // The interface's name is the base name without its last four characters, such as "_gui";
    // "abc" is too short for that and gives an empty name.
    EXPECT_TRUE(LoadUserInterface("abc.txt")->InterfaceName.IsEmpty());
    // No file of this name is written here; an interface still comes back, named from
    // "game_load_gui" less four characters.
    EXPECT_STREQ(LoadUserInterface("game_load_gui.txt")->InterfaceName.GetCharacters(), "game_load");
    Diagnostics.Clear();
    // Here a file that does not exist gives null, and no error stays pending.
    EXPECT_TRUE(LoadCompiledUserInterface("none.bin").IsNull());
    EXPECT_FALSE(IsErrorPending());
}

namespace
{
// The index in the interface's table of the control; -1 for none.
INT32 GetControlIndex(const DISPLAY_USER_INTERFACE &user_interface, const DISPLAY_CONTROL *control)
{
    // Compares addresses, not names, so controls of equal name stay distinct. In a table without
    // null entries a null control gives -1, which is how Describe prints a missing parent or link.
    for (INT32 index = 0; index < user_interface.ControlTable.GetItemCount(); ++index)
        if (user_interface.ControlTable[index].Get() == control)
            return index;
    return -1;
}

// One line per control: type, name, pixel rectangle, parent, children, navigation links and items
// (controls by their index), then the root, the pointer and the name.
std::string Describe(const DISPLAY_USER_INTERFACE &user_interface)
{
    // The text is what two interfaces are compared by, so a property left out here would not be
    // checked. Numbers have the stream's usual six digits; smaller differences do not show.
    std::ostringstream text;
    for (INT32 index = 0; index < user_interface.ControlTable.GetItemCount(); ++index)
    {
        const DISPLAY_CONTROL &control = *user_interface.ControlTable[index];
        text << control.GetMetaType()->GetName().GetCharacters() << " " << control.Name.GetCharacters();
        for (float edge : GetPixelRectangle(control))
            text << " " << edge;
        // Controls are written as table indices, because the addresses of a copy differ from those
        // of the original.
        text << " parent " << GetControlIndex(user_interface, control.GetParentControl()) << " children";
        for (INT32 child = 0; child < control.ChildControlTable.GetItemCount(); ++child)
            text << " " << GetControlIndex(user_interface, control.ChildControlTable[child].Get());
        text << " links " << GetControlIndex(user_interface, control.NavigateLeftControl.Get()) << " "
             << GetControlIndex(user_interface, control.NavigateRightControl.Get()) << " "
             << GetControlIndex(user_interface, control.NavigateUpControl.Get()) << " "
             << GetControlIndex(user_interface, control.NavigateDownControl.Get()) << " focus "
             << control.ItHasJoypadFocus;
        // Only list boxes and types derived from them have items to print; for others the cast
        // gives null.
        if (const auto *list = dynamic_cast<const DISPLAY_LIST_BOX *>(&control))
        {
            text << " items";
            // An item without a label adds only its blank, so an empty item between two others
            // shows as two blanks in a row.
            for (INT32 item = 0; item < list->ItemTable.GetItemCount(); ++item)
                text << " " << list->ItemTable[item].TextLabel.GetText().GetCharacters();
        }
        text << "\n";
    }
    text << "root " << GetControlIndex(user_interface, user_interface.RootControl.Get()) << " pointer ";
    if (!user_interface.Pointer.IsNull())
        text << user_interface.Pointer->TextureFilePath.GetCharacters() << " "
             << user_interface.Pointer->NormalizedHotspot.X << " "
             << user_interface.Pointer->NormalizedHotspot.Y;
    text << " name " << user_interface.InterfaceName.GetCharacters() << " layer "
         << user_interface.LayerIndex;
    return text.str();
}
} // namespace

// Builds an interface from text, writes it to a stream, reads it back and compares the two
// descriptions.
TEST_F(DisplayLayoutTest, AnInterfaceWrittenByTheMetaStreamReadsBackTheSame)
{
    const std::string controls = Gui(
        Join({Control("PANEL_BACK", {"Parent = \"\""}, "20 620 10 470", {"Texture = \"back\""}),
              Control("LISTBOX_MENU", {"Parent = \"PANEL_BACK\""}, "100 300 100 300", Font()),
              Control("TEXT_TITLE", {"Parent = \"PANEL_BACK\""}, "40 600 20 60",
                      Join({{"Label = \"title\""}, Font()})),
              Control("BUTTON_OK", {"Parent = \"PANEL_BACK\""}, "10 50 400 440", {"Texture = \"ok\""}),
              Control("PROGRESSBAR_LOAD", {"Parent = \"\""}, "0 640 470 480", {"ProgressCount = \"3\""})}));
    // The list links down to the button and the button links up to the list, so the written object
    // graph has a cycle that must be restored by identity. Item2 is left without a label.
    const std::string behaviour = Gui(Join(
        {{"LISTBOX_MENU", "    HasJoypadFocus = true", "    NAVIGATION", "        Down = \"BUTTON_OK\"",
          "    ItemCount = 3", "    Item1 = \"first\"", "    Item3 = \"third\""},
         {"BUTTON_OK", "    NAVIGATION", "        Up = \"LISTBOX_MENU\"", "        Left = \"TEXT_TITLE\""},
         {"POINTER", "    Texture = \"cursor\"", "    Hotspot = (16, 24)"}}));
    DISPLAY_USER_INTERFACE_REF written = Load(controls, behaviour);
    ASSERT_FALSE(written.IsNull());
    // Set by hand to make the layer something the comparison can notice.
    written->LayerIndex = 3;
    const std::string description = Describe(*written);
    // Makes sure that the description really holds the three items, the empty one between;
    // otherwise two descriptions without items could agree and prove nothing.
    ASSERT_NE(description.find("items first  third"), std::string::npos) << description;

    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    stream.WriteObject(written->GetMetaType(), written.Get());
    stream.Close();
    // Takes any error from the writing first, so that it is not mistaken for one of the reading.
    ASSERT_EQ(TakePendingErrorMessage(), "");
    const std::string bytes(stream.Bytes.begin(), stream.Bytes.end());
    Folder.Write("round_gui.bin", bytes);
    DISPLAY_USER_INTERFACE_REF read = LoadCompiledUserInterface("round_gui.bin");
    ASSERT_FALSE(read.IsNull()) << GetReports();
    // The read interface must be a new object, or the comparison would set the first against
    // itself.
    EXPECT_NE(read.Get(), written.Get());
    EXPECT_EQ(Describe(*read), description);

    // Cut short anywhere, the file gives no interface and leaves no error.
    for (size_t size : {size_t(0), bytes.size() / 3, bytes.size() - 1})
    {
        SCOPED_TRACE(size);
        // Tries an empty file, one of a third of the bytes and one short of its last byte only,
        // each replacing the whole file written before.
        Folder.Write("round_gui.bin", bytes.substr(0, size));
        // A file cut short gives null and not a partly filled interface, even with a single byte
        // missing.
        EXPECT_TRUE(LoadCompiledUserInterface("round_gui.bin").IsNull());
        EXPECT_FALSE(IsErrorPending());
    }
}
