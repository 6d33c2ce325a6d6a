// A quick-play bout in each arena, played with the keyboard alone from the main menu: the
// loading screen shows the arena's picture, the camera flight and the fight show the crowd in
// the stands and the mat in the middle, the sky above the horizon outdoors; in the big arenas the
// cameras flash and the crowd moves. Each bout is left from the pause menu back to the main menu,
// the next arena chosen from there, and the game quit after the last.

#include "COMMON/EXECUTION/game_combat_observer.h"
#include "COMMON/EXECUTION/game_combat_sequence.h"
#include "COMMON/EXECUTION/game_hud_view.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/PRESENTATION/TEST/presentation_game_play.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_audience_crowd.h"
#include "COMMON/PRESENTATION/game_audience_manager.h"
#include "COMMON/PRESENTATION/game_audience_time_constant_evaluator.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr INT32 VALIDATE = GAME_JOYPAD::VALIDATE_BUTTON;
constexpr INT32 DOWN = GAME_JOYPAD::MENU_DOWN_BUTTON;
constexpr INT32 RIGHT = GAME_JOYPAD::MENU_RIGHT_BUTTON;
constexpr INT32 LEFT = GAME_JOYPAD::MENU_LEFT_BUTTON;
constexpr INT32 START = GAME_JOYPAD::START_BUTTON;

constexpr const char *MAIN_MENU = "game_start_menu";
constexpr const char *MESSAGE_BOX = "game_message_box";
constexpr const char *OPTIONS = "game_quickplay_options_menu";
constexpr const char *OPTION_LIST = "LISTBOX_OPTIONS_MENU";
constexpr const char *SELECTION = "game_quickplay_judoka_selection_menu";
constexpr const char *PAUSE = "game_pause_menu";
constexpr const char *KINDS[] = {"traditional", "championship", "stadium", "world_championship", "outdoor"};
// The quick-play options' line of the arena.
constexpr INT32 DOJO_LINE = 2;
// The loading screen's picture of the arena, in screen pixels.
constexpr INT32 LOADING_PICTURE[4] = {128, 96, 512, 384};
// The spectators' clothes of the arenas' stands, the plainest left out (they may match a wall).
const INT32 CROWD_COLORS[][3] = {{200, 60, 50}, {40, 90, 180},  {230, 200, 60},
                                 {60, 150, 80}, {160, 80, 170}, {220, 130, 60}};

// A spectator's pixel: near one of the clothes' colours, from the colour at its feet to the
// brighter one at its head.
bool IsCrowdPixel(const GAME_PLAY_PIXEL &pixel)
{
    for (const auto &color : CROWD_COLORS)
    {
        const REAL32 share =
            std::clamp((REAL32(pixel.Red) - color[0]) / (color[0] * 0.2f + 0.001f), 0.0f, 1.0f);
        const INT32 channels[3] = {pixel.Red, pixel.Green, pixel.Blue};
        bool it_is_near = true;
        for (INT32 index = 0; index < 3; ++index)
        {
            const REAL32 expected = std::min(color[index] * (1.0f + 0.2f * share), 255.0f);
            it_is_near = it_is_near && std::abs(REAL32(channels[index]) - expected) < 14.0f;
        }
        if (it_is_near)
            return true;
    }
    return false;
}

// The sky's blue, from the horizon's pale to the top's deeper blue.
bool IsSkyPixel(const GAME_PLAY_PIXEL &pixel)
{
    return pixel.Blue > 150 && pixel.Blue > pixel.Red + 25 && pixel.Green > pixel.Red;
}

// The mean colour of the rectangle of the pixels (width 640).
void GetMeanColor(const std::vector<GAME_PLAY_PIXEL> &pixels, const INT32 (&rectangle)[4], REAL32 (&mean)[3])
{
    mean[0] = mean[1] = mean[2] = 0.0f;
    INT32 count = 0;
    for (INT32 y = rectangle[1]; y < rectangle[3]; ++y)
        for (INT32 x = rectangle[0]; x < rectangle[2]; ++x)
        {
            const size_t index = size_t(y) * 640 + size_t(x);
            if (index >= pixels.size())
                continue;
            mean[0] += pixels[index].Red;
            mean[1] += pixels[index].Green;
            mean[2] += pixels[index].Blue;
            ++count;
        }
    for (REAL32 &channel : mean)
        channel /= REAL32(std::max(count, INT32(1)));
}

// The mean colour of the first level of the DDS file the game reads under the name (32-bit
// pixels, B, G, R, A after a header of 128 bytes); false when it cannot be read.
bool GetPictureMeanColor(const std::string &name, REAL32 (&mean)[3])
{
    PRIMITIVE_UINT8_ARRAY bytes;
    if (!PERSISTENT_SYSTEM::GetInstance().ReadBinaryFile(bytes, PRIMITIVE_TEXT(name.c_str())) ||
        bytes.GetItemCount() < 128)
    {
        ClearPendingError();
        return false;
    }
    const UINT8 *data = bytes.GetItemArray();
    const auto word = [&](INT32 offset)
    { return INT32(data[offset]) | INT32(data[offset + 1]) << 8 | INT32(data[offset + 2]) << 16; };
    const INT32 count = word(12) * word(16);
    if (count <= 0 || bytes.GetItemCount() < 128 + count * 4)
        return false;
    mean[0] = mean[1] = mean[2] = 0.0f;
    for (INT32 index = 0; index < count; ++index)
        for (INT32 channel = 0; channel < 3; ++channel)
            mean[channel] += data[128 + index * 4 + 2 - channel];
    for (REAL32 &channel : mean)
        channel /= REAL32(count);
    return true;
}

// The running quick-play mode and its audience, null outside a bout.
GAME_COMBAT_SEQUENCE *GetSequence()
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    return application != nullptr ? application->GetLevel().GetRunningSequence() : nullptr;
}
GAME_AUDIENCE_MANAGER *GetAudience()
{
    GAME_COMBAT_SEQUENCE *sequence = GetSequence();
    GAME_COMBAT_OBSERVER *observer = sequence != nullptr ? sequence->GetCombatObserver() : nullptr;
    return observer != nullptr ? dynamic_cast<GAME_AUDIENCE_MANAGER *>(observer->GetAudience()) : nullptr;
}

// Notes what a frame of the bout shows: the crowd's pixels, the mat's colour under the middle,
// and outdoors the sky's above the horizon.
void NoteFrame(GAME_BOUT_LOG &log, const std::string &what)
{
    const std::vector<GAME_PLAY_PIXEL> pixels = ReadFramePixels();
    log.FactTable[what + " crowd pixels"] =
        std::to_string(CountPixels(pixels, 0, 0, 640, 480, &IsCrowdPixel));
    REAL32 middle[3];
    GetMeanColor(pixels, {310, 230, 330, 250}, middle);
    log.FactTable[what + " middle"] = std::to_string(INT32(middle[0])) + " " +
                                      std::to_string(INT32(middle[1])) + " " +
                                      std::to_string(INT32(middle[2]));
    log.FactTable[what + " sky pixels"] = std::to_string(CountPixels(pixels, 0, 0, 640, 240, &IsSkyPixel));
}

// What the play reads across the frames of the bout.
struct ARENA_WATCH
{
    INT32 FlightFrame = -1;
    INT32 FightFrame = -1;
    INT32 FirstFlashFrame = -1;
    REAL32 FirstCrowdTime = -1.0f;
};

// The play of one arena, its facts named after its kind ("stadium flight middle"): quick play from
// the main menu with the arena chosen among the options, its flight and a second of the fight,
// where the crowd flashes and moves until a flash has shown and the crowd has moved five seconds
// (ten seconds at most), then the bout left from the pause menu back to the main menu. The
// options keep the arena and the line of the bout before, and the pause menu its line: the first
// arena is played on the menus as the game starts them, each other from where the one before
// left them.
std::vector<GAME_PLAY_STEP> MakeArenaSteps(INT32 kind_index, const std::shared_ptr<ARENA_WATCH> &watch)
{
    const std::string kind = KINDS[kind_index];
    const auto is_main_menu = [] { return GetShownPanel() == 1 && IsInterfaceShown(MAIN_MENU); };
    const auto dojo_line_is = [](INT32 index)
    {
        return [index]
        {
            const std::vector<std::string> lines = GetShownLines(OPTIONS, OPTION_LIST);
            return GetShownPanel() == 3 && INT32(lines.size()) > DOJO_LINE &&
                   lines[DOJO_LINE] == GetFrenchLabel("DOJO_" + std::to_string(index)) &&
                   GetSelectedLine(OPTIONS, OPTION_LIST) == DOJO_LINE;
        };
    };
    std::vector<GAME_PLAY_STEP> steps = {
        {"the main menu, for the " + kind, is_main_menu, VALIDATE, 50},
        {"the judoka selection, for the " + kind,
         [] { return GetShownPanel() == 2 && IsInterfaceShown(SELECTION); }, VALIDATE, 50},
        {"player one chosen, for the " + kind,
         [] { return IsControlVisible(SELECTION, "TEXT_PLAYER1_VALID"); }, VALIDATE, 50},
    };
    if (kind_index == 0)
    {
        steps.push_back({"the quick-play options",
                         [] { return GetShownPanel() == 3 && IsInterfaceShown(OPTIONS); }, DOWN, 50});
        steps.push_back(
            {"the round's length", [] { return GetSelectedLine(OPTIONS, OPTION_LIST) == 1; }, DOWN, 50});
    }
    else
        steps.push_back({"the arena kept, " + std::string(KINDS[kind_index - 1]),
                         dojo_line_is(kind_index - 1), RIGHT, 50});
    // The loading screen keeps the frame the main thread draws as it starts, and the flight's step
    // reads its frame: the frames are drawn from the arena's choice to the flight's step, and
    // for the fight's step; the others play undrawn.
    steps.push_back({"the arena " + kind, dojo_line_is(kind_index), VALIDATE, 50,
                     [](GAME_BOUT_LOG &) { DrawPlayFramesFromNow(); }});
    steps.push_back(
        {"the camera flight",
         [watch]
         {
             if (GetBoutStateName() != "ANIMATED_CAMERA_PATH_STATE")
                 return false;
             // The flight fades in from black over the HUD.
             GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
             if (application == nullptr || !application->GetHudView().IsFadeAtRest())
                 return false;
             // A few frames into the flight, the loading screen gone.
             if (watch->FlightFrame < 0)
                 watch->FlightFrame = GetPlayFrame();
             return GetPlayFrame() >= watch->FlightFrame + 3;
         },
         0, 1500,
         [kind](GAME_BOUT_LOG &log)
         {
             NoteFrame(log, kind + " flight");
             GAME_COMBAT_SEQUENCE *sequence = GetSequence();
             log.FactTable[kind + " stands"] =
                 std::to_string((sequence != nullptr && sequence->GetPublicStand(0) != nullptr) +
                                (sequence != nullptr && sequence->GetPublicStand(1) != nullptr));
             // The loading screen's picture against each arena's.
             REAL32 shown[3];
             GetMeanColor(GetLastLoadingFrame(), LOADING_PICTURE, shown);
             REAL32 nearest = 1.0e9f;
             for (const char *picture_kind : KINDS)
             {
                 REAL32 mean[3];
                 if (!GetPictureMeanColor(std::string("loading_") + picture_kind + "_dojo.dds", mean))
                     continue;
                 const REAL32 distance = std::abs(mean[0] - shown[0]) + std::abs(mean[1] - shown[1]) +
                                         std::abs(mean[2] - shown[2]);
                 if (distance < nearest)
                 {
                     nearest = distance;
                     log.FactTable[kind + " loading picture"] = picture_kind;
                 }
             }
             log.FactTable[kind + " loading picture distance"] = std::to_string(INT32(nearest));
             DrawNoPlayFrameFromNow();
         }});
    steps.back().ItReadsTheFrame = true;
    const bool it_flashes = kind == "stadium" || kind == "world_championship";
    steps.push_back(
        {"the fight",
         [watch, it_flashes]
         {
             GAME_AUDIENCE_MANAGER *audience = GetAudience();
             if (audience != nullptr && audience->GetFlashEntity() != nullptr &&
                 audience->GetFlashEntity()->ItIsVisible.GetValue() && watch->FirstFlashFrame < 0 &&
                 watch->FlightFrame >= 0)
                 watch->FirstFlashFrame = GetPlayFrame();
             if (audience != nullptr && audience->GetTime() != nullptr && watch->FirstCrowdTime < 0.0f)
                 watch->FirstCrowdTime = audience->GetTime()->GetTime();
             if (GetBoutStateName() != "OPPONENTS_FIGHTING_STATE")
                 return false;
             if (watch->FightFrame < 0)
                 watch->FightFrame = GetPlayFrame();
             if (GetPlayFrame() < watch->FightFrame + 25)
                 return false;
             if (!it_flashes)
                 return true;
             const bool it_has_moved = audience != nullptr && audience->GetTime() != nullptr &&
                                       audience->GetTime()->GetTime() - watch->FirstCrowdTime > 5.5f;
             return (watch->FirstFlashFrame >= 0 && it_has_moved) ||
                    GetPlayFrame() >= watch->FightFrame + 250;
         },
         START, 3000,
         [watch, kind](GAME_BOUT_LOG &log)
         {
             NoteFrame(log, kind + " fight");
             GAME_AUDIENCE_MANAGER *audience = GetAudience();
             log.FactTable[kind + " flash frame"] =
                 watch->FirstFlashFrame < 0 ? "none"
                                            : std::to_string(watch->FirstFlashFrame - watch->FlightFrame);
             // The crowd's vertices bob with its time, each spectator at a speed of its own.
             MATH_VECTOR_4 spectator;
             REAL32 animation = 0.0f;
             GAME_AUDIENCE_CROWD *crowd = audience != nullptr ? &audience->GetCrowd() : nullptr;
             const bool it_reads =
                 crowd != nullptr && crowd->GetPartCount() > 0 &&
                 GAME_AUDIENCE_CROWD::ReadVertexValues(crowd->GetPart(0), 0, spectator, animation);
             log.FactTable[kind + " crowd speed"] = it_reads ? std::to_string(spectator.Y) : "none";
             log.FactTable[kind + " crowd time moved"] =
                 audience != nullptr && audience->GetTime() != nullptr
                     ? std::to_string(audience->GetTime()->GetTime() - watch->FirstCrowdTime)
                     : "none";
         }});
    steps.back().ItReadsTheFrame = true;
    const auto pause_line_is = [](INT32 line)
    {
        return [line]
        { return IsInterfaceShown(PAUSE) && GetSelectedLine(PAUSE, "LISTBOX_PAUSE_MENU") == line; };
    };
    // The pause menu keeps its line too.
    if (kind_index == 0)
    {
        steps.push_back({"the pause menu", pause_line_is(0), DOWN, 100});
        steps.push_back({"the pause menu's second line", pause_line_is(1), DOWN, 50});
        steps.push_back({"leave the arena", pause_line_is(2), VALIDATE, 50});
    }
    else
        steps.push_back({"leave the arena, its line kept, in the " + kind, pause_line_is(2), VALIDATE, 100});
    steps.push_back({"the question to leave", [] { return IsInterfaceShown(MESSAGE_BOX); }, LEFT, 50});
    steps.push_back(
        {"yes to leave", [] { return IsControlVisible(MESSAGE_BOX, "TEXT_YES_BUTTON"); }, VALIDATE, 50});
    steps.push_back({"the judoka selection after the bout in the " + kind,
                     [] { return GetShownPanel() == 2 && IsInterfaceShown(SELECTION); },
                     GAME_JOYPAD::BACK_BUTTON, 600});
    return steps;
}

// A bout in each arena, in the order of the options, from one start of the game; then the game
// quit from the main menu.
std::vector<GAME_PLAY_STEP> MakeArenaWalkSteps()
{
    std::vector<GAME_PLAY_STEP> steps;
    for (INT32 kind_index = 0; kind_index < INT32(std::size(KINDS)); ++kind_index)
    {
        const std::vector<GAME_PLAY_STEP> arena = MakeArenaSteps(kind_index, std::make_shared<ARENA_WATCH>());
        steps.insert(steps.end(), arena.begin(), arena.end());
    }
    steps.push_back({"the main menu after the bouts",
                     [] { return GetShownPanel() == 1 && IsInterfaceShown(MAIN_MENU); },
                     GAME_JOYPAD::BACK_BUTTON, 100});
    const std::vector<GAME_PLAY_STEP> answer = MakeQuitAnswerSteps();
    steps.insert(steps.end(), answer.begin(), answer.end());
    return steps;
}

// The three channels of a noted colour.
std::vector<INT32> GetColor(const GAME_BOUT_LOG &log, const std::string &fact)
{
    std::vector<INT32> color(3, -1);
    std::sscanf(GetNotedFact(log, fact).c_str(), "%d %d %d", &color[0], &color[1], &color[2]);
    return color;
}

// Checks what the bout in the arena of the kind showed.
void CheckArena(const GAME_BOUT_LOG &log, INT32 kind_index)
{
    const std::string kind = KINDS[kind_index];
    const auto fact = [&log, &kind](const std::string &name) { return GetNotedFact(log, kind + " " + name); };
    EXPECT_EQ(fact("loading picture"), kind);
    EXPECT_LT(std::stoi(fact("loading picture distance")), 24);
    EXPECT_EQ(fact("stands"), "2");
    for (const char *moment : {"flight", "fight"})
        EXPECT_GT(std::stoi(fact(std::string(moment) + " crowd pixels")), 150) << moment;
    // The flight looks at the marks' middle from its first key: the contest area of the kind's
    // palette (DATA/DOJO/kinds.txt) under the middle, darkened a little by the tatami's grain.
    const INT32 contest[][3] = {
        {0x3c, 0x8c, 0x50}, {0x20, 0x50, 0xc0}, {0xe8, 0xd8, 0xa0}, {0x1c, 0x50, 0xb0}, {0x6a, 0x9a, 0x48}};
    const std::vector<INT32> middle = GetColor(log, kind + " flight middle");
    for (INT32 channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(middle[size_t(channel)], contest[kind_index][channel] * 0.9f, 30.0f)
            << "channel " << channel;
    // The fight's middle: the mat, lit, not the dark of an empty screen.
    const std::vector<INT32> fight_middle = GetColor(log, kind + " fight middle");
    EXPECT_GT(fight_middle[0] + fight_middle[1] + fight_middle[2], 120);
    if (kind == "outdoor")
    {
        // The sky, blue above the horizon.
        EXPECT_GT(std::stoi(fact("flight sky pixels")), 500);
    }
    if (kind == "stadium" || kind == "world_championship")
    {
        const std::string flash = fact("flash frame");
        ASSERT_NE(flash, "none");
        EXPECT_LE(std::stoi(flash), 250) << "a flash within ten seconds of the flight's start";
        EXPECT_GT(std::stof(fact("crowd speed")), 0.0f);
        EXPECT_GT(std::stof(fact("crowd time moved")), 5.0f);
    }
}

} // namespace

// The five arenas share one start of the game: each bout is left back to the main menu, and the
// next arena is chosen from the one the options kept.
TEST(ArenaWalk, EachArenaInTurnFromOneStartOfTheGame)
{
    // Drawn from each arena's choice to the flight's step, and for the fight's step; the loading
    // screen drawn, its picture read.
    const GAME_PLAY_UNDRAWN_FRAMES undrawn_frames;
    const GAME_PLAY_DRAWN_LOADING_SCREEN drawn_loading_screen;
    const GAME_BOUT_LOG log = PlayGame(MakeArenaWalkSteps());
    ASSERT_EQ(GetNotedFact(log, "failed wait"), "(none)")
        << "steps done " << GetNotedFact(log, "steps done") << "\n"
        << log.ToText();
    ASSERT_EQ(GetNotedFact(log, "result"), "0") << log.ToText();
    // No file or region missing, nothing else reported.
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
    for (INT32 kind_index = 0; kind_index < INT32(std::size(KINDS)); ++kind_index)
    {
        SCOPED_TRACE(KINDS[kind_index]);
        CheckArena(log, kind_index);
    }
}
