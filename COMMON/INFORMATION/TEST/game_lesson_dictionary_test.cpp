/*
 * Checks that a lesson text is looked up in the lesson dictionary first and in the current
 * language second, and that competition titles come from that language.
 */
#include "COMMON/INFORMATION/TEST/game_lesson_dictionary_test_language.h"
#include "COMMON/INFORMATION/game_career_championship_parameter_table.h"

namespace
{
class GameLessonDictionary : public GAME_LESSON_DICTIONARY_TEST
{
};
} // namespace

TEST_F(GameLessonDictionary, ItsOwnEntriesWinOverTheLanguage)
{
    GAME_LESSON_DICTIONARY &dictionary = GAME_LESSON_DICTIONARY::GetInstance();
    EXPECT_EQ(&GAME_LESSON_DICTIONARY::GetInstance(), &dictionary);
    EXPECT_STREQ(dictionary.GetMetaType()->GetName().GetCharacters(), "GAME_LESSON_DICTIONARY");
    EXPECT_EQ(dictionary.GetMetaType()->GetAncestor(0)->GetType(), FOREIGN_DICTIONARY::GetStaticMetaType());
    // Until Load is called, and again after SetEmpty, the language answers for labels that the
    // lesson file would override.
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
    // The index counts from 0 but the label from 1, so 15 reads COMPETITION_16. Titles without an
    // entry are empty.
    EXPECT_EQ(GetString(GetCompetitionTitle(15)), u"Grand Prix");
    EXPECT_EQ(GetCompetitionTitle(0).GetCharacterCount(), 0);
    EXPECT_EQ(GetCompetitionTitle(23).GetCharacterCount(), 0);
}
