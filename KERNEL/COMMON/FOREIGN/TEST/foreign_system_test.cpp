/*
 * Drives FOREIGN_SYSTEM over small dictionary files and checks which text each label gives as
 * languages are set, added, selected and removed. The fixture writes the files, mounts their
 * folder and owns a system of its own, so no test depends on languages loaded by another. Failures
 * are seen through the shared pending error, which a test clears before its next step. The fields
 * of FOREIGN_ARGUMENT are checked apart, without files.
 */
#include "KERNEL/COMMON/FOREIGN/TEST/foreign_test_diagnostics.h"
#include "KERNEL/COMMON/FOREIGN/TEST/foreign_test_folder.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

namespace
{
// Dictionaries in four of the six languages, a shared dictionary of button names and an
// English platform dictionary, written into a folder mounted in the file system.
class ForeignSystemTest : public testing::Test
{
protected:
    ForeignSystemTest() : Folder("system")
    {
        // The file name is the shared dictionary's name followed by "_dictionary.txt". Its Start
        // entry is also in the language files, which shows whose entry wins.
        Folder.WriteText("gameplay_buttons_dictionary.txt", u"[button_a]\nA\n[Start]\nshared start\n");
        // xx_min holds the same marker twice, and Score holds {unknown}, which no argument fills.
        Folder.WriteText("english_dictionary.txt", u"[Start]\nStart\n[xx_min]\n{minute} minutes ({minute})\n"
                                                   u"[Score]\n{player}: {points} {unknown}\n[Quit]\nQuit\n");
        Folder.WriteText("english_platform_dictionary.txt", u"[Quit]\nExit to desktop\n");
        Folder.WriteText("french_dictionary.txt", u"[Start]\nCommencer\n[xx_min]\n{minute} minutes\n");
        Folder.WriteText("german_dictionary.txt", u"[Start]\nStarten\n");
        Folder.WriteText("dutch_dictionary.txt", u"[Start]\nBeginnen\n[Quit]\nStoppen\n");
        // Larger than a text can hold (sparse, so it costs no disk space): it cannot be read.
        Folder.WriteText("italian_dictionary.txt", u"[Start]\nInizia\n");
        // The size is 2147483648 bytes, one more than the largest INT32. The cast to uintmax_t
        // keeps the shift from overflowing an int.
        std::filesystem::resize_file(Folder.Get("italian_dictionary.txt"), std::uintmax_t(1) << 31);
        // Mounting takes the folder as it is at that moment, so it comes after all the files are
        // written.
        Folder.Mount();
    }

    std::u16string Translate(const char *label) const
    {
        return GetString(System.GetTranslation(PRIMITIVE_NAME(label)));
    }

    // Folder is declared before System, so the system is destroyed first, while the folder still
    // exists and is mounted.
    FOREIGN_TEST_FOLDER Folder;
    FOREIGN_SYSTEM System;
};
} // namespace

TEST_F(ForeignSystemTest, StartsWithTheDefaultLanguageAndNoTranslations)
{
    EXPECT_EQ(std::string(System.GetLanguageName().GetNameCharacters()), "default");
    EXPECT_EQ(System.GetLanguageCount(), 1);
    EXPECT_EQ(Translate("Start"), u"");
    EXPECT_EQ(FOREIGN_SYSTEM::GetInstance(), FOREIGN_SYSTEM::GetInstance());
    EXPECT_NE(FOREIGN_SYSTEM::GetInstance(), nullptr);
}

TEST_F(ForeignSystemTest, LoadsSharedThenLanguageThenPlatformDictionaries)
{
    // The name is set before the language is loaded and outlasts a change of language: button_a
    // still translates under german.
    System.SetSharedDictionaryName(PRIMITIVE_TEXT("gameplay_buttons"));
    System.SetLanguage(PRIMITIVE_NAME("english"));
    ASSERT_FALSE(IsErrorPending());
    EXPECT_EQ(Translate("button_a"), u"A");
    // The language's entry wins over "shared start", and below the platform's Quit wins over the
    // language's.
    EXPECT_EQ(Translate("Start"), u"Start");
    EXPECT_EQ(Translate("Quit"), u"Exit to desktop");

    // Another language discards the loaded ones; what its files lack translates to nothing.
    System.SetLanguage(PRIMITIVE_NAME("german"));
    // SetLanguage replaces the list, so the count stays 1, where AddLanguage makes it grow.
    EXPECT_EQ(System.GetLanguageCount(), 1);
    EXPECT_EQ(std::string(System.GetLanguageName().GetNameCharacters()), "german");
    EXPECT_EQ(Translate("Start"), u"Starten");
    EXPECT_EQ(Translate("Quit"), u"");
    EXPECT_EQ(Translate("button_a"), u"A");

    // A language without files of its own holds the shared entries only.
    System.SetLanguage(PRIMITIVE_NAME("spanish"));
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(Translate("Start"), u"shared start");
}

TEST_F(ForeignSystemTest, ArgumentsReplaceTheirMarkers)
{
    System.SetLanguage(PRIMITIVE_NAME("english"));
    const PRIMITIVE_NAME minutes("xx_min");
    // One argument fills every marker of its name, here both places of {minute}.
    EXPECT_EQ(GetString(System.GetTranslationWithArgument(minutes, FOREIGN_ARGUMENT("minute", 3))),
              u"3 minutes (3)");
    // A marker without an argument stays as written, and an argument without a marker is ignored.
    EXPECT_EQ(GetString(System.GetTranslationWithArguments(
                  PRIMITIVE_NAME("Score"), FOREIGN_ARGUMENT("player", GetUnits(u"J\u00FCrgen")),
                  FOREIGN_ARGUMENT("points", -10), FOREIGN_ARGUMENT("unused", PRIMITIVE_NAME("x")))),
              u"J\u00FCrgen: -10 {unknown}");
    // A value holding a later argument's marker is replaced in its turn.
    EXPECT_EQ(GetString(System.GetTranslationWithArguments(
                  minutes, FOREIGN_ARGUMENT("minute", GetUnits(u"{n}")), FOREIGN_ARGUMENT("n", 5))),
              u"5 minutes (5)");
    // The three-value form puts 20240101 in the second integer and leaves the date itself at its
    // default; formatting this argument gives an empty text.
    EXPECT_EQ(
        GetString(System.FormatArgument(FOREIGN_ARGUMENT("date", 20240101, FOREIGN_ARGUMENT_KIND_Date))),
        u"");

    // The first label receives the translation of the second.
    System.ReplaceTranslationFromLabel(PRIMITIVE_NAME("Quit"), PRIMITIVE_NAME("Start"));
    EXPECT_EQ(Translate("Quit"), u"Start");
}

TEST(ForeignArgumentTest, FieldsOfEachKind)
{
    const FOREIGN_ARGUMENT none;
    EXPECT_EQ(none.GetKind(), FOREIGN_ARGUMENT_KIND_None);
    // The constructors of the other kinds set neither time nor date, so these values come from the
    // default state of the two members.
    EXPECT_EQ(none.GetTime().GetSecondCount(), 0.0f);
    EXPECT_EQ(none.GetDate().Year, 1970);
    EXPECT_EQ(none.GetDate().Month, 1);
    EXPECT_EQ(none.GetDate().Day, 1);

    FOREIGN_ARGUMENT copy;
    copy = FOREIGN_ARGUMENT("day", PRIMITIVE_DATE(2010, 3, 5));
    EXPECT_EQ(copy.GetKind(), FOREIGN_ARGUMENT_KIND_Date);
    EXPECT_EQ(std::string(copy.GetName().GetCharacters()), "day");
    EXPECT_EQ(copy.GetDate().Year, 2010);
    EXPECT_EQ(copy.GetDate().Month, 3);
    EXPECT_EQ(copy.GetDate().Day, 5);
    EXPECT_EQ(copy.GetTime().GetSecondCount(), 0.0f);
    EXPECT_EQ(copy.GetInteger(), 0);
    EXPECT_EQ(copy.GetText().GetCharacterCount(), 0);

    // Arguments of other kinds keep the first day of 1970.
    EXPECT_EQ(FOREIGN_ARGUMENT("minute", 3).GetDate().Year, 1970);
    EXPECT_EQ(FOREIGN_ARGUMENT("name", GetUnits(u"x")).GetDate().Day, 1);
}

TEST_F(ForeignSystemTest, AddingSelectingAndRemovingLanguages)
{
    // The collector must exist before the language is loaded, or the lines expected below would be
    // missed.
    TEST_DIAGNOSTICS diagnostics;
    System.SelectDefaultLanguage();
    EXPECT_EQ(std::string(System.GetLanguageName().GetNameCharacters()), "english");
    // The platform dictionary's Quit shadows the language's and is reported.
    EXPECT_EQ(GetDiagnosticLines(diagnostics),
              (std::vector<std::string>{
                  ": :TODO: Implement default language selection ",
                  "KERNEL/COMMON/FOREIGN/foreign_dictionary.cpp: can't validate !HasKey( label )"}));
    // Adding loads a language without making it current: Start stays English until french is
    // selected.
    System.AddLanguage(PRIMITIVE_NAME("french"));
    EXPECT_EQ(System.GetLanguageCount(), 3);
    EXPECT_EQ(Translate("Start"), u"Start");
    System.SelectLanguage(PRIMITIVE_NAME("french"));
    EXPECT_EQ(Translate("Start"), u"Commencer");

    // Adding a listed language again replaces it and keeps it current.
    System.AddLanguage(PRIMITIVE_NAME("french"));
    EXPECT_EQ(System.GetLanguageCount(), 3);
    EXPECT_EQ(Translate("Start"), u"Commencer");
    INT32 index = 0;
    EXPECT_TRUE(System.FindLanguage(index, PRIMITIVE_NAME("french")));
    // Indices start at 0, so the replaced language is again the last of three.
    EXPECT_EQ(index, 2);

    // Removing the current language selects no other one: the name becomes empty and labels
    // translate to nothing.
    System.RemoveLanguage(PRIMITIVE_NAME("french"));
    EXPECT_FALSE(System.FindLanguage(index, PRIMITIVE_NAME("french")));
    EXPECT_EQ(index, NO_INDEX);
    EXPECT_EQ(Translate("Start"), u"");
    EXPECT_TRUE(System.GetLanguageName().IsEmpty());
}

TEST_F(ForeignSystemTest, UnreadableLanguageFileKeepsTheLoadedLanguage)
{
    // French is loaded first so that the failed change has a language to keep.
    System.SetLanguage(PRIMITIVE_NAME("french"));
    System.SetLanguage(PRIMITIVE_NAME("italian"));
    ASSERT_TRUE(IsErrorPending());
    EXPECT_EQ(std::string(GetPendingError()->GetMessage()), "could not read file : italian_dictionary.txt");
    // The error stays pending until cleared; left here, it would hide whether AddLanguage below
    // reports one of its own.
    ClearPendingError();
    EXPECT_EQ(std::string(System.GetLanguageName().GetNameCharacters()), "french");
    EXPECT_EQ(Translate("Start"), u"Commencer");
    System.AddLanguage(PRIMITIVE_NAME("italian"));
    EXPECT_TRUE(IsErrorPending());
    ClearPendingError();
    EXPECT_EQ(System.GetLanguageCount(), 1);

    // A file without the byte-order mark is read all the same, less its first unit.
    Folder.WriteText("dutch_dictionary.txt", u"\n[Start]\nBeginnen\n", false);
    // The unit lost is the line feed written in front of [Start], so the label line stays whole.
    System.SetLanguage(PRIMITIVE_NAME("dutch"));
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(Translate("Start"), u"Beginnen");
}
