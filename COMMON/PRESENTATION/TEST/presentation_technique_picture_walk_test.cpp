// The technique pictures as a person sees them, with the keyboard alone: the training menu's
// preview of the selected motion and the judoka configuration's picture of the selected
// technique, read back from the drawn frame and told apart by comparing them with the pictures
// that "tech.pak" holds.

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_configuration_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_technique_picture.h"
#include "COMMON/PRESENTATION/TEST/presentation_game_play.h"
#include "COMMON/PRESENTATION/TEST/presentation_picture_reading.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr INT32 VALIDATE = GAME_JOYPAD::VALIDATE_BUTTON;
constexpr INT32 BACK = GAME_JOYPAD::BACK_BUTTON;
constexpr INT32 LEFT = GAME_JOYPAD::MENU_LEFT_BUTTON;
constexpr INT32 RIGHT = GAME_JOYPAD::MENU_RIGHT_BUTTON;
constexpr INT32 DOWN = GAME_JOYPAD::MENU_DOWN_BUTTON;
constexpr INT32 UP = GAME_JOYPAD::MENU_UP_BUTTON;
constexpr INT32 MENU_X = GAME_JOYPAD::MENU_X_BUTTON;

// The seconds of one frame of the play.
constexpr REAL32 FRAME_SECONDS = 0.04f;
// The largest mean difference of a channel between a control and the picture it shows: the
// stretching's filter and the blending leave a few levels.
constexpr REAL32 SHOWN_DIFFERENCE = 12.0f;

// The motions the training walk reads, both drawn: "Ippon Seoi Nage" and "O Goshi 1".
constexpr INT32 IPPON_SEOI_NAGE_PREVIEW_MOTION = 14;
constexpr INT32 O_GOSHI_PREVIEW_MOTION = 28;
// The configuration's list positions of their techniques, 2 and 6.
constexpr INT32 IPPON_SEOI_NAGE_POSITION = 5;
constexpr INT32 O_GOSHI_POSITION = 14;

constexpr const char *MAIN_MENU = "game_start_menu";
constexpr const char *MAIN_MENU_LIST = "LISTBOX_START_MENU";
constexpr const char *MESSAGE_BOX = "game_message_box";
constexpr const char *LIST = "LISTBOX_OPTIONS_MENU";
constexpr const char *PREVIEW_PANEL = "PANEL_PRISE";
constexpr const char *TECHNIQUE_PANEL = "PANEL_TECHNIQUE";
constexpr const char *TECHNIQUE_LINE = "TEXT_TECHNIQUE_NAME_2";

// The eight pictures of a motion's base name, those that can be read; the faults of the others
// are added to the text.
std::vector<GAME_PLAY_PICTURE> ReadMotionPictures(const char *motion_name, std::string &faults)
{
    const PRIMITIVE_TEXT base_name = GetTechniquePictureBaseName(motion_name);
    std::vector<GAME_PLAY_PICTURE> pictures;
    for (int number = 1; number <= TECHNIQUE_PICTURE_COUNT; ++number)
    {
        GAME_PLAY_PICTURE picture;
        const std::string fault =
            ReadPlayPicture(GetTechniquePictureName(base_name, number).GetCharacters(), picture);
        if (fault.empty())
            pictures.push_back(picture);
        else
            faults += fault + "|";
    }
    return pictures;
}

// Tells whether two pictures of one size differ by less than a unit of a channel on the mean.
bool ArePicturesAlike(const GAME_PLAY_PICTURE &first, const GAME_PLAY_PICTURE &second)
{
    if (first.Pixels.size() != second.Pixels.size() || first.Pixels.empty())
        return false;
    double sum = 0.0;
    for (size_t index = 0; index < first.Pixels.size(); ++index)
        sum += std::abs(int(first.Pixels[index]) - int(second.Pixels[index]));
    return sum / double(first.Pixels.size()) < 1.0;
}

// What a walk reads of a picture control at every frame: the shown selection's name (read by
// the function) and the nearest of that selection's pictures, "other" when none is close enough
// (two motions' pictures may look alike, so each selection is told from its own).
struct PICTURE_WATCH
{
    // The list the watch follows, before the names of its facts.
    std::string Name;
    const char *Control = nullptr;
    std::function<std::string()> ReadSelection;
    // The pictures of each watched selection.
    std::map<std::string, std::vector<GAME_PLAY_PICTURE>> Candidates;
    // The runs of the same selection and picture: "selection:picture" and its frames.
    std::vector<std::pair<std::string, INT32>> Runs;
    // The largest difference of a picture told, and the frames told.
    REAL32 LargestDifference = 0.0f;
    // The selections whose last picture cannot be told from their first by its pixels (a motion
    // that ends in the pose it starts from): the watch names both by the first.
    std::set<std::string> FirstAndLastAlike;
    // Set once its walk has left the list: the watch reads no frame again.
    bool ItIsDone = false;

    // The log's fact of the name, for this watch.
    std::string &GetFact(GAME_BOUT_LOG &log, const std::string &name) const
    {
        return log.FactTable[Name + ": " + name];
    }

    // Reads the control and notes the runs so far in the log.
    void Look(GAME_BOUT_LOG &log)
    {
        INT32 left = 0, top = 0, right = 0, bottom = 0;
        if (ItIsDone || Candidates.empty() ||
            !GetControlPixelRectangle(nullptr, Control, left, top, right, bottom))
            return;
        const std::vector<GAME_PLAY_PIXEL> pixels = ReadFramePixels();
        const std::string selection = ReadSelection();
        std::string shown = "other";
        REAL32 nearest = SHOWN_DIFFERENCE;
        for (const GAME_PLAY_PICTURE &candidate : Candidates[selection])
        {
            const REAL32 difference = GetPictureDifference(pixels, left, top, right, bottom, candidate);
            if (difference < nearest)
            {
                nearest = difference;
                shown = candidate.Name;
            }
        }
        if (shown != "other")
            LargestDifference = std::max(LargestDifference, nearest);
        if (FirstAndLastAlike.count(selection) != 0 && shown == Candidates[selection].back().Name)
            shown = Candidates[selection].front().Name;
        const std::string label = selection + ":" + shown;
        if (!Runs.empty() && Runs.back().first == label)
            ++Runs.back().second;
        else
            Runs.push_back({label, 1});
        GetFact(log, "runs") = GetRunText();
        GetFact(log, "largest difference") = std::to_string(LargestDifference);
    }

    // The runs as "label=frames" joined by "|".
    std::string GetRunText() const
    {
        std::string text;
        for (const auto &[label, frames] : Runs)
            text += (text.empty() ? "" : "|") + label + "=" + std::to_string(frames);
        return text;
    }

    // Tells whether the selection's pictures have played their loop once and come back to the
    // first (to the second where the last looks like the first, so that the last's hold is seen).
    bool HasLooped(const std::string &selection, const std::string &first_picture,
                   const std::string &second_picture) const
    {
        const std::string awaited = FirstAndLastAlike.count(selection) != 0 ? second_picture : first_picture;
        INT32 awaited_runs = 0;
        for (const auto &[label, frames] : Runs)
            if (label == selection + ":" + awaited)
                ++awaited_runs;
        return awaited_runs >= 2;
    }
};

// The runs back from their text.
std::vector<std::pair<std::string, INT32>> ReadRuns(const std::string &text)
{
    std::vector<std::pair<std::string, INT32>> runs;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, '|'))
    {
        const size_t equals = item.rfind('=');
        if (equals != std::string::npos)
            runs.push_back({item.substr(0, equals), std::stoi(item.substr(equals + 1))});
    }
    return runs;
}

std::string GetSelectedText(const char *control)
{
    const std::vector<std::string> lines = GetShownLines(nullptr, control);
    const INT32 line = GetSelectedLine(nullptr, control);
    return line >= 0 && line < INT32(lines.size()) ? lines[size_t(line)] : "";
}

std::string GetMotionDisplayName(INT32 motion)
{
    return GetUtf8Text(GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueDisplayName(motion));
}

std::string GetTechniqueDisplayName(INT32 position)
{
    return GetUtf8Text(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(
        GAME_JUDOKA_CONFIGURATION_MENU_PANEL::GetTechniqueAtPosition(position)));
}

// The motion of the technique at the configuration's list position.
const char *GetTechniqueMotion(INT32 position)
{
    return GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueMotionName(
        GAME_JUDOKA_CONFIGURATION_MENU_PANEL::GetTechniqueAtPosition(position));
}

std::string GetPictureName(const char *motion_name, int number)
{
    return GetTechniquePictureName(GetTechniquePictureBaseName(motion_name), number).GetCharacters();
}

bool IsMainMenuAt(INT32 line)
{
    return GetShownPanel() == 1 && IsInterfaceShown(MAIN_MENU) &&
           GetSelectedLine(MAIN_MENU, MAIN_MENU_LIST) == line;
}

// The steps that leave the main menu through its quit question.
std::vector<GAME_PLAY_STEP> MakeQuitSteps(INT32 main_menu_line)
{
    std::vector<GAME_PLAY_STEP> steps = {{"the main menu at line " + std::to_string(main_menu_line),
                                          [main_menu_line] { return IsMainMenuAt(main_menu_line); }, BACK,
                                          200}};
    const std::vector<GAME_PLAY_STEP> quit = MakeQuitAnswerSteps();
    steps.insert(steps.end(), quit.begin(), quit.end());
    return steps;
}

// The note that reads the pictures of the two selections' motions for the watch, while the screen
// keeps "tech.pak" mounted: from then on the watch follows the picture control, on frames drawn.
std::function<void(GAME_BOUT_LOG &)>
MakePictureReading(const std::shared_ptr<PICTURE_WATCH> &watch, const std::string &first_selection,
                   const char *first_motion, const std::string &second_selection, const char *second_motion)
{
    return [=](GAME_BOUT_LOG &log)
    {
        // The walk up to here reads no frame; the watch reads each one from the next on.
        DrawPlayFramesFromNow();
        std::string faults;
        watch->Candidates[first_selection] = ReadMotionPictures(first_motion, faults);
        watch->Candidates[second_selection] = ReadMotionPictures(second_motion, faults);
        for (const std::string &selection : {first_selection, second_selection})
            if (ArePicturesAlike(watch->Candidates[selection].front(), watch->Candidates[selection].back()))
            {
                watch->FirstAndLastAlike.insert(selection);
                watch->GetFact(log, "alike ends") += selection + "|";
            }
        watch->GetFact(log, "pictures read") = std::to_string(watch->Candidates[first_selection].size() +
                                                              watch->Candidates[second_selection].size());
        watch->GetFact(log, "picture faults") = faults;
    };
}

// A list the walks go down, a line at a time: what its steps await, the name of a line, and
// whether the list shows the named line selected.
struct WALKED_LIST
{
    const char *Awaited;
    const char *PictureKind;
    std::function<std::string(INT32)> GetLineName;
    std::function<bool(const std::string &)> IsOnLine;
};

// The steps down the list from its first line to the second watched one, Down pressed on each.
// The pictures of both watched lines are read on the line before the first, so that the watch
// sees its pictures from the frame it is selected; the walk stays on the first until its pictures
// have looped, and on the second until its second picture shows, then presses the leaving key; the
// watch is done there, and the frames are left undrawn again.
void AppendWalkDownSteps(std::vector<GAME_PLAY_STEP> &steps, const std::shared_ptr<PICTURE_WATCH> &watch,
                         const WALKED_LIST &list, INT32 first_line, const char *first_motion,
                         INT32 second_line, const char *second_motion, INT32 leaving_key)
{
    for (INT32 line = 0; line <= second_line; ++line)
    {
        const std::string name = list.GetLineName(line);
        GAME_PLAY_STEP step = {list.Awaited + name,
                               [name, is_on_line = list.IsOnLine] { return is_on_line(name); }, DOWN, 100};
        if (line + 1 == first_line)
            step.Note = MakePictureReading(watch, list.GetLineName(first_line), first_motion,
                                           list.GetLineName(second_line), second_motion);
        if (line == first_line)
            step = {std::string("the ") + list.PictureKind + " of " + name + " looped",
                    [watch, name, first_motion] {
                        return watch->HasLooped(name, GetPictureName(first_motion, 1),
                                                GetPictureName(first_motion, 2));
                    },
                    DOWN, 400};
        if (line == second_line)
            step = {std::string("the ") + list.PictureKind + " of " + name + " on its second picture",
                    [watch, label = name + ":" + GetPictureName(second_motion, 2)]
                    { return !watch->Runs.empty() && watch->Runs.back().first == label; },
                    leaving_key, 200,
                    [watch](GAME_BOUT_LOG &)
                    {
                        watch->ItIsDone = true;
                        DrawNoPlayFrameFromNow();
                    }};
        steps.push_back(step);
    }
}

// Checks the runs of one selection from its first frame: its first picture for the still's half
// second and the animation's first half second, pictures 2 to 7 half a second each, the eighth
// two and a half seconds (held for four frames more), then the first again. Where the eighth looks
// like the first, the watch names both by the first: its run then lasts the eighth's two and a
// half seconds and the first's half second, and the second picture follows.
void ExpectTheLoop(const std::vector<std::pair<std::string, INT32>> &runs, const std::string &selection,
                   const char *motion_name, bool it_has_alike_ends)
{
    SCOPED_TRACE(it_has_alike_ends ? selection + ", its last picture alike its first" : selection);
    std::vector<std::pair<std::string, REAL32>> seen;
    for (const auto &[label, frames] : runs)
        if (label.rfind(selection + ":", 0) == 0)
            seen.push_back({label.substr(selection.size() + 1), REAL32(frames) * FRAME_SECONDS});
    // Where the ends are alike, the eighth is named by the first and lasts the first's half second
    // more; the second picture follows.
    const REAL32 last_seconds = it_has_alike_ends ? 3.0f : 2.5f;
    ASSERT_GE(seen.size(), 9u);
    for (int number = 1; number <= 8; ++number)
    {
        SCOPED_TRACE(number);
        const int named = number == 8 && it_has_alike_ends ? 1 : number;
        EXPECT_EQ(seen[size_t(number - 1)].first, GetPictureName(motion_name, named));
        const REAL32 expected = number == 1 ? 1.0f : number == 8 ? last_seconds : 0.5f;
        EXPECT_NEAR(seen[size_t(number - 1)].second, expected, 0.1f);
    }
    EXPECT_EQ(seen[8].first, GetPictureName(motion_name, it_has_alike_ends ? 2 : 1));
}
// Checks that the selection shows its first picture from its first frame for a second, then its
// second picture.
void ExpectTheFirstPicture(const std::vector<std::pair<std::string, INT32>> &runs,
                           const std::string &selection, const char *motion_name)
{
    SCOPED_TRACE(selection);
    std::vector<std::pair<std::string, INT32>> seen;
    for (const auto &[label, frames] : runs)
        if (label.rfind(selection + ":", 0) == 0)
            seen.push_back({label.substr(selection.size() + 1), frames});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, GetPictureName(motion_name, 1));
    EXPECT_NEAR(REAL32(seen[0].second) * FRAME_SECONDS, 1.0f, 0.1f);
    EXPECT_EQ(seen[1].first, GetPictureName(motion_name, 2));
}

// The steps from the main menu on its first line down the training menu: "Ippon Seoi Nage" looped,
// then "O Goshi 1"; back to the main menu on the tutorial line.
void AppendTrainingMenuWalk(std::vector<GAME_PLAY_STEP> &steps, const std::shared_ptr<PICTURE_WATCH> &watch)
{
    const std::vector<GAME_PLAY_STEP> entry = {
        {"the main menu", [] { return IsMainMenuAt(0); }, DOWN, 100},
        {"line 1", [] { return IsMainMenuAt(1); }, DOWN, 50},
        {"line 2", [] { return IsMainMenuAt(2); }, DOWN, 50},
        {"the tutorial line", [] { return IsMainMenuAt(3); }, VALIDATE, 50},
        {"the tutorial menu", [] { return GetShownPanel() == 8; }, DOWN, 100},
        {"the practice line", [] { return GetShownPanel() == 8 && GetSelectedLine(nullptr, LIST) == 1; },
         VALIDATE, 50},
    };
    steps.insert(steps.end(), entry.begin(), entry.end());
    AppendWalkDownSteps(
        steps, watch,
        {"the training menu on ", "preview", &GetMotionDisplayName,
         [](const std::string &name) { return GetShownPanel() == 16 && GetSelectedText(LIST) == name; }},
        IPPON_SEOI_NAGE_PREVIEW_MOTION,
        GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueIdentifier(IPPON_SEOI_NAGE_PREVIEW_MOTION),
        O_GOSHI_PREVIEW_MOTION,
        GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueIdentifier(O_GOSHI_PREVIEW_MOTION), BACK);
    steps.push_back({"the tutorial menu again", [] { return GetShownPanel() == 8; }, BACK, 100});
}

// The steps from the main menu on the tutorial line to a new career's judoka configuration, down
// its technique column: "IPPON SEOI NAGE" looped, then "O GOSHI"; the career left, back to the main
// menu on the career line.
void AppendJudokaConfigurationWalk(std::vector<GAME_PLAY_STEP> &steps,
                                   const std::shared_ptr<PICTURE_WATCH> &watch)
{
    const auto is_technique_column = []
    {
        const GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
        const auto *screen = application != nullptr && application->GetMenuSequence() != nullptr
                                 ? dynamic_cast<const GAME_JUDOKA_CONFIGURATION_MENU_PANEL *>(
                                       application->GetMenuSequence()->GetCurrentPanel())
                                 : nullptr;
        return screen != nullptr && !screen->CharacteristicColumnHasFocus();
    };
    const std::vector<GAME_PLAY_STEP> entry = {
        {"the main menu at line 3", [] { return IsMainMenuAt(3); }, UP, 200},
        {"the career line", [] { return IsMainMenuAt(2); }, VALIDATE, 50},
        {"the judoka presentation", [] { return GetShownPanel() == 6; }, VALIDATE, 100},
        {"the name entry", [] { return GetShownPanel() == 10; }, VALIDATE, 100},
        {"the letter A typed",
         []
         {
             const std::string name = GetShownText(nullptr, "TEXT_PLAYER_NAME");
             return !name.empty() && name.back() == 'A';
         },
         MENU_X, 50},
        {"the championship selection", [] { return GetShownPanel() == 11; }, MENU_X, 200},
        {"the judoka configuration", [] { return GetShownPanel() == 12; }, RIGHT, 100},
    };
    steps.insert(steps.end(), entry.begin(), entry.end());
    AppendWalkDownSteps(steps, watch,
                        {"the technique column on ", "picture", &GetTechniqueDisplayName,
                         [is_technique_column](const std::string &name) {
                             return GetShownPanel() == 12 && is_technique_column() &&
                                    GetShownText(nullptr, TECHNIQUE_LINE) == name;
                         }},
                        IPPON_SEOI_NAGE_POSITION, GetTechniqueMotion(IPPON_SEOI_NAGE_POSITION),
                        O_GOSHI_POSITION, GetTechniqueMotion(O_GOSHI_POSITION), MENU_X);
    const std::vector<GAME_PLAY_STEP> leaving = {
        {"the championship selection again", [] { return GetShownPanel() == 11; }, BACK, 100},
        {"the presentation again", [] { return GetShownPanel() == 6; }, BACK, 100},
        {"the career's quit question", &IsQuitAsked, LEFT, 50},
        {"yes to leaving the career", [] { return IsControlVisible(MESSAGE_BOX, "TEXT_YES_BUTTON"); },
         VALIDATE, 50},
    };
    steps.insert(steps.end(), leaving.begin(), leaving.end());
}

// One list a walk goes down, a row of the table: the watch of its picture control, and the two
// watched selections with their motions.
struct PICTURE_WALK
{
    std::shared_ptr<PICTURE_WATCH> Watch;
    std::string FirstSelection;
    const char *FirstMotion;
    std::string SecondSelection;
    const char *SecondMotion;
};
} // namespace

// The technique pictures of two lists, walked one after the other from one start of the game,
// each from the frame its pictures are read: the training menu's preview, down to "Ippon Seoi
// Nage" (its first picture, then its eight pictures at two a second, the eighth held, looping) and
// to "O Goshi 1" (that one's first picture); a new career's judoka configuration, its technique
// column down to "IPPON SEOI NAGE" and "O GOSHI" the same way. What the panels show is the
// picture of "tech.pak" each time, and nothing is missing.
TEST(TechniquePictureWalk, TheTrainingMenuAndTheJudokaConfigurationShowTheSelectedMotionsPictures)
{
    const auto training_watch = std::make_shared<PICTURE_WATCH>();
    training_watch->Name = "training menu";
    training_watch->Control = PREVIEW_PANEL;
    training_watch->ReadSelection = [] { return GetSelectedText(LIST); };
    const auto configuration_watch = std::make_shared<PICTURE_WATCH>();
    configuration_watch->Name = "judoka configuration";
    configuration_watch->Control = TECHNIQUE_PANEL;
    configuration_watch->ReadSelection = [] { return GetShownText(nullptr, TECHNIQUE_LINE); };
    const PICTURE_WALK walks[] = {
        {training_watch, GetMotionDisplayName(IPPON_SEOI_NAGE_PREVIEW_MOTION),
         GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueIdentifier(IPPON_SEOI_NAGE_PREVIEW_MOTION),
         GetMotionDisplayName(O_GOSHI_PREVIEW_MOTION),
         GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueIdentifier(O_GOSHI_PREVIEW_MOTION)},
        {configuration_watch, GetTechniqueDisplayName(IPPON_SEOI_NAGE_POSITION),
         GetTechniqueMotion(IPPON_SEOI_NAGE_POSITION), GetTechniqueDisplayName(O_GOSHI_POSITION),
         GetTechniqueMotion(O_GOSHI_POSITION)},
    };
    std::vector<GAME_PLAY_STEP> steps;
    AppendTrainingMenuWalk(steps, training_watch);
    AppendJudokaConfigurationWalk(steps, configuration_watch);
    for (const GAME_PLAY_STEP &step : MakeQuitSteps(2))
        steps.push_back(step);

    // Drawn from the reading of each list's pictures until the walk leaves it.
    const GAME_PLAY_UNDRAWN_FRAMES undrawn_frames;
    const GAME_BOUT_LOG log = PlayGame(steps,
                                       [&walks](GAME_BOUT_LOG &play_log)
                                       {
                                           for (const PICTURE_WALK &walk : walks)
                                               walk.Watch->Look(play_log);
                                       });
    ASSERT_EQ(GetNotedFact(log, "failed wait"), "(none)")
        << "steps done " << GetNotedFact(log, "steps done") << "\n"
        << log.ToText();
    EXPECT_EQ(GetNotedFact(log, "result"), "0");
    for (const PICTURE_WALK &walk : walks)
    {
        const std::string &name = walk.Watch->Name;
        SCOPED_TRACE(name);
        EXPECT_EQ(GetNotedFact(log, name + ": pictures read"), std::to_string(2 * TECHNIQUE_PICTURE_COUNT));
        const std::vector<std::pair<std::string, INT32>> runs = ReadRuns(GetNotedFact(log, name + ": runs"));
        ExpectTheLoop(runs, walk.FirstSelection, walk.FirstMotion,
                      GetNotedFact(log, name + ": alike ends").find(walk.FirstSelection + "|") !=
                          std::string::npos);
        // Moving on changes the picture: the second's first, from the frame it is selected.
        ExpectTheFirstPicture(runs, walk.SecondSelection, walk.SecondMotion);
    }
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
}

// A picture compared frame after frame keeps its stretching between comparisons in one rectangle:
// each comparison, in whichever rectangle and frame, answers what a picture compared for the first
// time answers. The picture is red on its left texel and blue on its right; the frame red left of
// its 32nd column and blue from there, then all blue.
TEST(PlayPictureComparison, AKeptStretchingAnswersAsAFreshOneInEachRectangleAndFrame)
{
    const auto make_picture = []
    {
        GAME_PLAY_PICTURE picture;
        picture.Name = "red and blue";
        picture.Width = 2;
        picture.Height = 1;
        // Blue, green, red, alpha.
        picture.Pixels = {0, 0, 200, 255, 200, 0, 0, 255};
        return picture;
    };
    std::vector<GAME_PLAY_PIXEL> halves(size_t(640) * 480, GAME_PLAY_PIXEL{0, 0, 200});
    for (size_t row = 0; row < 480; ++row)
        std::fill_n(halves.begin() + std::ptrdiff_t(row * 640), 32, GAME_PLAY_PIXEL{200, 0, 0});
    const std::vector<GAME_PLAY_PIXEL> blue(size_t(640) * 480, GAME_PLAY_PIXEL{0, 0, 200});
    const struct
    {
        const char *Name;
        const std::vector<GAME_PLAY_PIXEL> *Frame;
        INT32 Rectangle[4];
        // The difference's bounds: the picture over the halves it matches, or over one colour.
        REAL32 Least, Most;
    } cases[] = {
        {"over both halves", &halves, {0, 0, 64, 48}, 0.0f, 25.0f},
        {"over the red half", &halves, {0, 0, 32, 48}, 60.0f, 75.0f},
        {"over both halves again", &halves, {0, 0, 64, 48}, 0.0f, 25.0f},
        {"over both halves, the frame all blue", &blue, {0, 0, 64, 48}, 60.0f, 75.0f},
        {"over less of the red half", &halves, {1, 2, 30, 20}, 60.0f, 75.0f},
    };
    const GAME_PLAY_PICTURE kept = make_picture();
    for (const auto &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        const INT32(&rectangle)[4] = test_case.Rectangle;
        const REAL32 difference = GetPictureDifference(*test_case.Frame, rectangle[0], rectangle[1],
                                                       rectangle[2], rectangle[3], kept);
        EXPECT_EQ(difference, GetPictureDifference(*test_case.Frame, rectangle[0], rectangle[1], rectangle[2],
                                                   rectangle[3], make_picture()));
        EXPECT_GE(difference, test_case.Least);
        EXPECT_LE(difference, test_case.Most);
    }
}
