/*
 * Checks that option and language changes made through the application reach the objects that show
 * them. The tests write small dictionary files, ask the application to reload or to change
 * language, then read the texts back from the lesson dictionary and the HUD. Both are process-wide
 * instances, so the HUD test installs its own panel first and removes it at the end.
 */
#include "COMMON/INFORMATION/TEST/game_lesson_dictionary_test_language.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/TEST/game_hud_test_layout.h"
#include "COMMON/PRESENTATION/TEST/presentation_test_application.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"

#include <functional>
#include <string>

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
    PRESENTATION_TEST_APPLICATION application;
    gameplay.ApplyButtonNames();
    EXPECT_EQ(application.ReloadCount, 0) << "the options alone reach nothing of the presentation";
    // Both values are applied in turn, so whichever one the HUD starts with, at least one pass has
    // to change it.
    for (const bool it_displays_cues : {false, true})
    {
        gameplay.ItDisplaysVisualCues = it_displays_cues;
        application.ApplyGameplayConfiguration();
        EXPECT_EQ(GAME_HUD_PANEL::GetInstance().AreVisualCuesDisplayed(), it_displays_cues);
    }
    // One reload for each of the loop's two passes.
    EXPECT_EQ(application.ReloadCount, 2);
}

TEST_F(GameApplicationLanguage, TheLanguageReloadReloadsALessonDictionaryThatHoldsTexts)
{
    GAME_APPLICATION application;
    GAME_LESSON_DICTIONARY &dictionary = GAME_LESSON_DICTIONARY::GetInstance();
    // The lesson dictionary has not been loaded yet; the reload must read the language without
    // filling it.
    application.ReloadLanguage();
    EXPECT_EQ(dictionary.GetItemCount(), 0) << "an empty lesson dictionary stays empty";
    EXPECT_EQ(Text("SHARED"), u"from the language");

    dictionary.Load();
    // The files are rewritten after Load, so the new texts can only come from the reload.
    // LESSON_ONLY is left out of the new file, and its lookup must then give an empty text.
    WriteUtf16("lessonish_tutorial_dictionary.txt", u"[BOTH]\nnew lesson text\n");
    WriteUtf16("lessonish_dictionary.txt", u"[SHARED]\nnew language text\n");
    application.ReloadLanguage();
    EXPECT_EQ(Text("BOTH"), u"new lesson text");
    EXPECT_EQ(Text("LESSON_ONLY"), u"") << "the old entries are gone";
    EXPECT_EQ(Text("SHARED"), u"new language text");
}

// The HUD lives for the whole run: its labelled texts, shown or hidden, and the score display's
// grade labels follow a reload of the language and a language set by the application; a text
// the code wrote stays.
TEST_F(GameApplicationLanguage, TheHudsLabelsFollowTheLanguage)
{
    const GAME_HUD_TEST_LAYOUT layout(Files);
    WriteUtf16("lessonish_dictionary.txt", u"[DemoCaption]\nDemo\n[LessonNext]\nNext\n[Koka]\nKoka\n");
    GAME_APPLICATION application;
    application.ReloadLanguage();
    const COUNTED_REF_TO_<GAME_HUD_PANEL> hud = GAME_HUD_TEST_LAYOUT::MakeSetUpHud();
    // The panel must be the current instance before the language changes, as the changes below are
    // given no HUD to work on.
    GAME_HUD_PANEL::ReplaceInstance(hud.Get());
    // Hidden before the changes, to show that translation reaches a hidden text without making it
    // visible.
    hud->SetDemoTextVisible(false);
    hud->SetMessage(FOREIGN_TEXT(reinterpret_cast<const UINT16 *>(u"written by the code")));
    const auto shown = [&hud](const char *name)
    {
        // A missing box gives a text of its own, so the comparison fails with a readable value
        // instead of dereferencing null.
        const DISPLAY_TEXT_BOX *text_box = hud->FindTextBox(PRIMITIVE_TEXT(name));
        return text_box != nullptr ? GetString(text_box->InterfaceText->Text) : u"(no text box)";
    };
    const auto grade_label = [&hud]
    { return GetString(hud->GetHudAnimatedScore().GetGradeLabel(0)->InterfaceText->Text); };
    EXPECT_EQ(shown("TEXT_DEMO"), u"Demo");
    EXPECT_EQ(grade_label(), u"Koka");

    // Word is the ending that the new dictionary adds to all three entries: "Demo" becomes "Demo
    // again" after the reload and "Demo elsewhere" under the other language.
    const struct
    {
        const char *Name;
        const char *Language;
        std::u16string Dictionary;
        std::function<void()> Change;
        std::u16string Word;
    } changes[] = {
        {"reloaded", "lessonish",
         u"[DemoCaption]\nDemo again\n[LessonNext]\nNext again\n[Koka]\nKoka again\n",
         [&application] { application.ReloadLanguage(); }, u" again"},
        {"set", "hudish",
         u"[DemoCaption]\nDemo elsewhere\n[LessonNext]\nNext elsewhere\n[Koka]\nKoka elsewhere\n",
         [] { GAME_APPLICATION::SetLanguage(PRIMITIVE_NAME("hudish")); }, u" elsewhere"},
    };
    for (const auto &change : changes)
    {
        SCOPED_TRACE(change.Name);
        // The dictionary must be on disk before Change runs, since that is when it is read. The
        // first case overwrites the current language's file, the second writes one for "hudish".
        WriteUtf16(std::string(change.Language) + "_dictionary.txt", change.Dictionary);
        change.Change();
        EXPECT_EQ(shown("TEXT_DEMO"), u"Demo" + change.Word);
        EXPECT_FALSE(hud->FindTextBox(PRIMITIVE_TEXT("TEXT_DEMO"))->ItIsVisible)
            << "translated, still hidden";
        EXPECT_EQ(shown("TEXT_LESSON_NEXT"), u"Next" + change.Word);
        EXPECT_EQ(grade_label(), u"Koka" + change.Word);
        EXPECT_EQ(shown("TEXT_MESSAGE"), u"written by the code");
    }
    // The instance is dropped so that later tests do not find this panel.
    GAME_HUD_PANEL::RemoveInstance();
}
