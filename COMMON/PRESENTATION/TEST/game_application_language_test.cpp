#include "COMMON/INFORMATION/TEST/game_lesson_dictionary_test_language.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/TEST/presentation_test_application.h"
#include "COMMON/PRESENTATION/game_application.h"

namespace
{
// The options and the presentation's hooks in them, with the rules made afresh.
class GamePresentationHooks : public INFORMATION_TEST
{
};

// The lesson dictionary over a language of the test's own.
class GameApplicationLanguage : public GAME_LESSON_DICTIONARY_TEST
{
};
} // namespace

TEST_F(GamePresentationHooks, TheOptionsReachTheRunningApplicationAndTheHud)
{
    GAME_GAMEPLAY_CONFIGURATION &gameplay = Gameplay();
    gameplay.ApplyButtonNames();
    {
        PRESENTATION_TEST_APPLICATION application;
        gameplay.ApplyButtonNames();
        EXPECT_EQ(application.ReloadCount, 1);
    }
    gameplay.ItDisplaysVisualCues = false;
    gameplay.ApplyVisualCues();
    EXPECT_FALSE(GAME_HUD_PANEL::GetInstance().AreVisualCuesDisplayed());
    gameplay.ToggleVisualCues();
    EXPECT_TRUE(GAME_HUD_PANEL::GetInstance().AreVisualCuesDisplayed());
}

TEST_F(GameApplicationLanguage, TheLanguageReloadReloadsALessonDictionaryThatHoldsTexts)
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
