#include "TOOLS/DATA/READER/data_motion_list.h"

#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_curve_table.h"
#include "TOOLS/DATA/READER/data_fighter_body.h"
#include "TOOLS/DATA/READER/data_motion_source.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"
#include "TOOLS/MOTION/motion_list_writer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

const char *const DATA_MOTION_LIST::REQUIRED_NAMES[] = {
    "judokas_engaging_main_motion",
    "judokas_holding_main_motion",
    "judokas_losing_main_motion",
    "judokas_saluting_main_motion",
    "judokas_saluting_penalty_main_motion",
    "judokas_waiting_main_motion",
    "judokas_waiting_for_engaging_main_motion",
    "judokas_winning_main_motion",
    "judoka_1_losing_main_motion",
    "judoka_1_saluting_main_motion",
    "judoka_1_saluting_penalty_main_motion",
    "judoka_1_waiting_for_engaging_main_motion",
    "judoka_1_winning_main_motion",
    "judoka_2_losing_main_motion",
    "judoka_2_saluting_main_motion",
    "judoka_2_saluting_penalty_main_motion",
    "judoka_2_waiting_for_engaging_main_motion",
    "judoka_2_winning_main_motion",
    "referee_standing_main_motion",
    "referee_walking_forward_main_motion",
    "referee_walking_backward_main_motion",
    "referee_strafing_left_main_motion",
    "referee_strafing_right_main_motion",
    "referee_saying_bow_main_motion",
    "referee_raising_hand_main_motion",
    "referee_saying_ippon_left_main_motion",
    "referee_saying_ippon_right_main_motion",
    "referee_saying_waza_ari_left_main_motion",
    "referee_saying_waza_ari_right_main_motion",
    "referee_saying_yuko_left_main_motion",
    "referee_saying_yuko_right_main_motion",
    "referee_saying_koka_left_main_motion",
    "referee_saying_koka_right_main_motion",
    "referee_saying_matte_left_main_motion",
    "referee_saying_matte_right_main_motion",
    "referee_saying_non_combativity_left_main_motion",
    "referee_saying_non_combativity_right_main_motion",
    "referee_saying_victory_left_main_motion",
    "referee_saying_victory_right_main_motion",
};
const INT32 DATA_MOTION_LIST::REQUIRED_NAME_COUNT = INT32(std::size(DATA_MOTION_LIST::REQUIRED_NAMES));

namespace
{
constexpr REAL32 FRAME_DURATION = 0.04f;
constexpr REAL32 RADIANS_PER_DEGREE = MATH_PI / 180.0f;
constexpr const char *EVENTS_FOLDER = "MOTION/EVENTS/";
constexpr const char *EVENTS_SUFFIX = "_events.txt";
constexpr const char *PLAYER_ONE = "player_1_";
constexpr const char *PLAYER_TWO = "player_2_";

enum class MOTION_ACTOR
{
    Pair,
    PlayerOne,
    PlayerTwo,
    Referee
};

struct ACTOR_NAME
{
    const char *Word;
    MOTION_ACTOR Actor;
    // The beginning of the names of its motions.
    const char *NamePrefix;
};
const ACTOR_NAME ACTOR_NAMES[] = {{"pair", MOTION_ACTOR::Pair, "judokas_"},
                                  {"player_1", MOTION_ACTOR::PlayerOne, "judoka_1_"},
                                  {"player_2", MOTION_ACTOR::PlayerTwo, "judoka_2_"},
                                  {"referee", MOTION_ACTOR::Referee, "referee_"}};

// The tracks of the pair's frame, with their component counts.
struct TRACK_NAME
{
    const char *Field;
    INT32 ComponentCount;
};
const TRACK_NAME TRACK_NAMES[] = {{"ground_translation_velocity", 3}, {"ground_rotation_velocity", 4},
                                  {"ground_translation", 3},          {"ground_position", 3},
                                  {"player_1_ground_translation", 3}, {"player_2_ground_translation", 3}};

// How a segment runs into its key: easing in and out, accelerating into the key (a throw) or
// at one speed.
enum class MOTION_EASING
{
    Ease,
    Snap,
    Linear
};

struct MOTION_KEY
{
    INT32 Frame = 0;
    INT32 Line = 0;
    // One pose per fighter that moves.
    std::vector<const DATA_POSE *> Poses;
    MOTION_EASING Easing = MOTION_EASING::Ease;
};

// A place of a fighter's root in the pair's frame.
struct PLACE_KEY
{
    INT32 Frame = 0;
    MATH_VECTOR_3 Position;
    // Yaw about the vertical, pitch and roll, in degrees.
    REAL32 Angles[3] = {};
    MOTION_EASING Easing = MOTION_EASING::Ease;
};

// A contact of a hand or a foot from its frame on: held to a point of the partner (a hand's
// grip, "hold"; a foot's reap or sweep, "reach"), kept where it stands ("plant"), or let go.
enum class CONTACT_KIND
{
    Hold,
    Reach,
    Plant,
    Release
};

struct CONTACT_KEY
{
    INT32 Frame = 0;
    INT32 Line = 0;
    CONTACT_KIND Kind = CONTACT_KIND::Release;
    // The fighter of the motion (0 or 1) and the node at the limb's end.
    INT32 Fighter = 0;
    INT32 EndNode = -1;
    // The partner's point of a hold or a reach.
    const DATA_SKELETON_POINT *Point = nullptr;
    // Where the limb's middle joint bends, in the frame of the trunk node the limb hangs from,
    // when the key names it.
    bool ItHasPole = false;
    MATH_VECTOR_3 Pole;
};

struct TRACK_KEY
{
    INT32 Frame = 0;
    std::array<REAL32, 4> Value = {};
};

struct MOTION_TRACK
{
    std::string Field;
    std::vector<TRACK_KEY> Keys;
};

struct MOTION_DESCRIPTION
{
    std::string Name;
    std::string Path;
    INT32 Line = 0;
    MOTION_ACTOR Actor = MOTION_ACTOR::Pair;
    bool ItCycles = false;
    REAL32 Distance = 1.0f;
    bool ItHasDirection = false;
    REAL32 Direction = 0.0f;
    bool ItHasCamera = false;
    REAL32 Camera = 0.0f;
    bool ItIsSacrifice = false;
    bool ItHasFreeHands = false;
    std::vector<MOTION_KEY> Keys;
    // The places of each fighter of the motion, in frame order.
    std::vector<PLACE_KEY> Places[2];
    std::vector<DATA_MOTION_MARK> Phases;
    std::vector<DATA_MOTION_MARK> Events;
    // The contacts, in line order.
    std::vector<CONTACT_KEY> Contacts;
    std::vector<MOTION_TRACK> Tracks;
    // The frame of the last key line, which "+N" counts from; -1 before the first.
    INT32 LastFrame = -1;
    // A line of the motion was refused.
    bool ItHasRefusedLines = false;
};

bool HasText(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

bool BeginsWith(const std::string &text, const std::string &prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The text with the first occurrence of one part replaced by another.
std::string ReplaceFirst(std::string text, const std::string &part, const std::string &replacement)
{
    const size_t index = text.find(part);
    if (index != std::string::npos)
        text.replace(index, part.size(), replacement);
    return text;
}

void ReadKeyLine(DATA_REPORT &report, const std::vector<std::string> &fields, const std::string &path,
                 INT32 line, const DATA_SKELETON &skeleton, const DATA_POSE_TABLE &poses,
                 MOTION_DESCRIPTION &description);

// Reads the lines of motions.txt and its includes into descriptions; reports every error.
void ReadDescriptions(DATA_REPORT &report, const std::vector<DATA_SOURCE_LINE> &lines,
                      const DATA_SKELETON &skeleton, const DATA_POSE_TABLE &poses,
                      std::vector<MOTION_DESCRIPTION> &descriptions)
{
    for (const DATA_SOURCE_LINE &source : lines)
    {
        const std::string &path = source.Path;
        const INT32 line = source.Line;
        const std::vector<std::string> fields = GetTextFields(source.Text);
        if (fields.empty())
            continue;
        if (fields[0] == "motion")
        {
            MOTION_DESCRIPTION description;
            description.Path = path;
            description.Line = line;
            const ACTOR_NAME *actor = nullptr;
            for (const ACTOR_NAME &candidate : ACTOR_NAMES)
            {
                if (fields.size() >= 3 && fields[2] == candidate.Word)
                    actor = &candidate;
            }
            if (fields.size() < 3 || !IsLogicalFileName(fields[1]) || actor == nullptr)
            {
                report.AddSourceError(path, line,
                                      "expected motion, a lower-case name and pair, player_1, player_2 or "
                                      "referee");
                descriptions.push_back(description);
                continue;
            }
            description.Name = fields[1];
            description.Actor = actor->Actor;
            if (!BeginsWith(description.Name, actor->NamePrefix))
                report.AddSourceError(path, line,
                                      std::string("the motions of ") + actor->Word + " are named " +
                                          actor->NamePrefix + "...: " + description.Name);
            for (size_t field = 3; field < fields.size(); ++field)
            {
                if (fields[field] == "cycles")
                    description.ItCycles = true;
                else if (fields[field] == "distance" && field + 1 < fields.size() &&
                         ReadSourceReal(description.Distance, fields[field + 1]) &&
                         description.Distance >= 0.0f)
                    ++field;
                else if (fields[field] == "direction" && field + 1 < fields.size() &&
                         ReadSourceReal(description.Direction, fields[field + 1]) &&
                         std::fabs(description.Direction) <= 360.0f)
                {
                    description.ItHasDirection = true;
                    ++field;
                }
                else if (fields[field] == "camera" && field + 1 < fields.size() &&
                         ReadSourceReal(description.Camera, fields[field + 1]) &&
                         std::fabs(description.Camera) <= 360.0f)
                {
                    description.ItHasCamera = true;
                    ++field;
                }
                else if (fields[field] == "sacrifice")
                    description.ItIsSacrifice = true;
                else if (fields[field] == "free_hands")
                    description.ItHasFreeHands = true;
                else
                {
                    report.AddSourceError(path, line,
                                          "unknown motion option (cycles, distance D, direction DEGREES, "
                                          "camera DEGREES, sacrifice, free_hands): " +
                                              fields[field]);
                    break;
                }
            }
            descriptions.push_back(description);
            continue;
        }
        if (descriptions.empty())
        {
            report.AddSourceError(path, line, "a key line before the first motion line");
            continue;
        }
        MOTION_DESCRIPTION &description = descriptions.back();
        if (description.Name.empty())
            continue;
        const INT32 line_error_count = report.GetErrorCount();
        ReadKeyLine(report, fields, path, line, skeleton, poses, description);
        description.ItHasRefusedLines =
            description.ItHasRefusedLines || report.GetErrorCount() != line_error_count;
    }
}

// The phases a motion's keys may mark: a throw's, then the ground's.
const char *const PHASE_NAMES[] = {"grip",    "kuzushi", "tsukuri", "kake", "fall",   "ukemi",
                                   "recover", "entry",   "control", "lock", "release"};

// Reads the easing word that may end a key line: true, with the easing, when the field is one.
bool ReadEasing(MOTION_EASING &easing, const std::string &field)
{
    if (field == "snap")
        easing = MOTION_EASING::Snap;
    else if (field == "linear")
        easing = MOTION_EASING::Linear;
    else
        return false;
    return true;
}

// The index of the fighter of the description that the word names (player_1, player_2, or
// referee for the referee); -1 when it names none.
INT32 FindFighter(const MOTION_DESCRIPTION &description, const std::string &word)
{
    switch (description.Actor)
    {
    case MOTION_ACTOR::Pair:
        return word == "player_1" ? 0 : word == "player_2" ? 1 : -1;
    case MOTION_ACTOR::PlayerOne:
        return word == "player_1" ? 0 : -1;
    case MOTION_ACTOR::PlayerTwo:
        return word == "player_2" ? 0 : -1;
    case MOTION_ACTOR::Referee:
        return word == "referee" ? 0 : -1;
    }
    return -1;
}

// Reads the frame that begins a key line: a whole number, or "+N" frames after the previous
// key line of the motion. False with the error reported.
bool ReadKeyFrame(DATA_REPORT &report, const std::string &field, const std::string &path, INT32 line,
                  const MOTION_DESCRIPTION &description, INT32 &frame)
{
    const bool it_is_relative = !field.empty() && field[0] == '+';
    const std::string digits = it_is_relative ? field.substr(1) : field;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 5)
    {
        report.AddSourceError(path, line, "a key line begins with its frame, a whole number or +N: " + field);
        return false;
    }
    frame = std::stoi(digits);
    if (it_is_relative)
    {
        if (description.LastFrame < 0)
        {
            report.AddSourceError(path, line, "+N counts from a key line before it: " + field);
            return false;
        }
        frame += description.LastFrame;
    }
    return true;
}

// Reads "place FIGHTER X Y Z YAW PITCH ROLL [snap|linear]".
void ReadPlaceLine(DATA_REPORT &report, const std::vector<std::string> &fields, const std::string &path,
                   INT32 line, INT32 frame, MOTION_DESCRIPTION &description)
{
    const INT32 fighter = fields.size() >= 3 ? FindFighter(description, fields[2]) : -1;
    PLACE_KEY key;
    key.Frame = frame;
    REAL32 values[6] = {};
    bool it_is_valid =
        fighter >= 0 && (fields.size() == 9 || (fields.size() == 10 && ReadEasing(key.Easing, fields[9])));
    for (size_t value = 0; it_is_valid && value < 6; ++value)
        it_is_valid = ReadSourceReal(values[value], fields[3 + value]);
    if (!it_is_valid)
    {
        report.AddSourceError(
            path, line,
            "expected place, a fighter of the motion, X Y Z in metres, yaw, pitch and roll in "
            "degrees, and snap or linear");
        return;
    }
    std::vector<PLACE_KEY> &places = description.Places[fighter];
    if (!places.empty() && frame <= places.back().Frame)
    {
        report.AddSourceError(path, line, "the frames of a fighter's places rise: " + std::to_string(frame));
        return;
    }
    key.Position = MATH_VECTOR_3(values[0], values[1], values[2]);
    std::copy(values + 3, values + 6, key.Angles);
    places.push_back(key);
}

// Reads "phase NAME" or "event TOKEN".
void ReadMarkLine(DATA_REPORT &report, const std::vector<std::string> &fields, const std::string &path,
                  INT32 line, INT32 frame, MOTION_DESCRIPTION &description)
{
    const bool it_is_phase = fields[1] == "phase";
    if (fields.size() != 3)
    {
        report.AddSourceError(path, line,
                              it_is_phase ? "a phase line names one phase" : "an event line names one token");
        return;
    }
    const std::string &name = fields[2];
    if (it_is_phase)
    {
        if (std::find(std::begin(PHASE_NAMES), std::end(PHASE_NAMES), name) == std::end(PHASE_NAMES))
        {
            std::string names;
            for (const char *phase : PHASE_NAMES)
                names += std::string(names.empty() ? "" : ", ") + phase;
            report.AddSourceError(path, line, "not a phase (" + names + "): " + name);
            return;
        }
        if (!description.Phases.empty() && frame <= description.Phases.back().Frame)
        {
            report.AddSourceError(path, line, "the frames of the phases rise: " + std::to_string(frame));
            return;
        }
        description.Phases.push_back({frame, line, name});
        return;
    }
    if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") !=
        std::string::npos)
    {
        report.AddSourceError(path, line, "an event token is letters, digits and '_': " + name);
        return;
    }
    description.Events.push_back({frame, line, name});
}

// Reads "hold FIGHTER HAND POINT [pole X Y Z]", "reach FIGHTER FOOT POINT [pole X Y Z]",
// "plant FIGHTER FOOT" or "release FIGHTER HAND|FOOT": a hand is a node named "..._wrist", a
// foot one named "..._ankle".
void ReadContactLine(DATA_REPORT &report, const std::vector<std::string> &fields, const std::string &path,
                     INT32 line, INT32 frame, const DATA_SKELETON &skeleton, MOTION_DESCRIPTION &description)
{
    const std::string &word = fields[1];
    CONTACT_KEY key;
    key.Frame = frame;
    key.Line = line;
    key.Kind = word == "hold"    ? CONTACT_KIND::Hold
               : word == "reach" ? CONTACT_KIND::Reach
               : word == "plant" ? CONTACT_KIND::Plant
                                 : CONTACT_KIND::Release;
    const bool it_names_point = key.Kind == CONTACT_KIND::Hold || key.Kind == CONTACT_KIND::Reach;
    key.Fighter = fields.size() >= 3 ? FindFighter(description, fields[2]) : -1;
    key.EndNode = fields.size() >= 4 ? skeleton.FindNode(fields[3]) : -1;
    const std::string end = key.EndNode < 0 ? "" : fields[3];
    const bool it_is_hand = end.size() > 6 && end.compare(end.size() - 6, 6, "_wrist") == 0;
    const bool it_is_foot = end.size() > 6 && end.compare(end.size() - 6, 6, "_ankle") == 0;
    const bool it_has_limb = key.Kind == CONTACT_KIND::Hold      ? it_is_hand
                             : key.Kind == CONTACT_KIND::Release ? it_is_hand || it_is_foot
                                                                 : it_is_foot;
    key.ItHasPole = it_names_point && fields.size() == 9 && fields[5] == "pole";
    bool it_is_valid =
        fields.size() == (it_names_point ? (key.ItHasPole ? 9u : 5u) : 4u) && key.Fighter >= 0 && it_has_limb;
    REAL32 pole[3] = {};
    for (size_t axis = 0; it_is_valid && key.ItHasPole && axis < 3; ++axis)
        it_is_valid = ReadSourceReal(pole[axis], fields[6 + axis]);
    key.Pole = MATH_VECTOR_3(pole[0], pole[1], pole[2]);
    if (it_is_valid && key.ItHasPole && key.Pole.GetLength() < 1e-3f)
        it_is_valid = false;
    if (!it_is_valid)
    {
        report.AddSourceError(path, line,
                              "expected " + word + ", a fighter of the motion, " +
                                  (key.Kind == CONTACT_KIND::Hold ? "a hand (..._wrist) and a point"
                                   : key.Kind == CONTACT_KIND::Release
                                       ? "a hand or a foot (..._wrist, ..._ankle)"
                                   : it_names_point ? "a foot (..._ankle) and a point"
                                                    : "a foot (..._ankle)") +
                                  (it_names_point ? ", and pole X Y Z (a direction) or nothing" : ""));
        return;
    }
    if (it_names_point)
    {
        key.Point = skeleton.FindPoint(fields[4]);
        if (key.Point == nullptr)
        {
            report.AddSourceError(
                path, line, "not a point of " + std::string(DATA_SKELETON::FILE_PATH) + ": " + fields[4]);
            return;
        }
        if (description.Actor != MOTION_ACTOR::Pair)
        {
            report.AddSourceError(path, line, "a hold or a reach takes a partner: the motion of a pair");
            return;
        }
    }
    for (const CONTACT_KEY &other : description.Contacts)
        if (other.Fighter == key.Fighter && other.EndNode == key.EndNode && frame < other.Frame)
        {
            report.AddSourceError(path, line,
                                  "the frames of a limb's contacts rise: " + std::to_string(frame));
            return;
        }
    description.Contacts.push_back(key);
}

// Reads "track FIELD X Y Z [W]".
void ReadTrackLine(DATA_REPORT &report, const std::vector<std::string> &fields, const std::string &path,
                   INT32 line, INT32 frame, MOTION_DESCRIPTION &description)
{
    const TRACK_NAME *track_name = nullptr;
    for (const TRACK_NAME &candidate : TRACK_NAMES)
    {
        if (fields.size() >= 3 && fields[2] == candidate.Field)
            track_name = &candidate;
    }
    if (track_name == nullptr)
    {
        report.AddSourceError(path, line,
                              "not a track of the pair's frame: " + (fields.size() >= 3 ? fields[2] : ""));
        return;
    }
    TRACK_KEY key;
    key.Frame = frame;
    bool it_is_valid = fields.size() == size_t(3 + track_name->ComponentCount);
    for (INT32 component = 0; it_is_valid && component < track_name->ComponentCount; ++component)
        it_is_valid = ReadSourceReal(key.Value[size_t(component)], fields[size_t(3 + component)]);
    if (!it_is_valid)
    {
        report.AddSourceError(path, line,
                              std::string(track_name->Field) + " takes " +
                                  std::to_string(track_name->ComponentCount) + " decimal numbers");
        return;
    }
    MOTION_TRACK *track = nullptr;
    for (MOTION_TRACK &candidate : description.Tracks)
    {
        if (candidate.Field == track_name->Field)
            track = &candidate;
    }
    if (track == nullptr)
    {
        description.Tracks.push_back({track_name->Field, {}});
        track = &description.Tracks.back();
    }
    if (!track->Keys.empty() && frame <= track->Keys.back().Frame)
    {
        report.AddSourceError(path, line, "the frames of a track rise: " + std::to_string(frame));
        return;
    }
    track->Keys.push_back(key);
}

// Reads "POSE [POSE] [snap|linear]", each pose a name or layered names "BASE+OVERLAY".
void ReadPoseLine(DATA_REPORT &report, const std::vector<std::string> &fields, const std::string &path,
                  INT32 line, INT32 frame, const DATA_POSE_TABLE &poses, MOTION_DESCRIPTION &description)
{
    const size_t pose_count = description.Actor == MOTION_ACTOR::Pair ? 2 : 1;
    MOTION_KEY key;
    key.Frame = frame;
    key.Line = line;
    const bool it_has_easing = fields.size() == 2 + pose_count && ReadEasing(key.Easing, fields.back());
    if (fields.size() != 1 + pose_count + (it_has_easing ? 1 : 0))
    {
        report.AddSourceError(path, line,
                              std::string("a key of ") + (pose_count == 2 ? "the pair names two poses"
                                                                          : "one fighter names one pose"));
        return;
    }
    bool it_has_poses = true;
    for (size_t pose = 0; pose < pose_count; ++pose)
    {
        std::string missing_name;
        key.Poses.push_back(poses.FindLayeredPose(fields[1 + pose], missing_name));
        if (key.Poses.back() == nullptr)
        {
            report.AddSourceError(
                path, line, "not a pose of " + std::string(DATA_POSE_TABLE::FILE_PATH) + ": " + missing_name);
            it_has_poses = false;
        }
    }
    if (!it_has_poses)
        return;
    if (description.Keys.empty() ? frame != 0 : frame <= description.Keys.back().Frame)
    {
        report.AddSourceError(path, line,
                              description.Keys.empty()
                                  ? "the first key is frame 0"
                                  : "the frames of the keys rise: " + std::to_string(frame));
        return;
    }
    description.Keys.push_back(key);
}

// Reads one key line of the description; reports what is wrong with it.
void ReadKeyLine(DATA_REPORT &report, const std::vector<std::string> &fields, const std::string &path,
                 INT32 line, const DATA_SKELETON &skeleton, const DATA_POSE_TABLE &poses,
                 MOTION_DESCRIPTION &description)
{
    INT32 frame = 0;
    if (!ReadKeyFrame(report, fields[0], path, line, description, frame))
        return;
    description.LastFrame = frame;
    const std::string word = fields.size() >= 2 ? fields[1] : "";
    if (word == "track")
        ReadTrackLine(report, fields, path, line, frame, description);
    else if (word == "place")
        ReadPlaceLine(report, fields, path, line, frame, description);
    else if (word == "phase" || word == "event")
        ReadMarkLine(report, fields, path, line, frame, description);
    else if (word == "hold" || word == "reach" || word == "plant" || word == "release")
        ReadContactLine(report, fields, path, line, frame, skeleton, description);
    else
        ReadPoseLine(report, fields, path, line, frame, poses, description);
}

// Tells whether the field is a track of the pair's frame.
bool IsTrackField(const std::string &field)
{
    for (const TRACK_NAME &track : TRACK_NAMES)
        if (field == track.Field)
            return true;
    return false;
}

// The fraction of a segment's way at the fraction of its time, by the easing of its key.
REAL32 GetEasedFraction(REAL32 fraction, MOTION_EASING easing)
{
    switch (easing)
    {
    case MOTION_EASING::Snap:
        return fraction * fraction;
    case MOTION_EASING::Linear:
        return fraction;
    default:
        return (1.0f - std::cos(fraction * MATH_PI)) * 0.5f;
    }
}

// The segment of rising keys around the frame: the index of the key at or before it (the
// first one before the first key) and the eased fraction of the way to the next one, 0 beyond
// the last key.
template <class KEY> size_t FindSegment(const std::vector<KEY> &keys, INT32 frame, REAL32 &fraction)
{
    size_t key = 0;
    while (key + 1 < keys.size() && keys[key + 1].Frame <= frame)
        ++key;
    fraction = 0.0f;
    if (key + 1 < keys.size() && frame > keys[key].Frame)
        fraction =
            GetEasedFraction(REAL32(frame - keys[key].Frame) / REAL32(keys[key + 1].Frame - keys[key].Frame),
                             keys[key + 1].Easing);
    return key;
}

// The rotation of yaw (about the vertical), pitch and roll in degrees: roll first, yaw last.
MATH_ROTATION GetPlaceRotation(const REAL32 angles[3])
{
    MATH_MATRIX_4X4 matrix = MATH_MATRIX_4X4::Identity;
    matrix.TurnZ(angles[2] * RADIANS_PER_DEGREE);
    matrix.TurnX(angles[1] * RADIANS_PER_DEGREE);
    matrix.TurnY(std::sin(angles[0] * RADIANS_PER_DEGREE), std::cos(angles[0] * RADIANS_PER_DEGREE));
    return matrix.GetRotation();
}

// The ground node of a fighter in the pair's frame: player 1 half the distance behind the
// centre, player 2 half the distance before it, turned to face the first (as the models hold
// it); the referee at the centre.
MATH_MATRIX_4X4 GetGroundMatrix(const MOTION_DESCRIPTION &description, INT32 fighter)
{
    MATH_MATRIX_4X4 ground;
    if (description.Actor == MOTION_ACTOR::Referee)
        return MATH_MATRIX_4X4::Identity;
    ground.SetFromPose(MATH_VECTOR_3(0.0f, 0.0f, (fighter == 0 ? -0.5f : 0.5f) * description.Distance),
                       fighter == 0 ? MATH_ROTATION(0.0f, 0.0f, 0.0f, 1.0f)
                                    : MATH_ROTATION(0.0f, 1.0f, 0.0f, 0.0f));
    return ground;
}

// The root's place at the frame from the fighter's place keys, in his ground's frame: the
// pose's own offset and turn of the root, in the placed frame.
void PlaceRoot(const std::vector<PLACE_KEY> &places, INT32 frame, const MATH_MATRIX_4X4 &ground,
               const MATH_VECTOR_3 &pose_translation, const MATH_ROTATION &pose_rotation,
               std::array<REAL32, 4> &translation, MATH_ROTATION &rotation)
{
    REAL32 fraction = 0.0f;
    const size_t key = FindSegment(places, frame, fraction);
    const PLACE_KEY &from = places[key];
    const PLACE_KEY &to = key + 1 < places.size() ? places[key + 1] : from;
    const MATH_VECTOR_3 position = from.Position + (to.Position - from.Position) * fraction;
    MATH_ROTATION turn = GetPlaceRotation(from.Angles);
    if (fraction > 0.0f)
        turn.SetSlerp(GetPlaceRotation(from.Angles), GetPlaceRotation(to.Angles), fraction);
    MATH_MATRIX_4X4 placed;
    placed.SetFromPose(position, turn);
    MATH_MATRIX_4X4 pose;
    pose.SetFromPose(pose_translation, pose_rotation);
    MATH_MATRIX_4X4 ground_inverse;
    ground_inverse.SetInverse(ground);
    MATH_MATRIX_4X4 root;
    root.Multiply(pose, placed);
    root.Multiply(root, ground_inverse);
    const MATH_VECTOR_3 root_translation = root.GetTranslation();
    translation = {root_translation.X, root_translation.Y, root_translation.Z, 0.0f};
    rotation = root.GetRotation();
}

// How far beyond the holding arm's length a held point may lie before the partner's limb is
// drawn (a grip takes up that much of the cloth), and how much shorter than the arm the drawn
// limb then brings it: the elbow a little bent.
constexpr REAL32 HELD_LIMB_TOLERANCE = 0.02f;
constexpr REAL32 HELD_LIMB_SLACK = 0.005f;

// Where a planted foot stays: the place it stood at its plant key.
struct PLANTED_FOOT
{
    const CONTACT_KEY *Key = nullptr;
    MATH_VECTOR_3 Place;
};

// A hold or a reach that a free hand or foot comes to over the frames before its key: from the
// last pose key before it (or the limb's release, when later) the limb's end moves from where its
// pose puts it to the point, eased in and out, rather than jumping there at the key.
struct CONTACT_APPROACH
{
    const CONTACT_KEY *Key = nullptr;
    INT32 FirstFrame = 0;
};

std::vector<CONTACT_APPROACH> GetContactApproaches(const std::vector<CONTACT_KEY> &contacts,
                                                   const std::vector<MOTION_KEY> &keys)
{
    std::vector<CONTACT_APPROACH> approaches;
    for (size_t index = 0; index < contacts.size(); ++index)
    {
        const CONTACT_KEY &key = contacts[index];
        if (key.Kind != CONTACT_KIND::Hold && key.Kind != CONTACT_KIND::Reach)
            continue;
        INT32 first_frame = 0;
        for (const MOTION_KEY &pose_key : keys)
            if (pose_key.Frame < key.Frame)
                first_frame = std::max(first_frame, pose_key.Frame);
        // The limb's key before this one: only a free limb comes over, not one held, reaching or
        // planted until the key.
        const CONTACT_KEY *before = nullptr;
        for (size_t other = 0; other < index; ++other)
            if (contacts[other].Fighter == key.Fighter && contacts[other].EndNode == key.EndNode)
                before = &contacts[other];
        if (before != nullptr && before->Kind != CONTACT_KIND::Release)
            continue;
        if (before != nullptr)
            first_frame = std::max(first_frame, before->Frame);
        if (first_frame + 1 < key.Frame)
            approaches.push_back({&key, first_frame});
    }
    return approaches;
}

// The contact of a limb at a frame: its last key at or before it, or the hold or reach it comes
// to, with the share of the way from where its pose puts it.
struct LIMB_CONTACT
{
    const CONTACT_KEY *Key = nullptr;
    REAL32 Share = 1.0f;
    MATH_VECTOR_3 PosePlace;
};

// The limb's pole in the pair's frame: the key's direction in the frame of the node its root
// hangs from.
MATH_VECTOR_3 GetPole(const DATA_FIGHTER_BODY &body, const CONTACT_KEY &key)
{
    const std::vector<DATA_SKELETON_NODE> &nodes = body.GetSkeleton().GetNodes();
    const INT32 root_node = nodes[size_t(nodes[size_t(key.EndNode)].ParentIndex)].ParentIndex;
    const INT32 trunk_node = nodes[size_t(root_node)].ParentIndex;
    REAL32 direction[4];
    body.GetNodeMatrix(trunk_node < 0 ? root_node : trunk_node)
        .GetRowProduct(direction, key.Pole.X, key.Pole.Y, key.Pole.Z, 0.0f);
    return MATH_VECTOR_3(direction[0], direction[1], direction[2]);
}

// A hand holding a point of the partner's free arm or leg that lies beyond its reach draws that
// limb towards its shoulder, as far as the hand then reaches the point with the elbow a little
// bent: the partner's limb gives way to the hold rather than the hand letting go.
void DrawHeldLimbs(const std::map<std::pair<INT32, INT32>, LIMB_CONTACT> &current,
                   std::vector<DATA_FIGHTER_BODY> &bodies)
{
    if (bodies.size() != 2)
        return;
    for (const auto &[limb, contact] : current)
    {
        const CONTACT_KEY *key = contact.Key;
        if (key->Kind != CONTACT_KIND::Hold || contact.Share < 1.0f)
            continue;
        DATA_FIGHTER_BODY &body = bodies[size_t(limb.first)];
        DATA_FIGHTER_BODY &partner = bodies[size_t(1 - limb.first)];
        const INT32 held_end = partner.GetLimbEnd(key->Point->NodeIndex);
        const auto held_contact = current.find({1 - limb.first, held_end});
        if (held_end < 0 ||
            (held_contact != current.end() && held_contact->second.Key->Kind != CONTACT_KIND::Release))
            continue;
        const std::vector<DATA_SKELETON_NODE> &nodes = body.GetSkeleton().GetNodes();
        const INT32 root_node = nodes[size_t(nodes[size_t(limb.second)].ParentIndex)].ParentIndex;
        const REAL32 length = body.GetLimbLength(limb.second);
        if ((partner.GetPointPosition(*key->Point) - body.GetNodePosition(root_node)).GetLength() >
            length + HELD_LIMB_TOLERANCE)
            partner.DrawPoint(*key->Point, body.GetNodePosition(root_node), length - HELD_LIMB_SLACK);
    }
}

// Brings each hand and foot in contact at the frame to its place, by the two-bone solve of its
// limb: planted feet first, where they stood at their plant key, then the holds and reaches, to
// the partner's point as the partner stands, and the free limbs coming to a hold or a reach part
// of the way from their pose's place. Limbs go fighter by fighter, in node order, and the holds
// and reaches twice, so that a hand on a partner's arm follows that arm's own hold; before the
// second time a held free limb out of the hand's reach is drawn to it.
void ApplyContacts(const std::vector<CONTACT_KEY> &contacts, const std::vector<CONTACT_APPROACH> &approaches,
                   INT32 frame, std::vector<DATA_FIGHTER_BODY> &bodies,
                   std::map<std::pair<INT32, INT32>, PLANTED_FOOT> &planted_feet)
{
    std::map<std::pair<INT32, INT32>, LIMB_CONTACT> current;
    for (const CONTACT_KEY &key : contacts)
        if (key.Frame <= frame)
            current[{key.Fighter, key.EndNode}] = {&key, 1.0f, {}};
    for (const CONTACT_APPROACH &approach : approaches)
        if (approach.FirstFrame < frame && frame < approach.Key->Frame && bodies.size() == 2)
            current[{approach.Key->Fighter, approach.Key->EndNode}] = {
                approach.Key,
                GetEasedFraction(REAL32(frame - approach.FirstFrame) /
                                     REAL32(approach.Key->Frame - approach.FirstFrame),
                                 MOTION_EASING::Ease),
                bodies[size_t(approach.Key->Fighter)].GetNodePosition(approach.Key->EndNode)};
    for (const INT32 pass : {0, 1, 2})
    {
        if (pass == 2)
            DrawHeldLimbs(current, bodies);
        for (const auto &[limb, contact] : current)
        {
            const CONTACT_KEY *key = contact.Key;
            DATA_FIGHTER_BODY &body = bodies[size_t(limb.first)];
            if (key->Kind == CONTACT_KIND::Plant && pass == 0)
            {
                PLANTED_FOOT &foot = planted_feet[limb];
                if (foot.Key != key)
                    foot = {key, body.GetNodePosition(limb.second)};
                body.Reach(limb.second, foot.Place);
            }
            else if ((key->Kind == CONTACT_KIND::Hold || key->Kind == CONTACT_KIND::Reach) && pass > 0 &&
                     bodies.size() == 2)
            {
                const MATH_VECTOR_3 point = bodies[size_t(1 - limb.first)].GetPointPosition(*key->Point);
                const MATH_VECTOR_3 target =
                    contact.Share >= 1.0f ? point
                                          : contact.PosePlace + (point - contact.PosePlace) * contact.Share;
                if (key->ItHasPole)
                    body.Reach(limb.second, target, GetPole(body, *key));
                else
                    body.Reach(limb.second, target);
            }
        }
    }
}

// Turns each rotation sample into the half of the quaternions' sphere of the sample before it:
// the same turn, so that a turn past half a circle (a fighter thrown over) is not stored as a
// jump from one sign to the other between two frames.
void KeepRotationsContinuous(DATA_SAMPLED_MOTION &motion)
{
    const std::string ending = "_rotation";
    for (DATA_MOTION_CURVE &curve : motion.Curves)
    {
        if (curve.FieldName.size() < ending.size() ||
            curve.FieldName.compare(curve.FieldName.size() - ending.size(), ending.size(), ending) != 0)
            continue;
        for (size_t sample = 1; sample < curve.Samples.size(); ++sample)
        {
            const std::array<REAL32, 4> &before = curve.Samples[sample - 1];
            std::array<REAL32, 4> &value = curve.Samples[sample];
            if (before[0] * value[0] + before[1] * value[1] + before[2] * value[2] + before[3] * value[3] <
                0.0f)
                for (REAL32 &component : value)
                    component = -component;
        }
    }
}

// The frames each hold, reach and plant of the description lasts: up to the limb's next contact
// key or the motion's end.
std::vector<DATA_MOTION_CONTACT> GetContactRanges(const MOTION_DESCRIPTION &description,
                                                  const std::vector<CONTACT_APPROACH> &approaches,
                                                  const DATA_SKELETON &skeleton, INT32 frame_count)
{
    std::vector<DATA_MOTION_CONTACT> ranges;
    const std::vector<CONTACT_KEY> &contacts = description.Contacts;
    for (size_t index = 0; index < contacts.size(); ++index)
    {
        const CONTACT_KEY &key = contacts[index];
        if (key.Kind == CONTACT_KIND::Release)
            continue;
        DATA_MOTION_CONTACT range;
        range.Kind = key.Kind == CONTACT_KIND::Hold    ? DATA_MOTION_CONTACT_KIND::Hold
                     : key.Kind == CONTACT_KIND::Reach ? DATA_MOTION_CONTACT_KIND::Reach
                                                       : DATA_MOTION_CONTACT_KIND::Plant;
        range.Fighter = description.Actor == MOTION_ACTOR::PlayerTwo ? 1 : key.Fighter;
        range.EndNode = key.EndNode;
        range.PointIndex = key.Point == nullptr ? -1 : INT32(key.Point - skeleton.GetPoints().data());
        range.FirstFrame = key.Frame;
        range.EndFrame = frame_count;
        range.ApproachFrame = key.Frame;
        for (const CONTACT_APPROACH &approach : approaches)
            if (approach.Key == &key)
                range.ApproachFrame = approach.FirstFrame;
        range.Line = key.Line;
        // The limb's next key ends it; of two keys at one frame the later line holds.
        for (size_t next = 0; next < contacts.size(); ++next)
            if (next != index && contacts[next].Fighter == key.Fighter &&
                contacts[next].EndNode == key.EndNode &&
                (contacts[next].Frame > key.Frame || (contacts[next].Frame == key.Frame && next > index)))
                range.EndFrame = std::min(range.EndFrame, contacts[next].Frame);
        if (range.EndFrame > range.FirstFrame)
            ranges.push_back(range);
    }
    return ranges;
}

// Samples the description's curves, one sample per frame.
DATA_SAMPLED_MOTION SampleMotion(const MOTION_DESCRIPTION &description, const DATA_SKELETON &skeleton)
{
    DATA_SAMPLED_MOTION motion;
    motion.Name = description.Name;
    motion.ItCycles = description.ItCycles;
    motion.Path = description.Path;
    motion.Line = description.Line;
    motion.Phases = description.Phases;
    motion.KeyEvents = description.Events;
    motion.ItHasDirection = description.ItHasDirection;
    motion.Direction = description.Direction;
    motion.ItHasCamera = description.ItHasCamera;
    motion.Camera = description.Camera;
    motion.ItIsSacrifice = description.ItIsSacrifice;
    motion.ItHasFreeHands = description.ItHasFreeHands;
    const INT32 frame_count = description.Keys.back().Frame + 1;
    for (const MOTION_KEY &key : description.Keys)
        motion.KeyFrames.push_back(key.Frame);
    const std::vector<CONTACT_APPROACH> approaches =
        GetContactApproaches(description.Contacts, description.Keys);
    motion.Contacts = GetContactRanges(description, approaches, skeleton, frame_count);
    const std::vector<DATA_SKELETON_NODE> &nodes = skeleton.GetNodes();
    const size_t fighter_count = description.Keys[0].Poses.size();
    std::vector<DATA_FIGHTER_BODY> bodies;
    std::vector<size_t> first_curves;
    for (size_t pose = 0; pose < fighter_count; ++pose)
    {
        // The fighter in place: player 2 for the motions of judoka 2.
        const INT32 fighter = description.Actor == MOTION_ACTOR::PlayerTwo ? 1 : INT32(pose);
        const std::string prefix = fighter == 0 ? PLAYER_ONE : PLAYER_TWO;
        bodies.emplace_back(skeleton, GetGroundMatrix(description, fighter));
        first_curves.push_back(motion.Curves.size());
        motion.Curves.push_back({prefix + nodes[0].Name + "_translation", {}});
        for (const DATA_SKELETON_NODE &node : nodes)
            motion.Curves.push_back({prefix + node.Name + "_rotation", {}});
    }
    std::map<std::pair<INT32, INT32>, PLANTED_FOOT> planted_feet;
    for (INT32 frame = 0; frame < frame_count; ++frame)
    {
        std::vector<std::array<REAL32, 4>> translations;
        for (size_t pose = 0; pose < fighter_count; ++pose)
        {
            REAL32 fraction = 0.0f;
            const size_t key = FindSegment(description.Keys, frame, fraction);
            const MOTION_KEY &from = description.Keys[key];
            const MOTION_KEY &to = key + 1 < description.Keys.size() ? description.Keys[key + 1] : from;
            const DATA_POSE &a = *from.Poses[pose];
            const DATA_POSE &b = *to.Poses[pose];
            const MATH_VECTOR_3 pose_translation(
                a.Translation[0] + (b.Translation[0] - a.Translation[0]) * fraction,
                a.Translation[1] + (b.Translation[1] - a.Translation[1]) * fraction,
                a.Translation[2] + (b.Translation[2] - a.Translation[2]) * fraction);
            std::vector<MATH_ROTATION> rotations(nodes.size());
            for (size_t node = 0; node < nodes.size(); ++node)
            {
                rotations[node] = a.Rotations[node];
                if (fraction > 0.0f)
                    rotations[node].SetSlerp(a.Rotations[node], b.Rotations[node], fraction);
            }
            std::array<REAL32, 4> translation = {nodes[0].Offset[0] + pose_translation.X,
                                                 nodes[0].Offset[1] + pose_translation.Y,
                                                 nodes[0].Offset[2] + pose_translation.Z, 0.0f};
            const INT32 fighter = description.Actor == MOTION_ACTOR::PlayerTwo ? 1 : INT32(pose);
            if (!description.Places[pose].empty())
                PlaceRoot(description.Places[pose], frame, GetGroundMatrix(description, fighter),
                          pose_translation, rotations[0], translation, rotations[0]);
            bodies[pose].SetPose(MATH_VECTOR_3(translation[0], translation[1], translation[2]), rotations);
            translations.push_back(translation);
        }
        ApplyContacts(description.Contacts, approaches, frame, bodies, planted_feet);
        for (size_t pose = 0; pose < fighter_count; ++pose)
        {
            motion.Curves[first_curves[pose]].Samples.push_back(translations[pose]);
            const std::vector<MATH_ROTATION> &rotations = bodies[pose].GetRotations();
            for (size_t node = 0; node < nodes.size(); ++node)
                motion.Curves[first_curves[pose] + 1 + node].Samples.push_back(
                    {rotations[node].X, rotations[node].Y, rotations[node].Z, rotations[node].W});
        }
    }
    // A fighter's curves are in his own frame, below his ground node; the ground nodes stand
    // half the distance before and behind the pair's centre (the second one turned to face the
    // first, as the models hold it), unless a track of the description places them.
    if (description.Actor != MOTION_ACTOR::Referee)
    {
        for (size_t pose = 0; pose < fighter_count; ++pose)
        {
            const INT32 fighter = description.Actor == MOTION_ACTOR::PlayerTwo ? 1 : INT32(pose);
            const std::string field =
                std::string(fighter == 0 ? PLAYER_ONE : PLAYER_TWO) + "ground_translation";
            if (std::any_of(description.Tracks.begin(), description.Tracks.end(),
                            [&](const MOTION_TRACK &track) { return track.Field == field; }))
                continue;
            const REAL32 z = (fighter == 0 ? -0.5f : 0.5f) * description.Distance;
            motion.Curves.push_back(
                {field, std::vector<std::array<REAL32, 4>>(size_t(frame_count), {0.0f, 0.0f, z, 0.0f})});
        }
    }
    for (const MOTION_TRACK &track : description.Tracks)
    {
        DATA_MOTION_CURVE curve{track.Field, {}};
        size_t key = 0;
        for (INT32 frame = 0; frame < frame_count; ++frame)
        {
            while (key + 1 < track.Keys.size() && track.Keys[key + 1].Frame <= frame)
                ++key;
            const TRACK_KEY &from = track.Keys[key];
            const TRACK_KEY &to = key + 1 < track.Keys.size() ? track.Keys[key + 1] : from;
            REAL32 fraction =
                to.Frame == from.Frame ? 0.0f : REAL32(frame - from.Frame) / REAL32(to.Frame - from.Frame);
            fraction = std::clamp(fraction, 0.0f, 1.0f);
            std::array<REAL32, 4> value = {};
            for (size_t component = 0; component < 4; ++component)
                value[component] =
                    from.Value[component] + (to.Value[component] - from.Value[component]) * fraction;
            curve.Samples.push_back(value);
        }
        motion.Curves.push_back(curve);
    }
    KeepRotationsContinuous(motion);
    return motion;
}

// The twin of a motion whose name holds "player_1_": the fighters exchanged (each fighter's
// curves are in his own frame, so they only change hands), the tracks of the pair's frame turned
// half a turn about the vertical axis.
DATA_SAMPLED_MOTION MakeTwin(const DATA_SAMPLED_MOTION &motion)
{
    DATA_SAMPLED_MOTION twin = motion;
    twin.Name = ReplaceFirst(motion.Name, PLAYER_ONE, PLAYER_TWO);
    for (DATA_MOTION_CONTACT &contact : twin.Contacts)
        contact.Fighter = 1 - contact.Fighter;
    for (DATA_MOTION_CURVE &curve : twin.Curves)
    {
        const bool it_is_track = IsTrackField(curve.FieldName);
        if (BeginsWith(curve.FieldName, PLAYER_ONE))
            curve.FieldName = PLAYER_TWO + curve.FieldName.substr(9);
        else if (BeginsWith(curve.FieldName, PLAYER_TWO))
            curve.FieldName = PLAYER_ONE + curve.FieldName.substr(9);
        if (!it_is_track)
            continue;
        for (std::array<REAL32, 4> &sample : curve.Samples)
        {
            sample[0] = -sample[0];
            sample[2] = -sample[2];
        }
    }
    // The curves in the order of the original's fighters: player 1's first.
    std::stable_sort(twin.Curves.begin(), twin.Curves.end(),
                     [](const DATA_MOTION_CURVE &a, const DATA_MOTION_CURVE &b)
                     { return BeginsWith(a.FieldName, PLAYER_ONE) && !BeginsWith(b.FieldName, PLAYER_ONE); });
    return twin;
}

REAL32 GetDuration(const DATA_SAMPLED_MOTION &motion)
{
    return REAL32(motion.ItCycles ? motion.GetFrameCount() : motion.GetFrameCount() - 1) * FRAME_DURATION;
}
} // namespace

bool DATA_MOTION_LIST::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    Motions.clear();
    if (!Skeleton.Read(report, data_folder) || !Poses.Read(report, data_folder, Skeleton))
        return false;
    std::vector<DATA_SOURCE_LINE> lines;
    if (!ReadMotionSource(report, data_folder, FILE_PATH, lines))
        return false;
    const INT32 error_count = report.GetErrorCount();
    std::vector<MOTION_DESCRIPTION> descriptions;
    ReadDescriptions(report, lines, Skeleton, Poses, descriptions);
    // Where each motion made so far is described: its file and line.
    std::map<std::string, std::pair<std::string, INT32>> name_lines;
    for (const MOTION_DESCRIPTION &description : descriptions)
    {
        if (description.Name.empty())
            continue;
        if (description.Keys.empty())
        {
            if (!description.ItHasRefusedLines)
                report.AddSourceError(description.Path, description.Line,
                                      "the motion has no key: " + description.Name);
            continue;
        }
        for (const MOTION_TRACK &track : description.Tracks)
        {
            for (INT32 pose = 0; pose < 2; ++pose)
                if (!description.Places[pose].empty() &&
                    track.Field == ((description.Actor == MOTION_ACTOR::PlayerTwo ? 1 : pose) == 0
                                        ? "player_1_ground_translation"
                                        : "player_2_ground_translation"))
                    report.AddSourceError(description.Path, description.Line,
                                          "a fighter is placed by his place keys or by " + track.Field +
                                              ", not both: " + description.Name);
            if (track.Keys.back().Frame > description.Keys.back().Frame)
                report.AddSourceError(description.Path, description.Line,
                                      "a key of " + track.Field +
                                          " lies beyond the motion's last frame: " + description.Name);
        }
        // The lines keyed beyond the end: places, phases and events.
        INT32 last_keyed_frame = 0;
        for (const std::vector<PLACE_KEY> &places : description.Places)
            if (!places.empty())
                last_keyed_frame = std::max(last_keyed_frame, places.back().Frame);
        for (const std::vector<DATA_MOTION_MARK> *marks : {&description.Phases, &description.Events})
            for (const DATA_MOTION_MARK &mark : *marks)
                last_keyed_frame = std::max(last_keyed_frame, mark.Frame);
        for (const CONTACT_KEY &contact : description.Contacts)
            last_keyed_frame = std::max(last_keyed_frame, contact.Frame);
        if (last_keyed_frame > description.Keys.back().Frame)
            report.AddSourceError(description.Path, description.Line,
                                  "a place, phase, event or contact lies beyond the motion's last frame " +
                                      std::to_string(description.Keys.back().Frame) + ": " +
                                      description.Name);
        std::vector<DATA_SAMPLED_MOTION> made = {SampleMotion(description, Skeleton)};
        if (HasText(description.Name, PLAYER_ONE))
            made.push_back(MakeTwin(made[0]));
        for (DATA_SAMPLED_MOTION &motion : made)
        {
            const auto [found, it_is_new] =
                name_lines.emplace(motion.Name, std::make_pair(description.Path, description.Line));
            if (!it_is_new)
            {
                const std::string other_file =
                    found->second.first == description.Path ? "" : found->second.first + " ";
                report.AddSourceError(description.Path, description.Line,
                                      "motion made twice (" + other_file + "line " +
                                          std::to_string(found->second.second) + "): " + motion.Name);
                continue;
            }
            const std::string events_path = EVENTS_FOLDER + motion.Name + EVENTS_SUFFIX;
            const std::string source_events_path = EVENTS_FOLDER + description.Name + EVENTS_SUFFIX;
            if (data_folder.HasFile(events_path))
                motion.EventsPath = events_path;
            else if (data_folder.HasFile(source_events_path))
                motion.EventsPath = source_events_path;
            Motions.push_back(motion);
        }
    }
    for (const DATA_SAMPLED_MOTION &motion : Motions)
    {
        const REAL32 duration = GetDuration(motion);
        const INT32 last_frame = motion.GetFrameCount() - 1;
        if (motion.Name == "judokas_engaging_main_motion" && REAL32(last_frame) * FRAME_DURATION < 0.55f)
            report.AddSourceError(motion.Path, motion.Line,
                                  "the engaging motion needs a frame between 0.55 and 0.65 s: " +
                                      motion.Name);
        if (HasText(motion.Name, "saluting") && duration > 4.0f)
            report.AddSourceError(motion.Path, motion.Line,
                                  "a salute lasts at most 4 s, well within the 5 s the match allows: " +
                                      motion.Name);
        if (BeginsWith(motion.Name, "referee_saying_") && motion.Name != "referee_saying_bow_main_motion" &&
            duration < 3.0f)
            report.AddSourceError(motion.Path, motion.Line,
                                  "a referee's gesture lasts 3 s or more: " + motion.Name);
    }
    for (const char *name : REQUIRED_NAMES)
    {
        if (name_lines.count(name) == 0)
            report.AddSourceError(FILE_PATH, 0,
                                  std::string("the game plays a motion that is not made: ") + name);
    }
    if (report.GetErrorCount() != error_count)
    {
        Motions.clear();
        return false;
    }
    std::sort(Motions.begin(), Motions.end(),
              [](const DATA_SAMPLED_MOTION &a, const DATA_SAMPLED_MOTION &b) { return a.Name < b.Name; });
    return true;
}

bool DATA_MOTION_LIST::WriteFiles(DATA_REPORT &report, const DATA_FOLDER &data_folder,
                                  DATA_GENERATED_FILE_TABLE &generated)
{
    // Field identifiers are numbered by first use: the skeleton's fields in file order come
    // first, so that the list's bytes do not depend on what ran before.
    VARIABLE_STACK_TABLE &fields = *VARIABLE_STACK_TABLE::GetInstance();
    for (const char *prefix : {PLAYER_ONE, PLAYER_TWO})
    {
        fields.GetFieldIdentifier(
            PRIMITIVE_NAME((prefix + Skeleton.GetNodes()[0].Name + "_translation").c_str()));
        for (const DATA_SKELETON_NODE &node : Skeleton.GetNodes())
            fields.GetFieldIdentifier(PRIMITIVE_NAME((prefix + node.Name + "_rotation").c_str()));
    }
    for (const TRACK_NAME &track : TRACK_NAMES)
        fields.GetFieldIdentifier(PRIMITIVE_NAME(track.Field));

    const INT32 error_count = report.GetErrorCount();
    std::vector<VARIABLE_MOTION_REF> motions;
    for (DATA_SAMPLED_MOTION &sampled : Motions)
    {
        VARIABLE_MOTION_CURVE_TABLE table;
        for (const DATA_MOTION_CURVE &source : sampled.Curves)
        {
            VARIABLE_MOTION_CURVE &curve = table.AddCurve();
            curve.FieldIdentifier = fields.GetFieldIdentifier(PRIMITIVE_NAME(source.FieldName.c_str()));
            curve.SampleDuration = PRIMITIVE_TIME(FRAME_DURATION);
            curve.SetSampleCount(INT32(source.Samples.size()));
            for (size_t sample = 0; sample < source.Samples.size(); ++sample)
                for (size_t component = 0; component < 4; ++component)
                    curve.GetSample(INT32(sample)).ComponentArray[component] =
                        source.Samples[sample][component];
        }
        VARIABLE_MOTION_REF motion(new VARIABLE_MOTION);
        motion->Name = PRIMITIVE_NAME(sampled.Name.c_str());
        motion->ItCycles = sampled.ItCycles;
        motion->Compress(table, table.GetMainPhase(sampled.ItCycles), 1);
        sampled.EventTimes.clear();
        sampled.EventSoundNames.clear();
        sampled.EventSoundPlaces.clear();
        // The events of the key lines first, baked as the lines of an events file, then those of
        // the motion's events file.
        for (const DATA_MOTION_MARK &event : sampled.KeyEvents)
        {
            const std::string line = std::to_string(event.Frame) + " " + event.Name;
            if (!motion->EventTable.AddEventFromLine(PRIMITIVE_TEXT(line.c_str())) || IsErrorPending())
                report.AddSourceError(sampled.Path, event.Line, "the event is refused: " + TakeError());
        }
        if (!sampled.EventsPath.empty())
        {
            const std::string path = std::string(data_folder.GetPhysicalPath().GetCharacters()) +
                                     GetBackslashPath(sampled.EventsPath);
            if (!motion->ReadEvents(PRIMITIVE_TEXT(path.c_str())) || IsErrorPending())
                report.AddSourceError(sampled.EventsPath, 0, "cannot be read: " + TakeError());
        }
        for (INT32 event = 0; event < motion->EventTable.GetItemCount(); ++event)
        {
            const REAL32 time = motion->EventTable[event].Time.GetSecondCount();
            sampled.EventTimes.push_back(time);
            if (motion->EventTable[event].Type == VARIABLE_MOTION_EVENT_TYPE_Sound)
            {
                sampled.EventSoundNames.push_back(motion->EventTable[event].Name.GetNameCharacters());
                sampled.EventSoundPlaces.push_back(
                    size_t(event) < sampled.KeyEvents.size()
                        ? std::make_pair(sampled.Path, sampled.KeyEvents[size_t(event)].Line)
                        : std::make_pair(sampled.EventsPath, 0));
            }
            if (!sampled.EventsPath.empty() && (time < 0.0f || time > GetDuration(sampled)))
                report.AddSourceError(sampled.EventsPath, 0,
                                      "an event lies outside the motion's " +
                                          std::to_string(GetDuration(sampled)) +
                                          " s: " + std::to_string(time));
        }
        motions.push_back(motion);
    }
    if (report.GetErrorCount() != error_count)
        return false;
    std::string message;
    if (!WriteMotionList(generated[LIST_FILE_NAME], message, motions))
    {
        report.AddError("the motion list cannot be written: " + message);
        return false;
    }
    return true;
}
