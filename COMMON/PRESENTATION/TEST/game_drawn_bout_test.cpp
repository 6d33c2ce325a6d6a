// The demonstration bout on the run folder's data drawn on the GL device on the offscreen driver:
// the real models of the pair, their heads and the referee, and the real arena. Frames read back
// at the first frame of the opening camera flight, at the salute, at the throw and at the
// referee's announcement of the score.

#include "COMMON/EXECUTION/game_camera_controller.h"
#include "COMMON/EXECUTION/game_combat_observer.h"
#include "COMMON/EXECUTION/game_demo_combat_sequence.h"
#include "COMMON/EXECUTION/game_dojo.h"
#include "COMMON/EXECUTION/game_judoka_pair.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/INFORMATION/game_dojo_kind.h"
#include "COMMON/PRESENTATION/TEST/game_bout_harness.h"
#include "COMMON/PRESENTATION/TEST/presentation_program_test_support.h"
#include "COMMON/PRESENTATION/game_audience_manager.h"
#include "COMMON/PRESENTATION/game_audience_time_constant_evaluator.h"
#include "HOST/CLOCK/host_clock.h"
#include "HOST/DEVICE/host_gl_adapter.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace
{
// The seed of the run.
constexpr UINT32 SEED = 123;
// The pair state type of a throw.
constexpr INT32 THROW_STATE_TYPE = 8;
// The frames into the long salute and into the first throw that are read back.
constexpr INT32 SALUTE_FRAME = 25;
constexpr INT32 THROW_FRAME = 4;
// The frame into the referee's announcement of the first score that is read back.
constexpr INT32 SCORE_FRAME = 25;

// A frame read back: B, G, R, A bytes, the bottom row first.
struct FRAME
{
    std::vector<UINT8> Pixels;
    INT32 Width = 0;
    INT32 Height = 0;
};

struct RGB
{
    INT32 Red, Green, Blue;
};

// A colour "RRGGBB".
RGB ParseColor(const std::string &text)
{
    const unsigned long value = std::stoul(text, nullptr, 16);
    return {INT32((value >> 16) & 0xFF), INT32((value >> 8) & 0xFF), INT32(value & 0xFF)};
}

// The share of the pixels of the rows [first_row, end_row) (counted from the top) and the
// columns [first_column, end_column) that pass.
template <class TEST>
REAL32 GetShareIn(const FRAME &frame, INT32 first_row, INT32 end_row, INT32 first_column, INT32 end_column,
                  TEST test)
{
    INT32 count = 0;
    INT32 passed = 0;
    for (INT32 row = first_row; row < end_row; ++row)
        for (INT32 column = first_column; column < end_column; ++column)
        {
            const UINT8 *pixel = &frame.Pixels[(size_t(frame.Height - 1 - row) * frame.Width + column) * 4];
            ++count;
            passed += test(RGB{pixel[2], pixel[1], pixel[0]}) ? 1 : 0;
        }
    return count != 0 ? REAL32(passed) / REAL32(count) : 0.0f;
}

// The share of the pixels of the rows [first_row, end_row) (counted from the top) that pass.
template <class TEST> REAL32 GetShare(const FRAME &frame, INT32 first_row, INT32 end_row, TEST test)
{
    return GetShareIn(frame, first_row, end_row, 0, frame.Width, test);
}

// The referee's dark suit, lit or in shade.
bool IsSuit(const RGB &pixel)
{
    return std::max(pixel.Red, std::max(pixel.Green, pixel.Blue)) < 40;
}

bool IsBlack(const RGB &pixel)
{
    return pixel.Red + pixel.Green + pixel.Blue < 24;
}

// The colour as the tinted tatami shows it: the palette colour scaled by 0.7 to 1.
bool IsTinted(const RGB &pixel, const RGB &palette)
{
    const auto near = [](INT32 shown, INT32 wanted)
    { return shown >= wanted * 7 / 10 - 8 && shown <= wanted + 8; };
    return near(pixel.Red, palette.Red) && near(pixel.Green, palette.Green) && near(pixel.Blue, palette.Blue);
}

// A white judogi, lit or in shade: grey, not dark.
bool IsWhite(const RGB &pixel)
{
    return pixel.Red > 110 && std::abs(pixel.Red - pixel.Green) < 24 && std::abs(pixel.Red - pixel.Blue) < 24;
}

// A blue judogi, lit or in shade: blue well above red and green.
bool IsBlue(const RGB &pixel)
{
    return pixel.Blue > 40 && pixel.Blue > 2 * pixel.Red && pixel.Blue > pixel.Green + pixel.Green / 2;
}

// The kind's safety and contest colours of the project's dojo kinds.
bool FindMatColors(const std::string &kind, RGB &safety, RGB &contest)
{
    std::ifstream file(std::string(DIZA_SOURCE_DIR) + "/DATA/DOJO/kinds.txt");
    std::string line;
    while (std::getline(file, line))
    {
        std::istringstream words(line);
        std::string name, safety_text, contest_text;
        if (words >> name >> safety_text >> contest_text && name == kind)
        {
            safety = ParseColor(safety_text);
            contest = ParseColor(contest_text);
            return true;
        }
    }
    return false;
}

// The text of the point, "x y z".
std::string ToText(const MATH_VECTOR_3 &point)
{
    std::ostringstream text;
    text << point.X << ' ' << point.Y << ' ' << point.Z;
    return text.str();
}

// The point of its text.
MATH_VECTOR_3 ToPoint(const std::string &text)
{
    std::istringstream words(text);
    MATH_VECTOR_3 point(-1000.0f, -1000.0f, -1000.0f);
    words >> point.X >> point.Y >> point.Z;
    return point;
}

// The arena's kind: the dojo's name after its folder.
std::string GetKind(const GAME_COMBAT &combat)
{
    const GAME_DOJO *dojo = combat.GetDojo();
    const std::string name = dojo != nullptr ? dojo->Name.GetCharacters() : "";
    return name.substr(name.find_last_of("\\/") + 1);
}

// Draws the frame, reads it back and notes, as "<name> <what>" facts, the share of black pixels
// ("dark"), the share of the lower half showing the mat in the kind's colours ("mat"), and the
// shares of the middle third in white and in blue that are not the mat ("white", "blue").
void NoteFrame(GAME_BOUT_HARNESS &harness, const std::string &name, const std::string &kind)
{
    FRAME frame;
    if (!harness.GetStage().Draw(&frame.Pixels, &frame.Width, &frame.Height) || frame.Height < 3)
    {
        harness.Log.ErrorArray.push_back("the " + name + " frame cannot be read back");
        return;
    }
    RGB safety{}, contest{};
    if (!FindMatColors(kind, safety, contest))
        harness.Log.ErrorArray.push_back("no palette for the kind \"" + kind + "\"");
    const auto is_mat = [&](const RGB &pixel) { return IsTinted(pixel, safety) || IsTinted(pixel, contest); };
    const auto note = [&](const char *what, REAL32 share)
    { harness.Log.FactTable[name + " " + what] = std::to_string(share); };
    note("dark", GetShare(frame, 0, frame.Height, &IsBlack));
    note("mat", GetShare(frame, frame.Height / 2, frame.Height, is_mat));
    const INT32 third = frame.Height / 3;
    note("white", GetShare(frame, third, 2 * third,
                           [&](const RGB &pixel) { return IsWhite(pixel) && !is_mat(pixel); }));
    note("blue", GetShare(frame, third, 2 * third,
                          [&](const RGB &pixel) { return IsBlue(pixel) && !is_mat(pixel); }));
    // The dark suit in the middle band, in the middle third of the columns and beside it.
    const INT32 column_third = frame.Width / 3;
    note("suit", GetShareIn(frame, third, 2 * third, column_third, 2 * column_third, &IsSuit));
    note("suit aside", std::max(GetShareIn(frame, third, 2 * third, 0, column_third, &IsSuit),
                                GetShareIn(frame, third, 2 * third, 2 * column_third, frame.Width, &IsSuit)));
}

// Notes the view's position ("flight eye") and the flight's first two keys as its file holds
// them ("first key", "second key").
void NoteFlight(GAME_BOUT_HARNESS &harness, GAME_COMBAT &combat)
{
    GAME_CAMERA_CONTROLLER *controller = combat.GetCameraController();
    SPATIAL_PERSPECTIVE_CAMERA *camera = controller != nullptr && controller->GetCamera() != nullptr
                                             ? controller->GetCamera()->GetPerspectiveCamera()
                                             : nullptr;
    if (camera == nullptr)
        return;
    harness.Log.FactTable["flight eye"] = ToText(camera->ObserverMatrix.Position.GetValue());
    const GAME_DOJO *dojo = combat.GetDojo();
    PRIMITIVE_TEXT path(dojo != nullptr ? dojo->Name.GetCharacters() : "");
    path.AppendCharacters("_dojo_animated_camera.bin");
    SPATIAL_PERSPECTIVE_CAMERA_INFO flight;
    if (!PERSISTENT_SYSTEM::GetInstance().ReadObjectFile(flight, path))
        return;
    flight.PositionCurve.Decompress();
    const PRIMITIVE_ARRAY_OF_<MATH_VECTOR_3> &keys = flight.PositionCurve.SampleTable;
    if (keys.GetItemCount() >= 2)
    {
        harness.Log.FactTable["first key"] = ToText(keys[0]);
        harness.Log.FactTable["second key"] = ToText(keys[1]);
    }
}

// The fact as a number; -1 when it was not noted.
REAL32 Number(const GAME_BOUT_LOG &log, const std::string &name)
{
    const auto found = log.FactTable.find(name);
    return found != log.FactTable.end() ? std::strtof(found->second.c_str(), nullptr) : -1.0f;
}

// The demonstration in the stadium (grey walls, a red and cream mat: white and blue are the
// judogis' own), with the opening camera flight the demonstration otherwise skips.
class DEMO_WITH_FLIGHT : public GAME_DEMO_COMBAT_SEQUENCE
{
public:
    DEMO_WITH_FLIGHT() { DojoName = GetDojoKindName(2); }
    void StartInLevel(GAME_LEVEL &level) override { GAME_COMBAT_SEQUENCE::StartInLevel(level); }
};

// The run folder drawn on the GL device, 256 x 192 pixels.
GAME_BOUT_SETUP MakeDrawnSetup()
{
    GAME_BOUT_SETUP setup = GAME_BOUT_SETUP::FromRunFolder();
    setup.DeviceFactory = &CreateHostGlDevice;
    setup.Prepare = [](std::vector<std::string> &)
    {
        VIRTUAL_APPLICATION::XPixelCount = 256;
        VIRTUAL_APPLICATION::YPixelCount = 192;
    };
    return setup;
}

// The distance between the points.
REAL32 GetDistance(const MATH_VECTOR_3 &first, const MATH_VECTOR_3 &second)
{
    return (first - second).GetLength();
}
typedef GAME_BOUT_LOGGED_MODE<DEMO_WITH_FLIGHT> DRAWN_DEMONSTRATION;

// Runs the demonstration with its camera flight on the drawn setup in a child process; the body
// runs once the mode has started, and the log is what the harness noted by its end.
GAME_BOUT_LOG
RunDrawnDemonstration(const HOST_TEST_FOLDER &folder,
                      const std::function<void(GAME_BOUT_HARNESS &, DRAWN_DEMONSTRATION &)> &body)
{
    return GAME_BOUT_HARNESS::RunInChild(folder,
                                         [&body](GAME_BOUT_LOG &child_log)
                                         {
                                             GAME_BOUT_HARNESS harness(MakeDrawnSetup(), SEED);
                                             COUNTED_REF_TO_<DRAWN_DEMONSTRATION> mode(
                                                 new DRAWN_DEMONSTRATION(harness.Log));
                                             harness.Start(*mode);
                                             body(harness, *mode);
                                             child_log = harness.Log;
                                         });
}
} // namespace

TEST(DrawnBout, TheDemonstrationDrawsTheFlightTheSaluteTheThrowAndTheScoreOnTheRealArenaAndModels)
{
    PERSISTENT_TEST_FOLDER folder;
    const GAME_BOUT_LOG log = RunDrawnDemonstration(
        folder,
        [](GAME_BOUT_HARNESS &harness, DRAWN_DEMONSTRATION &)
        {
            INT32 salute_frames = 0;
            INT32 throw_frames = 0;
            INT32 score_frames = 0;
            bool it_has_flight = false;
            harness.RunUntil(
                7500, {},
                [&]
                {
                    GAME_COMBAT *combat = harness.GetCombat();
                    if (combat == nullptr)
                        return false;
                    const std::string state = harness.GetStateName();
                    const std::string kind = GetKind(*combat);
                    harness.Log.FactTable["kind"] = kind;
                    if (state == "ANIMATED_CAMERA_PATH_STATE" && !it_has_flight)
                    {
                        it_has_flight = true;
                        NoteFlight(harness, *combat);
                        NoteFrame(harness, "flight", kind);
                    }
                    if (state == "OPPONENTS_SALUTING_LONG_STATE" && ++salute_frames == SALUTE_FRAME)
                    {
                        NoteFrame(harness, "salute", kind);
                        if (const GAME_JUDOKA_PAIR *pair = combat->GetJudokaPair())
                        {
                            harness.Log.FactTable["salute centre 1"] = ToText(pair->GetPlayerOneCenter());
                            harness.Log.FactTable["salute centre 2"] = ToText(pair->GetPlayerTwoCenter());
                        }
                    }
                    const GAME_JUDOKA_PAIR_STATE_CHART *chart = combat->GetPairStateChart();
                    const GAME_JUDOKA_PAIR_STATE *pair_state =
                        chart != nullptr ? chart->GetCurrentState() : nullptr;
                    if (pair_state != nullptr && pair_state->GetStateType() == THROW_STATE_TYPE &&
                        ++throw_frames == THROW_FRAME)
                        NoteFrame(harness, "throw", kind);
                    if (state == "REFEREE_GIVING_SCORE_STATE" && ++score_frames == SCORE_FRAME)
                    {
                        NoteFrame(harness, "score", kind);
                        return true;
                    }
                    return false;
                });
            harness.NoteResults();
        });

    EXPECT_TRUE(log.ErrorArray.empty()) << log.ToText();
    EXPECT_EQ(log.FactTable.count("kind") != 0 ? log.FactTable.at("kind") : "", "stadium");
    for (const char *frame : {"flight", "salute", "throw"})
    {
        const std::string name(frame);
        // Without the arena the frames were over nine tenths black.
        EXPECT_LT(Number(log, name + " dark"), 0.5f) << name << "\n" << log.ToText();
        // The flight opens over the crowd, the mat still in view beyond it.
        EXPECT_GT(Number(log, name + " mat"), name == "flight" ? 0.05f : 0.25f) << name;
    }
    for (const char *frame : {"salute", "throw"})
    {
        const std::string name(frame);
        EXPECT_GT(Number(log, name + " white"), 0.002f) << name;
        EXPECT_GT(Number(log, name + " blue"), 0.002f) << name;
    }
    // The score view frames the referee announcing: his dark suit in the middle, not beside it
    // (his model was drawn twice moved by his place) nor lost inside the near plane.
    EXPECT_GT(Number(log, "score suit"), 0.02f) << log.ToText();
    EXPECT_LT(Number(log, "score suit aside"), Number(log, "score suit") / 4.0f);
    // The pair salutes about its centre, the fighters on the arena's marks 4 m apart (their
    // centres drawn back a little as they bow).
    const MATH_VECTOR_3 first_centre =
        ToPoint(log.FactTable.count("salute centre 1") ? log.FactTable.at("salute centre 1") : "");
    const MATH_VECTOR_3 second_centre =
        ToPoint(log.FactTable.count("salute centre 2") ? log.FactTable.at("salute centre 2") : "");
    EXPECT_LT(std::abs(first_centre.X + second_centre.X) + std::abs(first_centre.Z + second_centre.Z), 0.1f)
        << ToText(first_centre) << " | " << ToText(second_centre);
    EXPECT_NEAR(GetDistance(first_centre, second_centre), 4.0f, 0.1f);
    // The flight's first update has already moved the time by one step of 0.04 s, one key.
    const MATH_VECTOR_3 eye =
        ToPoint(log.FactTable.count("flight eye") ? log.FactTable.at("flight eye") : "");
    const MATH_VECTOR_3 first_key =
        ToPoint(log.FactTable.count("first key") ? log.FactTable.at("first key") : "");
    const MATH_VECTOR_3 second_key =
        ToPoint(log.FactTable.count("second key") ? log.FactTable.at("second key") : "");
    EXPECT_LE(GetDistance(eye, first_key), GetDistance(second_key, first_key) + 0.001f)
        << "eye " << ToText(eye) << ", first key " << ToText(first_key);
    EXPECT_GT(GetDistance(second_key, first_key), 0.0f);
}

namespace
{
// Clothes of the stands' spectators that nothing else in the stadium wears: blue, purple, green
// and yellow, as the crowd effect shows them unlit.
bool IsClothes(const RGB &pixel)
{
    return (pixel.Blue > pixel.Red + 60 && pixel.Blue > pixel.Green + 20) ||
           (pixel.Green > pixel.Red + 40 && pixel.Green > pixel.Blue + 40) ||
           (pixel.Red > 150 && pixel.Green > 150 && pixel.Blue < 100);
}

// The pixel of the frame at the row (from the top) and the column.
RGB GetPixel(const FRAME &frame, INT32 row, INT32 column)
{
    const UINT8 *pixel = &frame.Pixels[(size_t(frame.Height - 1 - row) * frame.Width + column) * 4];
    return RGB{pixel[2], pixel[1], pixel[0]};
}

// Draws the frame and reads it back; false, with the error logged, when it cannot be.
bool DrawFrame(GAME_BOUT_HARNESS &harness, FRAME &frame, const std::string &name)
{
    frame = FRAME();
    if (harness.GetStage().Draw(&frame.Pixels, &frame.Width, &frame.Height) && frame.Height >= 3)
        return true;
    harness.Log.ErrorArray.push_back("the " + name + " frame cannot be read back");
    return false;
}

// The number of pixels that differ between the frames of one size.
INT32 CountDifferences(const FRAME &first, const FRAME &second)
{
    INT32 count = 0;
    for (size_t pixel = 0; pixel + 3 < first.Pixels.size() && pixel + 3 < second.Pixels.size(); pixel += 4)
        count += std::equal(first.Pixels.begin() + pixel, first.Pixels.begin() + pixel + 3,
                            second.Pixels.begin() + pixel)
                     ? 0
                     : 1;
    return count;
}

// Notes what a frame of the flight over the far stand shows: the share of the upper half in
// the spectators' clothes ("stand clothes"); then, drawn again with only the crowd's clock moved
// on a quarter second, the pixels that changed ("crowd changes") and those of them outside the
// rows of the stand's clothes ("changes off the stand").
void NoteCrowdFrames(GAME_BOUT_HARNESS &harness, GAME_AUDIENCE_MANAGER &audience)
{
    FRAME before, after;
    if (!DrawFrame(harness, before, "crowd") || audience.GetTime() == nullptr)
        return;
    audience.GetTime()->AddTime(0.25f);
    if (!DrawFrame(harness, after, "later crowd"))
        return;
    // The clothes' rows are those of every stand in view, near ones included.
    INT32 clothes = 0;
    INT32 top_row = before.Height, bottom_row = -1;
    for (INT32 row = 0; row < before.Height; ++row)
        for (INT32 column = 0; column < before.Width; ++column)
            if (IsClothes(GetPixel(before, row, column)))
            {
                clothes += row < before.Height / 2 ? 1 : 0;
                top_row = std::min(top_row, row);
                bottom_row = std::max(bottom_row, row);
            }
    harness.Log.FactTable["stand clothes"] =
        std::to_string(REAL32(clothes) / REAL32(before.Width * before.Height / 2));
    harness.Log.FactTable["crowd changes"] = std::to_string(CountDifferences(before, after));
    // A spectator's head rises at most a few pixels above the highest clothes seen, more in a
    // near stand.
    constexpr INT32 MARGIN = 16;
    INT32 elsewhere = 0;
    for (INT32 row = 0; row < before.Height; ++row)
        for (INT32 column = 0; column < before.Width; ++column)
        {
            const RGB a = GetPixel(before, row, column), b = GetPixel(after, row, column);
            const bool it_changed = a.Red != b.Red || a.Green != b.Green || a.Blue != b.Blue;
            if (it_changed && (row < top_row - MARGIN || row > bottom_row + MARGIN))
                ++elsewhere;
        }
    harness.Log.FactTable["changes off the stand"] = std::to_string(elsewhere);
}
} // namespace

TEST(DrawnBout, TheStadiumCrowdBobsOnItsStandsWithTheBoutAndItsCameraFlashesGoOff)
{
    PERSISTENT_TEST_FOLDER folder;
    const GAME_BOUT_LOG log = RunDrawnDemonstration(
        folder,
        [](GAME_BOUT_HARNESS &harness, DRAWN_DEMONSTRATION &mode)
        {
            const GAME_COMBAT_OBSERVER *observer = mode.GetCombatObserver();
            GAME_AUDIENCE_MANAGER *audience =
                observer != nullptr ? dynamic_cast<GAME_AUDIENCE_MANAGER *>(observer->GetAudience())
                                    : nullptr;
            GRAPHIC_DYNAMIC_OBJECT *flash = audience != nullptr ? audience->GetFlashEntity() : nullptr;
            harness.Log.FactTable["flash"] =
                flash != nullptr ? flash->GetMetaType()->GetName().GetCharacters() : "none";
            if (audience == nullptr || flash == nullptr)
                return;
            GAME_AUDIENCE_CROWD &crowd = audience->GetCrowd();
            harness.Log.FactTable["crowd parts"] = std::to_string(crowd.GetPartCount());
            // Per frame: every crowd part's first and last vertices carry the crowd's animation
            // value and the spectator's -3 and 6; each flash that goes off is noted with the frame and
            // whether it stands at a flash point; the first ones are drawn with and without it.
            std::set<INT32> animation_values;
            INT32 wrong_vertices = 0, flash_count = 0, flash_off_point = 0, flash_pixels = 0;
            INT32 last_flash_frame = 0, longest_wait = 0;
            bool it_was_visible = false, it_has_crowd_frames = false;
            harness.Run(
                400,
                [&](INT32 frame)
                {
                    // Before the first update the crowd has written no value yet.
                    for (INT32 part = 0; frame > 0 && part < crowd.GetPartCount(); ++part)
                        for (const INT32 vertex : {0, crowd.GetPart(part).VertexBuffer->VertexCount - 1})
                        {
                            MATH_VECTOR_4 spectator;
                            REAL32 animation = 0.0f;
                            if (!GAME_AUDIENCE_CROWD::ReadVertexValues(crowd.GetPart(part), vertex, spectator,
                                                                       animation) ||
                                animation != REAL32(crowd.GetAnimationValue()) || spectator.Z != -3.0f ||
                                spectator.W != 6.0f)
                                ++wrong_vertices;
                            else
                                animation_values.insert(INT32(animation));
                        }
                    const bool it_is_visible = flash->ItIsVisible.GetValue();
                    if (it_is_visible && !it_was_visible)
                    {
                        ++flash_count;
                        longest_wait = std::max(longest_wait, frame - last_flash_frame);
                        last_flash_frame = frame;
                        const MATH_VECTOR_3 place = flash->TransformRootNode->Translation.GetValue();
                        const std::vector<MATH_VECTOR_3> &points = audience->GetFlashPositions();
                        if (std::none_of(points.begin(), points.end(),
                                         [&](const MATH_VECTOR_3 &point)
                                         { return (point - place).GetLength() < 0.001f; }))
                            ++flash_off_point;
                        FRAME lit, unlit;
                        if (flash_count <= 12 && DrawFrame(harness, lit, "flash"))
                        {
                            flash->ItIsVisible.SetValue(false);
                            if (DrawFrame(harness, unlit, "unlit flash"))
                                flash_pixels = std::max(flash_pixels, CountDifferences(lit, unlit));
                            flash->ItIsVisible.SetValue(true);
                        }
                    }
                    it_was_visible = it_is_visible;
                    // The flight's first second looks over the mat at the far stand.
                    if (!it_has_crowd_frames && frame >= 25 &&
                        harness.GetStateName() == "ANIMATED_CAMERA_PATH_STATE")
                    {
                        it_has_crowd_frames = true;
                        NoteCrowdFrames(harness, *audience);
                    }
                });
            std::string values;
            for (const INT32 value : animation_values)
                values += (values.empty() ? "" : " ") + std::to_string(value);
            harness.Log.FactTable["animation values"] = values;
            harness.Log.FactTable["wrong vertices"] = std::to_string(wrong_vertices);
            harness.Log.FactTable["flashes"] = std::to_string(flash_count);
            harness.Log.FactTable["flashes off their points"] = std::to_string(flash_off_point);
            harness.Log.FactTable["longest flash wait"] = std::to_string(
                REAL32(std::max(longest_wait, 400 - last_flash_frame)) * GAME_BOUT_HARNESS::FRAME_SECONDS);
            harness.Log.FactTable["flash pixels"] = std::to_string(flash_pixels);
        });

    EXPECT_TRUE(log.ErrorArray.empty()) << log.ToText();
    // The flash is a drawn model, one crowd part per stand.
    EXPECT_EQ(log.FactTable.count("flash") != 0 ? log.FactTable.at("flash") : "", "GRAPHIC_DYNAMIC_MODEL");
    EXPECT_EQ(Number(log, "crowd parts"), 2.0f);
    EXPECT_EQ(Number(log, "wrong vertices"), 0.0f) << log.ToText();
    // The bout moves the crowd (floor(5 x excitement) - 4) from rest through the flight's
    // middle level up to the throw's roar.
    std::istringstream value_words(
        log.FactTable.count("animation values") ? log.FactTable.at("animation values") : "");
    const std::set<INT32> values{std::istream_iterator<INT32>(value_words), std::istream_iterator<INT32>()};
    for (const INT32 value : {-4, 1, 6})
        EXPECT_EQ(values.count(value), 1u) << value << " in " << log.ToText();
    // Flashes go off at their points, never ten seconds apart, and light pixels of the frame.
    EXPECT_GE(Number(log, "flashes"), 2.0f);
    EXPECT_EQ(Number(log, "flashes off their points"), 0.0f);
    EXPECT_LE(Number(log, "longest flash wait"), 10.0f + GAME_BOUT_HARNESS::FRAME_SECONDS);
    EXPECT_GT(Number(log, "flash pixels"), 0.0f);
    // The far stand fills part of the flight's view, and its spectators, and nothing else,
    // move with the crowd's clock.
    EXPECT_GT(Number(log, "stand clothes"), 0.01f) << log.ToText();
    EXPECT_GT(Number(log, "crowd changes"), 200.0f);
    EXPECT_EQ(Number(log, "changes off the stand"), 0.0f);
}

namespace
{
// The frame of the flight that is read back in the run to the salute.
constexpr INT32 FLIGHT_FRAME = 25;

// The frame's red, green and blue bytes as hexadecimal text, for a log.
std::string ToHexText(const FRAME &frame)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(frame.Pixels.size() / 4 * 6);
    for (size_t pixel = 0; pixel + 3 < frame.Pixels.size(); pixel += 4)
        for (const size_t channel : {2, 1, 0})
        {
            text += digits[frame.Pixels[pixel + channel] >> 4];
            text += digits[frame.Pixels[pixel + channel] & 15];
        }
    return text;
}

// Runs the demonstration on held clocks to the salute, drawing every frame, and notes as
// "<name> pixels" the flight's and the salute's frames read back. Unless every frame is drawn,
// the device drops the draws of every other frame ("undrawn frames" counts them).
GAME_BOUT_LOG RunToTheSalute(const HOST_TEST_FOLDER &folder, bool it_draws_every_frame)
{
    return GAME_BOUT_HARNESS::RunInChild(
        folder,
        [it_draws_every_frame](GAME_BOUT_LOG &child_log)
        {
            HoldHostClock(PROGRAM_START_UTC_SECOND);
            GAME_BOUT_HARNESS harness(MakeDrawnSetup(), SEED);
            COUNTED_REF_TO_<DRAWN_DEMONSTRATION> mode(new DRAWN_DEMONSTRATION(harness.Log));
            harness.Start(*mode);
            INT32 flight_frames = 0, salute_frames = 0, undrawn_frames = 0;
            harness.RunUntil(
                2500, {},
                [&]
                {
                    const std::string state = harness.GetStateName();
                    const char *read_frame = nullptr;
                    if (state == "ANIMATED_CAMERA_PATH_STATE" && ++flight_frames == FLIGHT_FRAME)
                        read_frame = "flight";
                    if (state == "OPPONENTS_SALUTING_LONG_STATE" && ++salute_frames == SALUTE_FRAME)
                        read_frame = "salute";
                    const bool it_is_undrawn = !it_draws_every_frame && read_frame == nullptr;
                    SkipHostDrawsOnThread(it_is_undrawn ? std::this_thread::get_id() : std::thread::id());
                    undrawn_frames += it_is_undrawn ? 1 : 0;
                    FRAME frame;
                    if (read_frame == nullptr)
                        harness.GetStage().Draw();
                    else if (DrawFrame(harness, frame, read_frame))
                        harness.Log.FactTable[std::string(read_frame) + " pixels"] = ToHexText(frame);
                    SkipHostDrawsOnThread(std::thread::id());
                    AdvanceHeldHostClock(PROGRAM_FRAME_NANOSECONDS);
                    return salute_frames == SALUTE_FRAME;
                });
            harness.Log.FactTable["undrawn frames"] = std::to_string(undrawn_frames);
            child_log = harness.Log;
            ReleaseHostClock();
        });
}

// The pixels of a noted frame that differ between the logs, and the pixels that are lit (not
// black) in the first.
void CompareNotedFrames(const GAME_BOUT_LOG &first, const GAME_BOUT_LOG &second, const std::string &name,
                        INT32 &differences, INT32 &lit)
{
    const std::string key = name + " pixels";
    const std::string a = first.FactTable.count(key) != 0 ? first.FactTable.at(key) : "";
    const std::string b = second.FactTable.count(key) != 0 ? second.FactTable.at(key) : "";
    differences = a.size() == b.size() ? 0 : -1;
    lit = 0;
    for (size_t pixel = 0; differences >= 0 && pixel + 6 <= a.size(); pixel += 6)
    {
        differences += a.compare(pixel, 6, b, pixel, 6) != 0 ? 1 : 0;
        lit += a.compare(pixel, 6, "000000") != 0 ? 1 : 0;
    }
}
} // namespace

// A frame drawn after frames whose draws the device dropped shows what it shows when every
// frame before it was drawn: the undrawn frames left out nothing the drawn one needs.
TEST(DrawnBout, AFrameDrawnAfterUndrawnOnesShowsWhatItShowsWhenEveryFrameIsDrawn)
{
    PERSISTENT_TEST_FOLDER folder;
    const GAME_BOUT_LOG drawn = RunToTheSalute(folder, true);
    const GAME_BOUT_LOG undrawn = RunToTheSalute(folder, false);
    EXPECT_TRUE(drawn.ErrorArray.empty()) << drawn.ToText();
    EXPECT_TRUE(undrawn.ErrorArray.empty()) << undrawn.ToText();
    EXPECT_EQ(Number(drawn, "undrawn frames"), 0.0f);
    EXPECT_GT(Number(undrawn, "undrawn frames"), REAL32(FLIGHT_FRAME + SALUTE_FRAME));
    for (const char *name : {"flight", "salute"})
    {
        INT32 differences = 0, lit = 0;
        CompareNotedFrames(drawn, undrawn, name, differences, lit);
        // The frame shows the arena and the pair, not a cleared screen.
        EXPECT_GT(lit, 256 * 192 / 2) << name;
        EXPECT_EQ(differences, 0) << name << ": pixels that differ (-1: sizes)";
    }
}
