#include "COMMON/PRESENTATION/TEST/presentation_menu_drive.h"

#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_music_manager.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "HOST/CLOCK/host_clock.h"
#include "HOST/DEVICE/host_gl_adapter.h"
#include "HOST/TEST/host_test_window_events.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_callback.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_application_pc_xbox.h"
#include "MEDIA/COMMON/AUDIO/SAMPLE/audio_sample.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "WORLD/COMMON/INPUT/TEST/input_test_device_layer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{
// The frames of one action: the key down, up two frames later, the check two frames after.
constexpr INT32 FRAMES_PER_ACTION = 4;

INPUT_TEST_SCRIPT *KeyScript = nullptr;
void (*WalkFrameFunction)() = nullptr;

const MENU_ACTION *ActionTable = nullptr;
INT32 ActionCount = 0;
INT32 ActionIndex = 0;
INT32 FrameCount = 0;
// The frame from which the keyed steps count their frames: moved on by each played step.
INT32 FirstStepFrame = 0;
INT32 LastFrame = 0;
std::string Failures;
// A sound the audio system listed at the last frame. A sound it dropped may be freed and a new
// one made at its address within a frame: the channel it took (its handle counts the channel's
// uses) and its sample tell the new one apart.
struct LISTED_SOUND
{
    const AUDIO_SOUND *Sound;
    INT32 Channel;
    const AUDIO_SAMPLE *Sample;

    bool operator==(const LISTED_SOUND &other) const
    {
        return Sound == other.Sound && Channel == other.Channel && Sample == other.Sample;
    }
};
std::vector<LISTED_SOUND> ListedSounds;
std::vector<std::string> PlayedSounds;

// Runs the action's check, noting a failure, and its follow-up; the next action is then due.
void FinishAction(const MENU_ACTION &action, GAME_APPLICATION &application)
{
    if (action.Check != nullptr && !action.Check(application))
        Failures += std::string(action.Name) + "\n";
    if (action.Then != nullptr)
        action.Then(application);
    ++ActionIndex;
}

void PlayMenuFrame()
{
    GatherStartedSounds();
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    const INT32 frame = FrameCount++;
    if (frame == LastFrame)
    {
        Failures += ActionIndex >= ActionCount
                        ? std::string("the program did not quit\n")
                        : std::string("out of frames at ") + ActionTable[ActionIndex].Name + "\n";
        PushHostCloseButtonEvents(static_cast<HOST_WINDOW *>(GetApplicationWindowHandle()));
        return;
    }
    if (application == nullptr || ActionIndex >= ActionCount)
        return;
    const MENU_ACTION &action = ActionTable[ActionIndex];
    if (action.Play != nullptr)
    {
        if (action.Play(*application))
        {
            FinishAction(action, *application);
            FirstStepFrame = frame + 1;
        }
        return;
    }
    switch ((frame - FirstStepFrame) % FRAMES_PER_ACTION)
    {
    case 0:
        if (action.Key != 0)
            PushGameKey(action.Key, true);
        break;
    case 2:
        if (action.Key != 0)
            PushGameKey(action.Key, false);
        break;
    case 3:
        FinishAction(action, *application);
        break;
    default:
        break;
    }
}
// The walks' clock moves one frame's step at each frame of the main loop, so that a key held for
// its frames is held as long on a slow machine as on a fast one.
void RunWalkFrame()
{
    AdvanceHeldHostClock(PROGRAM_FRAME_NANOSECONDS);
    WalkFrameFunction();
}
} // namespace

int RunGameWithKeys(void (*frame_function)(), const std::function<int()> &program)
{
    INPUT_TEST_SCRIPT script;
    KeyScript = &script;
    const INPUT_TEST_DEVICE_LAYER_SCOPE scope(script);
    ShortenSplashPictures();
    WalkFrameFunction = frame_function;
    HoldHostClock(PROGRAM_START_UTC_SECOND);
    GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::SetFrameHooks(GRAPHIC_FRAME_HOOKS());
    hooks.TakeSnapshot = &RunWalkFrame;
    GRAPHIC_SCREEN::SetFrameHooks(hooks);
    const std::thread::id former_skipping_thread = SkipHostDrawsOnThread(std::this_thread::get_id());
    // Nor the splash pictures, which the service thread would draw.
    const bool formerly_late = MakeServicePassesLate(true);
    const int result = RunInCopyOfRunFolder(program);
    MakeServicePassesLate(formerly_late);
    SkipHostDrawsOnThread(former_skipping_thread);
    ReleaseHostClock();
    KeyScript = nullptr;
    return result;
}

void PushGameKey(UINT8 key, bool it_is_down)
{
    if (KeyScript != nullptr)
        KeyScript->PushKey(key, it_is_down);
}

void PlayMenuActions(const MENU_ACTION *action_table, INT32 action_count, INT32 last_frame)
{
    ActionTable = action_table;
    ActionCount = action_count;
    LastFrame = last_frame;
    const int result = RunGameWithKeys(&PlayMenuFrame);
    std::fprintf(stderr, "result %d, %d of %d actions\n%s", result, ActionIndex, ActionCount,
                 Failures.c_str());
    std::exit(result == 0 && Failures.empty() ? 0 : 1);
}

void GatherStartedSounds()
{
    AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance();
    if (audio == nullptr)
        return;
    std::vector<LISTED_SOUND> listed;
    auto *node = audio->Sounds.GetFirstNode();
    for (INT32 index = 0; index < audio->Sounds.GetItemCount(); ++index, node = node->NextNode.Get())
    {
        const AUDIO_SOUND *sound = node->Item.Get();
        const AUDIO_SAMPLE *sample = sound->Sample.Get();
        listed.push_back({sound, sound->Channel, sample});
        if (std::find(ListedSounds.begin(), ListedSounds.end(), listed.back()) != ListedSounds.end())
            continue;
        PlayedSounds.push_back(sample != nullptr ? sample->Name.GetNameCharacters() : "?");
    }
    ListedSounds = listed;
}

const std::vector<std::string> &GetPlayedSounds()
{
    return PlayedSounds;
}

std::vector<std::string> TakePlayedSounds()
{
    static size_t taken_count = 0;
    const std::vector<std::string> sounds(PlayedSounds.begin() + std::ptrdiff_t(taken_count),
                                          PlayedSounds.end());
    taken_count = PlayedSounds.size();
    return sounds;
}

const GAME_MAIN_MENU_PANEL *GetMainMenu(GAME_APPLICATION &application)
{
    return dynamic_cast<const GAME_MAIN_MENU_PANEL *>(application.GetMenuSequence()->GetCurrentPanel());
}

bool IsMusicPlaying()
{
    return GAME_MUSIC_MANAGER::GetInstance().GetMusic() != nullptr;
}

INT32 GetKeptLine(GAME_APPLICATION &application)
{
    return application.GetMenuSequence()->GetSetting(PRIMITIVE_NAME("MainMenuSelectionIndex"), -1);
}

void CloseGameWindow(GAME_APPLICATION &)
{
    PushHostCloseButtonEvents(static_cast<HOST_WINDOW *>(GetApplicationWindowHandle()));
}
