/*
 * Tests how DATA_LABEL_TABLE turns the text tables of a data folder into dictionaries. Each test
 * writes its files through DATA_TEST_FOLDER, calls Read, and then either compares the error text
 * of the report or calls WriteDictionaries and compares bytes and notes. Read checks single cells,
 * references between rows, and the lists of labels that the code and the layouts look up;
 * WriteDictionaries relies on a Read that succeeded. Empty cells of Dutch, German, Italian and
 * Spanish take the English text, which most of the expected values here depend on. The lesson
 * table and the list of allowed empty cells are optional files with rules of their own.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/READER/data_label_table.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
std::string GetBytes(const PRIMITIVE_UINT8_ARRAY &bytes)
{
    // The length is passed because UTF-16 text is full of zero bytes: built from the pointer
    // alone, the string would end at the first of them.
    return std::string(reinterpret_cast<const char *>(bytes.GetItemArray()), size_t(bytes.GetItemCount()));
}

// The UTF-16 little-endian bytes of an ASCII or Latin-1 text.
std::string GetUtf16Bytes(const std::u16string &text)
{
    std::string bytes;
    for (const char16_t unit : text)
    {
        // The low byte goes first: U+00E9 becomes E9 00. The byte order mark FF FE is not added
        // here, so the tests put it in front themselves.
        bytes.push_back(char(unit & 0xFF));
        bytes.push_back(char(unit >> 8));
    }
    return bytes;
}
} // namespace

TEST(DataLabelTable, RefusesEachBadRowWithItsLineAndWhatIsWrong)
{
    // The fixture's labels.tsv has rows on lines 2 and 3, buttons.tsv on line 2 and
    // code_labels.txt on lines 2 to 4: the cases' lines follow.
    struct CASE
    {
        const char *Name;
        std::string LabelLines;
        std::string ButtonLines;
        std::string CodeLabelLines;
        // The whole expected error text without its last line break, which the loop adds.
        std::string Errors;
    };
    // The line break counts as the sixth character of a group: "1110 " and the break make six. The
    // last group may end after its four digits, so the least length is 5 x 6 + 4 = 34. The short
    // case has only 6 + 4 = 10 characters, and the other bad case has a letter o among the digits
    // of its first group.
    const std::string template_rule =
        "is no template of six groups of six characters, the first four of each "
        "'0' or '1', at least 34 characters";
    const std::string language_rule =
        "the first line names the tab-separated columns: label french english dutch "
        "german italian spanish";
    // Most cases list their label in code_labels.txt, since an unlisted row is an error of its
    // own. C0 A1 is the overlong form of "!", which one byte can write, and 28 cannot follow C3.
    // The apostrophe's literal is split because the hexadecimal escape would otherwise take in the
    // "a" of "ami". The case of the marker missing from a reference gives six errors: the four
    // empty cells take the English =[Hello], and each language then finds {player} in its own text
    // of Hello.
    const CASE cases[] = {
        {"too few cells", "Bad\tx\ty\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: expected 7 tab-separated cells, found 3"},
        {"label twice", "Hello\ta\tb\t\t\t\t\n", "", "",
         "DATA/TEXT/labels.tsv:4: label already on line 2: Hello"},
        {"accented label", "H\xC3\xA9llo\ta\tb\t\t\t\t\n", "", "",
         "DATA/TEXT/labels.tsv:4: a label is printable ASCII without \"[\", \"]\" or a blank at its start: "
         "H\xC3\xA9llo"},
        {"bracketed label", "[x]\ta\tb\t\t\t\t\n", "", "",
         "DATA/TEXT/labels.tsv:4: a label is printable ASCII without \"[\", \"]\" or a blank at its start: "
         "[x]"},
        {"french missing", "Bad\t\tb\t\t\t\t\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the french text is missing: Bad"},
        {"english missing", "Bad\ta\t\tc\t\t\t\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the english text is missing: Bad"},
        {"invalid UTF-8", "Bad\t\xC3\x28\tb\t\t\t\t\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the french text of Bad: invalid UTF-8"},
        {"overlong UTF-8", "Bad\ta\t\xC0\xA1\t\t\t\t\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the english text of Bad: invalid UTF-8"},
        {"outside Latin-1", "Bad\ta\tb\tc\t\xC5\x93uf\t\t\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the german text of Bad: the character U+0153 is outside U+0020 to U+00FF"},
        {"typographic apostrophe",
         "Bad\ta\tb\tc\tl\xE2\x80\x99"
         "ami\t\t\n",
         "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the german text of Bad: the character U+2019 is outside U+0020 to U+00FF"},
        {"ellipsis", "Bad\ta\tb\tc\t\t\tespere\xE2\x80\xA6\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the spanish text of Bad: the character U+2026 is outside U+0020 to U+00FF"},
        {"euro sign", "Bad\ta\tb 5 \xE2\x82\xAC\t\t\t\t\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the english text of Bad: the character U+20AC is outside U+0020 to U+00FF"},
        {"control character", "Bad\ta\x01\tb\t\t\t\t\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the french text of Bad: the character U+0001 is outside U+0020 to U+00FF"},
        {"opening bracket", "Bad\ta [b\tb\t\t\t\t\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the french text of Bad: a \"[\" opens a button reference [label], closed "
         "on "
         "its line"},
        {"stray closing bracket", "Bad\ta]\tb\t\t\t\t\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the french text of Bad: a \"]\" closes no button reference [label]"},
        {"label line in a text", "Bad\ta\\n[button_a]\tb\t\t\t\t\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the french text of Bad: no line of a text begins with \"[\" or \"=\" and "
         "ends with \"]\", which the dictionary would read as a label or a reference"},
        {"reference line in a text", "Bad\ta\tb\\n=[button_a]\t\t\t\t\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the english text of Bad: no line of a text begins with \"[\" or \"=\" and "
         "ends with \"]\", which the dictionary would read as a label or a reference"},
        {"reference to a label that is no button", "Bad\tsee =[Hello] now\tb\t\t\t\t\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the french text of Bad refers to no row of DATA/TEXT/buttons.tsv: [Hello]"},
        {"other backslash", "Bad\ta\\tb\tb\t\t\t\t\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the french text of Bad: a backslash stands only in \\n, the line break"},
        {"leading line break", "Bad\t\\na\tb\t\t\t\t\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the french text of Bad: a text does not begin with a line break"},
        {"open marker", "Bad\t{player\tb\t\t\t\t\n", "", "Bad\tplayer\n",
         "DATA/TEXT/labels.tsv:4: the french text of Bad: a \"{\" opens no marker"},
        {"stray brace", "Bad\ta}\tb\t\t\t\t\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the french text of Bad: a \"}\" closes no marker"},
        {"reference to a later row", "Bad\t=[Later]\tb\t\t\t\t\nLater\ta\tb\t\t\t\t\n", "", "Bad\nLater\n",
         "DATA/TEXT/labels.tsv:4: the french text of Bad refers to no earlier row: =[Later]"},
        {"misspelt marker", "Bad\t{plyer} a\t{player} b\t\t\t\t\n", "", "Bad\tplayer\n",
         "DATA/TEXT/labels.tsv:4: the french text of Bad has the markers {plyer}, the code passes {player}"},
        {"marker the code does not pass", "Bad\ta\tb\t\t{player}\t\t\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the german text of Bad has the markers {player}, the code passes none"},
        {"marker missing from a reference", "Bad\t=[Hello]\t=[Hello]\t\t\t\t\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the french text of Bad has the markers {player}, the code passes none\n"
         "DATA/TEXT/labels.tsv:4: the english text of Bad has the markers {player}, the code passes none\n"
         "DATA/TEXT/labels.tsv:4: the dutch text of Bad has the markers {player}, the code passes none\n"
         "DATA/TEXT/labels.tsv:4: the german text of Bad has the markers {player}, the code passes none\n"
         "DATA/TEXT/labels.tsv:4: the italian text of Bad has the markers {player}, the code passes none\n"
         "DATA/TEXT/labels.tsv:4: the spanish text of Bad has the markers {player}, the code passes none"},
        {"row the code does not look up", "Typo\ta\tb\t\t\t\t\n", "", "Typ\n",
         "DATA/TEXT/labels.tsv:4: neither the code nor a layout looks up such a label "
         "(DATA/TEXT/code_labels.txt, DATA/LAYOUT/layout_labels.txt): Typo\n"
         "DATA/TEXT/code_labels.txt:5: no row of DATA/TEXT/labels.tsv or DATA/TEXT/buttons.tsv: Typ"},
        {"button label in a language", "button_a\tA\tA\t\t\t\t\n", "", "",
         "DATA/TEXT/labels.tsv:4: a button label, which the button dictionaries define "
         "(DATA/TEXT/buttons.tsv "
         "line 2): button_a"},
        {"button without platform text", "", "button_b\tB\t\tArms\n", "button_b\n",
         "DATA/TEXT/buttons.tsv:3: the platform text of button_b is written out, without reference or "
         "marker"},
        {"button with a reference", "", "button_b\t=[Hello]\tB\tArms\n", "button_b\n",
         "DATA/TEXT/buttons.tsv:3: the gameplay text of button_b is written out, without reference or "
         "marker"},
        {"button with a button reference", "", "button_b\tB [button_a]\tB\tArms\n", "button_b\n",
         "DATA/TEXT/buttons.tsv:3: the gameplay text of button_b is written out, without reference or "
         "marker"},
        {"button no one names", "", "button_b\tB\tB\tArms\n", "",
         "DATA/TEXT/buttons.tsv:3: neither the code looks up (DATA/TEXT/code_labels.txt) nor a text refers "
         "to such a button: button_b"},
        {"listed label twice", "", "", "Hello\n",
         "DATA/TEXT/code_labels.txt:5: label already on line 2: Hello"},
        {"short statistics template",
         "PROFILE_LOADING_STATS_LEFT_1\t1110 \\n1100\t1110 \\n1100 \\n1000 \\n1100 \\n1110 \\n1100\t\t\t\t\n",
         "", "PROFILE_LOADING_STATS_LEFT_1\n",
         "DATA/TEXT/labels.tsv:4: the french text of PROFILE_LOADING_STATS_LEFT_1 " + template_rule},
        {"statistics template without its marks",
         "PROFILE_LOADING_STATS_LEFT_1\t1110 \\n1100 \\n1000 \\n1100 \\n1110 \\n1100\t1110 \\n1100 \\n1000 "
         "\\n1100 \\n1110 \\n1100\t\t\t\t11o0 \\n1100 \\n1000 \\n1100 \\n1110 \\n1100\n",
         "", "PROFILE_LOADING_STATS_LEFT_1\n",
         "DATA/TEXT/labels.tsv:4: the spanish text of PROFILE_LOADING_STATS_LEFT_1 " + template_rule},
        {"formatted label missing a marker",
         "Slot text\t{name} {gold} {silver}\t{name} {gold} {silver}\t\t\t{name} {gold}\t\n", "",
         "Slot text\tname gold silver\n",
         "DATA/TEXT/labels.tsv:4: the italian text of Slot text has the markers {gold} {name}, the code "
         "passes "
         "{gold} {name} {silver}"},
        {"argument name", "Bad\t{Player}\t{Player}\t\t\t\t\n", "", "Bad\tPlayer\n",
         "DATA/TEXT/code_labels.txt:5: an argument name is lower-case letters, digits and '_': Player"},
    };
    for (const CASE &test_case : cases)
    {
        // Each case has a fresh folder, report and table, so no row or error carries over into the
        // next.
        DATA_TEST_FOLDER folder;
        folder.WriteTexts(test_case.LabelLines, test_case.ButtonLines, test_case.CodeLabelLines);
        DATA_REPORT report;
        DATA_LABEL_TABLE table;
        EXPECT_FALSE(table.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << test_case.Name;
        // The text is compared whole, so a refused row may not cause a second error, for example
        // about its label in code_labels.txt.
        EXPECT_EQ(GetErrorText(report), test_case.Errors + "\n") << test_case.Name;
        EXPECT_FALSE(IsErrorPending()) << test_case.Name;
    }

    DATA_TEST_FOLDER folder;
    folder.WriteTexts();
    // This replaces the whole table, heading included. Only the heading is reported, although
    // Hello in code_labels.txt has no row any more: a wrong first line ends the check before the
    // labels are compared.
    folder.WriteData("TEXT/labels.tsv", "label\tfrancais\tenglish\n");
    DATA_REPORT report;
    DATA_LABEL_TABLE table;
    EXPECT_FALSE(table.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))));
    EXPECT_EQ(GetErrorText(report), "DATA/TEXT/labels.tsv:1: " + language_rule + "\n");
}

TEST(DataLabelTable, WritesEachDictionaryInTableOrderWithEnglishForEmptyCells)
{
    DATA_TEST_FOLDER folder;
    // In the file a line break is written as a backslash and an n. The Italian cell is empty,
    // while the Spanish text ends with a break, which has to survive into the dictionary.
    folder.WriteTexts("Lines\tUn\\n\xC3\xA9t\xC3\xA9\tOne\\nsummer\tEen\\nzomer\tEins\\nSommer\t\tUno\\n\n");
    // The list is written anew so that Lines counts as looked up. Without its line the added row
    // would be refused.
    folder.WriteData("TEXT/code_labels.txt", "Hello\tplayer\nAgain\tplayer\nLines\nbutton_a\n");
    DATA_REPORT report;
    DATA_LABEL_TABLE table;
    ASSERT_TRUE(table.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
    DATA_GENERATED_FILE_TABLE files;
    table.WriteDictionaries(files, report);

    // Six languages and the button dictionaries make eight. The lesson table is absent and adds
    // none.
    ASSERT_EQ(files.size(), 8u);
    // The reference of Again is copied as it stands and not resolved, while the written \n of
    // Lines becomes a real line break.
    EXPECT_EQ(
        GetBytes(files.at("french_dictionary.txt")),
        "\xFF\xFE" +
            GetUtf16Bytes(u"[Hello]\nBonjour {player}\n[Again]\n=[Hello]\n[Lines]\nUn\n\u00E9t\u00E9\n"));
    // All three Italian cells are empty. Again therefore takes the English cell, which is itself
    // the reference =[Hello].
    EXPECT_EQ(GetBytes(files.at("italian_dictionary.txt")),
              "\xFF\xFE" +
                  GetUtf16Bytes(u"[Hello]\nHello {player}\n[Again]\n=[Hello]\n[Lines]\nOne\nsummer\n"));
    EXPECT_EQ(GetBytes(files.at("spanish_dictionary.txt")),
              "\xFF\xFE" + GetUtf16Bytes(u"[Hello]\nHello {player}\n[Again]\n=[Hello]\n[Lines]\nUno\n\n"))
        << "a text that ends with a line break ends with an empty line";
    EXPECT_EQ(GetBytes(files.at("platform_buttons_dictionary.txt")),
              "\xFF\xFE" + GetUtf16Bytes(u"[button_a]\n1\n"));
    // The arguments are the row and the language, both from 0: row 1 is Again and language 3
    // German. Its cell is empty, so the English =[Hello] is taken and followed in German, where
    // Hello is empty too and gives its English text.
    EXPECT_EQ(table.GetText(1, 3), u"Hello {player}") << "German takes the English text of Hello";
    // The same steps in Dutch end at the Dutch text of Hello: the English cell supplies the
    // reference, but the language asked for is kept while following it.
    EXPECT_EQ(table.GetText(1, 2), u"Hallo {player}") << "Dutch follows the reference in Dutch";
    // An empty cell counts as untranslated even where its reference leads to a translated text:
    // Dutch lacks only Again, and yet that row shows Hallo. French and English get no note, since
    // their cells may not be empty.
    EXPECT_EQ(report.GetNotes(),
              (std::vector<std::string>{"dutch: 1 of 3 labels untranslated, shown in English",
                                        "german: 2 of 3 labels untranslated, shown in English",
                                        "italian: 3 of 3 labels untranslated, shown in English",
                                        "spanish: 2 of 3 labels untranslated, shown in English"}));

    // The languages that translate every label share one note.
    folder.WriteData(
        "TEXT/labels.tsv",
        "label\tfrench\tenglish\tdutch\tgerman\titalian\tspanish\n"
        "Hello\tBonjour {player}\tHello {player}\tHallo {player}\tHallo {player}\t\tHola {player}\n"
        "Again\t=[Hello]\t=[Hello]\t=[Hello]\t=[Hello]\t=[Hello]\t=[Hello]\n"
        "Lines\tUn\tOne\tEen\tEins\tUno\tUno\n");
    // A new report keeps the notes of the first table out of the comparison.
    DATA_REPORT translated_report;
    DATA_LABEL_TABLE translated_table;
    ASSERT_TRUE(translated_table.Read(translated_report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))))
        << GetErrorText(translated_report);
    translated_table.WriteDictionaries(files, translated_report);
    EXPECT_EQ(translated_report.GetNotes(),
              (std::vector<std::string>{"italian: 1 of 3 labels untranslated, shown in English",
                                        "dutch, german and spanish: all 3 labels translated"}));
}

TEST(DataLabelTable, SurvivesHostileFiles)
{
    // The fixed seed gives the same files on each run, so a failing round can be repeated.
    std::mt19937 random(92);
    // The characters are those with a meaning in the tables, along with the parts of a UTF-8
    // letter, a byte that is never valid UTF-8 and a zero byte.
    const char alphabet[] = "ab{}[]=\\n\t\n#\xC3\xA9\xFF\0 ";
    for (INT32 round = 0; round < 30; ++round)
    {
        DATA_TEST_FOLDER folder;
        folder.WriteTexts();
        const std::string header = "label\tfrench\tenglish\tdutch\tgerman\titalian\tspanish\n";
        std::string bytes = header;
        bytes.resize(header.size() + size_t(random() % 3000));
        // The size of the array less its closing zero gives 17 characters. A length taken by
        // strlen would stop at the zero inside and lose that byte and the blank.
        for (size_t index = header.size(); index < bytes.size(); ++index)
            bytes[index] = alphabet[random() % (sizeof(alphabet) - 1)];
        // Even rounds spoil the label table and odd rounds the code's list, 15 files each, while
        // the rest of the fixture stays good.
        folder.WriteData(round % 2 == 0 ? "TEXT/labels.tsv" : "TEXT/code_labels.txt", bytes);
        DATA_REPORT report;
        DATA_LABEL_TABLE table;
        // Either answer of Read is right here. A table that was accepted must also get through the
        // writing.
        if (table.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))))
        {
            DATA_GENERATED_FILE_TABLE files;
            table.WriteDictionaries(files, report);
        }
        // Whether the file was refused or written, no error may be left pending.
        EXPECT_FALSE(IsErrorPending());
    }
}

TEST(DataLabelTable, LayoutLabelsNeedRowsAndButtonReferencesShowEachDictionarysButton)
{
    DATA_TEST_FOLDER folder;
    // Prompt is not in code_labels.txt; the layout list below is what makes it a label in use. In
    // the same way button_b is accepted because the English text refers to it.
    folder.WriteTexts("Prompt\t[button_a] Valider\t[button_a] Select   [button_b] Back\t\t\t\t\n",
                      "button_b\tEsc\tB\tArms\n");
    folder.WriteData("LAYOUT/layout_labels.txt", "# shown by the layouts\nPrompt\nHello\n");
    DATA_REPORT report;
    DATA_LABEL_TABLE table;
    ASSERT_TRUE(table.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
    // The comment line is not counted, which leaves Prompt and Hello.
    ASSERT_EQ(table.GetLayoutLabels().size(), 2u);
    EXPECT_NE(table.FindLayoutLabel("Prompt"), nullptr);
    // Again has a row in labels.tsv but is not on the layout list, and only that list is searched.
    EXPECT_EQ(table.FindLayoutLabel("Again"), nullptr);
    // The arguments are the row, the language and the set of buttons: 0 shows the gameplay text of
    // a button, 1 its platform text. Row 2 is Prompt, and button_a is A in the first set and 1 in
    // the second.
    EXPECT_EQ(table.GetShownText(2, 0, 0), u"A Valider");
    EXPECT_EQ(table.GetShownText(2, 1, 1), u"1 Select   B Back");
    // Language 4 is Italian, whose empty cell gives the English text. The buttons still come from
    // set 0, where button_b is Esc.
    EXPECT_EQ(table.GetShownText(2, 4, 0), u"A Select   Esc Back") << "Italian takes the English text";
    DATA_GENERATED_FILE_TABLE files;
    table.WriteDictionaries(files, report);
    // The file keeps [button_a] as written, unlike GetShownText, so one language file serves both
    // sets of buttons.
    EXPECT_NE(
        GetBytes(files.at("french_dictionary.txt")).find(GetUtf16Bytes(u"[Prompt]\n[button_a] Valider\n")),
        std::string::npos)
        << "the dictionary replaces the reference as it loads";

    folder.WriteData("LAYOUT/layout_labels.txt", "Missing\nPrompt\targ\n");
    DATA_REPORT bad_report;
    EXPECT_FALSE(table.Read(bad_report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))));
    EXPECT_EQ(GetErrorText(bad_report),
              "DATA/LAYOUT/layout_labels.txt:2: a label of this list takes no arguments: Prompt\n");
    folder.WriteData("LAYOUT/layout_labels.txt", "Missing\nPrompt\n");
    // The report is emptied because it would still hold the former error. The table is used again
    // as it is, and Read must not take the rows of the call before for duplicates.
    bad_report = DATA_REPORT();
    EXPECT_FALSE(table.Read(bad_report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))));
    EXPECT_EQ(GetErrorText(bad_report), "DATA/LAYOUT/layout_labels.txt:1: no row of DATA/TEXT/labels.tsv or "
                                        "DATA/TEXT/buttons.tsv: Missing\n");
}

TEST(DataLabelTable, TheLessonDictionaryComesFromItsOwnTableWithTheSameCellRules)
{
    const std::string header = "label\tfrench\tenglish\tdutch\tgerman\titalian\tspanish\n";
    struct CASE
    {
        const char *Name;
        std::string Rows;
        std::string Error;
    };
    // The lesson dictionary stands by itself. A reference must therefore lead to an earlier row of
    // the same table, and =[Hello] is refused although labels.tsv has that row. Buttons and
    // markers, which labels.tsv allows, are refused too.
    const CASE cases[] = {
        {"english missing", "bow_0\tSaluez\t\t\t\t\t\n",
         "DATA/TEXT/tutorial.tsv:2: the english text is missing: bow_0"},
        {"a label of labels.tsv", "Hello\tSalut\tHi\t\t\t\t\n",
         "DATA/TEXT/tutorial.tsv:2: a label of DATA/TEXT/labels.tsv or DATA/TEXT/buttons.tsv, which the "
         "lesson "
         "dictionary would hide: Hello"},
        {"a button name", "bow_0\t[button_a] Saluez\tBow\t\t\t\t\n",
         "DATA/TEXT/tutorial.tsv:2: the french text of bow_0 names a button, which the lesson dictionary "
         "cannot show: [button_a]"},
        {"a marker", "bow_0\tSaluez {player}\tBow\t\t\t\t\n",
         "DATA/TEXT/tutorial.tsv:2: the french text of bow_0 has a marker, and the lessons pass no argument: "
         "{player}"},
        {"a reference to a later row", "bow_0\t=[bow_1]\tBow\t\t\t\t\nbow_1\tSaluez\tBow\t\t\t\t\n",
         "DATA/TEXT/tutorial.tsv:2: the french text of bow_0 refers to no earlier row of this table: "
         "=[bow_1]"},
        {"a reference to labels.tsv", "bow_0\tSaluez\t=[Hello]\t\t\t\t\n",
         "DATA/TEXT/tutorial.tsv:2: the english text of bow_0 refers to no earlier row of this table: "
         "=[Hello]"},
        {"a row twice", "bow_0\tSaluez\tBow\t\t\t\t\nbow_0\tSaluez\tBow\t\t\t\t\n",
         "DATA/TEXT/tutorial.tsv:3: label already on line 2: bow_0"},
    };
    for (const CASE &test_case : cases)
    {
        DATA_TEST_FOLDER folder;
        folder.WriteTexts();
        // WriteTexts makes no lesson table, so each case adds one to a folder whose other tables
        // are in order.
        folder.WriteData(DATA_LABEL_TABLE::TUTORIAL_FILE_PATH, header + test_case.Rows);
        DATA_REPORT report;
        DATA_LABEL_TABLE table;
        EXPECT_FALSE(table.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << test_case.Name;
        EXPECT_EQ(GetErrorText(report), test_case.Error + "\n") << test_case.Name;
    }

    DATA_TEST_FOLDER folder;
    folder.WriteTexts();
    DATA_REPORT report;
    DATA_LABEL_TABLE table;
    DATA_GENERATED_FILE_TABLE files;
    ASSERT_TRUE(table.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
    table.WriteDictionaries(files, report);
    // A missing lesson table is accepted by Read and simply leads to no file.
    EXPECT_EQ(files.count("french_tutorial_dictionary.txt"), 0u) << "no table, no lesson dictionary";

    // An empty table makes six empty dictionaries; rows make their texts, English where a
    // language has none, references kept for the dictionary to follow.
    for (const std::string &rows :
         {std::string(), std::string("bow_0\tSaluez\\nvotre partenaire\tBow to\\nyour "
                                     "partner\tBuig\t\t\t\nbow_1\t=[bow_0]\tAgain\t\t\t\t\n")})
    {
        folder.WriteData(DATA_LABEL_TABLE::TUTORIAL_FILE_PATH, header + rows);
        // Files of the round before would satisfy the counts below even if this round wrote none.
        files.clear();
        ASSERT_TRUE(table.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
        table.WriteDictionaries(files, report);
        for (const char *language : DATA_LABEL_TABLE::LANGUAGE_NAMES)
            EXPECT_EQ(files.count(std::string(language) + "_tutorial_dictionary.txt"), 1u) << language;
    }
    // The files are those of the second round. French keeps the reference of bow_1 in the file
    // instead of the text it leads to.
    EXPECT_EQ(GetBytes(files.at("french_tutorial_dictionary.txt")),
              "\xFF\xFE" + GetUtf16Bytes(u"[bow_0]\nSaluez\nvotre partenaire\n[bow_1]\n=[bow_0]\n"));
    // The fallback is taken cell by cell: Dutch has its own bow_0 and borrows only Again from
    // English.
    EXPECT_EQ(GetBytes(files.at("dutch_tutorial_dictionary.txt")),
              "\xFF\xFE" + GetUtf16Bytes(u"[bow_0]\nBuig\n[bow_1]\nAgain\n"));
    EXPECT_EQ(GetBytes(files.at("german_tutorial_dictionary.txt")),
              "\xFF\xFE" + GetUtf16Bytes(u"[bow_0]\nBow to\nyour partner\n[bow_1]\nAgain\n"));
    // GetTutorialText does follow the reference, so bow_1 gives the French text of bow_0 with its
    // line break.
    EXPECT_EQ(table.GetTutorialText(table.FindTutorialRow("bow_1"), DATA_LABEL_TABLE::FRENCH),
              u"Saluez\nvotre partenaire");
    // An unknown label gives -1, which is no row number, so it has to be tested before it goes to
    // GetTutorialText.
    EXPECT_EQ(table.FindTutorialRow("bow_2"), -1);
}

TEST(DataLabelTable, WithTheFallbackListEveryEmptyCellIsListedAndNoTextIsItsLabel)
{
    // The sample's empty cells: Hello in German, Italian and Spanish, Again in the four.
    const std::string sample_list = "# empty on purpose\n"
                                    "Hello\tgerman\tkept for the test\n"
                                    "Hello\titalian\tkept for the test\n"
                                    "Hello\tspanish\tkept for the test\n"
                                    "Again\tdutch\tkept for the test\n"
                                    "Again\tgerman\tkept for the test\n"
                                    "Again\titalian\tkept for the test\n"
                                    "Again\tspanish\tkept for the test\n";
    const std::string header = "label\tfrench\tenglish\tdutch\tgerman\titalian\tspanish\n";
    struct CASE
    {
        const char *Name;
        std::string LabelLines;
        // Lines added to the fallback list: the label, the language and the reason, parted by
        // tabs.
        std::string ListLines;
        // The whole content of proper_names.txt. If it is empty, the file is not written at all.
        std::string ProperNames;
        std::string TutorialRows;
        std::string Errors;
    };
    // The list has to match the tables in both directions: an empty cell must be on it, and a cell
    // that is written must not. A text equal to its label is compared after following references:
    // the English =[Bye] of Cya gives Goodbye and passes, while its Dutch Cya is refused. The case
    // of Bye gives two errors, one for each language that repeats the label.
    const CASE cases[] = {
        {"an unlisted empty cell", "Bye\tSalut\tGoodbye\tDag\t\tCiao\tAdios\n", "", "", "",
         "DATA/TEXT/labels.tsv:4: the german text of Bye is empty, and DATA/TEXT/english_fallback.txt does "
         "not list it: write it"},
        {"an unlisted empty lesson cell", "", "", "", "bow_0\tSaluez\tBow\tBuig\tVerbeugt\tInchino\t\n",
         "DATA/TEXT/tutorial.tsv:2: the spanish text of bow_0 is empty, and DATA/TEXT/english_fallback.txt "
         "does not list it: write it"},
        {"a listed cell that is written", "Bye\tSalut\tGoodbye\tDag\tTschuss\tCiao\tAdios\n",
         "Bye\tgerman\tnot yet\n", "", "",
         "DATA/TEXT/english_fallback.txt:9: the german text of Bye is written: take it off the list"},
        {"a language that has no fallback", "", "Hello\tfrench\tno\n", "", "",
         "DATA/TEXT/english_fallback.txt:9: a language that takes the English text is dutch, german, italian "
         "or spanish: french"},
        {"an unknown label", "", "Helo\tdutch\ttypo\n", "", "",
         "DATA/TEXT/english_fallback.txt:9: no row of DATA/TEXT/labels.tsv or DATA/TEXT/tutorial.tsv: Helo"},
        {"a line without reason", "", "Hello\tdutch\n", "", "",
         "DATA/TEXT/english_fallback.txt:9: a line is a label, a tab, a language, a tab and the reason"},
        {"a cell listed twice", "", "Hello\tgerman\tagain\n", "", "",
         "DATA/TEXT/english_fallback.txt:9: the german text of Hello already on line 2"},
        {"a text that is its label", "Bye\tSalut\tBye\tBye\tTschuss\tCiao\tAdios\n", "", "", "",
         "DATA/TEXT/labels.tsv:4: the english text of Bye is the label itself; a proper name is listed in "
         "DATA/TEXT/proper_names.txt\n"
         "DATA/TEXT/labels.tsv:4: the dutch text of Bye is the label itself; a proper name is listed in "
         "DATA/TEXT/proper_names.txt"},
        {"a referred text that is its label",
         "Bye\tSalut\tGoodbye\tDag\tTschuss\tCiao\tAdios\n"
         "Cya\tSalut\t=[Bye]\tCya\tTschuss\tCiao\tAdios\n",
         "", "Bye\tits own word\n", "",
         "DATA/TEXT/labels.tsv:5: the dutch text of Cya is the label itself; a proper name is listed in "
         "DATA/TEXT/proper_names.txt"},
        {"a lesson text that is its label", "", "", "",
         "bow_0\tSaluez\tBow\tbow_0\tVerbeugt\tInchino\tSalude\n",
         "DATA/TEXT/tutorial.tsv:2: the dutch text of bow_0 is the label itself; a proper name is listed in "
         "DATA/TEXT/proper_names.txt"},
        {"a proper name listed twice", "", "", "Hello\tname\nHello\tname\n", "",
         "DATA/TEXT/proper_names.txt:2: label already on line 1: Hello"},
    };
    for (const CASE &test_case : cases)
    {
        DATA_TEST_FOLDER folder;
        std::string code_labels;
        // A row has to be listed in code_labels.txt and a listed label has to have a row, so only
        // the labels this case defines are added.
        for (const std::string label : {"Bye", "Cya"})
            if (test_case.LabelLines.find(label + "\t") != std::string::npos)
                code_labels += label + "\n";
        folder.WriteTexts(test_case.LabelLines, "", code_labels);
        // Writing this file is what turns the rule on. The tests above do without it, and their
        // empty cells lead to notes instead of errors.
        folder.WriteData(DATA_LABEL_TABLE::FALLBACK_FILE_PATH, sample_list + test_case.ListLines);
        if (!test_case.ProperNames.empty())
            folder.WriteData(DATA_LABEL_TABLE::PROPER_NAME_FILE_PATH, test_case.ProperNames);
        // The lesson table is written for each case. With no rows it is only a heading, which Read
        // accepts.
        folder.WriteData(DATA_LABEL_TABLE::TUTORIAL_FILE_PATH, header + test_case.TutorialRows);
        DATA_REPORT report;
        DATA_LABEL_TABLE table;
        EXPECT_FALSE(table.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << test_case.Name;
        EXPECT_EQ(GetErrorText(report), test_case.Errors + "\n") << test_case.Name;
    }

    // Listed, the empty cells take the English text and are counted per language.
    DATA_TEST_FOLDER folder;
    // Bye has the label itself as its English and Dutch text, which passes only because
    // proper_names.txt lists it below.
    folder.WriteTexts("Bye\tSalut\tBye\tBye\tTschuss\tCiao\tAdios\n", "", "Bye\n");
    // One list serves both tables: Bow_0 is a row of the lesson table, and its empty Spanish cell
    // is allowed here.
    folder.WriteData(DATA_LABEL_TABLE::FALLBACK_FILE_PATH,
                     sample_list + "Bow_0\tspanish\tthe lesson is not played in Spanish yet\n");
    folder.WriteData(DATA_LABEL_TABLE::PROPER_NAME_FILE_PATH, "Bye\tits own word\n");
    folder.WriteData(DATA_LABEL_TABLE::TUTORIAL_FILE_PATH,
                     header + "Bow_0\tSaluez\tBow\tBuig\tVerbeugt\tInchino\t\n");
    DATA_REPORT report;
    DATA_LABEL_TABLE table;
    ASSERT_TRUE(table.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
    DATA_GENERATED_FILE_TABLE files;
    table.WriteDictionaries(files, report);
    // The three labels are Hello, Again and Bye. Dutch lacks Again; German, Italian and Spanish
    // lack Hello and Again. The single lesson text is empty in Spanish alone, hence 1 of 1 there
    // and 0 of 1 in the others.
    EXPECT_EQ(report.GetNotes(),
              (std::vector<std::string>{
                  "dutch: 1 of 3 labels and 0 of 1 lesson texts untranslated, shown in English as "
                  "DATA/TEXT/english_fallback.txt allows",
                  "german: 2 of 3 labels and 0 of 1 lesson texts untranslated, shown in English as "
                  "DATA/TEXT/english_fallback.txt allows",
                  "italian: 2 of 3 labels and 0 of 1 lesson texts untranslated, shown in English as "
                  "DATA/TEXT/english_fallback.txt allows",
                  "spanish: 2 of 3 labels and 1 of 1 lesson texts untranslated, shown in English as "
                  "DATA/TEXT/english_fallback.txt allows"}));
    // Row 0 is Bow_0 and language 5 Spanish, so the allowed empty cell gives the English text.
    EXPECT_EQ(table.GetTutorialText(0, 5), u"Bow");
}
