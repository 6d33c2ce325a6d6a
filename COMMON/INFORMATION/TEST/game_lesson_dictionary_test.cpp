#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/INFORMATION/game_career_championship_parameter_table.h"
#include "COMMON/INFORMATION/game_lesson_dictionary.h"
#include "KERNEL/COMMON/FOREIGN/TEST/foreign_test_folder.h"

#include <string>

namespace
{
// A language "lessonish" loaded from test files and made current; the language found current
// before comes back afterwards, and the lesson dictionary is released.
class GameLessonDictionary : public INFORMATION_TEST
{
protected:
    void SetUp() override
    {
        INFORMATION_TEST::SetUp();
        GAME_LESSON_DICTIONARY::RemoveInstance();
        ASSERT_NE(FOREIGN_SYSTEM::GetInstance(), nullptr);
        PreviousLanguage = FOREIGN_SYSTEM::GetInstance()->GetLanguageName();
        WriteUtf16("lessonish_dictionary.txt", u"[COMPETITION_16]\nGrand Prix\n[SHARED]\nfrom the language\n"
                                               u"[BOTH]\nlanguage text\n");
        WriteUtf16("lessonish_tutorial_dictionary.txt", u"[BOTH]\nlesson text\n[LESSON_ONLY]\nonly here\n");
        FOREIGN_SYSTEM::GetInstance()->AddLanguage(PRIMITIVE_NAME("lessonish"));
        FOREIGN_SYSTEM::GetInstance()->SelectLanguage(PRIMITIVE_NAME("lessonish"));
        ASSERT_FALSE(IsErrorPending());
    }
    void TearDown() override
    {
        GAME_LESSON_DICTIONARY::RemoveInstance();
        FOREIGN_SYSTEM::GetInstance()->RemoveLanguage(PRIMITIVE_NAME("lessonish"));
        FOREIGN_SYSTEM::GetInstance()->SelectLanguage(PreviousLanguage);
        INFORMATION_TEST::TearDown();
    }
    void WriteUtf16(const std::string &name, const std::u16string &text)
    {
        const std::vector<UINT8> bytes = FOREIGN_TEST_FOLDER::GetFileBytes(text);
        Files.Write(name, std::string(bytes.begin(), bytes.end()));
    }
    static std::u16string Text(const char *label)
    {
        return GetString(GAME_LESSON_DICTIONARY::GetInstance().GetText(PRIMITIVE_NAME(label)));
    }

    PRIMITIVE_NAME PreviousLanguage;
};
} // namespace

TEST_F(GameLessonDictionary, ItsOwnEntriesWinOverTheLanguage)
{
    GAME_LESSON_DICTIONARY &dictionary = GAME_LESSON_DICTIONARY::GetInstance();
    EXPECT_EQ(&GAME_LESSON_DICTIONARY::GetInstance(), &dictionary);
    EXPECT_STREQ(dictionary.GetMetaType()->GetName().GetCharacters(), "GAME_LESSON_DICTIONARY");
    EXPECT_EQ(dictionary.GetMetaType()->GetAncestor(0)->GetType(), FOREIGN_DICTIONARY::GetStaticMetaType());
    EXPECT_EQ(Text("BOTH"), u"language text") << "nothing loaded yet";
    dictionary.Load();
    EXPECT_EQ(Text("BOTH"), u"lesson text");
    EXPECT_EQ(Text("LESSON_ONLY"), u"only here");
    EXPECT_EQ(Text("SHARED"), u"from the language");
    EXPECT_EQ(Text("NOWHERE"), u"");
    EXPECT_EQ(GAME_LESSON_DICTIONARY::GetInstance().GetText(PRIMITIVE_NAME()).GetCharacterCount(), 0);
    dictionary.SetEmpty();
    EXPECT_EQ(dictionary.GetItemCount(), 0);
    EXPECT_EQ(Text("BOTH"), u"language text");
}

TEST_F(GameLessonDictionary, CompetitionTitlesAreTranslatedFromOne)
{
    EXPECT_EQ(GetString(GetCompetitionTitle(15)), u"Grand Prix");
    EXPECT_EQ(GetCompetitionTitle(0).GetCharacterCount(), 0);
    EXPECT_EQ(GetCompetitionTitle(23).GetCharacterCount(), 0);
}

TEST_F(GameLessonDictionary, TheLanguageReloadReloadsALessonDictionaryThatHoldsTexts)
{
    GAME_APPLICATION application;
    GAME_LESSON_DICTIONARY &dictionary = GAME_LESSON_DICTIONARY::GetInstance();
    application.ReloadLanguage();
    EXPECT_EQ(dictionary.GetItemCount(), 0) << "an empty lesson dictionary stays empty";
    EXPECT_EQ(Text("SHARED"), u"from the language");

    dictionary.Load();
    WriteUtf16("lessonish_tutorial_dictionary.txt", u"[BOTH]\nnew lesson text\n");
    WriteUtf16("lessonish_dictionary.txt", u"[SHARED]\nnew language text\n");
    application.ReloadLanguage();
    EXPECT_EQ(Text("BOTH"), u"new lesson text");
    EXPECT_EQ(Text("LESSON_ONLY"), u"") << "the old entries are gone";
    EXPECT_EQ(Text("SHARED"), u"new language text");
}
