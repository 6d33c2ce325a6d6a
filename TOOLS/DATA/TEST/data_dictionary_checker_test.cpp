/*
 * Runs label tables through the whole path from source rows to game text: the table is read and
 * written out as one dictionary a language, the run folder is mounted, and the texts are asked of
 * the engine's FOREIGN_SYSTEM or judged by the dictionary checker. The fixture keeps the table
 * that was read, because the checker compares the mounted files with it. Tests that damage a file
 * write it before mounting and unmount after the check, so each case starts from a fresh mount.
 */
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/CHECKER/data_dictionary_checker.h"
#include "TOOLS/DATA/READER/data_label_table.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The texts of the round trip: a line break, a reference, accented letters, an English
// fallback and the two button dictionaries.
class DataDictionaryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The cells after the label are French, English, Dutch, German, Italian and Spanish. Lines
        // leaves Dutch and Italian empty, which is what the English fallback is tested on. A
        // hexadecimal escape swallows every hexadecimal digit after it, so the bytes of an
        // accented letter may be followed by t, v or a space as here, but a letter from a to f
        // would need the string split.
        Folder.WriteTexts("Lines\tUn \xC3\xA9t\xC3\xA9\\n\xC3\xA0 Gen\xC3\xA8ve\tOne summer\\nin Geneva\t\t"
                          "Ein Sommer\\nin Genf\t\tUn verano\\nen Ginebra\n"
                          "PROFILE_LOADING_STATS_LEFT_1\t1110 \\n1100 \\n1000 \\n1100 \\n1110 \\n1100\t"
                          "1110 \\n1100 \\n1000 \\n1100 \\n1110 \\n1100\t\t\t\t\n"
                          "Prompt\t[button_a] Valider\t[button_a] Select\t\t\t\t\n");
        // Each line is a label and then the arguments the code passes to it. Hello and Again take
        // player, so their texts must hold the marker {player}; the misspelt marker case below
        // relies on this.
        Folder.WriteData(
            "TEXT/code_labels.txt",
            "Hello\tplayer\nAgain\tplayer\nLines\nPROFILE_LOADING_STATS_LEFT_1\nbutton_a\nPrompt\n");
        WriteDictionaries();
    }
    // Reads the table from the data folder and writes its dictionaries into the run folder.
    void WriteDictionaries()
    {
        DATA_REPORT report;
        // An ASSERT leaves only the function it stands in, so a caller with more to do has to ask
        // HasFatalFailure afterwards.
        ASSERT_TRUE(Table.Read(report, DATA_FOLDER(Folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
        DATA_GENERATED_FILE_TABLE files;
        Table.WriteDictionaries(files, report);
        for (const auto &[name, bytes] : files)
            Folder.WriteFile("run/" + name, GetBytes(bytes));
    }
    // Clears the error first so that a failed test does not hand it to the next one. The unmount
    // also runs after tests that have already unmounted the directory themselves.
    void TearDown() override
    {
        ClearPendingError();
        PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(PERSISTENT_DIRECTORY_PATH(LOGICAL_DIRECTORY));
    }

    // Mounts the dictionaries as they are now, first in the file system.
    void Mount()
    {
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory(
            LOGICAL_DIRECTORY, Folder.GetPhysicalPath("run/"), false, true, false, true, false);
        ASSERT_FALSE(IsErrorPending());
    }
    static std::string GetBytes(const PRIMITIVE_UINT8_ARRAY &bytes)
    {
        // The count is passed because the bytes may hold zeros, as UTF-16 text does; a string
        // built from the pointer alone would end at the first one.
        return std::string(reinterpret_cast<const char *>(bytes.GetItemArray()),
                           size_t(bytes.GetItemCount()));
    }
    // The translation of the label in a language loaded after a button dictionary.
    static std::u16string Translate(const char *button_dictionary, const char *language, const char *label)
    {
        // A system of its own for each call, so no language or button dictionary of an earlier
        // call is left in it. The button dictionary is named before the language is set. The text
        // comes back as a reference, so its characters are copied while the system still lives.
        COUNTED_REF_TO_<FOREIGN_SYSTEM> system(new FOREIGN_SYSTEM());
        system->SetSharedDictionaryName(PRIMITIVE_TEXT(button_dictionary));
        system->SetLanguage(PRIMITIVE_NAME(language));
        const FOREIGN_TEXT &text = system->GetTranslation(PRIMITIVE_NAME(label));
        return std::u16string(reinterpret_cast<const char16_t *>(text.GetCharacters()),
                              size_t(text.GetCharacterCount()));
    }

    static constexpr const char *LOGICAL_DIRECTORY = "DATA_DICTIONARY_TEST\\";
    DATA_TEST_FOLDER Folder;
    DATA_LABEL_TABLE Table;
};
} // namespace

// Covers each way a label gets its text: its own cell, a reference to another label, the English
// fallback and a button put into a sentence. The checker then has to accept the same files without
// leaving an error pending.
TEST_F(DataDictionaryTest, TextsComeBackThroughTheEnginesLoaderAndTheCheckAcceptsThem)
{
    Mount();
    EXPECT_EQ(Translate("gameplay_buttons", "french", "Lines"), u"Un \u00E9t\u00E9\n\u00E0 Gen\u00E8ve");
    EXPECT_EQ(Translate("gameplay_buttons", "french", "Again"), u"Bonjour {player}") << "the reference";
    EXPECT_EQ(Translate("gameplay_buttons", "dutch", "Lines"), u"One summer\nin Geneva")
        << "English in Dutch";
    EXPECT_EQ(Translate("gameplay_buttons", "dutch", "Again"), u"Hallo {player}") << "the reference in Dutch";
    // The same label gives A or 1 depending on the button dictionary. A sentence with [button_a]
    // follows it: Prompt is "A Valider" in French with the gameplay buttons, and "1 Select" in
    // German with the platform buttons, where the empty German cell takes the English text.
    EXPECT_EQ(Translate("gameplay_buttons", "spanish", "button_a"), u"A");
    EXPECT_EQ(Translate("platform_buttons", "spanish", "button_a"), u"1");
    EXPECT_EQ(Translate("gameplay_buttons", "french", "Prompt"), u"A Valider") << "a button reference";
    EXPECT_EQ(Translate("platform_buttons", "german", "Prompt"), u"1 Select");

    DATA_REPORT report;
    EXPECT_TRUE(DATA_DICTIONARY_CHECKER::Check(report, Table)) << GetErrorText(report);
    EXPECT_FALSE(IsErrorPending());
}

TEST_F(DataDictionaryTest, TheCheckReportsADictionaryThatDoesNotLoadAsTheTableSays)
{
    struct CASE
    {
        const char *Name;
        const char *File;
        std::u16string Text;
        std::string Error;
    };
    // Every case's file keeps the other rows as written, the statistics template among them.
    const std::u16string stats = u"[PROFILE_LOADING_STATS_LEFT_1]\n1110 \n1100 \n1000 \n1100 \n1110 \n1100\n";
    // Some cases fail for a reason not seen in the text. The blank line becomes part of Hello's
    // text. The Italian button_a is the gameplay text A, so only after platform_buttons, which
    // says 1, does it differ. The statistics need 34 characters: five groups such as "1110 \n" of
    // six make 30, and the last may lack its space and line break, leaving 4; the Dutch text has
    // two groups only.
    const CASE cases[] = {
        {"a text changed", "german_dictionary.txt",
         u"[Hello]\nHello {player}\n[Again]\n=[Hello]\n[Lines]\nEin Winter\nin Genf\n" + stats,
         "RUN/PC: german after gameplay_buttons: Lines translates to other text than DATA/TEXT/labels.tsv "
         "line 4"},
        {"a blank line before the next label", "french_dictionary.txt",
         u"[Hello]\nBonjour {player}\n\n[Again]\n=[Hello]\n[Lines]\nUn \u00E9t\u00E9\n\u00E0 Gen\u00E8ve\n" +
             stats,
         "RUN/PC: french after gameplay_buttons: Hello translates to other text than DATA/TEXT/labels.tsv "
         "line 2"},
        {"a button label in a language", "italian_dictionary.txt",
         u"[Hello]\nHello {player}\n[Again]\n=[Hello]\n[Lines]\nOne summer\nin Geneva\n" + stats +
             u"[button_a]\nA\n",
         "RUN/PC: italian after platform_buttons: button_a translates to other text than "
         "DATA/TEXT/buttons.tsv line 2"},
        {"a label missing", "english_dictionary.txt", u"[Hello]\nHello {player}\n[Again]\n=[Hello]\n" + stats,
         "RUN/PC: english after gameplay_buttons: the labels are not those of DATA/TEXT/labels.tsv and "
         "DATA/TEXT/buttons.tsv"},
        {"a marker misspelt", "spanish_dictionary.txt",
         u"[Hello]\nHello {plyer}\n[Again]\n=[Hello]\n[Lines]\nUn verano\nen Ginebra\n" + stats,
         "RUN/PC: spanish after gameplay_buttons: the markers of Hello are not the arguments the code "
         "passes"},
        {"a short statistics template", "dutch_dictionary.txt",
         u"[Hello]\nHallo {player}\n[Again]\n=[Hello]\n[Lines]\nOne summer\nin Geneva\n"
         u"[PROFILE_LOADING_STATS_LEFT_1]\n1110 \n1100\n",
         "RUN/PC: dutch after gameplay_buttons: PROFILE_LOADING_STATS_LEFT_1 is no template of six groups of "
         "six "
         "characters, the first four of each '0' or '1', at least 34 characters"},
        {"a button reference to no button", "french_dictionary.txt",
         u"[Hello]\nBonjour {player}\n[Again]\n=[Hello]\n[Lines]\nUn \u00E9t\u00E9\n\u00E0 Gen\u00E8ve\n" +
             stats + u"[Prompt]\n[button_b] Valider\n",
         "RUN/PC: french after platform_buttons: Prompt translates to other text than DATA/TEXT/labels.tsv "
         "line 6"},
        {"a button text changed", "platform_buttons_dictionary.txt", u"[button_a]\n2\n",
         "RUN/PC: french after platform_buttons: button_a translates to other text than "
         "DATA/TEXT/buttons.tsv line 2"},
    };
    for (const CASE &test_case : cases)
    {
        // Kept so the file can be put back, since each case must damage one file only.
        const std::string original = Folder.ReadFile(std::string("run/") + test_case.File);
        // The byte order mark of little-endian UTF-16, then each unit with its low byte first:
        // U+00E9 is written as E9 00.
        std::string bytes = "\xFF\xFE";
        for (const char16_t unit : test_case.Text)
        {
            bytes.push_back(char(unit & 0xFF));
            bytes.push_back(char(unit >> 8));
        }
        Folder.WriteFile(std::string("run/") + test_case.File, bytes);
        Mount();
        DATA_REPORT report;
        EXPECT_FALSE(DATA_DICTIONARY_CHECKER::Check(report, Table)) << test_case.Name;
        const std::string errors = GetErrorText(report);
        EXPECT_NE(errors.find(test_case.Error + "\n"), std::string::npos) << test_case.Name << ":\n"
                                                                          << errors;
        PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(PERSISTENT_DIRECTORY_PATH(LOGICAL_DIRECTORY));
        Folder.WriteFile(std::string("run/") + test_case.File, original);
    }
    EXPECT_FALSE(IsErrorPending());
}

// Ties the gameplay text of button_a to the key that PlayerAlone has for Arms in the keyboard
// configuration: the caption of that key's code must be the button's text.
TEST_F(DataDictionaryTest, EachGameplayButtonIsTheCaptionOfItsKeyOnOnePlayersKeyboard)
{
    const struct
    {
        const char *Name;
        const char *Keys;
        // The whole report expected; an empty string means that the check accepts the file.
        const char *Error;
    } cases[] = {
        {"the key's caption", "        Arms = 71\n", ""},
        {"another key", "        Arms = 72\n",
         "DATA/TEXT/buttons.tsv:2: the gameplay text of button_a is not the caption of the key Arms of "
         "PlayerAlone (code 72)\n"},
        {"a key without caption", "        Arms = 99\n",
         "DATA/TEXT/buttons.tsv:2: DATA/TEXT/key_caps.tsv has no caption of the key code 99 of Arms\n"},
        {"a key above a byte keeps its low byte", "        Arms = 327\n", ""},
        {"the default of a key the file lacks", "        Legs = 71\n", ""},
    };
    // The former file is not put back, because each case writes the configuration anew. Code 327
    // is accepted since its low byte is 327 - 256 = 71, the code of the first case.
    for (const auto &test_case : cases)
    {
        Folder.WriteFile("run/keyboard_configuration.txt",
                         std::string("define\n    PlayerAlone\n") + test_case.Keys);
        Mount();
        DATA_REPORT report;
        EXPECT_EQ(DATA_DICTIONARY_CHECKER::Check(report, Table), *test_case.Error == '\0') << test_case.Name;
        EXPECT_EQ(GetErrorText(report), test_case.Error) << test_case.Name;
        PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(PERSISTENT_DIRECTORY_PATH(LOGICAL_DIRECTORY));
    }
    EXPECT_FALSE(IsErrorPending());
}

TEST_F(DataDictionaryTest, EachLessonDictionaryLoadsAloneWithTheRowsOfItsTable)
{
    // The lessons have a table of their own. The empty cells take the English text, so the German
    // bow_0 is "Bow to" and "your partner" on two lines, and the French bow_1 refers to bow_0.
    Folder.WriteData(DATA_LABEL_TABLE::TUTORIAL_FILE_PATH,
                     "label\tfrench\tenglish\tdutch\tgerman\titalian\tspanish\n"
                     "bow_0\tSaluez\\nvotre partenaire\tBow to\\nyour partner\t\t\t\t\n"
                     "bow_1\t=[bow_0]\tAgain\t\t\t\t\n");
    // SetUp wrote the dictionaries before this lesson table was in place, so they are made again.
    // A failed ASSERT in there returns to this line, hence the question after it.
    WriteDictionaries();
    ASSERT_FALSE(HasFatalFailure());
    DATA_REPORT report;
    Mount();
    EXPECT_TRUE(DATA_DICTIONARY_CHECKER::Check(report, Table)) << GetErrorText(report);
    PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(PERSISTENT_DIRECTORY_PATH(LOGICAL_DIRECTORY));

    const struct
    {
        const char *Name;
        const char *File;
        // The file's text; none to remove the file.
        const char16_t *Text;
        const char *Error;
    } cases[] = {
        {"a text changed", "german_tutorial_dictionary.txt", u"[bow_0]\nBow\n[bow_1]\nAgain\n",
         "RUN/PC: german_tutorial_dictionary.txt: bow_0 holds other text than DATA/TEXT/tutorial.tsv line "
         "2\n"},
        {"a row missing", "french_tutorial_dictionary.txt", u"[bow_1]\nAgain\n",
         "RUN/PC: french_tutorial_dictionary.txt: the labels are not those of DATA/TEXT/tutorial.tsv\n"},
        {"a dictionary missing", "spanish_tutorial_dictionary.txt", nullptr,
         "RUN/PC: the lessons load spanish_tutorial_dictionary.txt, which the game does not find\n"},
    };
    for (const auto &test_case : cases)
    {
        const std::string path = std::string("run/") + test_case.File;
        // Read before the file is changed or removed, so that the write at the end of the loop
        // restores it in both cases.
        const std::string original = Folder.ReadFile(path);
        if (test_case.Text == nullptr)
            std::filesystem::remove(Folder.GetPosixPath(path));
        else
        {
            std::string bytes = "\xFF\xFE";
            // The text ends at its first zero unit, which is not written.
            for (const char16_t *unit = test_case.Text; *unit != 0; ++unit)
            {
                bytes.push_back(char(*unit & 0xFF));
                bytes.push_back(char(*unit >> 8));
            }
            Folder.WriteFile(path, bytes);
        }
        Mount();
        DATA_REPORT case_report;
        EXPECT_FALSE(DATA_DICTIONARY_CHECKER::Check(case_report, Table)) << test_case.Name;
        const std::string errors = GetErrorText(case_report);
        EXPECT_NE(errors.find(test_case.Error), std::string::npos) << test_case.Name << ":\n" << errors;
        PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(PERSISTENT_DIRECTORY_PATH(LOGICAL_DIRECTORY));
        Folder.WriteFile(path, original);
    }
    EXPECT_FALSE(IsErrorPending());
}
