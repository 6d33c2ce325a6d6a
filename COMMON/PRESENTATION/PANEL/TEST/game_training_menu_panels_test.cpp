// The training menu and the technique menu on the run folder's layouts and dictionaries, made by
// the factory and switched by a menu sequence as the game does.

#include "COMMON/INFORMATION/game_button_code.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/PRESENTATION/PANEL/TEST/game_panel_run_folder_fixture.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/PANEL/game_options_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_technique_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_training_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_tutorial_menu_panel.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_archive.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_dds_file.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class GameTrainingMenuPanelsTest : public GameMenuSequenceRunFolderTest
{
protected:
    static void SetUpTestSuite()
    {
        GameMenuSequenceRunFolderTest::SetUpTestSuite();
        static const bool it_is_registered =
            (RegisterMenuPanel<GAME_TUTORIAL_MENU_PANEL>(), RegisterMenuPanel<GAME_TRAINING_MENU_PANEL>(),
             RegisterMenuPanel<GAME_TECHNIQUE_MENU_PANEL>(), RegisterMenuPanel<GAME_OPTIONS_MENU_PANEL>(),
             true);
        (void)it_is_registered;
    }
    void SetUp() override
    {
        GameMenuSequenceRunFolderTest::SetUp();
        InitializeButtonCodeTable(false);
    }

    // Switches to the screen of the index, after the kept line and first entry; the sounds
    // played so far are dropped.
    template <typename PANEL> PANEL &Open(INT32 line = 0, INT32 first_entry = 0)
    {
        // The screen shown keeps its own choices as it closes.
        Sequence->RequestPanel(GAME_MENU_SEQUENCE::NO_PANEL);
        Sequence->Update();
        Sequence->SetSetting(PRIMITIVE_NAME("SelectedTechnique"), line);
        Sequence->SetSetting(PRIMITIVE_NAME("FirstVisibleTechnique"), first_entry);
        Sequence->SetSetting(PRIMITIVE_NAME("TrainingMenuSelectedLineIndex"), line);
        Sequence->RequestPanel(PANEL::PANEL_INDEX);
        Sequence->Update();
        EXPECT_EQ(Sequence->GetPanelIndex(), PANEL::PANEL_INDEX);
        EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
        TakeSounds();
        return dynamic_cast<PANEL &>(*Sequence->GetCurrentPanel());
    }
    DISPLAY_LIST_BOX &GetList()
    {
        return *Sequence->GetCurrentPanel()->FindListBox(PRIMITIVE_TEXT("LISTBOX_OPTIONS_MENU"));
    }
    // The first and the last line's texts.
    std::vector<std::u16string> GetEndLines()
    {
        const DISPLAY_LIST_BOX &list = GetList();
        return {ToU16(list.InterfaceTextTable[0]->Text), ToU16(list.InterfaceTextTable[14]->Text)};
    }
    static std::u16string GetMotionName(INT32 motion)
    {
        return ToU16(GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueDisplayName(motion));
    }
    std::u16string GetCommand()
    {
        return GetShownText(Sequence->GetCurrentPanel()->FindTextBox(PRIMITIVE_TEXT("TEXT_PRISE_COMMAND")));
    }
    bool IsShownText(const char *name)
    {
        const DISPLAY_CONTROL *control = Sequence->GetCurrentPanel()->FindTextBox(PRIMITIVE_TEXT(name));
        return control != nullptr && control->ItIsVisible;
    }
    // Adds a picture of one colour, B, G, R and A bytes, to the folder's own "tech.pak", which
    // the screens mount instead of the run folder's: they find only the pictures written here.
    void WritePicture(const std::string &name, const UINT8 (&bgra)[4])
    {
        WriteLoosePicture("picture", bgra);
        ArchivePictures.push_back({"", name + ".dds", Folder.ReadFile("picture.dds")});
        WritePictureArchive();
    }
    // Writes a picture of one colour into the folder itself, where a screen that mounts no
    // archive finds it.
    void WriteLoosePicture(const std::string &name, const UINT8 (&bgra)[4])
    {
        const COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file = MakeTestDdsFile(4, 4);
        for (INT32 index = 0; index < 16 * 4; ++index)
            file->GetData()[index] = bgra[index % 4];
        file->SaveTo(Folder.GetPhysicalPath(name + ".dds"));
        Folder.Mount();
    }
    // Writes the folder's "tech.pak" with the pictures added so far (none at first).
    void WritePictureArchive()
    {
        std::vector<TEST_ARCHIVE_ENTRY> entries = ArchivePictures;
        entries.push_back({"", "pictures.txt", "the pictures of the test"});
        ASSERT_TRUE(WriteTestArchiveFile(Folder.GetPhysicalPath("tech.pak"), entries));
        Folder.Mount();
    }

    std::vector<TEST_ARCHIVE_ENTRY> ArchivePictures;
};
} // namespace

// The list scrolls one motion at a time within its margins and jumps to the other end when the
// list box wraps around.
TEST_F(GameTrainingMenuPanelsTest, TheMotionsScrollWithinTheMarginsAndWrap)
{
    struct SCROLL_CASE
    {
        const char *Name;
        INT32 Line, FirstEntry, Button;
        INT32 ExpectedLine, ExpectedFirstEntry;
    } const cases[] = {
        {"down from the last motion wraps to the first", 14, 57, DOWN, 0, 0},
        {"up from the first motion wraps to the last", 0, 0, UP, 14, 57},
        {"up into the upper margin scrolls up", 5, 20, UP, 5, 19},
        {"down into the lower margin scrolls down", 9, 20, DOWN, 9, 21},
        {"down within the margins moves the line", 6, 20, DOWN, 7, 20},
        {"down at the end of the table moves the line", 10, 57, DOWN, 11, 57},
    };
    for (const SCROLL_CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        GAME_TRAINING_MENU_PANEL &panel =
            Open<GAME_TRAINING_MENU_PANEL>(test_case.Line, test_case.FirstEntry);
        const INT32 motion = test_case.FirstEntry + test_case.Line;
        EXPECT_EQ(panel.GetSelectedEntry(), motion);
        Press(test_case.Button);
        EXPECT_EQ(panel.GetSelectedLineIndex(), test_case.ExpectedLine);
        EXPECT_EQ(panel.GetFirstVisibleEntry(), test_case.ExpectedFirstEntry);
        EXPECT_EQ(GetList().SelectionIndex, test_case.ExpectedLine);
        EXPECT_EQ(GetEndLines(),
                  (std::vector<std::u16string>{GetMotionName(test_case.ExpectedFirstEntry),
                                               GetMotionName(test_case.ExpectedFirstEntry + 14)}));
        EXPECT_EQ(TakeSounds(), SOUNDS{"interface_list_box_change"});
    }
}

// The motion stays selected across the practice bout: closing keeps the line and the scroll.
TEST_F(GameTrainingMenuPanelsTest, ThePracticeKeepsTheMotionAndTheScroll)
{
    GAME_TRAINING_MENU_PANEL &panel = Open<GAME_TRAINING_MENU_PANEL>(5, 20);
    EXPECT_EQ(panel.GetSelectedEntry(), 25);
    EXPECT_TRUE(panel.ListHasFocus());
    EXPECT_TRUE(IsShownText("TEXT_PANEL_NEXT"));
    EXPECT_FALSE(IsShownText("TEXT_PANEL_PERFORM"));
    Press(VALIDATE);
    EXPECT_FALSE(panel.ListHasFocus());
    EXPECT_EQ(GetList().SelectionIndex, -1) << "the line no longer blinks";
    EXPECT_FALSE(IsShownText("TEXT_PANEL_NEXT"));
    for (const char *name : {"TEXT_PANEL_PERFORM", "TEXT_PANEL_RESIST", "TEXT_PANEL_PLAY"})
        EXPECT_TRUE(IsShownText(name)) << name;
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_validate"});
    Press(VALIDATE);
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_validate"});
    EXPECT_EQ(Sequence->GetCurrentPanel(), nullptr);
    EXPECT_EQ(GetSetting("SelectedTechnique"), 5);
    EXPECT_EQ(GetSetting("FirstVisibleTechnique"), 20);
    EXPECT_EQ(GetSetting("ReturnMenuIndex"), GAME_TRAINING_MENU_PANEL::PANEL_INDEX);
}

// The directions switch to resisting only for a motion that can be resisted; the command follows.
TEST_F(GameTrainingMenuPanelsTest, OnlyAResistibleMotionSwitchesToResisting)
{
    GAME_COMBAT_TECHNIQUE_TABLE &table = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
    for (const INT32 motion : {6, 5})
    {
        SCOPED_TRACE(motion);
        table.SetCommandLetters(motion, false, "A");
        table.SetCommandLetters(motion, true, "C");
        GAME_TRAINING_MENU_PANEL &panel = Open<GAME_TRAINING_MENU_PANEL>(motion, 0);
        EXPECT_EQ(GetCommand(), ToU16(table.GetCommandText(motion, false)));
        Press(VALIDATE);
        const DISPLAY_CONTROL *resist =
            Sequence->GetCurrentPanel()->FindTextBox(PRIMITIVE_TEXT("TEXT_PANEL_RESIST"));
        ASSERT_NE(resist, nullptr);
        const bool it_can_be_resisted = GAME_TRAINING_MENU_PANEL::CanBeResisted(motion);
        EXPECT_EQ(resist->NonFocusColor.Red, it_can_be_resisted ? 1.0f : 0.5f);
        for (const INT32 direction : {RIGHT, LEFT, UP, DOWN})
        {
            const bool was_resist = panel.IsResistChosen();
            SetButton(0, direction, 1.0f, 0.0f);
            panel.Update();
            ReleaseButtons();
            EXPECT_EQ(panel.IsResistChosen(), it_can_be_resisted ? !was_resist : false) << direction;
            panel.Update();
        }
        SetButton(0, RIGHT, 1.0f, 0.0f);
        panel.Update();
        ReleaseButtons();
        EXPECT_EQ(panel.IsResistChosen(), it_can_be_resisted);
        EXPECT_EQ(GetCommand(), ToU16(table.GetCommandText(motion, it_can_be_resisted)));
        EXPECT_EQ(panel.GetSelectedEntry(), motion) << "the list keeps its line";
        table.SetCommandLetters(motion, false, "");
        table.SetCommandLetters(motion, true, "");
    }
    EXPECT_TRUE(GAME_TRAINING_MENU_PANEL::CanBeResisted(70));
    EXPECT_FALSE(GAME_TRAINING_MENU_PANEL::CanBeResisted(71));
    EXPECT_FALSE(GAME_TRAINING_MENU_PANEL::CanBeResisted(36));
}

// Back from the choice returns to the list; back from the list leaves for the tutorial menu,
// keeping nothing.
TEST_F(GameTrainingMenuPanelsTest, BackReturnsToTheListThenToTheTutorialMenu)
{
    Sequence->SetSetting(PRIMITIVE_NAME("ReturnMenuIndex"), 3);
    GAME_TRAINING_MENU_PANEL &panel = Open<GAME_TRAINING_MENU_PANEL>(6, 10);
    Press(VALIDATE);
    TakeSounds();
    Press(BACK);
    EXPECT_TRUE(panel.ListHasFocus());
    EXPECT_EQ(GetList().SelectionIndex, 6);
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_back"});
    EXPECT_FALSE(Sequence->IsSwitchPending());
    Press(DOWN);
    Press(BACK);
    EXPECT_EQ(TakeSounds(), (SOUNDS{"interface_list_box_change", "interface_back"}));
    EXPECT_EQ(Sequence->GetPanelIndex(), GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX);
    Sequence->Update();
    EXPECT_EQ(GetSetting("SelectedTechnique"), 6);
    EXPECT_EQ(GetSetting("FirstVisibleTechnique"), 10);
    EXPECT_EQ(GetSetting("ReturnMenuIndex"), 3) << "back writes nothing";
}

// The preview shows a motion's first picture, then after half a second its animation: the eight
// pictures, the last held four frames more. The picture is drawn on the screen.
TEST_F(GameTrainingMenuPanelsTest, ThePreviewShowsTheFirstPictureThenTheAnimation)
{
    const UINT8 first_colour[4] = {0x20, 0x80, 0xE0, 0xFF};
    const UINT8 other_colour[4] = {0x10, 0x10, 0x10, 0xFF};
    WritePicture("juji_katame_01", first_colour);
    for (INT32 number = 2; number <= 8; ++number)
        WritePicture("juji_katame_0" + std::to_string(number), other_colour);
    GAME_TRAINING_MENU_PANEL &panel = Open<GAME_TRAINING_MENU_PANEL>(17, 0);
    const GRAPHIC_ANIMATED_TEXTURE *still = panel.GetPreviewTexture();
    ASSERT_NE(still, nullptr);
    EXPECT_FALSE(panel.IsPreviewAnimated());
    ASSERT_EQ(still->SubTextureTable.GetItemCount(), 1);
    EXPECT_EQ(still->FrameRate, 2.0f);
    EXPECT_TRUE(still->IsLooping() && still->IsPlaying());

    DISPLAY_PANEL *picture = Sequence->GetCurrentPanel()->FindPanel(PRIMITIVE_TEXT("PANEL_PRISE"));
    ASSERT_NE(picture, nullptr);
    const std::vector<REAL32> rectangle = GetScreenRectangle(picture);
    const std::vector<UINT8> pixels = DrawFrame();
    EXPECT_EQ(
        GetPixel(pixels, INT32((rectangle[0] + rectangle[2]) / 2), INT32((rectangle[1] + rectangle[3]) / 2)) &
            0x00FFFFFFu,
        0x00E08020u);

    // The frames pass on the main clock's step; a clock started here goes at the end.
    const bool it_starts_the_clock = GRAPHIC_SYSTEM::GetMainFrameClock() == nullptr;
    if (it_starts_the_clock)
        GRAPHIC_SYSTEM::StartMainTarget();
    VARIABLE_CLOCK &clock = *GRAPHIC_SYSTEM::GetMainFrameClock();
    const PRIMITIVE_TIME saved_step = clock.TimeStep;
    clock.TimeStep = PRIMITIVE_TIME(0.125f);
    INT32 frame_count = 0;
    for (; frame_count < 20 && !panel.IsPreviewAnimated(); ++frame_count)
        panel.Update();
    clock.TimeStep = saved_step;
    if (it_starts_the_clock)
        GRAPHIC_SYSTEM::Shutdown();
    EXPECT_EQ(frame_count, 6) << "past half a second";
    const GRAPHIC_ANIMATED_TEXTURE *animation = panel.GetPreviewTexture();
    ASSERT_TRUE(panel.IsPreviewAnimated());
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->SubTextureTable.GetItemCount(), 12);
    const char *const picture_table[12] = {"juji_katame_01.dds", "juji_katame_02.dds", "juji_katame_03.dds",
                                           "juji_katame_04.dds", "juji_katame_05.dds", "juji_katame_06.dds",
                                           "juji_katame_07.dds", "juji_katame_08.dds", "juji_katame_08.dds",
                                           "juji_katame_08.dds", "juji_katame_08.dds", "juji_katame_08.dds"};
    for (INT32 frame = 0; frame < 12; ++frame)
    {
        const auto *texture =
            dynamic_cast<const GRAPHIC_2D_TEXTURE *>(animation->SubTextureTable[frame].Get());
        ASSERT_NE(texture, nullptr);
        EXPECT_STREQ(texture->SurfaceFile->FilePath.GetCharacters(), picture_table[frame]) << frame;
        if (frame > 0)
        {
            EXPECT_NE(texture, animation->SubTextureTable[frame - 1].Get()) << "a new texture for each frame";
        }
    }
}

// A motion without pictures leaves the preview empty, beside one that has them; a name's
// "_PLAYING" is no part of its pictures' names.
TEST_F(GameTrainingMenuPanelsTest, AMotionWithoutPicturesHasNoPreview)
{
    EXPECT_STREQ(GetTechniquePictureBaseName("ADAKA_JIME_PLAYING").GetCharacters(), "adaka_jime");
    EXPECT_STREQ(GetTechniquePictureBaseName("ADAKA_JIME_PLAYING_TWO").GetCharacters(), "adaka_jime_two");
    EXPECT_STREQ(GetTechniquePictureName(PRIMITIVE_TEXT("ashi_guruma"), 8).GetCharacters(), "ashi_guruma_08");
    const UINT8 colour[4] = {0x20, 0x80, 0xE0, 0xFF};
    WritePicture("ashi_guruma_01", colour);
    GAME_TRAINING_MENU_PANEL &panel = Open<GAME_TRAINING_MENU_PANEL>(0, 0);
    EXPECT_EQ(panel.GetPreviewTexture(), nullptr);
    EXPECT_FALSE(IsErrorPending());
}

// The technique menu: 42 techniques over fifteen lines, the command of each technique's motion,
// the pictures made once; back or validate returns to the options.
TEST_F(GameTrainingMenuPanelsTest, TheTechniqueMenuShowsEachTechniquesCommandAndReturnsToTheOptions)
{
    GAME_COMBAT_TECHNIQUE_TABLE &table = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
    table.SetCommandLetters(0, false, "A");
    const UINT8 colour[4] = {0x40, 0x40, 0x40, 0xFF};
    WriteLoosePicture("technique_38", colour);
    for (const INT32 technique : {37, 38})
    {
        // The kept line, the list at its start; up wraps to the last technique.
        GAME_TECHNIQUE_MENU_PANEL &panel = Open<GAME_TECHNIQUE_MENU_PANEL>(0, 0);
        Press(UP);
        EXPECT_EQ(panel.GetFirstVisibleEntry(), 27) << "the last first entry";
        EXPECT_EQ(panel.GetSelectedEntry(), 41);
        for (INT32 entry = 41; entry > technique; --entry)
            Press(UP);
        EXPECT_EQ(panel.GetSelectedEntry(), technique);
        EXPECT_EQ(GAME_TECHNIQUE_MENU_PANEL::GetTechniqueMotion(technique), 0);
        EXPECT_EQ(GetCommand(), ToU16(table.GetPerformCommandText(0)));
        EXPECT_NE(GetCommand(), u"");
        EXPECT_EQ(panel.GetCachedPicture(technique) != nullptr, technique == 38);
        const GRAPHIC_TEXTURE *cached = panel.GetCachedPicture(technique);
        Press(UP);
        Press(DOWN);
        EXPECT_EQ(panel.GetCachedPicture(technique), cached) << "made once";
        TakeSounds();
        Press(technique == 37 ? BACK : VALIDATE);
        EXPECT_EQ(TakeSounds(), SOUNDS{"interface_back"});
        EXPECT_TRUE(Sequence->IsSwitchPending());
        EXPECT_EQ(Sequence->GetPanelIndex(), GAME_OPTIONS_MENU_PANEL::PANEL_INDEX);
        Sequence->Update();
        EXPECT_NE(dynamic_cast<const GAME_OPTIONS_MENU_PANEL *>(Sequence->GetCurrentPanel()), nullptr);
        EXPECT_EQ(GetSetting("ReturnMenuIndex"), GAME_TECHNIQUE_MENU_PANEL::PANEL_INDEX);
        EXPECT_EQ(GetSetting("TrainingMenuSelectedLineIndex"), technique - 27);
    }
    table.SetCommandLetters(0, false, "");
}
