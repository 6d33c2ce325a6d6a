/*
 * Brings the game up through a table of named steps, then drives menus, questions, pauses, saves
 * and bouts frame by frame. UpdateLevel is the entry for a frame: a long operation comes first,
 * then an open message, the menus, the pause panels and last the level, and the earlier ones can
 * hold the later ones back. A question's purpose travels in flags from the method that opens it to
 * UpdateMessagePanel, which acts on the answer. The menus, panels, level and profile belong to the
 * application object, while static callers reach them through Instance, which is set before the
 * first construction step.
 */
#include "COMMON/PRESENTATION/game_application.h"

#include "COMMON/EXECUTION/LESSON/game_lesson.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_combat.h"
#include "COMMON/EXECUTION/game_career_championship.h"
#include "COMMON/EXECUTION/game_catalog_state_chart.h"
#include "COMMON/EXECUTION/game_championship.h"
#include "COMMON/EXECUTION/game_combat_sequence.h"
#include "COMMON/EXECUTION/game_demo_combat.h"
#include "COMMON/EXECUTION/game_demo_combat_sequence.h"
#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_menu_panel_index.h"
#include "COMMON/EXECUTION/game_one_player_combat.h"
#include "COMMON/EXECUTION/game_podium_scene.h"
#include "COMMON/EXECUTION/game_quickplay_combat_sequence.h"
#include "COMMON/EXECUTION/game_save_state_chart.h"
#include "COMMON/EXECUTION/game_turn_based_combat_sequence.h"
#include "COMMON/EXECUTION/game_tutorial.h"
#include "COMMON/EXECUTION/game_tutorial_combat.h"
#include "COMMON/EXECUTION/game_two_player_combat.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_configuration.h"
#include "COMMON/INFORMATION/game_information_configuration.h"
#include "COMMON/INFORMATION/game_lesson_dictionary.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "COMMON/INFORMATION/game_technique_statistics.h"
#include "COMMON/INFORMATION/game_transition_zone_length_configuration.h"
#include "COMMON/PRESENTATION/PANEL/game_career_result_records.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_persistent_error_callback.h"
#include "COMMON/PRESENTATION/game_audience_manager.h"
#include "COMMON/PRESENTATION/game_bumper.h"
#include "COMMON/PRESENTATION/game_turn_based_hud_panel.h"
#include "COMMON/PRESENTATION/game_turn_based_manager.h"
#include "COMMON/PRESENTATION/presentation_archive_mounts.h"
#include "COMMON/PRESENTATION/presentation_name_preloading.h"
#include "HOST/THREAD/host_thread.h"
#include "HOST/WINDOW/host_window.h"
#include "KERNEL/COMMON/DEBUG/debug_crash_handler.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_error_callback.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_evaluator.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_world.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_table.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"
#include "MEDIA/COMMON/DISPLAY/display_layout_loader.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"
#include "WORLD/COMMON/INPUT/input_keyboard.h"
#include "WORLD/COMMON/INPUT/input_system.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_pool.h"

#include <algorithm>

// Registered below as a static attribute and tested right after game_configuration.txt is read, so
// a value set there takes effect in the same step.
bool GAME_APPLICATION::ItHasCrashReport = false;

namespace
{
// Not owned. The destructor clears it only while it still points to the object being destroyed, so
// an application put in place by SetInstance is left alone.
GAME_APPLICATION *Instance = nullptr;
// Kept outside the object because it has to be in place before the constructor runs.
GAME_APPLICATION::CONSTRUCTION_OBSERVER ConstructionObserver = nullptr;

// The main thread looks at the splash pictures this often.
constexpr UINT32 SPLASH_POLL_MILLISECOND_COUNT = 50;
// The start-up archive, and the flattened copy its reads make.
constexpr const char *STARTUP_SOURCE_ARCHIVE_NAME = "diza_initialize.pak";
// The start-up archive mounted, its copy or its source; null while none is.
const char *MountedStartUpArchiveName = nullptr;
// The folders of the fonts, in loading order.
constexpr const char *FONT_FOLDER_TABLE[] = {"DIZA\\DATA\\COMMON\\FONT\\", "DIZA\\DATA\\PC\\FONT\\"};
// The panel index of the main menu, and of the quick-play screens that may take a second player.

// The file system's error callback that the game's start installs; the module's shutdown lets it
// go.
COUNTED_REF_TO_<PERSISTENT_ERROR_CALLBACK> FileErrorCallback;

void ShutdownGameApplication()
{
    if (FileErrorCallback.IsNull())
        return;
    // Another callback may have been installed since the game's start; it stays, and only the
    // reference held here is dropped.
    if (GetPersistentErrorCallback() == FileErrorCallback.Get())
        SetPersistentErrorCallback(nullptr);
    FileErrorCallback.Reset();
}

void ReloadRunningLanguage()
{
    if (Instance != nullptr)
        Instance->ReloadLanguage();
}

// The sequence and combat types that are made by name, declared with their sizes.
template <typename CLASS> void DeclareTypeSize(const char *name)
{
    FindMetaType(name, INT32(sizeof(CLASS)));
}

bool HasInputFile(const char *name)
{
    return PERSISTENT_SYSTEM::GetInstance().HasInputFile(PRIMITIVE_TEXT(name));
}

// A file that is not there is skipped without an error, and the settings keep the values they
// have.
void ReadConfigurationFile(const char *name)
{
    if (HasInputFile(name))
        SCRIPT_CONFIGURATION::GetInstance()->ReadFile(PRIMITIVE_TEXT(name));
}

// The labels of a kept interface shown again in the current language: its text boxes' and its
// list items'; literal texts stay.
void TranslateLabelsAgain(DISPLAY_USER_INTERFACE *user_interface)
{
    const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    if (user_interface == nullptr || system == nullptr)
        return;
    for (INT32 index = 0; index < user_interface->ControlTable.GetItemCount(); ++index)
    {
        DISPLAY_CONTROL *control = user_interface->ControlTable[index].Get();
        if (auto *text_box = dynamic_cast<DISPLAY_TEXT_BOX *>(control))
        {
            // A default name marks a box without a label to look up. The null test covers a box
            // whose text object does not exist, on which SetText could not be called.
            if (text_box->TextLabel != PRIMITIVE_NAME() && !text_box->InterfaceText.IsNull())
                text_box->InterfaceText->SetText(system->GetTranslation(text_box->TextLabel));
        }
        else if (auto *list = dynamic_cast<DISPLAY_LIST_BOX *>(control))
        {
            for (INT32 item = 0; item < list->ItemTable.GetItemCount(); ++item)
                if (list->ItemTable[item].TextLabel != PRIMITIVE_NAME())
                    list->UpdateItemText(item);
        }
    }
}

// The lesson dictionary, when it holds texts, loaded again for the current language.
void ReloadLessonDictionary()
{
    GAME_LESSON_DICTIONARY &lesson_dictionary = GAME_LESSON_DICTIONARY::GetInstance();
    // An empty dictionary stays empty, so choosing a language does not by itself cause a first
    // load. A filled one is emptied before loading, so that no text of the former language remains
    // beside the new ones.
    if (lesson_dictionary.GetItemCount() == 0)
        return;
    lesson_dictionary.SetEmpty();
    lesson_dictionary.Load();
}

// A button pressed this step: above 0 now, 0 before.
bool IsJustPressed(const INPUT_BUTTON *button)
{
    return button != nullptr && button->IsJustPressed();
}
} // namespace

// Run from top to bottom, and the order carries dependencies. The archives come before the files
// read from them, the start-up archive stays mounted from the application configuration to the
// gameplay configuration, and the splash pictures start before the long loads and are waited for
// after them. The name is what the construction observer receives.
const GAME_APPLICATION::CONSTRUCTION_STEP_ENTRY GAME_APPLICATION::ConstructionStepTable[] = {
    {"engine singletons", &GAME_APPLICATION::CreateEngineSingletons},
    {"type sizes", &GAME_APPLICATION::DeclareTypeSizes},
    {"archives", &GAME_APPLICATION::MountArchives},
    {"game configuration", &GAME_APPLICATION::ReadGameConfiguration},
    {"keyboard configuration", &GAME_APPLICATION::ReadKeyboardConfiguration},
    {"application", &GAME_APPLICATION::InitializeApplication},
    {"window icon", &GAME_APPLICATION::SetWindowIcon},
    {"cursor", &GAME_APPLICATION::HideCursor},
    {"names", &GAME_APPLICATION::PreloadNames},
    {"start-up archive", &GAME_APPLICATION::MountStartUpData},
    {"application configuration", &GAME_APPLICATION::ReadApplicationConfiguration},
    {"fonts", &GAME_APPLICATION::LoadFonts},
    {"audio", &GAME_APPLICATION::LoadAudio},
    {"button dictionary", &GAME_APPLICATION::SetButtonDictionary},
    {"start language", &GAME_APPLICATION::SetStartLanguage},
    {"splash pictures", &GAME_APPLICATION::StartSplashPictures},
    {"motions", &GAME_APPLICATION::LoadMotions},
    {"file-error callback", &GAME_APPLICATION::CreateFileErrorCallback},
    {"game singletons", &GAME_APPLICATION::CreateGameSingletons},
    {"profile", &GAME_APPLICATION::CreateProfile},
    {"gameplay configuration", &GAME_APPLICATION::ApplyGameplayConfiguration},
    {"start-up archive unmounted", &GAME_APPLICATION::UnmountStartUpData},
    {"error screen", &GAME_APPLICATION::LoadErrorScreen},
    {"message panel", &GAME_APPLICATION::CreateMessagePanel},
    {"splash pictures ended", &GAME_APPLICATION::WaitForSplashPictures},
    {"loading ended", &GAME_APPLICATION::EndLoading},
    {"menus", &GAME_APPLICATION::MakeMenus},
};

REGISTER_MODULE_SHUTDOWN(ShutdownGameApplication, "GAME_APPLICATION", "QOR_MEDIA", "");

META_DEFINE_CLASS_BUILDER(GAME_APPLICATION)

void GAME_APPLICATION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_APPLICATION", sizeof(GAME_APPLICATION),
                        VIRTUAL_APPLICATION::GetStaticMetaType());
}

void GAME_APPLICATION::RegisterMetaMembers(META_TYPE &type)
{
    type.AddStaticAttribute("ItHasCrashReport", &ItHasCrashReport, GetStaticMetaTypeOf<bool>(), "",
                            META_ATTRIBUTE_StaticField);
}

GAME_APPLICATION::GAME_APPLICATION(bool it_loads_the_game) : VIRTUAL_APPLICATION(false)
{
    // The bare form loads the motions and nothing else: Instance keeps its former value and
    // ItHasLoadedTheGame is not raised, so no loading screen is drawn and no menus are made after
    // a long operation.
    if (!it_loads_the_game)
    {
        LoadAnimationPack();
        return;
    }
    // Set before the steps run, because some of them reach the application through it:
    // ReloadRunningLanguage, called by the gameplay configuration step, would do nothing
    // otherwise.
    SetInstance(this);
    for (const CONSTRUCTION_STEP_ENTRY &entry : ConstructionStepTable)
    {
        // Called before the step, so the last name the observer received is that of the step in
        // progress.
        if (ConstructionObserver != nullptr)
            ConstructionObserver(entry.Name);
        (this->*entry.Step)();
        if (!IsErrorPending())
            continue;
        // Without its data the game cannot go on: the error stays for the caller.
        if (entry.Step == &GAME_APPLICATION::MountArchives)
            return;
        // Any other failure is reported and cleared before the next step. SetWindowIcon, for one,
        // tests for a pending error and would take a leftover one for its own.
        REPORT_ERROR("%s", GetPendingError()->GetMessage());
        ClearPendingError();
    }
    // Not reached when mounting the archives failed, so the loading screens stay off in that case
    // too.
    ItHasLoadedTheGame = true;
}

GAME_APPLICATION::~GAME_APPLICATION()
{
    // A bout still running when the game quits reaches into this application's step manager as
    // it ends: it ends while they live.
    if (auto *level = dynamic_cast<GAME_LEVEL *>(Level.Get()))
        level->StopSequence();
    StopLoadingScreen();
    LongOperation.Reset();
    ErrorUserInterface.Reset();
    InGameOptionPanel.Reset();
    MessagePanel.Reset();
    PauseMenuPanel.Reset();
    MenuSequence.Reset();
    if (Instance == this)
        Instance = nullptr;
}

// Returns the observer it replaces, so that the caller can put it back afterwards.
GAME_APPLICATION::CONSTRUCTION_OBSERVER
GAME_APPLICATION::SetConstructionObserver(CONSTRUCTION_OBSERVER observer)
{
    const CONSTRUCTION_OBSERVER former_observer = ConstructionObserver;
    ConstructionObserver = observer;
    return former_observer;
}

void GAME_APPLICATION::CreateEngineSingletons()
{
    // The returned singletons are dropped: the calls are there to make them before any later step
    // runs.
    SCRIPT_EXPRESSION_EVALUATOR::GetInstance();
    VIRTUAL_DYNAMIC_OBJECT_POOL::GetInstance();
}

void GAME_APPLICATION::DeclareTypeSizes()
{
    // The strings have to match the names by which the types are asked for elsewhere;
    // AskLeaveArena, for one, compares the running sequence's type name with two of them.
    DeclareTypeSize<GAME_CHAMPIONSHIP>("GAME_CHAMPIONSHIP");
    DeclareTypeSize<GAME_DEMO_COMBAT_SEQUENCE>("GAME_DEMO_COMBAT_SEQUENCE");
    DeclareTypeSize<GAME_QUICKPLAY_COMBAT_SEQUENCE>("GAME_QUICKPLAY_COMBAT_SEQUENCE");
    DeclareTypeSize<GAME_TURN_BASED_COMBAT_SEQUENCE>("GAME_TURN_BASED_COMBAT_SEQUENCE");
    DeclareTypeSize<GAME_CAREER_CHAMPIONSHIP>("GAME_CAREER_CHAMPIONSHIP");
    DeclareTypeSize<GAME_TUTORIAL>("GAME_TUTORIAL");
    DeclareTypeSize<GAME_LESSON>("GAME_LESSON");
    DeclareTypeSize<GAME_DEMO_COMBAT>("GAME_DEMO_COMBAT");
    DeclareTypeSize<GAME_LESSON_COMBAT>("GAME_LESSON_COMBAT");
    DeclareTypeSize<GAME_ONE_PLAYER_COMBAT>("GAME_ONE_PLAYER_COMBAT");
    DeclareTypeSize<GAME_PODIUM_SCENE>("GAME_PODIUM_SCENE");
    DeclareTypeSize<GAME_TUTORIAL_COMBAT>("GAME_TUTORIAL_COMBAT");
    DeclareTypeSize<GAME_TWO_PLAYER_COMBAT>("GAME_TWO_PLAYER_COMBAT");
}

void GAME_APPLICATION::MountArchives()
{
    MountGameArchives();
}

void GAME_APPLICATION::ReadGameConfiguration()
{
    ReadConfigurationFile("game_configuration.txt");
    // Tested after the file is read, since the file may change the flag. The handler therefore
    // covers the steps from here on, not the singletons and archives before them.
    if (ItHasCrashReport)
        InstallCrashHandler();
}

void GAME_APPLICATION::ReadKeyboardConfiguration()
{
    GAME_INPUT::ReadKeyboardConfiguration();
}

void GAME_APPLICATION::InitializeApplication()
{
    Initialize();
}

void GAME_APPLICATION::SetWindowIcon()
{
    GRAPHIC_SCREEN *screen = GetScreen();
    if (screen == nullptr || screen->GetWindow() == nullptr)
        return;
    GRAPHIC_DDS_FILE icon;
    icon.SetFilePath(PRIMITIVE_TEXT(WINDOW_ICON_FILE_NAME));
    icon.ReadAll();
    // Only an uncompressed picture of four bytes per pixel goes to the window; with anything else
    // the icon stays as it was. A reading error is left pending for the constructor's loop to
    // report.
    if (IsErrorPending() || icon.GetData() == nullptr || icon.IsCompressed() || icon.GetBytesPerPixel() != 4)
        return;
    const INT32 width = INT32(icon.Header.Width);
    const INT32 height = INT32(icon.Header.Height);
    // A header without a pitch is taken as tightly packed rows: a width of 32 gives 32 * 4 = 128
    // bytes.
    const INT32 pitch = icon.GetPitch() != 0 ? INT32(icon.GetPitch()) : width * 4;
    // The header's claim is checked against the data of level 0 before the window reads it: 32
    // rows of 128 bytes need 4096. The product is taken in 64 bits, as a large header could
    // overflow 32 bits and pass the test.
    if (INT64(pitch) * height > INT64(icon.GetLevelByteCountOf(0)))
        return;
    SetHostWindowIcon(screen->GetWindow(), width, height, pitch, icon.GetData());
}

void GAME_APPLICATION::HideCursor()
{
    GRAPHIC_SCREEN::HideSystemCursor();
}

void GAME_APPLICATION::PreloadNames()
{
    PreloadVariableNames();
    PreloadPrimitiveNames();
}

void GAME_APPLICATION::MountStartUpArchive()
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    // Cleared first, so that when neither file exists the later unmount finds nothing to do.
    MountedStartUpArchiveName = nullptr;
    if (HasInputFile(STARTUP_ARCHIVE_NAME))
    {
        system.MountFirstEnabledInputArchive(PERSISTENT_FILE_PATH(STARTUP_ARCHIVE_NAME));
        MountedStartUpArchiveName = STARTUP_ARCHIVE_NAME;
    }
    else if (HasInputFile(STARTUP_SOURCE_ARCHIVE_NAME))
    {
        // The source is used only when the copy is absent. The copy's name is passed along as the
        // place to write it, so a later start can find it and take the branch above.
        system.MountFirstEnabledInputArchive(PERSISTENT_FILE_PATH(STARTUP_SOURCE_ARCHIVE_NAME), true,
                                             PERSISTENT_FILE_PATH(STARTUP_ARCHIVE_NAME));
        // The name kept is that of the archive actually mounted, not of the copy being made,
        // because UnmountStartUpArchive has to name the same one.
        MountedStartUpArchiveName = STARTUP_SOURCE_ARCHIVE_NAME;
    }
}

void GAME_APPLICATION::UnmountStartUpArchive()
{
    if (MountedStartUpArchiveName == nullptr)
        return;
    PERSISTENT_SYSTEM::GetInstance().UnmountArchive(PERSISTENT_FILE_PATH(MountedStartUpArchiveName));
    MountedStartUpArchiveName = nullptr;
}

void GAME_APPLICATION::MountStartUpData()
{
    MountStartUpArchive();
}

void GAME_APPLICATION::ReadApplicationConfiguration()
{
    ReadConfigurationFile("application_configuration.txt");
}

void GAME_APPLICATION::LoadFonts()
{
    for (const char *folder : FONT_FOLDER_TABLE)
        GRAPHIC_FONT_POOL::GetInstance().LoadFolder(PRIMITIVE_TEXT(folder));
}

void GAME_APPLICATION::LoadAudio()
{
    LoadGameAudio();
}

void GAME_APPLICATION::SetButtonDictionary()
{
    if (FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance())
        system->SetSharedDictionaryName(PRIMITIVE_TEXT("gameplay_buttons"));
}

void GAME_APPLICATION::SetStartLanguage()
{
    // No menu panel exists yet at this step; the null tests in TranslateKeptMenus are what lets
    // SetLanguage be called this early.
    SetLanguage(PRIMITIVE_NAME("french"));
}

void GAME_APPLICATION::StartSplashPictures()
{
    SplashPictures = new GAME_BUMPER;
    // From here the service thread runs the pictures while the main thread goes on with the loads
    // below; WaitForSplashPictures joins the two again.
    RegisterServiceClient(SplashPictures.Get());
}

void GAME_APPLICATION::LoadMotions()
{
    LoadAnimationPack();
}

void GAME_APPLICATION::CreateFileErrorCallback()
{
    // Held by a file-level reference instead of a member, so the callback outlives the application
    // object and lasts until the module's shutdown.
    FileErrorCallback = new GAME_PERSISTENT_ERROR_CALLBACK;
    SetPersistentErrorCallback(FileErrorCallback.Get());
}

void GAME_APPLICATION::CreateGameSingletons()
{
    // Most results are dropped: asking for the singletons now makes whatever they read at creation
    // come in while the start-up archive is still mounted.
    GAME_HUD_PANEL::GetInstance();
    GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
    GAME_JUDOKA_PAIR_APPEARANCE::GetInstance().BuildAppearanceTextures();
    GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
    LoadTechniqueStatistics();
    // The training paths raise the zones of the techniques on them.
    GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().ReadTrainingPaths();
    GetGameInformationConfiguration();
    GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance();
    GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::GetInstance();
}

void GAME_APPLICATION::CreateProfile()
{
    GetProfile();
}

void GAME_APPLICATION::ApplyGameplayConfiguration()
{
    const GAME_GAMEPLAY_CONFIGURATION &gameplay = GAME_CONFIGURATION::GetInstance()->GameplayConfiguration;
    gameplay.ApplyButtonNames();
    // Texts looked up before this point did not know the button names just applied, so they are
    // looked up again.
    ReloadRunningLanguage();
    GAME_HUD_PANEL::GetInstance().SetVisualCuesDisplayed(gameplay.ItDisplaysVisualCues);
}

void GAME_APPLICATION::UnmountStartUpData()
{
    UnmountStartUpArchive();
}

void GAME_APPLICATION::LoadErrorScreen()
{
    ErrorUserInterface = LoadUserInterfaceLayout(PRIMITIVE_TEXT(ERROR_LAYOUT_FILE_NAME), PRIMITIVE_TEXT());
    if (ErrorUserInterface.IsNull())
        return;
    ErrorUserInterface->CreateInterfaceObjects();
    // The components are set to 255 as the screen always had them.
    if (DISPLAY_TEXT_BOX *text_box = dynamic_cast<DISPLAY_TEXT_BOX *>(
            ErrorUserInterface->FindControlByName(PRIMITIVE_TEXT("TEXT_MESSAGE"))))
        text_box->FontColor = RASTER_RGBA_REAL_PIXEL(255.0f, 255.0f, 255.0f, 255.0f);
}

void GAME_APPLICATION::CreateMessagePanel()
{
    // The result is dropped; the call makes and loads the panel now, so the first question does
    // not have to.
    GetMessagePanel();
}

void GAME_APPLICATION::WaitForSplashPictures()
{
    // The splash pictures run on the service thread: the main thread waits as it does.
    const GAME_BUMPER *bumper = static_cast<const GAME_BUMPER *>(SplashPictures.Get());
    while (bumper != nullptr && !bumper->IsFinished())
        SleepAsServiceThread(SPLASH_POLL_MILLISECOND_COUNT);
    // The thread is stopped before the reference is dropped, so the pictures are not let go while
    // the thread may still be running them.
    StopServiceThread();
    SplashPictures.Reset();
}

void GAME_APPLICATION::EndLoading()
{
    SPATIAL_STATIC_WORLD::ItTestsVisibility = false;
    LoadingScreen.Reset();
}

void GAME_APPLICATION::MakeMenus()
{
    CreateMenus();
}

void GAME_APPLICATION::CreateMenus()
{
    MenuSequence = new GAME_MENU_SEQUENCE(GAME_MENU_PANEL_INDEX_MainMenu);
    MenuSequence->SwitchPanel();
    // The level gets a plain pointer, so it has to be told again whenever a new sequence replaces
    // the old one.
    GetLevel().SetMenuSequence(MenuSequence.Get());
    // The pause menu is made once and kept when this method runs again, whereas the in-game
    // options below are made anew. That is why the kept menu is handed the new option panel
    // afterwards; it would otherwise still refer to the former one.
    if (PauseMenuPanel.IsNull())
    {
        PauseMenuPanel = new GAME_PAUSE_MENU_PANEL;
        PauseMenuPanel->Load(MenuSequence.Get());
    }
    InGameOptionPanel = new GAME_INGAME_OPTION_MENU_PANEL;
    InGameOptionPanel->Load(MenuSequence.Get());
    PauseMenuPanel->SetInGameOptionPanel(InGameOptionPanel.Get());
    // Starts the inactivity count at the menus, so the time spent loading does not count as idle
    // time.
    if (INPUT_SYSTEM *input_system = INPUT_SYSTEM::GetCurrent())
        input_system->SetInactivityTime(PRIMITIVE_TIME(0.0f));
}

void GAME_APPLICATION::LoadAnimationPack()
{
    VARIABLE_MOTION_TABLE *table = VARIABLE_MOTION_TABLE::GetInstance();
    // The test takes the file name with its extension, while the motion table is given the name
    // without it. A missing pack leaves the table as it is.
    if (table == nullptr || !HasInputFile("anim_pak.bin"))
        return;
    LogFormat("START load anim pak \n");
    table->LoadMotionList(PRIMITIVE_TEXT("anim_pak"));
    LogFormat("END load anim pak \n");
}

GAME_APPLICATION *GAME_APPLICATION::GetInstance()
{
    return Instance;
}

// Accepts null, which leaves no current application, and returns the previous one so that the
// caller can restore it.
GAME_APPLICATION *GAME_APPLICATION::SetInstance(GAME_APPLICATION *application)
{
    GAME_APPLICATION *previous_application = Instance;
    Instance = application;
    return previous_application;
}

void GAME_APPLICATION::ReloadLanguage()
{
    FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    // Sets the language to the one already in use, which makes the system load it again.
    // SetLanguage below cannot serve for this, as it returns early when the name has not changed.
    if (system != nullptr)
        system->SetLanguage(system->GetLanguageName());
    // The dictionary, the menus and the HUD come after the language, because they take their texts
    // from it.
    ReloadLessonDictionary();
    TranslateKeptMenus();
    TranslateHud();
}

void GAME_APPLICATION::TranslateKeptMenus()
{
    // The pause menu outlives the menus made again after each bout, and the in-game options
    // live until then.
    if (!PauseMenuPanel.IsNull())
        TranslateLabelsAgain(PauseMenuPanel->GetUserInterface());
    if (!InGameOptionPanel.IsNull())
        TranslateLabelsAgain(InGameOptionPanel->GetUserInterface());
}

void GAME_APPLICATION::TranslateHud()
{
    // A language can be set before the HUD is made, as at start-up; asking first keeps the change
    // from creating the HUD as a side effect.
    if (!GAME_HUD_PANEL::HasInstance())
        return;
    GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
    TranslateLabelsAgain(hud.GetUserInterface());
    // The walk over the HUD's controls does not retranslate the grade labels, so they have a call
    // of their own.
    hud.GetHudAnimatedScore().TranslateGradeLabels();
}

void GAME_APPLICATION::SetLanguage(const PRIMITIVE_NAME &language_name)
{
    FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    // With no current language the name is not compared, so the first call loads the language even
    // if the system already carries that name.
    if (system == nullptr ||
        (system->GetCurrentLanguage() != nullptr && system->GetLanguageName() == language_name))
        return;
    system->SetLanguage(language_name);
    ReloadLessonDictionary();
    if (Instance != nullptr)
        Instance->TranslateKeptMenus();
    TranslateHud();
}

bool GAME_APPLICATION::IsPausePressed(INT32 player_index) const
{
    const GAME_INPUT *input = GAME_INPUT::GetInstance();
    // Tested before the joypad is fetched, because the pointer is used below without a test of its
    // own.
    if (input == nullptr || !input->HasPlayerJoypad(player_index))
        return false;
    GAME_JOYPAD *joypad = input->GetPlayerJoypad(player_index);
    return IsJustPressed(joypad->GetStartButton());
}

void GAME_APPLICATION::CheckPauseRequest()
{
    if (PauseMenuPanel.IsNull())
        return;
    // Player one comes first: if both press in the same frame, the panel is given index 0. Player
    // two's button counts only in two-player mode.
    const bool it_is_player_one = IsPausePressed(0);
    if (!it_is_player_one && !(GetLevel().IsTwoPlayerMode() && IsPausePressed(1)))
        return;
    PauseMenuPanel->SetPlayerIndex(it_is_player_one ? 0 : 1);
    if (AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance())
    {
        // The pause comes before the new sound, which would otherwise be silenced together with
        // the bout's.
        audio->PauseAllSounds();
        audio->PlaySound(PRIMITIVE_NAME("interface_pause_start"));
    }
    // Stays set until UpdatePausePanels sees the panel closed with no question open, or until
    // UpdateMessagePanel gets leaving the arena confirmed.
    ItIsPaused = true;
    PauseMenuPanel->Show();
}

bool GAME_APPLICATION::IsPlayerActive(INT32 player_index) const
{
    const GAME_LEVEL *level = static_cast<const GAME_LEVEL *>(Level.Get());
    const GAME_COMBAT_SEQUENCE *sequence = level != nullptr ? level->GetRunningSequence() : nullptr;
    // With no bout running, the quick-play screens decide about player two instead of the level's
    // mode: the judoka screen through its panel's flag, the options screen through a stored
    // setting. On any other panel, or while a switch is pending, player two is inactive.
    if (sequence == nullptr && !MenuSequence.IsNull() && player_index == 1)
    {
        if (MenuSequence->IsSwitchPending())
            return false;
        if (MenuSequence->GetPanelIndex() == GAME_MENU_PANEL_INDEX_QuickplayJudoka)
            return MenuSequence->GetCurrentPanel() != nullptr &&
                   MenuSequence->GetCurrentPanel()->UsesSecondJoypad;
        if (MenuSequence->GetPanelIndex() == GAME_MENU_PANEL_INDEX_QuickplayOptions)
            return MenuSequence->GetSetting(PRIMITIVE_NAME("QuickplaySecondPlayerIsActive"), 0) != 0;
        return false;
    }
    // Player one is active as soon as a level exists, in the menus too. Player two follows the
    // level's mode here, and indexes other than 0 and 1 give false.
    if (player_index == 0)
        return level != nullptr;
    if (player_index == 1)
        return level != nullptr && level->IsTwoPlayerMode();
    return false;
}

void GAME_APPLICATION::StartLoadingScreen(bool it_is_animated, const PRIMITIVE_TEXT &dojo_name)
{
    // A screen still running is unregistered first; replacing the reference alone would leave it
    // in the service's list.
    StopLoadingScreen();
    // A bare application (the bouts of the tests and of the bout's viewer) has no screens to
    // draw one with.
    if (!ItHasLoadedTheGame)
        return;
    LoadingScreen = new GAME_LOADING_SCREEN_CALLBACK;
    LoadingScreen->SetAnimated(it_is_animated);
    LoadingScreen->SetDojoName(dojo_name);
    LoadingScreen->Start();
    // Registered last, once the screen is configured and started, because the service thread may
    // call it from this moment on.
    RegisterServiceClient(LoadingScreen.Get());
}

void GAME_APPLICATION::StopLoadingScreen()
{
    if (LoadingScreen.IsNull())
        return;
    // The service's list held the last reference but this one.
    UnregisterServiceClient(LoadingScreen.Get());
    LoadingScreen.Reset();
}

void GAME_APPLICATION::SetCurrentPanelInputBlocked(bool it_is_blocked)
{
    if (!MenuSequence.IsNull())
        MenuSequence->SetCurrentPanelInputFlag(it_is_blocked);
}

void GAME_APPLICATION::ShowMessage(const FOREIGN_TEXT &text, INT32 answer_mode, INT32 selected_answer)
{
    // The menu panel beneath is blocked so that the keys answering the question do not act on it
    // as well; UpdateMessagePanel lifts the block when the message closes. No purpose flag is set
    // here, so the asker reads the answer through IsMessageConfirmed.
    SetCurrentPanelInputBlocked(true);
    GetMessagePanel().ShowMessage(text, QUESTION_MESSAGE_KIND, answer_mode, selected_answer);
}

void GAME_APPLICATION::AskLeaveArena(INT32 answer_mode)
{
    // Tells UpdateMessagePanel what a confirming answer means; it is cleared there whatever the
    // answer is.
    LeaveArenaIsAsked = true;
    SetCurrentPanelInputBlocked(true);
    // Leaving a championship's bout gives the whole championship up: the question says so.
    const PRIMITIVE_NAME sequence_type = GetLevel().GetSequenceTypeName();
    const bool it_is_championship = sequence_type == PRIMITIVE_NAME("GAME_CHAMPIONSHIP") ||
                                    sequence_type == PRIMITIVE_NAME("GAME_CAREER_CHAMPIONSHIP");
    GetMessagePanel().ShowMessageByName(it_is_championship ? "LeaveChampionship" : "LeaveArena",
                                        QUESTION_MESSAGE_KIND, answer_mode, NO_ANSWER);
}

void GAME_APPLICATION::AskQuitGame(INT32 answer_mode)
{
    QuitGameIsAsked = true;
    SetCurrentPanelInputBlocked(true);
    GetMessagePanel().ShowMessageByName("QuitGame", QUESTION_MESSAGE_KIND, answer_mode, NO_ANSWER);
}

void GAME_APPLICATION::LeaveArena()
{
    GetLevel().StopSequence();
    // The menus go back to the panel stored as ReturnMenuIndex, or to the main menu when nothing
    // is stored. Without a menu sequence the bout just ends.
    if (!MenuSequence.IsNull())
        MenuSequence->RequestPanel(
            MenuSequence->GetSetting(PRIMITIVE_NAME("ReturnMenuIndex"), GAME_MENU_PANEL_INDEX_MainMenu));
}

void GAME_APPLICATION::QuitApplication()
{
    // The interfaces go first, then the quit is posted. Control still returns to the caller, and
    // UpdateMessagePanel goes on to clear its flags.
    DISPLAY_USER_INTERFACE::RemoveShownUserInterfaces();
    PostHostQuit();
}

void GAME_APPLICATION::SetUpPausePanel(bool it_has_options)
{
    if (!InGameOptionPanel.IsNull())
        InGameOptionPanel->Configure(it_has_options, it_has_options);
}

void GAME_APPLICATION::ClearPausePanelLists()
{
    if (!InGameOptionPanel.IsNull())
        InGameOptionPanel->ClearLines();
}

GAME_LEVEL &GAME_APPLICATION::GetLevel()
{
    // Made at the first request, with its services set before anyone sees it. The unchecked cast
    // below relies on Level holding a GAME_LEVEL, which is what both places here that create one
    // make.
    if (Level.IsNull())
    {
        GAME_LEVEL *level = new GAME_LEVEL;
        level->SetServices(this);
        Level = level;
    }
    return static_cast<GAME_LEVEL &>(*Level);
}

COUNTED_REF_TO_<VIRTUAL_INPUT> GAME_APPLICATION::CreateInput()
{
    return COUNTED_REF_TO_<VIRTUAL_INPUT>(new GAME_INPUT);
}

COUNTED_REF_TO_<VIRTUAL_LEVEL> GAME_APPLICATION::CreateLevel()
{
    GAME_LEVEL *level = new GAME_LEVEL(true);
    level->SetServices(this);
    return COUNTED_REF_TO_<VIRTUAL_LEVEL>(level);
}

bool GAME_APPLICATION::IsEscapePressed() const
{
    INPUT_KEYBOARD *keyboard = Input.IsNull() ? nullptr : Input->GetKeyboard();
    return keyboard != nullptr && IsJustPressed(keyboard->GetKeyButton(ESCAPE_KEY_CODE));
}

bool GAME_APPLICATION::UpdateMessagePanel()
{
    if (MessagePanel.IsNull() || !MessagePanel->IsShown())
        return false;
    MessagePanel->Update();
    // While the message stays open it takes the whole frame, and neither the menus nor the bout
    // are updated.
    if (MessagePanel->IsShown())
        return true;
    SetCurrentPanelInputBlocked(false);
    AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance();
    // Answer 0 confirms, the same test as in IsMessageConfirmed; any other value counts as a
    // refusal.
    if (MessagePanel->GetSelectedAnswer() != 0)
    {
        // Refused: back to where the question came from.
        if (ItIsPaused)
        {
            // The bout is still paused at this point, so the sounds are held again and the pause
            // menu returns in place of the question.
            if (audio != nullptr)
                audio->PauseAllSounds();
            if (!PauseMenuPanel.IsNull())
                PauseMenuPanel->Show();
        }
        else if (audio != nullptr)
            audio->ResumeAllSounds();
    }
    else if (LeaveArenaIsAsked)
    {
        // Cleared here because UpdatePausePanels, which ends a pause otherwise, does nothing once
        // its panels are hidden.
        ItIsPaused = false;
        GAME_HUD_PANEL::GetInstance().Hide();
        LeaveArena();
    }
    else if (QuitGameIsAsked)
        QuitApplication();
    // Both flags go whatever the answer was; one left set after a refusal would act on the answer
    // to the next question.
    LeaveArenaIsAsked = false;
    QuitGameIsAsked = false;
    // The frame in which the message closes counts as used too, so the key that answered is not
    // seen by the menus in the same frame.
    return true;
}

bool GAME_APPLICATION::UpdatePausePanels()
{
    // One panel is updated per frame, and the pause menu goes before the options when both are
    // shown.
    GAME_PANEL *panel = nullptr;
    if (!PauseMenuPanel.IsNull() && PauseMenuPanel->IsShown())
        panel = PauseMenuPanel.Get();
    else if (!InGameOptionPanel.IsNull() && InGameOptionPanel->IsShown())
        panel = InGameOptionPanel.Get();
    if (panel == nullptr)
        return false;
    panel->Update();
    // A question opened from the panel keeps the bout paused until it is answered.
    const bool it_asks = !MessagePanel.IsNull() && MessagePanel->IsShown();
    if (!panel->IsShown() && !it_asks)
    {
        ItIsPaused = false;
        GRAPHIC_SYSTEM::SetRenderingEnabled(true);
    }
    // Returned even in the frame that closes the panel, so the bout moves on again from the next
    // one.
    return true;
}

void GAME_APPLICATION::UpdateLevel(const PRIMITIVE_TIME &step)
{
    if (AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance())
    {
        // Runs ahead of every early return, so sound goes on during long operations, questions and
        // pauses. It follows the main frame clock, or the given step when there is no such clock.
        const VARIABLE_CLOCK *frame_clock = GRAPHIC_SYSTEM::GetMainFrameClock();
        audio->Update(frame_clock != nullptr ? frame_clock->TimeStep : step, true);
    }
    // The order of the two calls matters: while an operation runs the message panel is not updated
    // from here, since StartLongOperation has given the panel to the operation. Either one ends
    // the frame by returning true.
    if (UpdateLongOperation() || UpdateMessagePanel())
        return;
    // Not reached while a question is open, so a second press of Escape cannot ask again over the
    // first.
    if (!MenuSequence.IsNull() && MenuSequence->GetPanelIndex() == GAME_MENU_PANEL_INDEX_MainMenu &&
        IsEscapePressed())
        AskQuitGame(0);
    if (!MenuSequence.IsNull())
        MenuSequence->Update();
    GAME_LEVEL &level = GetLevel();
    // The menus above are updated during a bout as well; the pause panels and the level need a
    // running sequence and a menu other than the main one.
    if ((!MenuSequence.IsNull() && MenuSequence->GetPanelIndex() == GAME_MENU_PANEL_INDEX_MainMenu) ||
        level.GetRunningSequence() == nullptr)
        return;
    if (UpdatePausePanels())
        return;
    // The game step, slowed or not, goes to the level alone; the audio above does not use it.
    level.Update(ComputeGameStep(step).GetSecondCount());
    // The sequence is asked for again because the level's update may have ended it.
    if (level.GetRunningSequence() != nullptr && level.GetRunningSequence()->IsFinished())
        level.StopSequence();
}

void GAME_APPLICATION::ActivateSoundBank(const PRIMITIVE_NAME &bank_name)
{
    if (AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance())
        audio->SoundPool.ActivateBankExclusively(audio->SoundPool.GetBankIndex(bank_name));
}

void GAME_APPLICATION::RemoveAllSounds()
{
    if (AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance())
        audio->RemoveAllSounds();
}

// The tests for an existing instance keep the clean-up from creating a pool just to empty it.
void GAME_APPLICATION::RemoveUnusedPoolEntries()
{
    // Shaders first: the textures only they held go with the texture pool's pass.
    if (GRAPHIC_SHADER_POOL::HasInstance())
        GRAPHIC_SHADER_POOL::GetInstance()->RemoveUnusedShaders();
    if (GRAPHIC_TEXTURE_POOL::HasInstance())
        GRAPHIC_TEXTURE_POOL::GetInstance()->RemoveUnused();
}

GAME_PROFILE &GAME_APPLICATION::GetProfile()
{
    if (Profile.Get() == nullptr)
        Profile = new GAME_PROFILE;
    return *Profile.Get();
}

GAME_HUD_VIEW &GAME_APPLICATION::GetHudView()
{
    return GAME_HUD_PANEL::GetInstance();
}

void GAME_APPLICATION::GiveScreen(GAME_COMBAT_SEQUENCE &sequence)
{
    // Without an application the sequence is left as it is, with no HUD set.
    if (Instance != nullptr)
        sequence.SetScreen(Instance->GetHudView(), *Instance);
}

GAME_MODE_SERVICES::AUDIENCE *GAME_APPLICATION::CreateAudience()
{
    // No reference to the new object is kept here, nor in the makers below: the caller has to hold
    // it.
    return new GAME_AUDIENCE_MANAGER;
}

GAME_MODE_SERVICES::TURN_BASED_MANAGER *GAME_APPLICATION::CreateTurnBasedManager()
{
    GAME_TURN_BASED_MANAGER *manager = new GAME_TURN_BASED_MANAGER;
    manager->SetHudPanel(new GAME_TURN_BASED_HUD_PANEL);
    return manager;
}

GAME_MODE_SERVICES::BOUT_RESULT *GAME_APPLICATION::CreateBoutResult()
{
    return new GAME_BOUT_EXPERIENCE_RESULT;
}

GAME_MODE_SERVICES::CHAMPIONSHIP_RESULT *GAME_APPLICATION::CreateChampionshipResult()
{
    auto *result = new GAME_CHAMPIONSHIP_EXPERIENCE_RESULT;
    // Loaded before it is handed out, unlike the bout result above, which is returned just as
    // constructed.
    result->Load();
    return result;
}

PRIMITIVE_TIME GAME_APPLICATION::ComputeGameStep(const PRIMITIVE_TIME &frame_step)
{
    // The slow-motion setting is read at each call, so a change in the options counts from the
    // next step.
    return TimeStepManager.ComputeGameStep(
        frame_step, GAME_CONFIGURATION::GetInstance()->GameplayConfiguration.SlowMotionSpeedPercentageIndex);
}

GAME_MESSAGE_PANEL &GAME_APPLICATION::GetMessagePanel()
{
    if (MessagePanel.IsNull())
    {
        MessagePanel = new GAME_MESSAGE_PANEL;
        // Loaded with no menu sequence, unlike the pause and option panels: questions are also
        // asked during bouts and exist before the menus do.
        MessagePanel->Load(nullptr);
    }
    return *MessagePanel;
}

bool GAME_APPLICATION::IsMessageConfirmed() const
{
    return !MessagePanel.IsNull() && MessagePanel->GetSelectedAnswer() == 0;
}

GAME_LONG_OPERATION_STATE_CHART *GAME_APPLICATION::GetLongOperation() const
{
    return LongOperation.Get();
}

void GAME_APPLICATION::StartLongOperation(GAME_LONG_OPERATION_STATE_CHART *chart, INT32 message_mode)
{
    // The block lasts until UpdateLongOperation sees the chart finished. The chart must not be
    // null, as it is started at once, and it takes the place of any operation still held.
    SetCurrentPanelInputBlocked(true);
    LongOperation = chart;
    LongOperation->Start(&GetMessagePanel(), message_mode);
}

void GAME_APPLICATION::StartLoadSaveOperation(INT32 slot_argument, bool it_is_catalog, INT32 message_mode)
{
    GAME_LOAD_SAVE_STATE_CHART *chart = it_is_catalog ? new GAME_CATALOG_STATE_CHART(slot_argument)
                                                      : new GAME_LOAD_SAVE_STATE_CHART(slot_argument);
    // The profile is given before the chart starts, so it is there from the chart's first step.
    chart->SetProfile(&GetProfile());
    StartLongOperation(chart, message_mode);
}

void GAME_APPLICATION::StartSaveOperation(INT32 slot_argument, INT32 message_mode)
{
    GAME_SAVE_STATE_CHART *chart = new GAME_SAVE_STATE_CHART(slot_argument);
    chart->SetProfile(&GetProfile());
    StartLongOperation(chart, message_mode);
}

bool GAME_APPLICATION::UpdateLongOperation()
{
    if (LongOperation.IsNull())
        return false;
    LongOperation->Update();
    if (!LongOperation->IsFinished())
        return true;
    // Kept as 1 for a failure and 0 for a success, because the chart that knows the outcome is
    // released on the next line.
    LastOperationResult = LongOperation->HasFailed() ? 1 : 0;
    LongOperation.Reset();
    // With menus present, the current panel gets its input back. Without them there is nothing to
    // unblock, and a fully loaded game makes its menus now; a bare application gets none.
    if (!MenuSequence.IsNull())
        SetCurrentPanelInputBlocked(false);
    else if (ItHasLoadedTheGame)
        CreateMenus();
    // The frame that ends the operation also returns true, so the messages and menus wait for the
    // next one.
    return true;
}
