/*
 * Checks that label texts and technique names fit the boxes that show them, in six languages. The
 * first test takes the full path: it writes a data folder, builds a run folder from it and runs
 * the text check on the staged data. The later tests read their tables or fill in boxes directly
 * and call the checker's static functions with a font made from a baked font list. Errors gather
 * in a DATA_REPORT, whose count or wording is compared, down to the file, row and language named.
 * A font list has to be read and then baked before a font is made from it.
 */
#include "COMMON/INFORMATION/game_combat_technique_index.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font.h"
#include "TOOLS/DATA/CHECKER/data_run_checker.h"
#include "TOOLS/DATA/CHECKER/data_text_fit_checker.h"
#include "TOOLS/DATA/READER/data_font_list.h"
#include "TOOLS/DATA/READER/data_label_table.h"
#include "TOOLS/DATA/READER/data_motion_list.h"
#include "TOOLS/DATA/SOUND/data_lesson_voice_list.h"
#include "TOOLS/DATA/SOUND/data_sound_list.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_commands.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A title box and a list showing the label Title, in DejaVu Sans at 12.
const char TEST_CONTROLS_FILE[] = "define\n"
                                  "    GUI\n"
                                  "        TEXT_TITLE\n"
                                  "            Parent = \"\"\n"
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
                                  "            Parent = \"\"\n"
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
// The list's single item is the same label the title box shows, so changing the row of Title
// changes the text of two controls at once. The cases below rely on this to test a box and a list
// with one row.
const char TEST_BEHAVIOUR_FILE[] = "define\n"
                                   "    GUI\n"
                                   "        LISTBOX_MENU\n"
                                   "            HasJoypadFocus = true\n"
                                   "            ItemCount = 1\n"
                                   "            Item1 = \"Title\"\n";
// The in-game option menu's two columns, which its code fills and sizes.
const char OPTION_CONTROLS_FILE[] = "define\n"
                                    "    GUI\n"
                                    "        LISTBOX_OPTIONS\n"
                                    "            Parent = \"\"\n"
                                    "            POSITION\n"
                                    "                Left = 200\n"
                                    "                Right = 300\n"
                                    "                Top = 200\n"
                                    "                Bottom = 260\n"
                                    "            FONT\n"
                                    "                Name = \"futuram\"\n"
                                    "                Size = 12\n"
                                    "                Justification = 0\n"
                                    "                Color = (255, 255, 255, 255)\n"
                                    "        LISTBOX_VALUES\n"
                                    "            Parent = \"\"\n"
                                    "            POSITION\n"
                                    "                Left = 320\n"
                                    "                Right = 420\n"
                                    "                Top = 200\n"
                                    "                Bottom = 260\n"
                                    "            FONT\n"
                                    "                Name = \"futuram\"\n"
                                    "                Size = 12\n"
                                    "                Justification = 0\n"
                                    "                Color = (255, 255, 255, 255)\n";
// The labels of both layouts, each a short text in all six languages but those a case changes.
const char *const LABELS[] = {"Title",
                              "ITEM_SLOW_MOTION",
                              "ITEM_VISUAL_CUES",
                              "ITEM_RESUME",
                              "SLOW_MOTION_VERY_SLOW",
                              "SLOW_MOTION_SLOW",
                              "SLOW_MOTION_MEDIUM",
                              "SLOW_MOTION_NORMAL",
                              "SLOW_MOTION_EXTREME",
                              "SLOW_MOTION_EXTREME_LOCKED",
                              "VISUAL_CUE_ON",
                              "VISUAL_CUE_OFF",
                              "VISUAL_CUE_OFF_LOCKED",
                              "OFF",
                              "OFF_LOCKED"};

// The sample data with the two layouts and the labels, the label's texts as given.
void WriteFitData(const DATA_TEST_FOLDER &folder, const std::string &controls,
                  const std::map<std::string, std::string> &changed_rows)
{
    // The file names are the same on each call, so a case that calls this again on the same folder
    // replaces what the case before it wrote and differs from the standard data by its own change
    // alone.
    folder.WriteData("CONFIG/game.txt", "rules = 1\n");
    // The name and the size are those the FONT blocks of the layouts above ask for. Changing one
    // side alone would leave the controls without the font they are to be measured with.
    folder.WriteData("FONT/fonts.txt", "futuram DejaVuSans.ttf 12\n");
    folder.WriteData("FONT/code_texts.txt", "# code\nA\n");
    folder.WriteData("LAYOUT/test_gui.txt", controls);
    folder.WriteData("LAYOUT/test_specifics_gui.txt", TEST_BEHAVIOUR_FILE);
    folder.WriteData("LAYOUT/game_ingame_option_menu_gui.txt", OPTION_CONTROLS_FILE);
    folder.WriteData("LAYOUT/required_controls.txt", "test_gui.txt test_specifics_gui.txt\n");
    // Title is listed here as a label of the layouts; the other entries of LABELS go into
    // code_labels below. Together the two lists cover the whole array, with no label in both.
    folder.WriteData("LAYOUT/layout_labels.txt", "Title\n");
    // A line gives a source, the pack it goes into and the folder inside that pack. The font files
    // come from the build and not from this fixture, so they are matched by pattern.
    folder.WritePacks("CONFIG/game.txt diza.pak COMMON\\\n"
                      "generated\\*.fnt user_interface.pak DIZA\\DATA\\COMMON\\FONT\\\n"
                      "generated\\futuram_*.dds user_interface.pak DIZA\\DATA\\COMMON\\FONT\\\n"
                      "LAYOUT/test_gui.txt user_interface.pak LAYOUT\\\n"
                      "LAYOUT/test_specifics_gui.txt user_interface.pak LAYOUT\\\n"
                      "LAYOUT/game_ingame_option_menu_gui.txt user_interface.pak LAYOUT\\\n");
    folder.WritePending();
    std::string rows;
    std::string code_labels;
    for (const char *label : LABELS)
    {
        const auto changed = changed_rows.find(label);
        // A changed row holds the six texts without the label, which is put in front here. The
        // columns are French, English, Dutch, German, Italian and Spanish, so a replacement needs
        // all six with five tabs between them, even when one language is the point of the case.
        rows += std::string(label) + "\t" +
                (changed != changed_rows.end() ? changed->second : "Court\tShort\tKort\tKurz\tCorto\tCorto") +
                "\n";
        // Building a std::string makes this compare the characters; two plain char pointers would
        // compare addresses.
        if (label != std::string("Title"))
            code_labels += std::string(label) + "\n";
    }
    folder.WriteTexts(rows, "", code_labels);
    folder.WriteTechniques();
    folder.WriteMotions();
    folder.WriteConfiguration();
}
} // namespace

// One run folder serves all the cases. A case passes when the staged check refuses the data and
// its report holds the expected pieces of text in order.
TEST(DataTextFitChecker, EachTextTooBigForWhereItIsShownIsReportedAtItsRowInItsLanguage)
{
    // The run folder is built once from texts that fit, whose staged texts pass their check; each
    // case writes its change into the data folder and runs the texts' check on it staged as the
    // build stages it.
    DATA_TEST_FOLDER folder;
    WriteFitData(folder, TEST_CONTROLS_FILE, {});
    {
        DATA_REPORT report;
        ASSERT_TRUE(BuildRunFolder(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run")))
            << GetErrorText(report);
        // This run on unchanged data is the baseline: it shows that the standard texts fit, so a
        // refusal in the loop below comes from the change the case makes. If it fails, the test
        // stops here, since the cases would prove nothing.
        ASSERT_TRUE(CheckStagedData(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run"),
                                    DATA_RUN_CHECKER::MOUNTED_TEXT_FIT))
            << GetErrorText(report);
    }

    // The labels' rows follow the fixture's Hello and Again: Title on line 4, the option names on 5
    // to 7, the slow-motion values on 8 to 13.
    const std::string long_german =
        "Titre\tHeading\tTitel\tMeisterschaftsbegegnungsverwaltungsuebersicht\tTitolo\tTitulo";
    // The long text is in the sixth column, so the error must name Spanish. It goes into the row
    // of ITEM_SLOW_MOTION, an option name, and so widens the frame of the option menu and not a
    // control of test_gui.txt.
    const std::string long_option =
        "Vitesse\tSpeed\tSnelheid\tTempo\tVelocita\tVelocidad de la camara lenta durante el combate, "
        "tal como se elige antes de empezar, para todas las rondas y para los dos judokas en el tatami";
    struct CASE
    {
        const char *Name;
        std::string Controls;
        std::map<std::string, std::string> ChangedRows;
        // The expected message is cut where the measured size stands, because that number depends
        // on the font. The limit after it comes from the layout and is compared in full.
        std::vector<std::string> ErrorParts;
    };
    // The expected limits follow from the positions: Right 210 less Left 10 gives 200.0 wide, and
    // Bottom 25 less Top 10 gives 15.0 high. Both controls have Right = 630, so the replaced text
    // takes in the Top line as well, 10 for the title box and 60 for the list, to pick the right
    // one. The replacement must keep the exact indentation of the layout text.
    const CASE cases[] = {
        {"a German text wider than its control",
         ReplaceOnce(TEST_CONTROLS_FILE, "Right = 630\n                Top = 10",
                     "Right = 210\n                Top = 10"),
         {{"Title", long_german}},
         {"DATA/TEXT/labels.tsv:4: the german text of Title is ",
          " pixels wide, wider than TEXT_TITLE of test_gui.txt "
          "(futuram 12), 200.0\n"}},
        {"a German list item wider than its list",
         ReplaceOnce(TEST_CONTROLS_FILE, "Right = 630\n                Top = 60",
                     "Right = 210\n                Top = 60"),
         {{"Title", long_german}},
         {"DATA/TEXT/labels.tsv:4: the german text of Title is ",
          " pixels wide, wider than LISTBOX_MENU of test_gui.txt (futuram 12), 200.0\n"}},
        {"two lines in a box of one",
         ReplaceOnce(TEST_CONTROLS_FILE, "Bottom = 40", "Bottom = 25"),
         {{"Title", "Titre\\nsuite\tHeading\tTitel\tTitel\tTitolo\tTitulo"}},
         {"DATA/TEXT/labels.tsv:4: the french text of Title is ", " pixels high, higher than TEXT_TITLE of "
                                                                  "test_gui.txt (futuram 12), 15.0\n"}},
        {"a line break in a list item",
         TEST_CONTROLS_FILE,
         {{"Title", "Titre\\nsuite\tHeading\tTitel\tTitel\tTitolo\tTitulo"}},
         {"DATA/TEXT/labels.tsv:4: the french text of Title breaks its line in LISTBOX_MENU of test_gui.txt "
          "(futuram 12), a list whose items are one line\n"}},
        {"an option name too wide for the screen",
         TEST_CONTROLS_FILE,
         {{"ITEM_SLOW_MOTION", long_option}},
         {"DATA/LAYOUT/game_ingame_option_menu_gui.txt: in spanish, with the modes unlocked, the option "
          "frame is ",
          " pixels, which the screen cannot hold centred on (324, 240)\n"}},
        {"a value wider than its line's sizing label, too wide for the screen",
         TEST_CONTROLS_FILE,
         {{"SLOW_MOTION_VERY_SLOW",
           "Tres lent\tVery slow\tZeer traag\tSehr langsam\tMolto lento\tMuy lento, tan lento que "
           "cada agarre, cada desplazamiento y cada proyeccion se ven paso a paso sobre el tatami"}},
         {"DATA/LAYOUT/game_ingame_option_menu_gui.txt: in spanish, with the modes unlocked, the option "
          "frame is ",
          " pixels, which the screen cannot hold centred on (324, 240)\n"}},
        {"a locked value's sizing label too wide for the screen",
         TEST_CONTROLS_FILE,
         {{"SLOW_MOTION_EXTREME_LOCKED",
           "Extreme (verrouille)\tExtreme (locked)\tExtreem (vergrendeld)\t"
           "Extrem (gesperrt)\tEstremo (bloccato)\tExtremo, que se abre al "
           "ganar el campeonato del mundo con cualquiera de los nueve judokas del "
           "plantel, en cualquier dificultad y sin perder un combate"}},
         {"DATA/LAYOUT/game_ingame_option_menu_gui.txt: in spanish, with the modes locked, the option frame "
          "is ",
          " pixels, which the screen cannot hold centred on (324, 240)\n"}},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        // Only the data folder is written anew; the run folder stays as it was built before the
        // loop and is passed to the check along with the changed data.
        WriteFitData(folder, test_case.Controls, test_case.ChangedRows);
        DATA_REPORT report;
        EXPECT_FALSE(CheckStagedData(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run"),
                                     DATA_RUN_CHECKER::MOUNTED_TEXT_FIT));
        const std::string errors = GetErrorText(report);
        // Each search begins where the previous part was found, so the parts must appear in the
        // order given but need not be adjacent. Further errors are tolerated, as one label can
        // fail in two places: a French Title on two lines is too high for the small title box and
        // also breaks its line in the list.
        size_t position = 0;
        for (const std::string &part : test_case.ErrorParts)
        {
            position = errors.find(part, position);
            // A missing part ends the whole test, not just this case, so the cases after it do not
            // run. It also keeps npos from being used as the start of the next search.
            ASSERT_NE(position, std::string::npos) << part << "\n" << errors;
        }
        // The refusal has to be told through the report alone. An error left pending would outlast
        // this case and blur the result of the next.
        EXPECT_FALSE(IsErrorPending());
    }
}

namespace
{
// The tables a lesson's texts are measured with: the folder's tutorial table, one subtitled
// lesson voicing "lesson_bow" and the font at the size.
struct LESSON_TEXTS
{
    // The four tables live together in one object so that a test can take references to them and
    // use them for as long as that object exists. Read fills them.
    DATA_LABEL_TABLE Labels;
    DATA_SOUND_LIST Sounds;
    DATA_LESSON_VOICE_LIST Voices;
    DATA_FONT_LIST Fonts;

    // False, with the report's errors, when a table does not read.
    bool Read(DATA_REPORT &report, DATA_TEST_FOLDER &folder, INT32 font_size)
    {
        // The audio name is the stem of the labels spoken in the lesson: lesson_bow goes with
        // lesson_bow_0, lesson_bow_1 and so on in the tutorial table. Labels without that stem,
        // such as LESSON_READY, are not part of the voice.
        folder.WriteData("LESSON/lesson_01.txt", "Lesson\nAudio Name lesson_bow ItIsSubtitled true\n");
        folder.WriteData(DATA_SOUND_LIST::FILE_PATH, "");
        // The list has a single font, at the size asked for, so the tests can take the first entry
        // of GetFonts and pass the checker the same size.
        folder.WriteData(DATA_FONT_LIST::FILE_PATH,
                         "futuram DejaVuSans.ttf " + std::to_string(font_size) + "\n");
        folder.WriteData(DATA_FONT_LIST::CODE_TEXT_FILE_PATH, "# code\nA\n");
        const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
        // The order matters: Voices is read against Labels and Sounds, so both must be filled
        // first, and Bake works on the fonts just read. The chain stops at the first failure,
        // which leaves the later tables unread.
        return Labels.Read(report, data_folder) && Sounds.Read(report, data_folder, DATA_MOTION_LIST()) &&
               Voices.Read(report, data_folder, Labels, Sounds) && Fonts.Read(report, data_folder) &&
               Fonts.Bake(report);
    }
};
} // namespace

// One row is too wide in German and another breaks its line in Dutch, while the remaining texts
// are short. The exact count of errors shows that nothing else is reported.
TEST(DataTextFitChecker, EachSubtitleLineIsOneLineWithinTheSubtitleBoxInEveryLanguage)
{
    DATA_TEST_FOLDER folder;
    folder.WriteTexts();
    folder.WriteData(
        DATA_LABEL_TABLE::TUTORIAL_FILE_PATH,
        "label\tfrench\tenglish\tdutch\tgerman\titalian\tspanish\n"
        "lesson_bow_0\tSaluez.\tBow.\tBuig.\tVerbeugen.\tInchino.\tSaludo.\n"
        "lesson_bow_1\tSaisissez.\tTake hold.\tPak vast.\tGreifen Sie jetzt mit beiden Haenden fest "
        "nach dem Revers und dem Aermel Ihres Partners.\tPrendi.\tAgarra.\n"
        "lesson_bow_2\tTirez.\tPull.\tTrek\\nnu.\tZiehen.\tTira.\tTira.\n");
    DATA_REPORT report;
    LESSON_TEXTS texts;
    ASSERT_TRUE(texts.Read(report, folder, 20)) << GetErrorText(report);
    const DATA_LABEL_TABLE &labels = texts.Labels;
    const DATA_LESSON_VOICE_LIST &voices = texts.Voices;
    const DATA_FONT_LIST &fonts = texts.Fonts;
    // The three rows are lines of one voice, not three voices. Without this check an empty voice
    // list would show up later only as missing errors.
    ASSERT_EQ(voices.GetVoices().size(), 1u);
    const GRAPHIC_FONT_REF font = fonts.GetFonts().at(0).MakeFont();

    DATA_TEXT_FIT_CHECKER::CheckSubtitleLines(report, labels, voices, font.Get(), 20, 560.0f);
    const std::string errors = GetErrorText(report);
    EXPECT_EQ(report.GetErrorCount(), 2) << errors;
    EXPECT_NE(errors.find("DATA/TEXT/tutorial.tsv:3: the german subtitle lesson_bow_1 is "),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find(" pixels wide, wider than TEXT_SUBTITLE of game_hud_panel_gui.txt, 560.0\n"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("DATA/TEXT/tutorial.tsv:4: the dutch subtitle lesson_bow_2 breaks its line; "
                          "TEXT_SUBTITLE of game_hud_panel_gui.txt shows one line\n"),
              std::string::npos)
        << errors;

    // The same lines fit a box wide enough, but for the line break.
    DATA_REPORT wide_report;
    // A separate report is used because errors add up in a report: the first already holds two,
    // and here the line break alone must be counted. At 2000 the German line fits, but no width
    // excuses a break.
    DATA_TEXT_FIT_CHECKER::CheckSubtitleLines(wide_report, labels, voices, font.Get(), 20, 2000.0f);
    EXPECT_EQ(wide_report.GetErrorCount(), 1) << GetErrorText(wide_report);
}

// Unlike a subtitle, a lesson text may have several lines as long as the block fits the box in
// width and height. LESSON_READY, with two lines in all six languages, has to pass, while the
// three Dutch lines of LESSON_TALL are too high.
TEST(DataTextFitChecker, EachLessonTextFitsTheLessonTextBoxInEveryLanguage)
{
    DATA_TEST_FOLDER folder;
    folder.WriteTexts();
    // A spoken line, however wide, is a subtitle and not measured here.
    folder.WriteData(
        DATA_LABEL_TABLE::TUTORIAL_FILE_PATH,
        "label\tfrench\tenglish\tdutch\tgerman\titalian\tspanish\n"
        "lesson_bow_0\tSaluez.\tBow.\tBuig.\tVerbeuge dich jetzt tief vor deinem Partner auf deiner Marke, "
        "bevor du den Griff fasst.\tInchino.\tSaludo.\n"
        "LESSON_READY\tPret?\\nValidez.\tReady?\\nValidate.\tKlaar?\\nBevestig.\tBereit?\\nBestaetigen.\t"
        "Pronto?\\nConferma.\tListo?\\nAcepta.\n"
        "LESSON_WIDE\tSaluez.\tBow.\tGroet.\tVerbeuge dich jetzt tief vor deinem Partner auf deiner Marke, "
        "bevor du den Griff fasst.\tSaluta.\tSaluda.\n"
        "LESSON_TALL\tTirez.\tPull.\tTrek\\nnu\\nhard.\tZiehen.\tTira.\tTira.\n");
    DATA_REPORT report;
    LESSON_TEXTS texts;
    ASSERT_TRUE(texts.Read(report, folder, 18)) << GetErrorText(report);
    const DATA_LABEL_TABLE &labels = texts.Labels;
    const DATA_LESSON_VOICE_LIST &voices = texts.Voices;
    const DATA_FONT_LIST &fonts = texts.Fonts;
    const GRAPHIC_FONT_REF font = fonts.GetFonts().at(0).MakeFont();

    // The box is given as width and then height. The size of 18 is the one the font was baked at
    // above.
    DATA_TEXT_FIT_CHECKER::CheckLessonTexts(report, labels, voices, font.Get(), 18,
                                            MATH_VECTOR_2(520.0f, 44.0f));
    const std::string errors = GetErrorText(report);
    // The German text of lesson_bow_0 is the same as that of LESSON_WIDE. Measuring the spoken
    // line too would add a third error, so the count of two proves that it is left out.
    EXPECT_EQ(report.GetErrorCount(), 2) << errors;
    for (const char *part :
         {"DATA/TEXT/tutorial.tsv:4: the german lesson text LESSON_WIDE is ",
          " pixels wide, wider than TEXT_LESSON_DESCRIPTION of game_hud_panel_gui.txt, 520.0\n",
          "DATA/TEXT/tutorial.tsv:5: the dutch lesson text LESSON_TALL is ",
          " pixels high, higher than TEXT_LESSON_DESCRIPTION of game_hud_panel_gui.txt, 44.0\n"})
        EXPECT_NE(errors.find(part), std::string::npos) << part << "\n" << errors;

    // A box wide and high enough holds them all.
    DATA_REPORT roomy_report;
    // The three-line text passes here, which shows that a line break is no error in itself for
    // lesson texts.
    DATA_TEXT_FIT_CHECKER::CheckLessonTexts(roomy_report, labels, voices, font.Get(), 18,
                                            MATH_VECTOR_2(2000.0f, 200.0f));
    EXPECT_EQ(roomy_report.GetErrorCount(), 0) << GetErrorText(roomy_report);
}

// A text box the code builds shows each label on one line within the widest it may be, in
// every language, its markers filled with the widest of their values.
TEST(DataTextFitChecker, EachCodeBuiltBoxShowsItsLabelsOnOneLineWithinItsWidthInEveryLanguage)
{
    const std::string plain_title =
        "perform xxx\t{technique} par {player}\t{technique} by {player}\t"
        "{technique} door {player}\t{technique} von {player}\t{technique} di {player}\t"
        "{technique} de {player}\n";
    const std::string plain_message =
        "score_quality_message\tQualite\tQuality\tKwaliteit\tQualitaet\tQualita\tCalidad\n";
    // Two values for each of two markers give four fillings of a title. UCHI MATA with OKREST must
    // be the widest, since the title width below is measured from that pair and the first case
    // expects no error.
    const std::map<std::u16string, std::vector<std::u16string>> marker_values = {
        {u"{technique}", {u"O GOSHI", u"UCHI MATA"}}, {u"{player}", {u"KIRUNE", u"OKREST"}}};
    DATA_FONT_LIST fonts;
    const DATA_TEST_FOLDER font_folder;
    font_folder.WriteData(DATA_FONT_LIST::FILE_PATH, "futuraxk DejaVuSans.ttf 24\n");
    font_folder.WriteData(DATA_FONT_LIST::CODE_TEXT_FILE_PATH, "# code\nA\n");
    {
        DATA_REPORT report;
        ASSERT_TRUE(fonts.Read(report, DATA_FOLDER(font_folder.GetPhysicalPath("DATA"))) &&
                    fonts.Bake(report))
            << GetErrorText(report);
    }
    const GRAPHIC_FONT_REF font = fonts.GetFonts().at(0).MakeFont();
    // Texts are measured by the checker's own function at the size of the boxes, so a limit made
    // from such a width matches what the checker will compute, with no pixel numbers fixed in the
    // test.
    const auto measure = [&font](const std::u16string &text)
    { return DATA_TEXT_FIT_CHECKER::MeasureText(font.Get(), 24, text).X; };
    // The widest plain title, the Dutch one with both markers at their widest.
    const REAL32 title_width = std::max({measure(u"UCHI MATA door OKREST"), measure(u"UCHI MATA par OKREST"),
                                         measure(u"UCHI MATA von OKREST")});
    struct CASE
    {
        const char *Name;
        std::string Rows;
        REAL32 TitleWidth;
        // The total over both boxes, since they are checked into one report.
        INT32 ErrorCount;
        std::vector<std::string> ErrorParts;
    };
    // In the third case all six languages have the same text and the box is as wide as "O GOSHI
    // door OKREST". Filled with UCHI MATA the text is too wide, which gives one error for each
    // language, not one for each filling that fails. In the last case the message box is 640 wide,
    // so the break is the fault and not the width.
    const CASE cases[] = {
        {"plain texts within their boxes", plain_title + plain_message, title_width, 0, {}},
        {"a Dutch title wider than its box",
         ReplaceOnce(plain_title, "door {player}", "door {player}, op de mat geworpen") + plain_message,
         title_width,
         1,
         {"DATA/TEXT/labels.tsv:4: the dutch text of perform xxx is ",
          " pixels wide, wider than the test's title (futuraxk 24) may be, "}},
        {"a box that holds the narrower technique's name only",
         "perform xxx\t{technique} door {player}\t{technique} door {player}\t{technique} door {player}\t"
         "{technique} door {player}\t{technique} door {player}\t{technique} door {player}\n" +
             plain_message,
         measure(u"O GOSHI door OKREST"),
         DATA_LABEL_TABLE::LANGUAGE_COUNT,
         {"DATA/TEXT/labels.tsv:4: the french text of perform xxx is ",
          "DATA/TEXT/labels.tsv:4: the spanish text of perform xxx is "}},
        {"a message on two lines",
         plain_title + ReplaceOnce(plain_message, "Qualite", "Qualite\\ntechnique"),
         title_width,
         1,
         {"DATA/TEXT/labels.tsv:5: the french text of score_quality_message breaks its line; the test's "
          "message (futuraxk 24) shows one line\n"}},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        DATA_TEST_FOLDER folder;
        // A row of the third argument is a label, followed after a tab by the names of the markers
        // its text uses, here technique and player. The message has no markers and stands alone.
        folder.WriteTexts(test_case.Rows, "", "perform xxx\ttechnique player\nscore_quality_message\n");
        DATA_REPORT report;
        DATA_LABEL_TABLE labels;
        ASSERT_TRUE(labels.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
        // The last field is the wording by which an error names the box, as in "wider than the
        // test's title (futuraxk 24) may be".
        const DATA_TEXT_FIT_CHECKER::CODE_TEXT_BOX boxes[] = {
            {{"perform xxx"}, "futuraxk", 24, test_case.TitleWidth, "the test's title"},
            {{"score_quality_message"}, "futuraxk", 24, 640.0f, "the test's message"}};
        for (const DATA_TEXT_FIT_CHECKER::CODE_TEXT_BOX &box : boxes)
            DATA_TEXT_FIT_CHECKER::CheckCodeTextBox(report, labels, box, font.Get(), marker_values);
        const std::string errors = GetErrorText(report);
        EXPECT_EQ(report.GetErrorCount(), test_case.ErrorCount) << errors;
        size_t position = 0;
        for (const std::string &part : test_case.ErrorParts)
        {
            position = errors.find(part, position);
            ASSERT_NE(position, std::string::npos) << part << "\n" << errors;
        }
    }
}

// A box that shows the techniques' names holds each on one line within the widest it may be,
// whether the code builds it or a layout lays it out; a name too long is told once.
TEST(DataTextFitChecker, EachTechniqueNameFitsOneLineOfEveryBoxThatShowsIt)
{
    DATA_FONT_LIST fonts;
    const DATA_TEST_FOLDER font_folder;
    font_folder.WriteData(DATA_FONT_LIST::FILE_PATH, "futuram DejaVuSans.ttf 16\n");
    font_folder.WriteData(DATA_FONT_LIST::CODE_TEXT_FILE_PATH, "# code\nA\n");
    {
        DATA_REPORT report;
        ASSERT_TRUE(fonts.Read(report, DATA_FOLDER(font_folder.GetPhysicalPath("DATA"))) &&
                    fonts.Bake(report))
            << GetErrorText(report);
    }
    const GRAPHIC_FONT_REF font = fonts.GetFonts().at(0).MakeFont();
    // The limit is exactly the width of UCHI MATA, and the first case expects that name to pass. A
    // name as wide as its box therefore fits, and an error needs a greater width.
    const REAL32 uchi_mata_width = DATA_TEXT_FIT_CHECKER::MeasureText(font.Get(), 16, u"UCHI MATA").X;
    // O GOSHI stands twice, and the long name is added twice below. The expected count stays at
    // one, so a name that repeats must be reported a single time.
    const std::vector<std::u16string> short_names = {u"O GOSHI", u"UCHI MATA", u"O GOSHI"};
    std::vector<std::u16string> long_names = short_names;
    long_names.push_back(u"SASAE TSURIKOMI ASHI");
    long_names.push_back(u"SASAE TSURIKOMI ASHI");
    struct CASE
    {
        const char *Name;
        std::vector<std::u16string> Names;
        // The layout file the box comes from. When it is set, the error starts with that file
        // under DATA, as in "DATA/LAYOUT/test_gui.txt: the name".
        std::string File;
        INT32 ErrorCount;
        std::string Error;
    };
    const CASE cases[] = {
        {"short names in the HUD's box", short_names, "", 0, ""},
        {"a long name in the HUD's box, told once", long_names, "", 1,
         "the name \"SASAE TSURIKOMI ASHI\" is "},
        {"a long name in a layout's box, told at its layout", long_names, "LAYOUT/test_gui.txt", 1,
         "DATA/LAYOUT/test_gui.txt: the name \"SASAE TSURIKOMI ASHI\" is "},
        {"a name on two lines",
         {u"UCHI\nMATA"},
         "",
         1,
         "the name \"UCHI\nMATA\" breaks its line; the test's box (futuram 16) shows one line\n"},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        DATA_TEXT_FIT_CHECKER::NAME_BOX box;
        box.Names = test_case.Names;
        box.FontName = "futuram";
        box.FontSize = 16;
        box.MostWidth = uchi_mata_width;
        box.Place = "the test's box";
        box.File = test_case.File;
        DATA_REPORT report;
        DATA_TEXT_FIT_CHECKER::CheckNameBox(report, box, font.Get());
        const std::string errors = GetErrorText(report);
        EXPECT_EQ(report.GetErrorCount(), test_case.ErrorCount) << errors;
        EXPECT_NE(errors.find(test_case.Error), std::string::npos) << errors;
        // The width message has its own ending, so it is checked just for the cases that expect a
        // name too wide. A name that breaks its line is already compared in full above.
        if (test_case.ErrorCount == 1 && test_case.Error.find("breaks") == std::string::npos)
        {
            // Searching backwards from position 0 can match at the very start alone, so this tests
            // for a prefix. It catches a file name put in front of an error whose box has none.
            EXPECT_EQ(errors.rfind(test_case.Error, 0), 0u) << "the error starts with its file, if any";
            EXPECT_NE(errors.find(
                          " pixels wide in every language, wider than the test's box (futuram 16) may be, "),
                      std::string::npos)
                << errors;
        }
    }
}

// The game's own names, measured with the game's own font for the HUD's technique boxes, fit
// those boxes as wide as they may grow.
TEST(DataTextFitChecker, EveryTechniqueNameOfTheGameFitsTheHudsTechniqueBoxes)
{
    // The game's font list and code texts, copied from the source tree.
    const DATA_TEST_FOLDER folder;
    // Both files are needed: the list names the fonts to bake, and the code texts are read along
    // with it, as in the other tests.
    for (const char *path : {DATA_FONT_LIST::FILE_PATH, DATA_FONT_LIST::CODE_TEXT_FILE_PATH})
    {
        // Binary mode copies the bytes as they are, with no change to line ends on platforms that
        // would convert them.
        std::ifstream source(std::filesystem::path(DIZA_SOURCE_DIR) / "DATA" / path, std::ios::binary);
        std::ostringstream content;
        content << source.rdbuf();
        // A file that cannot be opened also ends up as empty content, so this stops the test with
        // the path instead of failing later in the font list.
        ASSERT_FALSE(content.str().empty()) << path;
        folder.WriteData(path, content.str());
    }
    DATA_FONT_LIST fonts;
    {
        DATA_REPORT report;
        ASSERT_TRUE(fonts.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))) && fonts.Bake(report))
            << GetErrorText(report);
    }
    const DATA_TEXT_FIT_CHECKER::NAME_BOX box = DATA_TEXT_FIT_CHECKER::GetHudTechniqueNameBox();
    // The font is looked up by the name and size the HUD's box asks for, not by its place in the
    // list, because the game's list can hold several. A null result means the list has no such
    // font at that size.
    const DATA_BAKED_FONT *baked = fonts.FindFont(box.FontName, box.FontSize);
    ASSERT_NE(baked, nullptr) << box.FontName << " " << box.FontSize;
    const GRAPHIC_FONT_REF font = baked->MakeFont();
    // Guards the checks that follow: a box with no names, or with some left out, would pass them
    // without having measured the game's full set.
    ASSERT_EQ(box.Names.size(), size_t(GAME_COMBAT_TECHNIQUE_COUNT - 1)) << "every technique but the dodge";
    DATA_REPORT report;
    DATA_TEXT_FIT_CHECKER::CheckNameBox(report, box, font.Get());
    EXPECT_EQ(GetErrorText(report), "");
    // The widest name needs more than the box's least width: the box grows to it.
    REAL32 widest = 0.0f;
    // Measures with the same font and size as the check above, so the two results can be compared.
    for (const std::u16string &name : box.Names)
        widest = std::max(widest, DATA_TEXT_FIT_CHECKER::MeasureText(font.Get(), box.FontSize, name).X);
    // If the names were all narrower than the least width, the check above would say nothing about
    // growth. This fails when the least width is raised to the widest name or beyond, or when the
    // names get shorter.
    EXPECT_GT(widest, GAME_HUD_PANEL::TECHNIQUE_TEXT_LEAST_WIDTH);
}
