/*
 * Works out which still pictures show each training motion, and checks the pictures once drawn.
 * Make follows each performed training path through the state chart to its motions, lays those end
 * to end on one frame count, and picks eight moments from the phase marks. Each moment becomes a
 * shot followed at once by an outline shot with the same camera, and enlarged technique shots come
 * last. CheckPictures later walks the same list: it pairs each picture with its outline by name
 * and relies on a motion's pictures standing in a row.
 */
#include "TOOLS/DATA/PICTURE/data_preview_list.h"

#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart_state_type.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_path.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_table.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/PRESENTATION/PANEL/game_technique_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_technique_picture.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/READER/data_motion_list.h"
#include "TOOLS/DATA/READER/data_training_path_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

namespace
{
// Marks and path lengths are counted in frames, shots in seconds: frame 30 of a motion is heard at
// 30 * 0.04 = 1.2 s.
constexpr REAL32 FRAME_SECONDS = 0.04f;

// A phase of the path: where it begins and where the next one (or the path) ends, in path frames.
struct PATH_PHASE
{
    INT32 Start = 0;
    // ReadPhases holds -1 here while the phase is open, so a negative end means that no later mark
    // has closed it yet.
    INT32 End = 0;
};

// The motions' frame count in a row, and each phase at its first mark.
void ReadPhases(const std::vector<const DATA_SAMPLED_MOTION *> &motions,
                std::map<std::string, PATH_PHASE> &phases, INT32 &frame_count)
{
    // Motions overlap by one frame, so each adds its frame count less one. With motions of 26 and
    // 11 frames, the second begins at path frame 25 and the path ends at 35; a mark at frame 4 of
    // the second motion lies at path frame 29. The phases map is not cleared here, so the caller
    // passes an empty one.
    frame_count = 0;
    std::string previous;
    for (const DATA_SAMPLED_MOTION *motion : motions)
    {
        for (const DATA_MOTION_MARK &mark : motion->Phases)
        {
            const INT32 frame = frame_count + mark.Frame;
            // Any mark closes the phase still open, even one that repeats a known name. The test
            // on End keeps the first closing frame when more repeats follow.
            if (!previous.empty() && phases[previous].End < 0)
                phases[previous].End = frame;
            // Only the first mark of a name opens a phase. When a later motion of the path repeats
            // the name, the phase keeps its earlier start.
            if (phases.count(mark.Name) == 0)
            {
                phases[mark.Name] = PATH_PHASE{frame, -1};
                previous = mark.Name;
            }
        }
        // The last key's frame ends a motion; the next motion's first frame is its last.
        frame_count += std::max(motion->GetFrameCount() - 1, 0);
    }
    // Each new phase closes the one before it, so only the last one opened can still be negative
    // here; it runs to the path's end.
    for (auto &[name, phase] : phases)
        if (phase.End < 0)
            phase.End = frame_count;
}
// A pixel's channels, by their balance: a judogi's white (grey under any light) or blue.
bool IsJudogiWhite(INT32 red, INT32 green, INT32 blue)
{
    // Nearly equal channels make a grey, and the floor on red leaves out the dark ones. For
    // example 120, 115, 125 passes with differences of 5 and 10, while 120, 115, 135 fails because
    // red and blue are 15 apart.
    return red > 40 && std::abs(red - blue) < 12 && std::abs(green - blue) < 12;
}

bool IsJudogiBlue(INT32 red, INT32 green, INT32 blue)
{
    // Blue has to lead both other channels, by more over red than over green: 30, 50, 70 passes
    // (70 over 60 and over 65), 30, 60, 70 does not, as 70 is below 75.
    return blue > red + 30 && blue > green + 15;
}

// A DDS file's four magic bytes and its 124-byte header; the pixels of the one level follow
// directly.
constexpr INT32 DDS_HEADER_SIZE = 128;

// The size of the DDS picture of one A8R8G8B8 level; false when the bytes hold none.
bool ReadDdsSize(const PRIMITIVE_UINT8_ARRAY &picture, UINT32 &width, UINT32 &height)
{
    if (picture.GetItemCount() < DDS_HEADER_SIZE)
        return false;
    // The height comes before the width in a DDS header. Copying the bytes avoids an unaligned
    // read. Both outputs may already be overwritten when the function returns false, so callers
    // use them only after true.
    std::memcpy(&height, picture.GetItemArray() + 12, 4);
    std::memcpy(&width, picture.GetItemArray() + 16, 4);
    // The bounds on the sides are tested before the product is formed, and the product is taken in
    // size_t. A picture of 256 x 256 needs at least 128 + 262144 = 262272 bytes; extra bytes at
    // the end are accepted.
    return width != 0 && height != 0 && width <= 4096 && height <= 4096 &&
           size_t(picture.GetItemCount()) >= DDS_HEADER_SIZE + size_t(width) * height * 4;
}

// An outline's pixel (B, G, R, A) where a fighter is: not the outline's backdrop, within what
// the averaging of the backdrop's edge leaves.
bool IsFighter(const UINT8 *pixel)
{
    // The backdrop is stored red first and the pixel blue first, hence the crossed indices. One
    // channel more than 8 away is enough: red 250, green 6, blue 249 still counts as backdrop, but
    // green 9 alone makes it a fighter.
    const UINT8 *backdrop = DATA_PICTURE_STAGE::OUTLINE_BACKDROP;
    return std::abs(INT32(pixel[2]) - backdrop[0]) > 8 || std::abs(INT32(pixel[1]) - backdrop[1]) > 8 ||
           std::abs(INT32(pixel[0]) - backdrop[2]) > 8;
}

std::u16string GetWideText(const FOREIGN_TEXT &text)
{
    // The count bounds the copy, so the text needs no terminator here. Each 16-bit unit is taken
    // over as it is.
    const UINT16 *characters = text.GetCharacters();
    return std::u16string(characters, characters + text.GetCharacterCount());
}

// The words of player one's command letters.
constexpr std::pair<char, const char *> COMMAND_WORDS[] = {
    {'A', "arms"},  {'B', "hips"}, {'C', "legs"},      {'U', "up"},   {'D', "down"}, {'L', "left"},
    {'R', "right"}, {'u', "turn"}, {'d', "turn back"}, {'r', "push"}, {'l', "pull"}};

// The command letters in words: each transition's inputs joined by "+", the transitions by ", "
// ("NB NC" gives "hips, legs").
std::string GetCommandWords(const std::string &letters)
{
    // Case matters in the letters: U is "up" but u is "turn", L is "left" but l is "pull". A
    // letter without an entry in the table, such as the N of "NB", adds nothing.
    std::string words, inputs;
    for (size_t index = 0; index <= letters.size(); ++index)
    {
        // The loop runs one step past the last letter so that the last transition is written out
        // as well, without a space after it. "AB u" gives "arms+hips" at the space and ", turn" at
        // the end.
        if (index == letters.size() || letters[index] == ' ')
        {
            // A group that gave no words, from repeated spaces or unlisted letters, leaves no
            // stray comma.
            if (!inputs.empty())
                words += (words.empty() ? "" : ", ") + inputs;
            inputs.clear();
            continue;
        }
        for (const auto &[letter, word] : COMMAND_WORDS)
            if (letter == letters[index])
                inputs += (inputs.empty() ? "" : "+") + std::string(word);
    }
    return words;
}

// The review sheets' row of a training motion drawn from a path whose last motion is the one
// given, without its pictures yet: its command the cue text's glyphs, then the letters in words.
DATA_REVIEW_MOTION MakeReviewMotion(INT32 training, const DATA_SAMPLED_MOTION &last_motion,
                                    const FOREIGN_TEXT &command, const std::string &letters)
{
    DATA_REVIEW_MOTION motion;
    std::string path = last_motion.Path;
    std::replace(path.begin(), path.end(), '\\', '/');
    // The family is the first folder below MOTION, in lower case: "MOTION\THROW\X" gives "throw".
    // A path with no further folder after that prefix gives "other".
    const size_t start = path.rfind("MOTION/", 0) == 0 ? 7 : 0;
    const size_t end = path.find('/', start);
    motion.Family = end != std::string::npos ? path.substr(start, end - start) : "other";
    // The cast to UINT8 keeps a negative char away from std::tolower, whose behaviour is undefined
    // for it.
    for (char &character : motion.Family)
        character = char(std::tolower(UINT8(character)));
    motion.Name = GetWideText(GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueDisplayName(training));
    const std::string words = GetCommandWords(letters);
    // The words can be widened character by character because the command table holds plain ASCII
    // only.
    motion.Command = GetWideText(command) + std::u16string(words.begin(), words.end());
    return motion;
}

// The transition out of a duel state taken once its leader has won it, null when none.
const GAME_JUDOKA_PAIR_STATE_TRANSITION *FindWinningTransition(const GAME_JUDOKA_PAIR_STATE &state)
{
    // Without a leader of 0 or 1 there is no winner to assume, so such a state gives null just as
    // a state of another type does.
    if (state.StateType != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_MiniGame ||
        (state.LeadingJudokaIndex != 0 && state.LeadingJudokaIndex != 1))
        return nullptr;
    GAME_COMBAT_PARAMETER_TABLE table;
    // The winner is the only parameter set in this fresh table, so the conditions are tested as if
    // the leader had just won and nothing else had happened.
    table.GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex).SetInteger(state.LeadingJudokaIndex);
    for (INT32 index = 0; index < state.StateTransitionTable.GetItemCount(); ++index)
    {
        // The first transition in table order with any one true condition is taken. One with an
        // empty condition table is passed over.
        const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = state.StateTransitionTable[index];
        for (INT32 clause = 0; clause < transition.StateTransitionConditionTable.GetItemCount(); ++clause)
            if (transition.StateTransitionConditionTable[clause].IsTrue(table))
                return &transition;
    }
    return nullptr;
}
} // namespace

DATA_PICTURE_SHOT DATA_PREVIEW_LIST::MakeOutlineShot(const DATA_PICTURE_SHOT &shot)
{
    // Everything that places the camera and the fighters is copied, so a pixel of the outline lies
    // where the same pixel of the picture does; CheckPicture depends on that. Clearing FullName
    // keeps the outline from being stored at double size too.
    DATA_PICTURE_SHOT outline = shot;
    outline.Name = GetOutlineName(shot.Name);
    outline.ItIsOutline = true;
    outline.FullName.clear();
    return outline;
}

std::vector<std::string> DATA_PREVIEW_LIST::CheckPicture(const PRIMITIVE_UINT8_ARRAY &picture,
                                                         const PRIMITIVE_UINT8_ARRAY &outline)
{
    // The picture is searched for both judogi colours, and the outline's border for a fighter.
    // Unreadable or unequal sizes end the check with a single fault, because the scan uses one
    // byte offset for both files.
    UINT32 width = 0, height = 0;
    if (!ReadDdsSize(picture, width, height))
        return {"not a picture"};
    UINT32 outline_width = 0, outline_height = 0;
    if (!ReadDdsSize(outline, outline_width, outline_height) || outline_width != width ||
        outline_height != height)
        return {"its outline is not a picture of its size"};
    bool it_has_white = false, it_has_blue = false;
    std::string cut_border;
    for (UINT32 y = 0; y < height; ++y)
        for (UINT32 x = 0; x < width; ++x)
        {
            // Four bytes a pixel after the header: in a picture 4 wide, x = 1, y = 2 lies at 128 +
            // (2 * 4 + 1) * 4 = 164.
            const size_t offset = DDS_HEADER_SIZE + (size_t(y) * width + x) * 4;
            const UINT8 *pixel = picture.GetItemArray() + offset;
            it_has_white = it_has_white || IsJudogiWhite(pixel[2], pixel[1], pixel[0]);
            it_has_blue = it_has_blue || IsJudogiBlue(pixel[2], pixel[1], pixel[0]);
            const bool it_is_border = x == 0 || y == 0 || x + 1 == width || y + 1 == height;
            // Only the first border pixel found in scan order is kept, so a body cut along a whole
            // edge gives one fault and not hundreds.
            if (it_is_border && cut_border.empty() && IsFighter(outline.GetItemArray() + offset))
                cut_border = "a fighter on its border at " + std::to_string(x) + ", " + std::to_string(y) +
                             ": he is cut off";
        }
    std::vector<std::string> faults;
    if (!it_has_white)
        faults.push_back("no judogi white: the white fighter is not in view");
    if (!it_has_blue)
        faults.push_back("no judogi blue: the blue fighter is not in view");
    if (!cut_border.empty())
        faults.push_back(cut_border);
    return faults;
}

bool DATA_PREVIEW_LIST::CheckPictures(DATA_REPORT &report, const std::vector<DATA_PICTURE_SHOT> &shots,
                                      const DATA_GENERATED_FILE_TABLE &pictures)
{
    // The result compares against this count, so errors reported before the call do not make the
    // check fail.
    const INT32 error_count = report.GetErrorCount();
    const PRIMITIVE_UINT8_ARRAY *previous = nullptr;
    std::string previous_name;
    for (const DATA_PICTURE_SHOT &shot : shots)
    {
        const auto found = pictures.find(shot.Name + ".dds");
        // Outlines are read only beside their picture, and a shot without a picture in the table
        // is passed over without an error.
        if (shot.ItIsOutline || found == pictures.end())
            continue;
        const auto outline = pictures.find(GetOutlineName(shot.Name) + ".dds");
        if (outline == pictures.end())
            report.AddError("preview: " + shot.Name + ": its outline is not drawn");
        else
            for (const std::string &fault : CheckPicture(found->second, outline->second))
                report.AddError("preview: " + shot.Name + ": " + fault);
        // A motion's pictures come in a row, numbered from 01.
        const bool it_follows =
            previous != nullptr && shot.Name.size() == previous_name.size() &&
            shot.Name.compare(0, shot.Name.size() - 2, previous_name, 0, previous_name.size() - 2) == 0 &&
            shot.Name.rfind("technique_", 0) != 0;
        // Names follow when they have equal length and differ at most in their last two
        // characters, the number. Technique pictures are exempt: their number counts techniques,
        // so neighbours there are not moments of one motion.
        if (it_follows && HaveSameBytes(*previous, found->second))
            report.AddError("preview: " + shot.Name + " is the same as " + previous_name +
                            ": the motion does not move between its marks");
        // The pointer stays good because the table is const throughout the loop. Outlines skip
        // this step, so the picture before an outline is still the one compared with the next
        // picture.
        previous = &found->second;
        previous_name = shot.Name;
    }
    return report.GetErrorCount() == error_count;
}

REAL32 DATA_PREVIEW_LIST::GetCameraDirection(const std::vector<const DATA_SAMPLED_MOTION *> &motions)
{
    // The earliest motion that gives either value decides, and within one motion the camera goes
    // before the direction. A direction in the first motion therefore wins over a camera in the
    // second.
    for (const DATA_SAMPLED_MOTION *motion : motions)
    {
        if (motion->ItHasCamera)
            return motion->Camera;
        if (motion->ItHasDirection)
            return motion->Direction;
    }
    return 0.0f;
}

bool DATA_PREVIEW_LIST::GetPictureTimes(const std::vector<const DATA_SAMPLED_MOTION *> &motions,
                                        std::array<PATH_TIME, 8> &times)
{
    // The eight moments are chosen as frames of the whole path, then turned into a motion and a
    // time within it. On false, which an empty motion list also gives, the times are left
    // untouched.
    std::map<std::string, PATH_PHASE> phases;
    INT32 frame_count = 0;
    ReadPhases(motions, phases, frame_count);
    const auto at = [&](const char *name, REAL32 share) -> INT32
    {
        // Fractions of a frame are dropped: a kake from 40 to 51 at share 0.5 gives 40 + 5 = 45. A
        // name that is missing would throw here, so both phase sets below are tested with has
        // first.
        const PATH_PHASE &phase = phases.at(name);
        return phase.Start + INT32(REAL32(phase.End - phase.Start) * share);
    };
    std::array<INT32, 8> frames;
    const auto has = [&](std::initializer_list<const char *> names)
    {
        return std::all_of(names.begin(), names.end(),
                           [&](const char *name) { return phases.count(name) != 0; });
    };
    // A path with the six throw phases is read as a throw even if it also has the four others.
    // Both lists end on the path's last frame.
    if (has({"grip", "kuzushi", "tsukuri", "kake", "fall", "ukemi"}))
        frames = {at("grip", 0.0f), at("kuzushi", 0.0f), at("tsukuri", 0.0f), at("kake", 0.0f),
                  at("kake", 0.5f), at("fall", 0.0f),    at("ukemi", 0.0f),   frame_count};
    else if (has({"entry", "control", "lock", "release"}))
        frames = {at("entry", 0.0f),       at("control", 0.0f),     at("control", 0.5f), at("lock", 0.0f),
                  at("lock", 1.0f / 3.0f), at("lock", 2.0f / 3.0f), at("release", 0.0f), frame_count};
    else
        return false;
    // Each path frame in the motion that plays it: the later motion at a frame both share.
    for (size_t index = 0; index < frames.size(); ++index)
    {
        // With motions of 26 and 11 frames, path frame 25 is past the first motion's 25 steps and
        // becomes motion 1 at 0 s. Path frame 35 is the end itself and lies in no motion's range,
        // so the test for the last motion takes it, at 10 * 0.04 = 0.4 s.
        INT32 start = 0;
        for (size_t motion = 0; motion < motions.size(); ++motion)
        {
            const INT32 length = std::max(motions[motion]->GetFrameCount() - 1, 0);
            if (frames[index] < start + length || motion + 1 == motions.size())
            {
                times[index] = PATH_TIME{INT32(motion), REAL32(frames[index] - start) * FRAME_SECONDS};
                break;
            }
            start += length;
        }
    }
    return true;
}

namespace
{
// The motions of the training path in their order, a path into a duel played on through the
// holder's win, where the lock is released; its command's cue text and letters. Empty when the
// chart lacks one of its transitions or motions.
std::vector<const DATA_SAMPLED_MOTION *>
FindPathMotions(const DATA_TRAINING_PATH &training_path,
                const std::map<std::string, const DATA_SAMPLED_MOTION *> &motion_table, FOREIGN_TEXT &command,
                std::string &letters)
{
    std::vector<const DATA_SAMPLED_MOTION *> path_motions;
    std::string line;
    for (const std::string &state : training_path.States)
        line += (line.empty() ? "" : " ") + state;
    GAME_JUDOKA_PAIR_STATE_PATH path;
    path.SetFromStateNames(PRIMITIVE_TEXT(("0 " + line).c_str()));
    // A path that cannot be followed is recognised below by its transition count, so an error left
    // pending by the call is dropped here.
    ClearPendingError();
    // A chain of n states has n - 1 transitions; any other count means that the chart did not
    // follow the whole line.
    if (path.GetTransitionCount() + 1 == INT32(training_path.States.size()))
        for (INT32 index = 0; index < path.GetTransitionCount(); ++index)
        {
            const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = path.GetTransition(index);
            const auto motion = transition != nullptr
                                    ? motion_table.find(transition->MotionName.GetCharacters())
                                    : motion_table.end();
            if (motion != motion_table.end())
                path_motions.push_back(motion->second);
        }
    // One missing motion empties the list, since a gap would shift the later phases. This has to
    // come before the winning motion is added, which has no transition in the path and would upset
    // the count.
    if (INT32(path_motions.size()) != path.GetTransitionCount())
        path_motions.clear();
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *last =
        path_motions.empty() ? nullptr : path.GetTransition(path.GetTransitionCount() - 1);
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *won = last != nullptr && last->GetTargetState() != nullptr
                                                       ? FindWinningTransition(*last->GetTargetState())
                                                       : nullptr;
    const auto won_motion =
        won != nullptr ? motion_table.find(won->MotionName.GetCharacters()) : motion_table.end();
    // The win is optional: when the state is no duel, or the motion is not in the table, the path
    // stands without it.
    if (won_motion != motion_table.end())
        path_motions.push_back(won_motion->second);
    // The command covers the path's own transitions, not the win added above, and is filled in
    // even when the motions come back empty.
    command = path.GetCueText(false);
    letters = path.GetCommandLetters().GetCharacters();
    return path_motions;
}

// How a path's previews are framed: the motions they show, the direction the camera looks across,
// and the key of the pictures with the motions' samples.
struct PATH_FRAMING
{
    std::vector<std::string> Motions;
    REAL32 Direction = 0.0f;
    std::string InputKey;
};

PATH_FRAMING GetPathFraming(const std::vector<const DATA_SAMPLED_MOTION *> &path_motions,
                            const std::string &input_key)
{
    PATH_FRAMING framing;
    // The key grows by one hash for each motion, in path order, over its curves' names and raw
    // sample bytes. An edited sample in any motion of the path thus changes the key of all its
    // pictures, as the framing depends on the whole course.
    framing.InputKey = input_key;
    framing.Direction = DATA_PREVIEW_LIST::GetCameraDirection(path_motions);
    for (const DATA_SAMPLED_MOTION *motion : path_motions)
    {
        framing.Motions.push_back(motion->Name);
        std::string samples;
        for (const DATA_MOTION_CURVE &curve : motion->Curves)
        {
            samples += curve.FieldName;
            samples.append(reinterpret_cast<const char *>(curve.Samples.data()),
                           curve.Samples.size() * sizeof(curve.Samples[0]));
        }
        framing.InputKey += " " + DATA_PICTURE_STAGE::GetHashText(samples);
    }
    return framing;
}

// The eight previews of the base name at the path's times.
std::vector<DATA_PICTURE_SHOT> MakePreviewShots(const std::string &base,
                                                const std::vector<const DATA_SAMPLED_MOTION *> &path_motions,
                                                const std::array<DATA_PREVIEW_LIST::PATH_TIME, 8> &times,
                                                const PATH_FRAMING &framing)
{
    std::vector<DATA_PICTURE_SHOT> shots;
    for (INT32 picture = 0; picture < 8; ++picture)
    {
        DATA_PICTURE_SHOT shot;
        shot.Name = GetTechniquePictureName(PRIMITIVE_TEXT(base.c_str()), picture + 1).GetCharacters();
        shot.Width = shot.Height = DATA_PREVIEW_LIST::PREVIEW_SIDE;
        shot.JudokaIndices[0] = DATA_PREVIEW_LIST::JUDOKA_INDICES[0];
        shot.JudokaIndices[1] = DATA_PREVIEW_LIST::JUDOKA_INDICES[1];
        // The moment says which motion of the path is heard, while the framed motions below are
        // the same for all eight shots, so the view does not follow the single moment.
        shot.MotionName = path_motions[size_t(times[size_t(picture)].Motion)]->Name;
        shot.Time = times[size_t(picture)].Time;
        shot.FramedMotions = framing.Motions;
        shot.Direction = framing.Direction;
        shot.InputKey = framing.InputKey;
        // The review sheets show the frame as drawn, before it is halved.
        shot.FullName = shot.Name + "_full";
        shots.push_back(shot);
    }
    return shots;
}

// Each technique's picture, with its outline: the kake preview of its training motion, larger.
void AddTechniqueShots(std::vector<DATA_PICTURE_SHOT> &shots,
                       const std::map<std::string, std::vector<DATA_PICTURE_SHOT>> &previews,
                       const std::vector<std::string> &training_bases)
{
    for (INT32 technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
    {
        // The motion number indexes the bases, which works because Make adds one base for each
        // training motion, drawn or not.
        const INT32 motion = GAME_TECHNIQUE_MENU_PANEL::GetTechniqueMotion(technique);
        const auto found = previews.find(training_bases[size_t(motion)]);
        if (found == previews.end() || found->second.empty())
            continue;
        // The copy keeps the preview's moment, framing and key. Only the name and size change, and
        // the double-size frame is dropped; technique 7 becomes "technique_07".
        DATA_PICTURE_SHOT shot = found->second[DATA_PREVIEW_LIST::KAKE_PICTURE];
        char name[32];
        std::snprintf(name, sizeof(name), "technique_%02d", int(technique));
        shot.Name = name;
        shot.Width = shot.Height = DATA_PREVIEW_LIST::TECHNIQUE_SIDE;
        shot.FullName.clear();
        shots.push_back(shot);
        shots.push_back(DATA_PREVIEW_LIST::MakeOutlineShot(shot));
    }
}
} // namespace

void DATA_PREVIEW_LIST::Make(const DATA_TRAINING_PATH_LIST &training_paths, const DATA_MOTION_LIST &motions,
                             const std::string &input_key)
{
    Shots.clear();
    UndrawnNames.clear();
    ReviewMotions.clear();
    std::map<std::string, const DATA_SAMPLED_MOTION *> motion_table;
    // The table points into the motion list, which has to outlive this call's use of it. If a name
    // occurs twice, the later motion is the one found.
    for (const DATA_SAMPLED_MOTION &motion : motions.GetMotions())
        motion_table[motion.Name] = &motion;
    std::map<std::string, const DATA_TRAINING_PATH *> perform_paths;
    for (const DATA_TRAINING_PATH &path : training_paths.GetPaths())
        if (!path.ItIsResist)
            perform_paths[path.Identifier] = &path;

    // Removing the instance first makes the chart anew, so no state from an earlier use remains.
    // It has to stay until the loop is done, because FindPathMotions reads its transitions.
    GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance();
    GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
    ClearPendingError();
    // The base name of each training motion, and the shots of each base name drawn.
    std::vector<std::string> training_bases;
    std::map<std::string, std::vector<DATA_PICTURE_SHOT>> previews;
    for (INT32 training = 0; training < GAME_COMBAT_TRAINING_TECHNIQUE_COUNT; ++training)
    {
        const char *identifier = GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueIdentifier(training);
        const std::string base = GetTechniquePictureBaseName(identifier).GetCharacters();
        // Added before any continue, so that the position in this list stays equal to the training
        // motion's number.
        training_bases.push_back(base);
        // Another motion of the same pictures ("_WINNING", "_PLAYING") draws them.
        if (previews.count(base) != 0 || std::count(UndrawnNames.begin(), UndrawnNames.end(), base) != 0)
            continue;
        std::vector<const DATA_SAMPLED_MOTION *> path_motions;
        FOREIGN_TEXT command;
        std::string letters;
        if (const auto found = perform_paths.find(identifier); found != perform_paths.end())
            path_motions = FindPathMotions(*found->second, motion_table, command, letters);
        std::array<PATH_TIME, 8> times;
        if (path_motions.empty() || !GetPictureTimes(path_motions, times))
        {
            // Noting the base here also makes later motions with the same base skip it, so it is
            // listed once.
            UndrawnNames.push_back(base);
            continue;
        }
        // The last motion, which is the winning one where a duel was played on, gives the row its
        // family. The row is added before the shots because the loop below fills in its picture
        // names.
        ReviewMotions.push_back(MakeReviewMotion(training, *path_motions.back(), command, letters));
        for (const DATA_PICTURE_SHOT &shot :
             MakePreviewShots(base, path_motions, times, GetPathFraming(path_motions, input_key)))
        {
            previews[base].push_back(shot);
            ReviewMotions.back().PictureNames.push_back(shot.FullName);
            // Each preview is followed by its outline, giving sixteen shots a base in the order of
            // the moments, which the comparison of neighbours in CheckPictures needs.
            Shots.push_back(shot);
            Shots.push_back(MakeOutlineShot(shot));
        }
    }
    GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance();
    ClearPendingError();
    AddTechniqueShots(Shots, previews, training_bases);
}
