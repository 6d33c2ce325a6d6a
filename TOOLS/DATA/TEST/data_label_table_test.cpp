#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_label_table.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
std::string GetBytes(const PRIMITIVE_UINT8_ARRAY &bytes)
{
    return std::string(reinterpret_cast<const char *>(bytes.GetItemArray()), size_t(bytes.GetItemCount()));
}

// The UTF-16 little-endian bytes of an ASCII or Latin-1 text.
std::string GetUtf16Bytes(const std::u16string &text)
{
    std::string bytes;
    for (const char16_t unit : text)
    {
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
        std::string Errors;
    };
    const std::string template_rule =
        "is no template of six groups of six characters, the first four of each "
        "'0' or '1', at least 34 characters";
    const std::string language_rule =
        "the first line names the tab-separated columns: label french english dutch "
        "german italian spanish";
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
        {"control character", "Bad\ta\x01\tb\t\t\t\t\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the french text of Bad: the character U+0001 is outside U+0020 to U+00FF"},
        {"opening bracket", "Bad\ta [b\tb\t\t\t\t\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the french text of Bad: \"[\" and \"]\" stand only in a whole reference "
         "=[label]"},
        {"label line in a text", "Bad\ta\\n[Hello]\tb\t\t\t\t\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the french text of Bad: \"[\" and \"]\" stand only in a whole reference "
         "=[label]"},
        {"reference inside a text", "Bad\tsee =[Hello]\tb\t\t\t\t\n", "", "Bad\n",
         "DATA/TEXT/labels.tsv:4: the french text of Bad: \"[\" and \"]\" stand only in a whole reference "
         "=[label]"},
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
         "DATA/TEXT/labels.tsv:4: the code looks up no such label (DATA/TEXT/code_labels.txt): Typo\n"
         "DATA/TEXT/code_labels.txt:5: no row of DATA/TEXT/labels.tsv or DATA/TEXT/buttons.tsv: Typ"},
        {"button label in a language", "button_a\tA\tA\t\t\t\t\n", "", "",
         "DATA/TEXT/labels.tsv:4: a button label, which the button dictionaries define "
         "(DATA/TEXT/buttons.tsv "
         "line 2): button_a"},
        {"button without platform text", "", "button_b\tB\t\n", "button_b\n",
         "DATA/TEXT/buttons.tsv:3: the platform text of button_b is written out, without reference or "
         "marker"},
        {"button with a reference", "", "button_b\t=[Hello]\tB\n", "button_b\n",
         "DATA/TEXT/buttons.tsv:3: the gameplay text of button_b is written out, without reference or "
         "marker"},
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
        DATA_TEST_FOLDER folder;
        folder.WriteTexts(test_case.LabelLines, test_case.ButtonLines, test_case.CodeLabelLines);
        DATA_REPORT report;
        DATA_LABEL_TABLE table;
        EXPECT_FALSE(table.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << test_case.Name;
        EXPECT_EQ(GetErrorText(report), test_case.Errors + "\n") << test_case.Name;
        EXPECT_FALSE(IsErrorPending()) << test_case.Name;
    }

    DATA_TEST_FOLDER folder;
    folder.WriteTexts();
    folder.WriteData("TEXT/labels.tsv", "label\tfrancais\tenglish\n");
    DATA_REPORT report;
    DATA_LABEL_TABLE table;
    EXPECT_FALSE(table.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))));
    EXPECT_EQ(GetErrorText(report), "DATA/TEXT/labels.tsv:1: " + language_rule + "\n");
}

TEST(DataLabelTable, WritesEachDictionaryInTableOrderWithEnglishForEmptyCells)
{
    DATA_TEST_FOLDER folder;
    folder.WriteTexts("Lines\tUn\\n\xC3\xA9t\xC3\xA9\tOne\\nsummer\tEen\\nzomer\tEins\\nSommer\t\tUno\\n\n");
    folder.WriteData("TEXT/code_labels.txt", "Hello\tplayer\nAgain\tplayer\nLines\nbutton_a\n");
    DATA_REPORT report;
    DATA_LABEL_TABLE table;
    ASSERT_TRUE(table.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
    DATA_GENERATED_FILE_TABLE files;
    table.WriteDictionaries(files, report);

    ASSERT_EQ(files.size(), 8u);
    EXPECT_EQ(
        GetBytes(files.at("french_dictionary.txt")),
        "\xFF\xFE" +
            GetUtf16Bytes(u"[Hello]\nBonjour {player}\n[Again]\n=[Hello]\n[Lines]\nUn\n\u00E9t\u00E9\n"));
    EXPECT_EQ(GetBytes(files.at("italian_dictionary.txt")),
              "\xFF\xFE" +
                  GetUtf16Bytes(u"[Hello]\nHello {player}\n[Again]\n=[Hello]\n[Lines]\nOne\nsummer\n"));
    EXPECT_EQ(GetBytes(files.at("spanish_dictionary.txt")),
              "\xFF\xFE" + GetUtf16Bytes(u"[Hello]\nHello {player}\n[Again]\n=[Hello]\n[Lines]\nUno\n\n"))
        << "a text that ends with a line break ends with an empty line";
    EXPECT_EQ(GetBytes(files.at("platform_buttons_dictionary.txt")),
              "\xFF\xFE" + GetUtf16Bytes(u"[button_a]\n1\n"));
    EXPECT_EQ(table.GetText(1, 3), u"Hello {player}") << "German takes the English text of Hello";
    EXPECT_EQ(table.GetText(1, 2), u"Hallo {player}") << "Dutch follows the reference in Dutch";
    EXPECT_EQ(report.GetNotes(),
              (std::vector<std::string>{"dutch: 1 of 3 labels still in English (not translated)",
                                        "german: 2 of 3 labels still in English (not translated)",
                                        "italian: 3 of 3 labels still in English (not translated)",
                                        "spanish: 2 of 3 labels still in English (not translated)"}));
}

TEST(DataLabelTable, SurvivesHostileFiles)
{
    std::mt19937 random(92);
    const char alphabet[] = "ab{}[]=\\n\t\n#\xC3\xA9\xFF\0 ";
    for (INT32 round = 0; round < 30; ++round)
    {
        DATA_TEST_FOLDER folder;
        folder.WriteTexts();
        const std::string header = "label\tfrench\tenglish\tdutch\tgerman\titalian\tspanish\n";
        std::string bytes = header;
        bytes.resize(header.size() + size_t(random() % 3000));
        for (size_t index = header.size(); index < bytes.size(); ++index)
            bytes[index] = alphabet[random() % (sizeof(alphabet) - 1)];
        folder.WriteData(round % 2 == 0 ? "TEXT/labels.tsv" : "TEXT/code_labels.txt", bytes);
        DATA_REPORT report;
        DATA_LABEL_TABLE table;
        if (table.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))))
        {
            DATA_GENERATED_FILE_TABLE files;
            table.WriteDictionaries(files, report);
        }
        EXPECT_FALSE(IsErrorPending());
    }
}
