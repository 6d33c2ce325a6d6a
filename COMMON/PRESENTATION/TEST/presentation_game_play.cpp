/*
 * Runs the whole game program as a scripted play and gathers what it showed into a GAME_BOUT_LOG.
 * PlayGame sets up the held clock, the held sound, the drawing switches and the hooks, then starts
 * the program in a copy of the run folder. From there PlayGameFrame, hooked into each frame of the
 * main loop, moves time on, notes changes and plays the steps by pushing key events, while
 * ObservePresent sorts the frames that another thread presents. Both reach the running play
 * through CurrentPlay, which is set before the program starts and cleared after it ends. The query
 * functions further down read the shown interfaces, the HUD, the music and the pixels, so that
 * steps and watchers can decide what they see.
 */
#include "COMMON/PRESENTATION/TEST/presentation_game_play.h"

#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_music_manager.h"
#include "COMMON/PRESENTATION/TEST/presentation_menu_drive.h"
#include "COMMON/PRESENTATION/TEST/presentation_program_test_support.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_bumper.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "COMMON/PRESENTATION/game_turn_based_hud_panel.h"
#include "COMMON/PRESENTATION/presentation_main.h"
#include "HOST/CLOCK/host_clock.h"
#include "HOST/DEVICE/host_gl_adapter.h"
#include "HOST/SOUND/host_sound_device.h"
#include "HOST/TEST/host_test_folder.h"
#include "HOST/TEST/host_test_window_events.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_callback.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_application_pc_xbox.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

namespace
{
// The screen the configuration asks for.
constexpr INT32 SCREEN_WIDTH = 640;
constexpr INT32 SCREEN_HEIGHT = 480;
// The frames the program may run after the last step before it counts as not quitting.
constexpr INT32 QUIT_FRAME_LIMIT = 100;
// How a failure of the turn-based layout script, compiled under its chunk name, is logged.
const std::string TURN_BASED_SCRIPT_FAILURE =
    std::string("Error : [string \"") + GAME_TURN_BASED_HUD_PANEL::CHUNK_NAME + "\"]";

// The data's own game configuration with the window made 640 x 480, as the loose file of the
// run folder's copy.
std::string MakeWindowedGameConfiguration()
{
    // A file that cannot be opened leaves the text empty, and the replacements below then change
    // nothing.
    std::ifstream file(std::string(DIZA_SOURCE_DIR) + "/DATA/CONFIG/game_configuration.txt");
    std::stringstream text;
    text << file.rdbuf();
    // The group is written "$01" because digits follow it: "$01640" is group 1 and then 640, while
    // "$1640" could be taken as group 16 and then 40.
    std::string configuration = std::regex_replace(text.str(), std::regex("(XPixelCount *= *)[0-9]+"),
                                                   "$01" + std::to_string(SCREEN_WIDTH));
    return std::regex_replace(configuration, std::regex("(YPixelCount *= *)[0-9]+"),
                              "$01" + std::to_string(SCREEN_HEIGHT));
}

// Copies the file to the target, making its folders; nothing when either is unnamed or the file
// does not exist.
void KeepFile(const std::string &source_path, const std::string &target_path)
{
    // The filesystem calls report their failures in this code instead of throwing, so a copy that
    // does not succeed ends quietly and the play goes on.
    std::error_code error;
    if (source_path.empty() || target_path.empty() || !std::filesystem::exists(source_path, error))
        return;
    // A target with no folder part has an empty parent path; whatever this call then reports is
    // ignored and the copy is still tried.
    std::filesystem::create_directories(std::filesystem::path(target_path).parent_path(), error);
    std::filesystem::copy_file(source_path, target_path, std::filesystem::copy_options::overwrite_existing,
                               error);
}

// What a frame drawn off the main loop showed.
enum class SIDE_FRAME
{
    Black,
    Dim,
    FirstPicture,
    SecondPicture,
    TraditionalDojo,
    Other
};

// The state of one play. It lives in PlayGame's lambda and is shared by two threads: the main
// loop's thread owns the script fields, the service thread fills the side frame fields.
struct GAME_PLAY_STATE
{
    // Borrowed from PlayGame's caller, so the vector must outlive the play and keep its size.
    const std::vector<GAME_PLAY_STEP> *Steps = nullptr;
    std::function<void(GAME_BOUT_LOG &log)> Watch;
    GAME_BOUT_LOG *Log = nullptr;
    size_t StepIndex = 0;
    // Counted up by the main loop and read by ObservePresent on the service thread, hence atomic.
    // Zero means that the main loop has not had a frame yet.
    std::atomic<INT32> Frame{0};
    // The frames spent on the current step, both unseen ones and the one given up to switch
    // drawing on; back to 0 when the step is done.
    INT32 WaitedFrames = 0;
    INT32 FramesAfterSteps = 0;
    // The key down, 0 for none.
    UINT8 HeldKey = 0;
    // The key held with it in a joint press, 0 for none.
    UINT8 HeldJointKey = 0;
    // The frames the key has been down.
    INT32 HeldFrames = 0;
    // The sounds started before the last step seen.
    size_t NotedSoundCount = 0;
    // Set by FailPlay. No further step is played, but the frame hook keeps the clock, the sound
    // and the key release going until the program ends.
    bool ItHasFailed = false;
    // Presents made on this thread are the main loop's own and are not side frames.
    std::thread::id MainThread;
    std::unique_ptr<TEST_DIAGNOSTICS> Diagnostics;
    // The frames drawn off the main loop, guarded: the service thread draws them.
    std::mutex SideFrameMutex;
    // One entry for each side frame read before the main loop's first frame, repeats and fades
    // included; NoteSplash reduces them.
    std::vector<SIDE_FRAME> SplashFrames;
    INT32 LoadingFrameCount = 0;
    INT32 OtherLoadingFrameCount = 0;
    // The last frame the loading screen drew, as the back buffer's bytes, and the room the next
    // side frame is read into.
    std::vector<UINT8> LastLoadingFrameBytes;
    // Touched by the service thread alone, so it is filled without the lock; only the swap with
    // the last loading frame happens under it.
    std::vector<UINT8> SideFrameBytes;
    // The play started without drawing (GAME_PLAY_UNDRAWN_FRAMES).
    bool ItStartedUndrawn = false;
    // The main loop's draws are dropped.
    bool ItDrawsNoFrame = false;
    // The splash pictures are drawn (GAME_PLAY_DRAWN_SPLASH); else the service thread's passes
    // are late until the main loop's first frame.
    bool ItDrawsTheSplash = false;
    // The loading screen's frames are drawn (GAME_PLAY_DRAWN_LOADING_SCREEN); else the service
    // thread's passes are late from the main loop's first frame on.
    bool ItDrawsTheLoadingScreen = false;
    // What the passes were before the play.
    bool FormerlyLatePasses = false;
    // The frames are drawn for a step that reads one, and undrawn again after its note.
    bool ItDrawsForStep = false;
};

// Null outside a play. The hooks and the functions that need a play test it first, since they can
// be called when none is running.
GAME_PLAY_STATE *CurrentPlay = nullptr;
// The plays started now draw no frame of the main loop (GAME_PLAY_UNDRAWN_FRAMES).
bool PlaysDrawNoFrame = false;
// The plays started now draw the splash pictures (GAME_PLAY_DRAWN_SPLASH).
bool PlaysDrawTheSplash = false;
// The plays started now draw the loading screen's frames (GAME_PLAY_DRAWN_LOADING_SCREEN).
bool PlaysDrawTheLoadingScreen = false;

// Encodes each 16-bit character by itself as one to three bytes. For example 0xE9 gives 0xC3 (0xC0
// | 3) and 0xA9 (0x80 | 0x29).
std::string ToUtf8(const FOREIGN_TEXT &text)
{
    std::string utf8;
    for (INT32 index = 0; index < text.GetCharacterCount(); ++index)
    {
        const UINT16 character = *text.GetItemAddress(index);
        if (character < 0x80)
            utf8 += char(character);
        else if (character < 0x800)
        {
            utf8 += char(0xC0 | character >> 6);
            utf8 += char(0x80 | (character & 0x3F));
        }
        else
        {
            // From 0x800 up three bytes carry 4, 6 and 6 bits: 0x20AC becomes 0xE2, 0x82, 0xAC.
            utf8 += char(0xE0 | character >> 12);
            utf8 += char(0x80 | (character >> 6 & 0x3F));
            utf8 += char(0x80 | (character & 0x3F));
        }
    }
    return utf8;
}

// With an interface name only that interface is searched, and there is no fallback to the others.
// With a null name every shown interface is tried. Null is returned when nothing matches.
DISPLAY_CONTROL *FindShownControl(const char *interface_name, const char *control_name)
{
    if (interface_name != nullptr)
    {
        DISPLAY_USER_INTERFACE *user_interface =
            DISPLAY_USER_INTERFACE::FindShownUserInterface(PRIMITIVE_TEXT(interface_name));
        return user_interface != nullptr ? user_interface->FindControlByName(PRIMITIVE_TEXT(control_name))
                                         : nullptr;
    }
    // Goes from the last shown interface to the first, so when two of them hold a control of the
    // same name, the one later in the list wins.
    for (INT32 index = DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount() - 1; index >= 0; --index)
    {
        const DISPLAY_USER_INTERFACE *user_interface = DISPLAY_USER_INTERFACE::GetShownUserInterface(index);
        if (DISPLAY_CONTROL *control = user_interface != nullptr
                                           ? user_interface->FindControlByName(PRIMITIVE_TEXT(control_name))
                                           : nullptr)
            return control;
    }
    return nullptr;
}

// A text box that has no text object yet reads as an empty string.
std::string GetTextBoxText(const DISPLAY_TEXT_BOX &text_box)
{
    return text_box.InterfaceText.IsNull() ? std::string() : ToUtf8(text_box.InterfaceText->Text);
}

// Walks the control tree depth first, a box before its children. Hidden boxes and empty texts are
// gathered too, as neither is tested here.
void GatherTexts(const DISPLAY_CONTROL *control, std::vector<std::string> &texts)
{
    if (control == nullptr)
        return;
    if (const auto *text_box = dynamic_cast<const DISPLAY_TEXT_BOX *>(control))
        texts.push_back(GetTextBoxText(*text_box));
    for (INT32 index = 0; index < control->ChildControlTable.GetItemCount(); ++index)
        GatherTexts(control->ChildControlTable[index].Get(), texts);
}

// The frame's pixels, bottom row first, B, G, R, A; empty when it cannot be read.
// Reads the back buffer into the bytes, blue green red alpha from the bottom row, reusing their
// room; false when the screen is not the one asked for or cannot be read.
bool ReadBackBuffer(HOST_DEVICE &device, std::vector<UINT8> &bytes)
{
    std::int32_t width = 0, height = 0;
    device.GetBackBufferSize(width, height);
    // The classifiers and the pixel functions compute their offsets from the constants, so a frame
    // of another size must not get through.
    if (width != SCREEN_WIDTH || height != SCREEN_HEIGHT)
        return false;
    // Four bytes a pixel make 640 * 480 * 4 = 1228800 bytes; once the vector has grown to that,
    // later frames need no new allocation.
    bytes.resize(size_t(width) * size_t(height) * 4);
    return device.ReadBackBuffer(bytes.data(), bytes.size());
}

// Turns the back buffer's bytes into red, green, blue pixels from the top row down, dropping
// alpha. Bytes of any other length, such as the empty vector before the first loading frame, give
// no pixels.
std::vector<GAME_PLAY_PIXEL> ToPixels(const std::vector<UINT8> &bytes)
{
    std::vector<GAME_PLAY_PIXEL> pixels;
    if (bytes.size() != size_t(SCREEN_WIDTH) * SCREEN_HEIGHT * 4)
        return pixels;
    pixels.resize(size_t(SCREEN_WIDTH) * SCREEN_HEIGHT);
    GAME_PLAY_PIXEL *pixel = pixels.data();
    for (INT32 row = 0; row < SCREEN_HEIGHT; ++row)
    {
        const UINT8 *byte = bytes.data() + size_t(SCREEN_HEIGHT - 1 - row) * SCREEN_WIDTH * 4;
        for (INT32 column = 0; column < SCREEN_WIDTH; ++column, byte += 4)
            *pixel++ = {byte[2], byte[1], byte[0]};
    }
    return pixels;
}

// The side frames are whole pictures or fades of them: one pixel in four of one row in four tells
// them apart, read straight from the back buffer's bytes.
constexpr INT32 SIDE_FRAME_SAMPLE_STEP = 4;

// The mean red, green and blue of a rectangle of the sampled pixels, in screen pixels from the top
// left.
void GetSampledMeanColour(const std::vector<UINT8> &bytes, INT32 left, INT32 top, INT32 right, INT32 bottom,
                          REAL32 &red, REAL32 &green, REAL32 &blue)
{
    REAL64 sums[3] = {};
    INT32 count = 0;
    // The sampling starts at the rectangle's own edge and is clamped to the screen, so a rectangle
    // partly outside is measured by the part inside.
    for (INT32 row = std::max(top, 0); row < std::min(bottom, SCREEN_HEIGHT); row += SIDE_FRAME_SAMPLE_STEP)
    {
        const UINT8 *line = bytes.data() + size_t(SCREEN_HEIGHT - 1 - row) * SCREEN_WIDTH * 4;
        for (INT32 column = std::max(left, 0); column < std::min(right, SCREEN_WIDTH);
             column += SIDE_FRAME_SAMPLE_STEP)
        {
            const UINT8 *byte = line + size_t(column) * 4;
            sums[0] += byte[2];
            sums[1] += byte[1];
            sums[2] += byte[0];
            ++count;
        }
    }
    // A rectangle with no sample, empty or off the screen, counts as black instead of dividing by
    // zero.
    red = count != 0 ? REAL32(sums[0] / count) : 0.0f;
    green = count != 0 ? REAL32(sums[1] / count) : 0.0f;
    blue = count != 0 ? REAL32(sums[2] / count) : 0.0f;
}

// Whether no sampled pixel is lit above the black of a faded-out frame.
bool IsSampledFrameBlack(const std::vector<UINT8> &bytes)
{
    // The order of the rows does not matter here, so they are not flipped. The step of 4 looks at
    // 160 * 120 = 19200 of the 307200 pixels.
    for (INT32 row = 0; row < SCREEN_HEIGHT; row += SIDE_FRAME_SAMPLE_STEP)
    {
        const UINT8 *line = bytes.data() + size_t(row) * SCREEN_WIDTH * 4;
        for (INT32 column = 0; column < SCREEN_WIDTH; column += SIDE_FRAME_SAMPLE_STEP)
        {
            const UINT8 *byte = line + size_t(column) * 4;
            // Up to 2 of 255 in each channel still passes as black, which leaves room for the rest
            // of a fade.
            if (byte[0] > 2 || byte[1] > 2 || byte[2] > 2)
                return false;
        }
    }
    return true;
}

// A splash frame by its picture box: the second picture is red throughout, the first has a blue
// sky over its top band; a frame faded nearly out is dim, one faded out black.
SIDE_FRAME ClassifySplashFrame(const std::vector<UINT8> &bytes)
{
    const GEOMETRIC_RECTANGLE box = GAME_BUMPER::ComputePictureBox(209, 256);
    const INT32 left = INT32(box.Minimum.X * SCREEN_WIDTH);
    const INT32 right = INT32(box.Maximum.X * SCREEN_WIDTH);
    // The box is in fractions of the screen with Y going up, while rows go down, so the maximum Y
    // gives the top: 0.75 becomes row (1 - 0.75) * 480 = 120.
    const INT32 top = INT32((1.0f - box.Maximum.Y) * SCREEN_HEIGHT);
    const INT32 bottom = INT32((1.0f - box.Minimum.Y) * SCREEN_HEIGHT);
    // Black is decided on the whole screen and before the means, since a black frame would pass
    // the dim test as well.
    if (IsSampledFrameBlack(bytes))
        return SIDE_FRAME::Black;
    REAL32 red = 0.0f, green = 0.0f, blue = 0.0f;
    GetSampledMeanColour(bytes, left, top, right, bottom, red, green, blue);
    // A sum of 60 over the three channels is an average of 20 of 255; below that the colour ratios
    // that follow would say little about the picture.
    if (red + green + blue < 60.0f)
        return SIDE_FRAME::Dim;
    REAL32 top_red = 0.0f, top_green = 0.0f, top_blue = 0.0f;
    // Measures only the top sixth of the box, for instance 40 rows of a box 240 high.
    GetSampledMeanColour(bytes, left, top, right, top + (bottom - top) / 6, top_red, top_green, top_blue);
    // The sky is tested before the overall red. Blue must beat red by three tenths: 140 against
    // 100 passes, 120 against 100 does not.
    if (top_blue > top_red * 1.3f)
        return SIDE_FRAME::FirstPicture;
    return red > blue * 1.3f ? SIDE_FRAME::SecondPicture : SIDE_FRAME::Other;
}

// A loading frame by the dojo picture's top band: the traditional dojo's shows the dark brown
// timbers of its roof, the other halls' grey or blue walls and stands, the courtyard's sky.
SIDE_FRAME ClassifyLoadingFrame(const std::vector<UINT8> &bytes)
{
    REAL32 red = 0.0f, green = 0.0f, blue = 0.0f;
    // Samples columns 140 to 499 and rows 110 to 149, which is 90 * 10 = 900 pixels. A mean of 80,
    // 50, 30 passes the three tests below, as 80 > 65 and 50 > 40; an even grey fails them
    // whatever its brightness.
    GetSampledMeanColour(bytes, 140, 110, 500, 150, red, green, blue);
    return red > 40.0f && red > green + 15.0f && green > blue + 10.0f ? SIDE_FRAME::TraditionalDojo
                                                                      : SIDE_FRAME::Other;
}

// Each frame presented: the frames the service thread draws (the splash pictures before the main
// loop, the loading screen while a bout loads) are read back and told apart.
void ObservePresent(HOST_DEVICE &device)
{
    // Runs on whichever thread presents. The main loop's frames are left out here, because steps
    // read those through ReadFramePixels.
    if (CurrentPlay == nullptr || std::this_thread::get_id() == CurrentPlay->MainThread)
        return;
    // Only the service thread reads into these bytes.
    std::vector<UINT8> &bytes = CurrentPlay->SideFrameBytes;
    // A frame that cannot be read is neither classified nor counted.
    if (!ReadBackBuffer(device, bytes))
        return;
    // Taken after the slow read of the back buffer. It guards the lists and counts against
    // NoteSplash and GetLastLoadingFrame on the main thread.
    const std::lock_guard<std::mutex> lock(CurrentPlay->SideFrameMutex);
    // The main loop's frame count separates the two kinds: before its first frame a side frame
    // belongs to the splash, afterwards to the loading screen.
    if (CurrentPlay->Frame == 0)
        CurrentPlay->SplashFrames.push_back(ClassifySplashFrame(bytes));
    else
    {
        if (ClassifyLoadingFrame(bytes) == SIDE_FRAME::TraditionalDojo)
            ++CurrentPlay->LoadingFrameCount;
        else
            ++CurrentPlay->OtherLoadingFrameCount;
        // The last frame kept; its room takes the next frame.
        std::swap(CurrentPlay->LastLoadingFrameBytes, bytes);
    }
}

// The splash pictures in the order the frames showed them ("?" for a picture of neither kind), and
// how the last frame looked.
void NoteSplash(GAME_BOUT_LOG &log)
{
    const std::lock_guard<std::mutex> lock(CurrentPlay->SideFrameMutex);
    std::string pictures;
    // Black never passes the filter below, so the first real picture always differs from this
    // start value and is noted.
    SIDE_FRAME last_picture = SIDE_FRAME::Black;
    for (const SIDE_FRAME frame : CurrentPlay->SplashFrames)
    {
        // Fades are passed over without touching the last picture, so a picture that dims and
        // comes back is noted once: first, dim, first, second gives two entries.
        if (frame != SIDE_FRAME::FirstPicture && frame != SIDE_FRAME::SecondPicture &&
            frame != SIDE_FRAME::Other)
            continue;
        if (frame == last_picture)
            continue;
        last_picture = frame;
        pictures +=
            std::string(pictures.empty() ? "" : " ") + (frame == SIDE_FRAME::FirstPicture    ? "bumper1"
                                                        : frame == SIDE_FRAME::SecondPicture ? "bumper_vantor"
                                                                                             : "?");
    }
    log.FactTable["splash"] = pictures;
    // Only a fully black last frame is "black"; one that is merely dim counts as "lit".
    log.FactTable["last splash frame"] = CurrentPlay->SplashFrames.empty()                       ? "none"
                                         : CurrentPlay->SplashFrames.back() == SIDE_FRAME::Black ? "black"
                                                                                                 : "lit";
}

// Lets go of both keys of a press in the same frame. Clearing HeldKey is also what allows
// PlayGameFrame to look at the next step.
void FinishKey()
{
    if (CurrentPlay->HeldKey != 0)
        PushHostKeyEvent(CurrentPlay->HeldKey, false);
    if (CurrentPlay->HeldJointKey != 0)
        PushHostKeyEvent(CurrentPlay->HeldJointKey, false);
    CurrentPlay->HeldKey = 0;
    CurrentPlay->HeldJointKey = 0;
}

// Ends the play as failed: it notes what was awaited and which interfaces were shown, then sends
// the window the events of its close button so that the program can end and PlayGame can return
// the log.
void FailPlay(const std::string &failure)
{
    CurrentPlay->ItHasFailed = true;
    CurrentPlay->Log->FactTable["failed wait"] = failure;
    std::string shown;
    for (INT32 index = 0; index < DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount(); ++index)
        if (const DISPLAY_USER_INTERFACE *user_interface =
                DISPLAY_USER_INTERFACE::GetShownUserInterface(index))
            shown += std::string(shown.empty() ? "" : " ") + user_interface->InterfaceName.GetCharacters();
    CurrentPlay->Log->FactTable["shown at the failure"] = shown;
    PushHostCloseButtonEvents(static_cast<HOST_WINDOW *>(GetApplicationWindowHandle()));
}

// Appends only changes: panels 3, 3, 5, 3 are noted as 3, 5, 3. Having no panel (-1) or no state
// name is skipped, so 3, -1, 3 is noted as a single 3.
void NoteScreenAndBout()
{
    GAME_BOUT_LOG &log = *CurrentPlay->Log;
    const INT32 panel = GetShownPanel();
    if (panel >= 0 && (log.PanelArray.empty() || log.PanelArray.back() != panel))
        log.PanelArray.push_back(panel);
    const std::string state = GetBoutStateName();
    if (!state.empty() && (log.StateArray.empty() || log.StateArray.back() != state))
        log.StateArray.push_back(state);
}

// Each frame of the main loop, drawn but not yet presented: the clock moves on by a frame's step,
// what the frame shows is noted, a key down for its frames is let go, and the script goes on.
void PlayGameFrame()
{
    if (CurrentPlay == nullptr)
        return;
    // Moved first, so that the watcher, the steps and the sound below all see this frame's time.
    AdvanceHeldHostClock(PROGRAM_FRAME_NANOSECONDS);
    // The sound plays the frame's step too, so that a voice lasts the frames its length makes,
    // however fast the machine draws them.
    const std::int64_t sound_frame_count =
        std::int64_t(GetHostSoundMixingRate()) * PROGRAM_FRAME_NANOSECONDS / 1000000000;
    // The count is taken in 64 bits because the product is large: a rate of 48000 and a step of
    // 20000000 ns give 9.6e11, and so 960 sound frames. After a failure the sound is still
    // rendered, but a second failure is not reported.
    if (sound_frame_count > 0 && !RenderHostSound(int(sound_frame_count)) && !CurrentPlay->ItHasFailed)
        FailPlay("the sound to follow the held clock");
    // The main loop's first frame closes the splash. Its pictures must be noted and the service
    // thread switched to the loading screen's setting before the count leaves 0.
    if (CurrentPlay->Frame == 0)
    {
        if (CurrentPlay->ItDrawsTheSplash)
            NoteSplash(*CurrentPlay->Log);
        MakeServicePassesLate(!CurrentPlay->ItDrawsTheLoadingScreen);
    }
    // From here on ObservePresent takes side frames for loading frames.
    ++CurrentPlay->Frame;
    // Brings the list behind GetStartedSounds up to date before the watcher and the steps use it.
    GatherStartedSounds();
    NoteScreenAndBout();
    // Called on every frame, also while a key is down and after a failure, and before the step is
    // looked at.
    if (CurrentPlay->Watch)
        CurrentPlay->Watch(*CurrentPlay->Log);
    // Comes before the failure test so that a key still down is released even in a failed play.
    if (CurrentPlay->HeldKey != 0)
    {
        // The press itself set the count to 0, so with 3 key frames a key pressed in frame 10 is
        // released in frame 13. That frame returns too, and the next step is looked at one frame
        // later with the key up.
        if (++CurrentPlay->HeldFrames == GAME_PLAY_KEY_FRAMES)
            FinishKey();
        return;
    }
    if (CurrentPlay->ItHasFailed)
        return;
    const std::vector<GAME_PLAY_STEP> &steps = *CurrentPlay->Steps;
    // All steps are done, so the program is expected to quit by itself. The test for equality
    // makes the failure fire once.
    if (CurrentPlay->StepIndex >= steps.size())
    {
        if (++CurrentPlay->FramesAfterSteps == QUIT_FRAME_LIMIT)
            FailPlay("the program to quit");
        return;
    }
    const GAME_PLAY_STEP &step = steps[CurrentPlay->StepIndex];
    if (!step.IsSeen())
    {
        // The limit counts unseen frames that are allowed: with a limit of 50 the 51st one fails
        // the play.
        if (++CurrentPlay->WaitedFrames > step.FrameLimit)
            FailPlay(step.Awaited);
        return;
    }
    // The step is seen, but its frame was not drawn. Drawing is switched on and the step kept, so
    // IsSeen must hold again on the next, drawn frame.
    if (step.ItReadsTheFrame && CurrentPlay->ItDrawsNoFrame)
    {
        // This frame holds nothing to read: the next one is drawn and the step looked at again.
        CurrentPlay->ItDrawsNoFrame = false;
        CurrentPlay->ItDrawsForStep = true;
        // A default thread id names no thread, so nothing is skipped from here on.
        SkipHostDrawsOnThread(std::thread::id());
        if (++CurrentPlay->WaitedFrames > step.FrameLimit)
            FailPlay(step.Awaited);
        return;
    }
    const std::vector<std::string> &sounds = GetStartedSounds();
    std::string step_sounds;
    // Joins the sounds started since the previous step was seen. They are kept under the step's
    // awaited words, so two steps with the same words share one fact and the later one stays.
    for (size_t index = CurrentPlay->NotedSoundCount; index < sounds.size(); ++index)
        step_sounds += (step_sounds.empty() ? "" : " ") + sounds[index];
    CurrentPlay->NotedSoundCount = sounds.size();
    CurrentPlay->Log->FactTable["sounds until " + step.Awaited] = step_sounds;
    // Runs before drawing is switched off again and before the step's key goes down, so it sees
    // the screen as the step found it.
    if (step.Note)
        step.Note(*CurrentPlay->Log);
    // Drawing was switched on for this step alone, so the play goes back to dropping the main
    // loop's draws.
    if (CurrentPlay->ItDrawsForStep)
    {
        CurrentPlay->ItDrawsNoFrame = true;
        CurrentPlay->ItDrawsForStep = false;
        SkipHostDrawsOnThread(CurrentPlay->MainThread);
    }
    CurrentPlay->WaitedFrames = 0;
    ++CurrentPlay->StepIndex;
    // A chooser replaces both buttons of the step. It is asked once, after the note, when the step
    // has been seen.
    const std::pair<INT32, INT32> buttons =
        step.ChooseButtons ? step.ChooseButtons() : std::make_pair(step.Button, step.JointButton);
    // Button 0 means a step that only waits and notes; its joint button is then not looked at
    // either.
    if (buttons.first != 0)
    {
        CurrentPlay->HeldFrames = 0;
        CurrentPlay->HeldKey = GAME_INPUT::GetKeyCode(step.KeyTable, buttons.first);
        if (!PushHostKeyEvent(CurrentPlay->HeldKey, true))
            FailPlay(step.Awaited + ": no key for button " + std::to_string(buttons.first));
        if (buttons.second != 0)
        {
            // Pressed in the same frame as the first key, so that the program gets the two
            // together; FinishKey lets them go together as well.
            CurrentPlay->HeldJointKey = GAME_INPUT::GetKeyCode(step.JointKeyTable, buttons.second);
            if (!PushHostKeyEvent(CurrentPlay->HeldJointKey, true))
                FailPlay(step.Awaited + ": no key for button " + std::to_string(buttons.second));
        }
    }
}

// The reports are gathered from the application's first construction step on.
void StartGatheringReports(const char *)
{
    // Called at the application's construction steps; the first call creates the gatherer and
    // later ones leave it alone, so that no report is lost.
    if (CurrentPlay != nullptr && CurrentPlay->Diagnostics == nullptr)
        CurrentPlay->Diagnostics = std::make_unique<TEST_DIAGNOSTICS>();
}

// Copies the reports that matter into the log and then drops the gatherer, which ends the
// gathering. A play that never reached the application's construction has none to copy.
void NoteReports(GAME_BOUT_LOG &log)
{
    if (CurrentPlay->Diagnostics == nullptr)
        return;
    for (const TEST_DIAGNOSTIC &diagnostic : CurrentPlay->Diagnostics->GetDiagnostics())
        // Besides the errors and warnings, the turn-based panel's exhausted pools and its script's
        // failures, which are logged.
        if (diagnostic.Kind == DIAGNOSTIC_KIND::Error || diagnostic.Kind == DIAGNOSTIC_KIND::Warning ||
            (diagnostic.Kind == DIAGNOSTIC_KIND::Log &&
             (diagnostic.Text.compare(0, 8, "No free ") == 0 ||
              diagnostic.Text.find(TURN_BASED_SCRIPT_FAILURE) == 0)))
        {
            // Trailing line ends are cut so that the noted texts can be compared as single lines.
            std::string text = diagnostic.Text;
            while (!text.empty() && text.back() == '\n')
                text.pop_back();
            log.ErrorArray.push_back(text);
        }
    CurrentPlay->Diagnostics.reset();
}

// A text of labels.tsv as a pattern of the texts shown: a button's name ("[button_a]") stands for
// whatever names the button.
std::regex MakeShownTextPattern(const std::string &text)
{
    // Builds an expression for the whole text: "Press [button_a] (OK)" becomes "Press .+ \(OK\)".
    // Everything outside the brackets is matched literally.
    std::string pattern;
    for (size_t index = 0; index < text.size(); ++index)
    {
        // An opening bracket with no closing one is not a button name and falls through to be
        // escaped like any other special character.
        const size_t end = text[index] == '[' ? text.find(']', index) : std::string::npos;
        if (end != std::string::npos)
        {
            pattern += ".+";
            index = end;
        }
        else
            pattern +=
                std::string(std::strchr(".^$|()[]{}*+?\\", text[index]) != nullptr ? "\\" : "") + text[index];
    }
    return std::regex(pattern);
}

// The two patterns are compiled when the table is built, because IsFrenchText and IsEnglishText
// try them row after row.
struct LABEL_ROW
{
    std::string French;
    std::string English;
    std::regex FrenchPattern;
    std::regex EnglishPattern;
    // The cells of every language, by the column's name.
    std::map<std::string, std::string> TextTable;
};

// The rows of labels.tsv, by label.
const std::map<std::string, LABEL_ROW> &GetLabelTable()
{
    // Built on the first call and kept for the rest of the process, so the file is read once.
    static const std::map<std::string, LABEL_ROW> table = []
    {
        std::map<std::string, LABEL_ROW> rows;
        std::ifstream file(std::string(DIZA_SOURCE_DIR) + "/DATA/TEXT/labels.tsv");
        std::string line;
        std::vector<std::string> languages;
        while (std::getline(file, line))
        {
            std::vector<std::string> cells;
            std::istringstream cell_stream(line);
            std::string cell;
            while (std::getline(cell_stream, cell, '\t'))
                cells.push_back(cell);
            if (languages.empty())
            {
                // The first line names the columns; these names are the keys of each row's
                // TextTable.
                languages = cells;
                continue;
            }
            // A row needs its label, French and English cells; shorter ones, such as blank lines,
            // are left out.
            if (cells.size() < 3)
                continue;
            // A label that occurs twice keeps its last row.
            LABEL_ROW &row = rows[cells[0]];
            row = {cells[1], cells[2], MakeShownTextPattern(cells[1]), MakeShownTextPattern(cells[2]), {}};
            // A missing or empty cell takes the English text. An empty French cell therefore reads
            // as English in TextTable, while the French field stays empty.
            for (size_t column = 1; column < languages.size(); ++column)
                row.TextTable[languages[column]] =
                    column < cells.size() && !cells[column].empty() ? cells[column] : cells[2];
        }
        return rows;
    }();
    return table;
}
} // namespace

// Returns the text of a configuration file with the given keys set to new values, applied in
// order. If a key is not found, the message naming it comes back in place of the configuration.
std::string MakeChangedConfiguration(const std::string &file_name,
                                     const std::vector<std::pair<std::string, std::string>> &values)
{
    std::ifstream file(std::string(DIZA_SOURCE_DIR) + "/DATA/CONFIG/" + file_name);
    std::stringstream text;
    text << file.rdbuf();
    std::string configuration = text.str();
    for (const auto &[key, value] : values)
    {
        // The line break in front keeps a key from matching the tail of a longer name, as "Count"
        // would in "XPixelCount". The key is used as an expression and the value as a replacement
        // format, so special characters in them keep their regex meaning.
        const std::regex line("(\\n *" + key + " *= *)[^\\n]*");
        if (!std::regex_search(configuration, line))
            return file_name + " has no key " + key;
        // Keeps the indentation and the equals sign and replaces the rest of the line: "\n Key =
        // 3" with the value 5 becomes "\n Key = 5".
        configuration = std::regex_replace(configuration, line, "$01" + value);
    }
    return configuration;
}

// The text "(none)" tells a fact that was never noted from one noted as empty.
std::string GetNotedFact(const GAME_BOUT_LOG &log, const std::string &name)
{
    const auto fact = log.FactTable.find(name);
    return fact != log.FactTable.end() ? fact->second : "(none)";
}

// Works for as long as the object lives, on plays started in that time; a play copies the switch
// at its start. The former value is saved so that nested scopes can be left in turn.
GAME_PLAY_UNDRAWN_FRAMES::GAME_PLAY_UNDRAWN_FRAMES() : FormerlyUndrawn(PlaysDrawNoFrame)
{
    PlaysDrawNoFrame = true;
}

GAME_PLAY_UNDRAWN_FRAMES::~GAME_PLAY_UNDRAWN_FRAMES()
{
    PlaysDrawNoFrame = FormerlyUndrawn;
}

// Saves and restores its switch in the same way. Without it a play notes no splash facts at all,
// and GetNotedFact gives "(none)" for them.
GAME_PLAY_DRAWN_SPLASH::GAME_PLAY_DRAWN_SPLASH() : FormerlyDrawn(PlaysDrawTheSplash)
{
    PlaysDrawTheSplash = true;
}

GAME_PLAY_DRAWN_SPLASH::~GAME_PLAY_DRAWN_SPLASH()
{
    PlaysDrawTheSplash = FormerlyDrawn;
}

// Needed by plays that look at loading frames, through their counts or GetLastLoadingFrame.
GAME_PLAY_DRAWN_LOADING_SCREEN::GAME_PLAY_DRAWN_LOADING_SCREEN() : FormerlyDrawn(PlaysDrawTheLoadingScreen)
{
    PlaysDrawTheLoadingScreen = true;
}

GAME_PLAY_DRAWN_LOADING_SCREEN::~GAME_PLAY_DRAWN_LOADING_SCREEN()
{
    PlaysDrawTheLoadingScreen = FormerlyDrawn;
}

// Switches drawing on until further notice and tells whether that changed anything. The current
// frame has already been dropped, so there are pixels to read from the next one on.
bool DrawPlayFramesFromNow()
{
    if (CurrentPlay == nullptr || !CurrentPlay->ItDrawsNoFrame)
        return false;
    CurrentPlay->ItDrawsNoFrame = false;
    // Without this the end of a running step would switch drawing off again.
    CurrentPlay->ItDrawsForStep = false;
    SkipHostDrawsOnThread(std::thread::id());
    return true;
}

// The way back from DrawPlayFramesFromNow. A play that was started drawn is left as it is, and
// false is returned.
bool DrawNoPlayFrameFromNow()
{
    if (CurrentPlay == nullptr || !CurrentPlay->ItStartedUndrawn || CurrentPlay->ItDrawsNoFrame)
        return false;
    CurrentPlay->ItDrawsNoFrame = true;
    CurrentPlay->ItDrawsForStep = false;
    SkipHostDrawsOnThread(CurrentPlay->MainThread);
    return true;
}

// Plays the steps against the program and returns the log. Everything is set up before RunProgram,
// and the facts are written after it, so they cover failed plays as well.
GAME_BOUT_LOG PlayGame(const std::vector<GAME_PLAY_STEP> &steps,
                       const std::function<void(GAME_BOUT_LOG &log)> &watch,
                       const GAME_PLAY_KEPT_FILE &kept_file,
                       const std::vector<GAME_PLAY_LOOSE_FILE> &loose_files)
{
    const HOST_TEST_FOLDER folder("persistent_test_game_play");
    return GAME_BOUT_HARNESS::RunInChild(
        folder,
        [&steps, &watch, &kept_file, &loose_files](GAME_BOUT_LOG &log)
        {
            GAME_PLAY_STATE play;
            play.Steps = &steps;
            play.Watch = watch;
            play.Log = &log;
            play.MainThread = std::this_thread::get_id();
            play.ItStartedUndrawn = PlaysDrawNoFrame;
            play.ItDrawsNoFrame = PlaysDrawNoFrame;
            play.ItDrawsTheSplash = PlaysDrawTheSplash;
            play.ItDrawsTheLoadingScreen = PlaysDrawTheLoadingScreen;
            // The former setting comes back from the call and is restored at the end, like the
            // skipped thread below.
            play.FormerlyLatePasses = MakeServicePassesLate(!play.ItDrawsTheSplash);
            // Set before the hooks are installed, as they do nothing without it.
            CurrentPlay = &play;
            const std::thread::id former_skipping_thread =
                SkipHostDrawsOnThread(play.ItDrawsNoFrame ? play.MainThread : std::thread::id());
            // From here the program's time moves by the fixed step of PlayGameFrame, which makes a
            // play independent of the machine's speed.
            HoldHostClock(PROGRAM_START_UTC_SECOND);
            // Held so that the sound advances by the amounts PlayGameFrame renders.
            HoldHostSoundOutput(true);
            ObserveHostPresents(&ObservePresent);
            ShortenSplashPictures();
            GAME_APPLICATION::SetConstructionObserver(&StartGatheringReports);
            // Setting the hooks returns the former ones, so empty hooks are set first just to
            // fetch them. Only TakeSnapshot is then replaced and the rest are put back as they
            // were.
            GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::SetFrameHooks(GRAPHIC_FRAME_HOOKS());
            hooks.TakeSnapshot = &PlayGameFrame;
            GRAPHIC_SCREEN::SetFrameHooks(hooks);
            // The first lambda runs the program and the second puts in place the files it is to
            // find.
            const int result = RunInCopyOfRunFolder(
                [&kept_file]
                {
                    // Laid out like the arguments of main: writable characters, and a null pointer
                    // that the count of 1 leaves out.
                    char program_name[] = "main.exe";
                    char *argument_table[] = {program_name, nullptr};
                    const int program_result = int(RunProgram(1, argument_table));
                    // Copied out after the program has ended, so the kept path holds what it left
                    // behind, and a later play given the same kept file starts from there.
                    KeepFile(kept_file.CopyPath, kept_file.KeptPath);
                    return program_result;
                },
                [&kept_file, &loose_files]
                {
                    // The path is relative to the copy of the run folder. The stream is a
                    // temporary, so the file is written and closed at the end of the statement.
                    std::ofstream("PC/game_configuration.txt") << MakeWindowedGameConfiguration();
                    // Written after the configuration, so a loose file with the same path replaces
                    // it, for instance with a text from MakeChangedConfiguration.
                    for (const GAME_PLAY_LOOSE_FILE &loose_file : loose_files)
                        std::ofstream(loose_file.CopyPath) << loose_file.Text;
                    KeepFile(kept_file.KeptPath, kept_file.CopyPath);
                });
            NoteReports(log);
            log.SoundArray = GetStartedSounds();
            log.FactTable["result"] = std::to_string(result);
            // Equals the number of steps only if every one of them was seen, which makes it the
            // quick check for a complete play.
            log.FactTable["steps done"] = std::to_string(play.StepIndex);
            log.FactTable["frames"] = std::to_string(play.Frame);
            log.FactTable["loading frames"] = std::to_string(play.LoadingFrameCount);
            log.FactTable["other loading frames"] = std::to_string(play.OtherLoadingFrameCount);
            // The observer is taken away while the play still exists, since it writes into the
            // play's state; CurrentPlay is cleared last.
            ObserveHostPresents(nullptr);
            SkipHostDrawsOnThread(former_skipping_thread);
            MakeServicePassesLate(play.FormerlyLatePasses);
            CurrentPlay = nullptr;
        });
}

// Already 1 when the watcher sees the first frame, and 0 outside a play.
INT32 GetPlayFrame()
{
    return CurrentPlay != nullptr ? CurrentPlay->Frame.load() : 0;
}

// Gives -1 when there is no application or no menu sequence yet, as 0 can be a real panel.
INT32 GetShownPanel()
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    return application != nullptr && application->GetMenuSequence() != nullptr
               ? application->GetMenuSequence()->GetPanelIndex()
               : -1;
}

std::string GetBoutStateName()
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    return application != nullptr ? GetCombatStateName(application->GetLevel().GetCurrentCombat()) : "";
}

std::string GetBoutPairStateName()
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    return application != nullptr ? GetCombatPairStateName(application->GetLevel().GetCurrentCombat()) : "";
}

// The frame's step is handed over in seconds, so 20000000 ns would be 0.02. The result is -1
// without an application.
REAL32 GetNextPressTiming(const char *target_name)
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    return application != nullptr
               ? GetCombatTimingRatio(application->GetLevel().GetCurrentCombat(), target_name,
                                      REAL32(PROGRAM_FRAME_NANOSECONDS) * 1e-9f)
               : -1.0f;
}

bool IsInterfaceShown(const char *interface_name)
{
    return DISPLAY_USER_INTERFACE::FindShownUserInterface(PRIMITIVE_TEXT(interface_name)) != nullptr;
}

// A missing control, a control that is no text box and an empty box all give an empty string,
// since the cast of a null pointer is null.
std::string GetShownText(const char *interface_name, const char *control_name)
{
    const auto *text_box =
        dynamic_cast<const DISPLAY_TEXT_BOX *>(FindShownControl(interface_name, control_name));
    return text_box != nullptr ? GetTextBoxText(*text_box) : std::string();
}

// Asks the HUD panel itself instead of searching the shown interfaces, and only once it exists.
std::string GetHudText(const char *control_name)
{
    if (!GAME_HUD_PANEL::HasInstance())
        return std::string();
    const DISPLAY_TEXT_BOX *text_box =
        GAME_HUD_PANEL::GetInstance().FindTextBox(PRIMITIVE_TEXT(control_name));
    return text_box != nullptr ? GetTextBoxText(*text_box) : std::string();
}

// Turns a letter of a technique's notation into a button. Any other letter gives 0, which as a
// step's button means no press.
INT32 GetLetterButton(char letter)
{
    switch (letter)
    {
    case 'A':
        return GAME_JOYPAD::ARMS_BUTTON;
    case 'B':
        return GAME_JOYPAD::HIPS_BUTTON;
    case 'C':
        return GAME_JOYPAD::LEGS_BUTTON;
    case 'U':
        return GAME_JOYPAD::FORWARD_BUTTON;
    case 'D':
        return GAME_JOYPAD::BACKWARD_BUTTON;
    case 'L':
        return GAME_JOYPAD::LEFT_BUTTON;
    case 'R':
        return GAME_JOYPAD::RIGHT_BUTTON;
    default:
        return 0;
    }
}

std::string GetHudTechniqueText(INT32 bar)
{
    if (!GAME_HUD_PANEL::HasInstance())
        return std::string();
    const DISPLAY_TEXT_BOX *text_box = GAME_HUD_PANEL::GetInstance().GetTechniqueText(bar);
    return text_box != nullptr ? GetTextBoxText(*text_box) : std::string();
}

// A hidden grade reads as empty, so a text left in the box from an earlier press is not taken for
// a new one. Only players 0 and 1 are accepted.
std::string GetShownTimingGrade(INT32 player_index)
{
    if ((player_index != 0 && player_index != 1) || !GAME_HUD_PANEL::HasInstance() ||
        !GAME_HUD_PANEL::GetInstance().IsShown())
        return std::string();
    const DISPLAY_TEXT_BOX *text_box = GAME_HUD_PANEL::GetInstance().GetTimingGradeText(player_index);
    return text_box != nullptr && text_box->ItIsVisible ? GetTextBoxText(*text_box) : std::string();
}

// An empty result means an empty list, or that no list box of that name is shown.
std::vector<std::string> GetShownLines(const char *interface_name, const char *control_name)
{
    std::vector<std::string> lines;
    const auto *list_box =
        dynamic_cast<const DISPLAY_LIST_BOX *>(FindShownControl(interface_name, control_name));
    if (list_box == nullptr)
        return lines;
    for (INT32 index = 0; index < list_box->InterfaceTextTable.GetItemCount(); ++index)
        lines.push_back(ToUtf8(list_box->InterfaceTextTable[index]->Text));
    return lines;
}

INT32 GetSelectedLine(const char *interface_name, const char *control_name)
{
    const auto *list_box =
        dynamic_cast<const DISPLAY_LIST_BOX *>(FindShownControl(interface_name, control_name));
    return list_box != nullptr ? list_box->SelectionIndex : -1;
}

// Looks at the control's own flag only; whether its parents are visible is not tested.
bool IsControlVisible(const char *interface_name, const char *control_name)
{
    const DISPLAY_CONTROL *control = FindShownControl(interface_name, control_name);
    return control != nullptr && control->ItIsVisible;
}

// Waits for the message as well as the box, so that a box shown before its text is filled in does
// not count yet.
bool IsQuitAsked()
{
    return IsInterfaceShown("game_message_box") && !GetShownText("game_message_box", "TEXT_MESSAGE").empty();
}

// Steps to put at the end of a script: the left press moves the mark to yes, and the second step
// confirms only once the yes marking is visible, so that the wrong answer is not validated.
std::vector<GAME_PLAY_STEP> MakeQuitAnswerSteps()
{
    return {{"the quit question", &IsQuitAsked, GAME_JOYPAD::MENU_LEFT_BUTTON, 50},
            {"yes marked", [] { return IsControlVisible("game_message_box", "TEXT_YES_BUTTON"); },
             GAME_JOYPAD::VALIDATE_BUTTON, 50}};
}

// A control that is not shown gives false, the same as one in its non-focus colour.
bool IsControlInFocusColor(const char *interface_name, const char *control_name)
{
    const DISPLAY_CONTROL *control = FindShownControl(interface_name, control_name);
    return control != nullptr && !control->UseNonFocusColor;
}

// The texts come in the order of the shown interfaces and, within each, in the order of
// GatherTexts.
std::vector<std::string> GetAllShownTexts()
{
    std::vector<std::string> texts;
    for (INT32 index = 0; index < DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount(); ++index)
    {
        const DISPLAY_USER_INTERFACE *user_interface = DISPLAY_USER_INTERFACE::GetShownUserInterface(index);
        if (user_interface != nullptr)
            GatherTexts(user_interface->RootControl.Get(), texts);
    }
    return texts;
}

std::string GetPlayingMusic()
{
    const GAME_MUSIC_MANAGER &music = GAME_MUSIC_MANAGER::GetInstance();
    return music.GetMusic() != nullptr ? music.GetMusicName().GetNameCharacters() : "";
}

const std::vector<std::string> &GetStartedSounds()
{
    return GetPlayedSounds();
}

// The pixels are converted under the lock because the service thread may swap in the next frame
// meanwhile. Empty outside a play or before any loading frame was read.
std::vector<GAME_PLAY_PIXEL> GetLastLoadingFrame()
{
    if (CurrentPlay == nullptr)
        return {};
    const std::lock_guard<std::mutex> lock(CurrentPlay->SideFrameMutex);
    return ToPixels(CurrentPlay->LastLoadingFrameBytes);
}

// Reads the main loop's current frame, which is drawn but not yet presented when steps and
// watchers run. A step that calls this in an undrawn play must set ItReadsTheFrame.
std::vector<GAME_PLAY_PIXEL> ReadFramePixels()
{
    if (CurrentPlay != nullptr && CurrentPlay->ItDrawsNoFrame)
    {
        // Failing the play makes the mistake visible in the log; otherwise the empty result would
        // just look like missing pixels. The first failure noted is kept.
        if (!CurrentPlay->ItHasFailed)
            FailPlay("a frame's pixels, though the play draws no frame");
        return {};
    }
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    std::vector<UINT8> bytes;
    return device != nullptr && ReadBackBuffer(*device, bytes) ? ToPixels(bytes)
                                                               : std::vector<GAME_PLAY_PIXEL>();
}

// Converts the control's fractions of the screen into pixels from the top left. When the control
// is not shown it returns false and leaves the four values untouched.
bool GetControlPixelRectangle(const char *interface_name, const char *control_name, INT32 &left, INT32 &top,
                              INT32 &right, INT32 &bottom)
{
    const DISPLAY_CONTROL *control = FindShownControl(interface_name, control_name);
    if (control == nullptr)
        return false;
    const GEOMETRIC_RECTANGLE &rectangle = control->LocalToWorldBoundingRectangle.Value;
    // The results are cut to whole pixels, and Y is turned over: a minimum X of 0.25 gives left
    // 160, a minimum Y of 0.25 gives bottom 360.
    left = INT32(rectangle.Minimum.X * SCREEN_WIDTH);
    right = INT32(rectangle.Maximum.X * SCREEN_WIDTH);
    top = INT32((1.0f - rectangle.Maximum.Y) * SCREEN_HEIGHT);
    bottom = INT32((1.0f - rectangle.Minimum.Y) * SCREEN_HEIGHT);
    return true;
}

// Right and bottom are exclusive, as in GetControlPixelRectangle's result: left 10 and right 14
// test columns 10 to 13. A frame of the wrong size, such as the empty one of a failed read, counts
// 0.
INT32 CountPixels(const std::vector<GAME_PLAY_PIXEL> &pixels, INT32 left, INT32 top, INT32 right,
                  INT32 bottom, const std::function<bool(const GAME_PLAY_PIXEL &)> &test)
{
    if (pixels.size() != size_t(SCREEN_WIDTH) * SCREEN_HEIGHT)
        return 0;
    INT32 count = 0;
    for (INT32 row = std::max(top, 0); row < std::min(bottom, SCREEN_HEIGHT); ++row)
        for (INT32 column = std::max(left, 0); column < std::min(right, SCREEN_WIDTH); ++column)
            count += test(pixels[size_t(row) * SCREEN_WIDTH + size_t(column)]) ? 1 : 0;
    return count;
}

std::string GetUtf8Text(const FOREIGN_TEXT &text)
{
    return ToUtf8(text);
}

// An unknown label gives an empty string, so a misspelt one compares equal to an empty text.
std::string GetFrenchLabel(const std::string &label)
{
    const auto &table = GetLabelTable();
    const auto row = table.find(label);
    return row != table.end() ? row->second.French : std::string();
}

// The language is the column's name in the table's first line; an unknown label or language gives
// an empty string.
std::string GetLabelInLanguage(const std::string &label, const std::string &language)
{
    const auto &table = GetLabelTable();
    const auto row = table.find(label);
    if (row == table.end())
        return std::string();
    const auto text = row->second.TextTable.find(language);
    return text != row->second.TextTable.end() ? text->second : std::string();
}

// The whole text must match a row's French cell. Empty texts are refused first, because the
// pattern of an empty cell would match them.
bool IsFrenchText(const std::string &text)
{
    const auto &table = GetLabelTable();
    return !text.empty() &&
           std::any_of(table.begin(), table.end(),
                       [&text](const auto &row) { return std::regex_match(text, row.second.FrenchPattern); });
}

// A text that is the same in both languages counts as French, so only one that tells the languages
// apart is accepted here.
bool IsEnglishText(const std::string &text)
{
    const auto &table = GetLabelTable();
    return !text.empty() && !IsFrenchText(text) &&
           std::any_of(table.begin(), table.end(),
                       [&text](const auto &row)
                       { return std::regex_match(text, row.second.EnglishPattern); });
}
