/*
 * Proves that the checks on screen layouts accept sound data and report a broken rule by file and,
 * where there is one, by line. The first two tests write layout texts into a test folder and build
 * a run folder from them; the first then repeats the check on changed files, while the second
 * expects the build itself to fail. The last test reads the list of required controls directly,
 * without a build. The expected messages hold line numbers counted from 1 in the text constants,
 * so adding or removing a line in a constant shifts the numbers in the cases that use it.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/CHECKER/data_run_checker.h"
#include "TOOLS/DATA/READER/data_layout_list.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_commands.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A layout of a panel, a labelled text and a list with its behaviour file.
const char CONTROLS_FILE[] = "define\n"
                             "    GUI\n"
                             "        PANEL_BACK\n"
                             "            Parent = \"\"\n"
                             "            POSITION\n"
                             "                Left = 0\n"
                             "                Right = 640\n"
                             "                Top = 0\n"
                             "                Bottom = 480\n"
                             "            Texture = \"grain\"\n"
                             "        TEXT_TITLE\n"
                             "            Parent = \"PANEL_BACK\"\n"
                             "            POSITION\n"
                             "                Left = 10\n"
                             "                Right = 630\n"
                             "                Top = 10\n"
                             "                Bottom = 40\n"
                             "            Label = \"Title\"\n"
                             "            FONT\n"
                             "                Name = \"futuram\"\n"
                             "                Size = 12\n"
                             "                Justification = 2\n"
                             "                Color = (255, 255, 255, 255)\n"
                             "        LISTBOX_MENU\n"
                             "            Parent = \"PANEL_BACK\"\n"
                             "            POSITION\n"
                             "                Left = 10\n"
                             "                Right = 630\n"
                             "                Top = 60\n"
                             "                Bottom = 400\n"
                             "            FONT\n"
                             "                Name = \"futuram\"\n"
                             "                Size = 12\n"
                             "                Justification = 0\n"
                             "                Color = (255, 255, 255, 255)\n";
const char BEHAVIOUR_FILE[] = "define\n"
                              "    GUI\n"
                              "        LISTBOX_MENU\n"
                              "            HasJoypadFocus = true\n"
                              "            NAVIGATION\n"
                              "                Up = \"TEXT_TITLE\"\n"
                              "            ItemCount = 1\n"
                              "            Item1 = \"Title\"\n";
const char REQUIRED_CONTROLS[] = "test_gui.txt test_specifics_gui.txt\n"
                                 "    LISTBOX_MENU    list\n"
                                 "    TEXT_TITLE      text\n";

// The sample data with a baked font, a texture, the layout, its labels and its required
// controls, each file as given.
void WriteLayoutData(const DATA_TEST_FOLDER &folder, const std::string &controls,
                     const std::string &behaviour, const std::string &required_controls,
                     const std::string &layout_labels, const std::string &extra_packs)
{
    // The file paths are the same on each call, so a later call replaces what an earlier one
    // wrote. The loop over the cases relies on this to undo the previous case's change.
    folder.WriteData("CONFIG/game.txt", "rules = 1\n");
    // This line offers futuram at size 12, the size both FONT sections of the layout ask for. The
    // case that asks for size 13 fails against this line.
    folder.WriteData("FONT/fonts.txt", "futuram DejaVuSans.ttf 12\n");
    folder.WriteData("FONT/code_texts.txt", "# code\nA\n");
    // The texture's name is what the layout's Texture key gives without an extension; the pack
    // list below stages it as grain.dds. A layout asking for grains therefore finds nothing.
    folder.WriteData("TEXTURE/textures.txt", "grain 8x8 stripes vertical 2 ff0000 00ff00\n");
    folder.WriteData("LAYOUT/test_gui.txt", controls);
    folder.WriteData("LAYOUT/test_specifics_gui.txt", behaviour);
    // A compiled form, which the game would load in place of the text layout once packed.
    folder.WriteData("LAYOUT/test_gui.bin", "compiled");
    // A second layout without a behaviour file, staged only where a case packs it.
    folder.WriteData("LAYOUT/other_gui.txt", controls);
    // The list is tied to the layout files by name and to their controls by name and kind, so
    // renaming a control in one text means renaming it in the other.
    folder.WriteData("LAYOUT/required_controls.txt", required_controls);
    // The labels are checked both ways: a label shown by a layout must be listed here, and a label
    // listed here must be shown by a layout. Adding one to either side alone is reported.
    folder.WriteData("LAYOUT/layout_labels.txt", layout_labels);
    // A row gives a source file, the pack it goes into and the folder inside that pack. Neither
    // test_gui.bin nor other_gui.txt has a row here, so both stay out of the run folder until a
    // case passes a row for one in extra_packs.
    folder.WritePacks("CONFIG/game.txt diza.pak COMMON\\\n"
                      "generated\\*.fnt user_interface.pak DIZA\\DATA\\COMMON\\FONT\\\n"
                      "generated\\futuram_*.dds user_interface.pak DIZA\\DATA\\COMMON\\FONT\\\n"
                      "generated\\grain.dds diza.pak INTERFACE\\\n"
                      "LAYOUT/test_gui.txt user_interface.pak LAYOUT\\\n"
                      "LAYOUT/test_specifics_gui.txt user_interface.pak LAYOUT\\\n" +
                      extra_packs);
    folder.WritePending();
    // The row starts with the label Title, which the layout uses, followed by two filled
    // translations and four empty columns.
    folder.WriteTexts("Title\tTitre\tHeading\t\t\t\t\n");
    folder.WriteTechniques();
    folder.WriteMotions();
    folder.WriteConfiguration();
}

// The text with its first occurrence of the part replaced.
} // namespace

// The order matters: the sound data must pass before the cases run, because each case is that same
// data with one rule broken and would prove nothing if the starting point failed.
TEST(DataLayoutChecker, ASoundLayoutBuildsAndEachBrokenRuleIsReportedAtItsLine)
{
    // The run folder is built once from the sound layout, whose staged layouts pass their check;
    // each case writes its change into the data folder and runs the layouts' check on it staged
    // as the build stages it.
    DATA_TEST_FOLDER folder;
    // No extra pack rows are given, so the compiled form lies in the data folder without being
    // staged, and the build still passes.
    WriteLayoutData(folder, CONTROLS_FILE, BEHAVIOUR_FILE, REQUIRED_CONTROLS, "Title\n", "");
    {
        // The inner block keeps this report apart from the ones the cases use, which start without
        // messages.
        DATA_REPORT report;
        // An ASSERT rather than an EXPECT, since the cases below stage their changes into this run
        // folder and cannot go on without it.
        ASSERT_TRUE(BuildRunFolder(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run")))
            << GetErrorText(report);
        // The same call with the same check as in the loop below, on unchanged data. Its success
        // shows that a failure there comes from the case's change and not from the way the check
        // is called.
        ASSERT_TRUE(CheckStagedData(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run"),
                                    DATA_RUN_CHECKER::MOUNTED_LAYOUT))
            << GetErrorText(report);
    }

    // The cases fill the fields by position, and the fields after Name are strings, so a value put
    // in the wrong place still compiles. Since Error comes last, a case has to spell out the
    // fields before it even where they equal their defaults.
    struct CASE
    {
        const char *Name;
        std::string Controls;
        std::string Behaviour = BEHAVIOUR_FILE;
        std::string Required = REQUIRED_CONTROLS;
        std::string LayoutLabels = "Title\n";
        // Whole rows for the pack list, each ending in a newline, appended after the standard
        // ones. They stage a file that WriteLayoutData writes but does not pack.
        std::string ExtraPacks;
        // Searched for inside the report's text, so it may be one message among several. Its
        // closing newline makes the match reach the end of the message.
        std::string Error;
    };
    // Taken together the three lines occur once in the layout, since LISTBOX_MENU has
    // Justification 0. The Color line alone also stands in the list's FONT section, so the longer
    // part makes plain which control loses its key.
    const std::string title_color = "                Size = 12\n"
                                    "                Justification = 2\n"
                                    "                Color = (255, 255, 255, 255)\n";
    const CASE cases[] = {
        {"a text without Color",
         ReplaceOnce(CONTROLS_FILE, title_color,
                     "                Size = 12\n                Justification = 2\n"),
         BEHAVIOUR_FILE, REQUIRED_CONTROLS, "Title\n", "",
         "DATA/LAYOUT/test_gui.txt:19: the FONT section of TEXT_TITLE has no Color among its four keys, so "
         "the reader drops the control\n"},
        {"a misspelt required control", CONTROLS_FILE, BEHAVIOUR_FILE,
         ReplaceOnce(REQUIRED_CONTROLS, "LISTBOX_MENU ", "LISTBOX_MENUS"), "Title\n", "",
         "DATA/LAYOUT/required_controls.txt:2: the layout test_gui.txt has no control LISTBOX_MENUS\n"},
        {"a required control of another kind", CONTROLS_FILE, BEHAVIOUR_FILE,
         ReplaceOnce(REQUIRED_CONTROLS, "TEXT_TITLE      text", "TEXT_TITLE      list"), "Title\n", "",
         "DATA/LAYOUT/required_controls.txt:3: the control TEXT_TITLE of test_gui.txt is no list but a "
         "DISPLAY_TEXT_BOX\n"},
        {"an unknown font size",
         ReplaceOnce(CONTROLS_FILE, "Size = 12\n                Justification = 2",
                     "Size = 13\n                Justification = 2"),
         BEHAVIOUR_FILE, REQUIRED_CONTROLS, "Title\n", "",
         "DATA/LAYOUT/test_gui.txt:19: no baked font futuram at size 13 (DATA/FONT/fonts.txt) for "
         "TEXT_TITLE\n"},
        {"a parent written later",
         ReplaceOnce(CONTROLS_FILE, "Parent = \"PANEL_BACK\"", "Parent = \"LISTBOX_MENU\""), BEHAVIOUR_FILE,
         REQUIRED_CONTROLS, "Title\n", "",
         "DATA/LAYOUT/test_gui.txt:12: the Parent of TEXT_TITLE names no control written before it: "
         "LISTBOX_MENU\n"},
        {"a placement without its bottom", ReplaceOnce(CONTROLS_FILE, "                Bottom = 40\n", ""),
         BEHAVIOUR_FILE, REQUIRED_CONTROLS, "Title\n", "",
         "DATA/LAYOUT/test_gui.txt:13: the POSITION section of TEXT_TITLE holds exactly Left, Right, Top and "
         "Bottom, each once\n"},
        {"a label after the FONT section",
         ReplaceOnce(CONTROLS_FILE, "                Color = (255, 255, 255, 255)\n        LISTBOX_MENU",
                     "                Color = (255, 255, 255, 255)\n            Text = \"Title\"\n        "
                     "LISTBOX_MENU"),
         BEHAVIOUR_FILE, REQUIRED_CONTROLS, "Title\n", "",
         "DATA/LAYOUT/test_gui.txt:24: a key after the FONT section starts another control TEXT_TITLE: "
         "Text\n"},
        {"a missing texture", ReplaceOnce(CONTROLS_FILE, "\"grain\"", "\"grains\""), BEHAVIOUR_FILE,
         REQUIRED_CONTROLS, "Title\n", "",
         "DATA/LAYOUT/test_gui.txt:10: the game finds no texture grains.dds for PANEL_BACK\n"},
        {"a label no layout list holds", ReplaceOnce(CONTROLS_FILE, "\"Title\"", "\"Hello\""), BEHAVIOUR_FILE,
         REQUIRED_CONTROLS, "Title\n", "",
         "DATA/LAYOUT/test_gui.txt:18: the label Hello is not listed in DATA/LAYOUT/layout_labels.txt\n"},
        {"a listed label no layout shows", CONTROLS_FILE, BEHAVIOUR_FILE, REQUIRED_CONTROLS, "Title\nAgain\n",
         "", "DATA/LAYOUT/layout_labels.txt:2: no layout shows the label Again\n"},
        {"a navigation target that is no control", CONTROLS_FILE,
         ReplaceOnce(BEHAVIOUR_FILE, "\"TEXT_TITLE\"", "\"TEXT_TITEL\""), REQUIRED_CONTROLS, "Title\n", "",
         "DATA/LAYOUT/test_specifics_gui.txt:6: the layout test_gui.txt has no control TEXT_TITEL to "
         "navigate "
         "to\n"},
        {"a behaviour section of no control", CONTROLS_FILE,
         ReplaceOnce(BEHAVIOUR_FILE, "LISTBOX_MENU", "LISTBOX_MAIN"), REQUIRED_CONTROLS, "Title\n", "",
         "DATA/LAYOUT/test_specifics_gui.txt:3: the layout test_gui.txt has no control LISTBOX_MAIN\n"},
        {"focus after the items", CONTROLS_FILE,
         BEHAVIOUR_FILE + std::string("            HasJoypadFocus = false\n"), REQUIRED_CONTROLS, "Title\n",
         "",
         "DATA/LAYOUT/test_specifics_gui.txt:9: the HasJoypadFocus of LISTBOX_MENU comes after its "
         "NAVIGATION section or list keys, where it is not read\n"},
        {"an item beyond the count", CONTROLS_FILE, ReplaceOnce(BEHAVIOUR_FILE, "Item1", "Item2"),
         REQUIRED_CONTROLS, "Title\n", "",
         "DATA/LAYOUT/test_specifics_gui.txt:8: the Item2 of LISTBOX_MENU is not among the "
         "ItemCount items before it\n"},
        {"a behaviour file the screen does not apply", CONTROLS_FILE, BEHAVIOUR_FILE,
         ReplaceOnce(REQUIRED_CONTROLS, " test_specifics_gui.txt", ""), "Title\n", "",
         "DATA/LAYOUT/required_controls.txt:1: the screen of test_gui.txt applies no behaviour file, so "
         "test_specifics_gui.txt is never read\n"},
        {"a layout on a screen that applies another behaviour file", CONTROLS_FILE, BEHAVIOUR_FILE,
         REQUIRED_CONTROLS + std::string("other_gui.txt other_specifics_gui.txt\n"), "Title\n",
         "LAYOUT/other_gui.txt user_interface.pak LAYOUT\\\n",
         "DATA/LAYOUT/required_controls.txt:4: DATA/PACK/packs.txt stages no behaviour file "
         "other_specifics_gui.txt from LAYOUT/ for the screen of other_gui.txt\n"},
        {"a listed layout that is not staged", CONTROLS_FILE, BEHAVIOUR_FILE,
         REQUIRED_CONTROLS + std::string("missing_gui.txt\n"), "Title\n", "",
         "DATA/LAYOUT/required_controls.txt:4: DATA/PACK/packs.txt stages no layout missing_gui.txt from "
         "LAYOUT/\n"},
        {"a compiled layout beside it", CONTROLS_FILE, BEHAVIOUR_FILE, REQUIRED_CONTROLS, "Title\n",
         "LAYOUT/test_gui.bin user_interface.pak LAYOUT\\\n",
         "DATA/LAYOUT/test_gui.txt: the game finds its compiled form test_gui.bin, which it would load "
         "instead\n"},
    };
    // The run folder is not built again between cases; CheckStagedData is given the changed data
    // folder together with the run folder made above.
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        // Writes the complete set of files, not just the changed one, so nothing of the previous
        // case remains in the data folder.
        WriteLayoutData(folder, test_case.Controls, test_case.Behaviour, test_case.Required,
                        test_case.LayoutLabels, test_case.ExtraPacks);
        // A new report for each case, so that a message left from an earlier case cannot satisfy
        // the search below.
        DATA_REPORT report;
        EXPECT_FALSE(CheckStagedData(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run"),
                                     DATA_RUN_CHECKER::MOUNTED_LAYOUT));
        // On a mismatch the whole report is printed, which shows the message and line number
        // actually given.
        EXPECT_NE(GetErrorText(report).find(test_case.Error), std::string::npos) << GetErrorText(report);
        // A fault in the data belongs in the report alone. An error still pending here would mean
        // that the check left a failure behind for later code to find.
        EXPECT_FALSE(IsErrorPending());
    }
}

// Covers names that exist only after the macro is expanded: the fault must be reported at the line
// of the use, not at a line inside the macro's definition.
TEST(DataLayoutChecker, ASlotMacroGivenOneIndexTwiceIsReportedAtItsSecondUse)
{
    // Rows of save slots written by a macro, each use naming its slot's controls; the third use
    // repeats the second one's index.
    const std::string slot_macro = "#define SAVE_SLOT(portrait, line, top, bottom)\n"
                                   "    portrait\n"
                                   "        Parent = \"PANEL_BACK\"\n"
                                   "        POSITION\n"
                                   "            Left = 10\n"
                                   "            Right = 60\n"
                                   "            Top = top\n"
                                   "            Bottom = bottom\n"
                                   "        Texture = \"grain\"\n"
                                   "    line\n"
                                   "        Parent = \"PANEL_BACK\"\n"
                                   "        POSITION\n"
                                   "            Left = 70\n"
                                   "            Right = 630\n"
                                   "            Top = top\n"
                                   "            Bottom = bottom\n"
                                   "        FONT\n"
                                   "            Name = \"futuram\"\n"
                                   "            Size = 12\n"
                                   "            Justification = 0\n"
                                   "            Color = (255, 255, 255, 255)\n";
    // The third use has a position of its own, 170 to 220, but the names of slot 1, so it is the
    // names that clash and not the places. The eight spaces of indentation put the uses level with
    // the controls of CONTROLS_FILE, whose GUI section they continue.
    const std::string slots = "        SAVE_SLOT(PANEL_SAVE_0_PORTRAIT, TEXT_SAVE_0_LINE_0, 50, 100)\n"
                              "        SAVE_SLOT(PANEL_SAVE_1_PORTRAIT, TEXT_SAVE_1_LINE_0, 110, 160)\n"
                              "        SAVE_SLOT(PANEL_SAVE_1_PORTRAIT, TEXT_SAVE_1_LINE_0, 170, 220)\n";
    const std::string controls = slot_macro + CONTROLS_FILE + slots;
    // The added line is indented, so it belongs to test_gui.txt, the layout named above it. It
    // requires one of the controls that is written twice.
    const std::string required = REQUIRED_CONTROLS + std::string("    PANEL_SAVE_1_PORTRAIT panel\n");

    DATA_TEST_FOLDER folder;
    WriteLayoutData(folder, controls, BEHAVIOUR_FILE, required, "Title\n", "");
    DATA_REPORT report;
    // Unlike the first test, no sound run folder is made beforehand: the build has to refuse this
    // layout by itself.
    EXPECT_FALSE(BuildRunFolder(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run")));
    const std::string errors = GetErrorText(report);
    // The macro's three uses stand on lines 57 to 59, after its definition and the layout.
    EXPECT_NE(errors.find("DATA/LAYOUT/test_gui.txt:59: control already written on line 58: "
                          "PANEL_SAVE_1_PORTRAIT\n"),
              std::string::npos)
        << errors;
    // One repeated use duplicates both of its controls, and each must be reported by name, with
    // the same pair of lines.
    EXPECT_NE(errors.find("DATA/LAYOUT/test_gui.txt:59: control already written on line 58: "
                          "TEXT_SAVE_1_LINE_0\n"),
              std::string::npos)
        << errors;
    // The game's reader would make both copies; the code finds only the first.
    EXPECT_NE(errors.find("DATA/LAYOUT/test_gui.txt: the layout reader makes 9 controls of the 7 the file "
                          "writes\n"),
              std::string::npos)
        << errors;
    // Slot 0 is used once, so its panel must not appear in any message; this guards against
    // reporting the macro's correct uses too.
    EXPECT_EQ(errors.find("PANEL_SAVE_0_PORTRAIT"), std::string::npos) << errors;
    EXPECT_FALSE(IsErrorPending());
}

// Shows the format of the list through its faults: a layout line comes first, its control lines
// follow indented, and the behaviour file must share the layout's stem, so a_gui.txt cannot go
// with b_specifics_gui.txt. Names repeated within their scope are refused at the second
// occurrence.
TEST(DataLayoutList, RefusesEachBadLineWithItsLine)
{
    const struct
    {
        const char *Name;
        const char *Lines;
        // The complete text of the report, not a part of it, so a bad line must give exactly this
        // one message.
        const char *Errors;
    } cases[] = {
        {"a control before any layout", "    TEXT_A text\n",
         "DATA/LAYOUT/required_controls.txt:1: a control line follows its layout's line\n"},
        {"a layout that is no controls file", "a_specifics.txt\n",
         "DATA/LAYOUT/required_controls.txt:1: a layout line names one controls file ending in _gui.txt, "
         "then its behaviour file ending in _specifics_gui.txt when its screen applies one\n"},
        {"a behaviour file of another layout", "a_gui.txt b_specifics_gui.txt\n",
         "DATA/LAYOUT/required_controls.txt:1: a layout line names one controls file ending in _gui.txt, "
         "then its behaviour file ending in _specifics_gui.txt when its screen applies one\n"},
        {"an unknown kind", "a_gui.txt\n    TEXT_A words\n",
         "DATA/LAYOUT/required_controls.txt:2: unknown kind words: panel, text, list, button, checkbox, "
         "dropdownlist, object or bar\n"},
        {"a control twice", "a_gui.txt\n    TEXT_A text\n    TEXT_A text\n",
         "DATA/LAYOUT/required_controls.txt:3: control already listed for its layout: TEXT_A\n"},
        {"a layout twice", "a_gui.txt\n# again\na_gui.txt\n",
         "DATA/LAYOUT/required_controls.txt:3: layout already on line 1: a_gui.txt\n"},
        {"a name in lower case", "a_gui.txt\n    text_a text\n",
         "DATA/LAYOUT/required_controls.txt:2: a control line is the control's name, then its kind\n"},
    };
    for (const auto &test_case : cases)
    {
        // The folder holds nothing but the list, since reading it does not look up the layouts or
        // controls it names. The made-up names in the cases need no files.
        DATA_TEST_FOLDER folder;
        folder.WriteData(DATA_LAYOUT_LIST::FILE_PATH, test_case.Lines);
        DATA_REPORT report;
        DATA_LAYOUT_LIST list;
        EXPECT_FALSE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << test_case.Name;
        EXPECT_EQ(GetErrorText(report), test_case.Errors) << test_case.Name;
    }

    // The accepted list mixes what a real one may hold: a comment on its own line, a comment after
    // a control, uneven spacing, a layout without a behaviour file and one without controls.
    DATA_TEST_FOLDER folder;
    folder.WriteData(DATA_LAYOUT_LIST::FILE_PATH, "# the HUD\nhud_gui.txt\n    TEXT_TIME  text # the time\n"
                                                  "    PANEL_B panel\nmenu_gui.txt menu_specifics_gui.txt\n");
    DATA_REPORT report;
    DATA_LAYOUT_LIST list;
    ASSERT_TRUE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
    ASSERT_EQ(list.GetLayouts().size(), 2u);
    const DATA_REQUIRED_LAYOUT *hud = list.FindLayout("hud_gui.txt");
    // Stops the test before the pointer is used, should the layout not be found; the size check
    // below guards the indexing in the same way.
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->Controls.size(), 2u);
    EXPECT_EQ(hud->Controls[0].Name, "TEXT_TIME");
    EXPECT_EQ(hud->Controls[0].Line, 3);
    // The word panel in the list stands for the control type DISPLAY_PANEL. The name is a C
    // string, so its text is compared and not its address.
    EXPECT_STREQ(DATA_LAYOUT_LIST::GetKindTypeName(hud->Controls[1].Kind), "DISPLAY_PANEL");
    // A layout line with no control lines under it is valid: the layout is still listed, and its
    // controls are empty instead of continuing those of the layout before it.
    EXPECT_TRUE(list.FindLayout("menu_gui.txt")->Controls.empty());
    EXPECT_EQ(list.FindLayout("menu_gui.txt")->SpecificsFileName, "menu_specifics_gui.txt");
    // The HUD's line gives no second file name, so none is stored; the reader does not derive
    // hud_specifics_gui.txt from the layout's name.
    EXPECT_EQ(hud->SpecificsFileName, "");
}
