/*
 * Turns the motion source into sampled curves, one sample per frame, and then into the game's
 * compressed motion list. Read loads the skeleton, the poses and the source lines, gathers the
 * lines into descriptions, samples each, adds a twin with the fighters exchanged where the name
 * holds "player_1_", and checks the result against the names the game plays. WriteFiles needs the
 * motions and skeleton a successful Read left; it reads the events, compresses the curves and
 * writes the list. A rise of the report's error count decides failure, so one run reports many
 * errors.
 */
#include "TOOLS/DATA/data_motion_list.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_curve_table.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_motion_source.h"
#include "TOOLS/DATA/data_report.h"
#include "TOOLS/MOTION/motion_list_writer.h"

#include <algorithm>
#include <map>
#include <set>

// Read fails unless each of these is made. None holds "player_1_" or "player_2_", so no twin can
// supply one: the motions of judoka 1 and judoka 2 are each described on their own.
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
// The count follows the table, so a name is added in one place only.
const INT32 DATA_MOTION_LIST::REQUIRED_NAME_COUNT = INT32(std::size(DATA_MOTION_LIST::REQUIRED_NAMES));

namespace
{
// In seconds, which makes 25 frames a second: frame 25 falls at 1 s.
constexpr REAL32 FRAME_DURATION = 0.04f;
constexpr const char *EVENTS_FOLDER = "MOTION/EVENTS/";
constexpr const char *EVENTS_SUFFIX = "_events.txt";
// Both prefixes are 9 characters long, which MakeTwin relies on when it cuts them off.
constexpr const char *PLAYER_ONE = "player_1_";
constexpr const char *PLAYER_TWO = "player_2_";

// The actor decides how many poses a key names, which fighter's curves are filled and whether a
// ground translation is added.
enum class MOTION_ACTOR
{
    Pair,
    PlayerOne,
    PlayerTwo,
    Referee
};

struct ACTOR_NAME
{
    // The third field of a motion line.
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
    // How many numbers a key line of the track gives. A TRACK_KEY has room for four, and the
    // fourth stays 0 for the tracks of three.
    INT32 ComponentCount;
};
// WriteFiles numbers the fields in this order, and MakeTwin turns the curves whose names stand
// here, so a change of the table changes both.
const TRACK_NAME TRACK_NAMES[] = {{"ground_translation_velocity", 3}, {"ground_rotation_velocity", 4},
                                  {"ground_translation", 3},          {"ground_position", 3},
                                  {"player_1_ground_translation", 3}, {"player_2_ground_translation", 3}};

// The poses are pointers got from the pose table, which must stay as it is while the descriptions
// are in use.
struct MOTION_KEY
{
    INT32 Frame = 0;
    INT32 Line = 0;
    // One pose per fighter that moves.
    std::vector<const DATA_POSE *> Poses;
};

struct TRACK_KEY
{
    INT32 Frame = 0;
    std::array<REAL32, 4> Value = {};
};

// Keys has at least one item once a line is read, as a track is added only together with its first
// key; Read and SampleMotion rely on that.
struct MOTION_TRACK
{
    std::string Field;
    std::vector<TRACK_KEY> Keys;
};

// An empty Name marks a motion line that was refused as a whole: its key lines are skipped and no
// motion is made of it.
struct MOTION_DESCRIPTION
{
    std::string Name;
    std::string Path;
    INT32 Line = 0;
    MOTION_ACTOR Actor = MOTION_ACTOR::Pair;
    bool ItCycles = false;
    // How far apart the pair's ground nodes stand when no track places them.
    REAL32 Distance = 1.0f;
    std::vector<MOTION_KEY> Keys;
    std::vector<MOTION_TRACK> Tracks;
    // A line of the motion was refused.
    bool ItHasRefusedLines = false;
};

bool HasText(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

bool BeginsWith(const std::string &text, const std::string &prefix)
{
    // A text shorter than the prefix compares as unequal, so the length needs no test of its own.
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
                 INT32 line, const DATA_POSE_TABLE &poses, MOTION_DESCRIPTION &description);

// Reads the lines of motions.txt and its includes into descriptions; reports every error.
void ReadDescriptions(DATA_REPORT &report, const std::vector<DATA_SOURCE_LINE> &lines,
                      const DATA_POSE_TABLE &poses, std::vector<MOTION_DESCRIPTION> &descriptions)
{
    // A motion line opens a description, and the lines after it belong to the last one opened,
    // whichever file they come from.
    for (const DATA_SOURCE_LINE &source : lines)
    {
        const std::string &path = source.Path;
        const INT32 line = source.Line;
        const std::vector<std::string> fields = GetSourceFields(source.Text);
        if (fields.empty())
            continue;
        if (fields[0] == "motion")
        {
            MOTION_DESCRIPTION description;
            description.Path = path;
            description.Line = line;
            const ACTOR_NAME *actor = nullptr;
            // The actor stays null for an unknown or absent word, which refuses the line below.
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
                // The nameless description is added all the same, so that the key lines after it
                // are skipped with it and do not join the motion before.
                descriptions.push_back(description);
                continue;
            }
            description.Name = fields[1];
            description.Actor = actor->Actor;
            // A wrong prefix is reported, but the motion is kept so that its keys are checked too.
            if (!BeginsWith(description.Name, actor->NamePrefix))
                report.AddSourceError(path, line,
                                      std::string("the motions of ") + actor->Word + " are named " +
                                          actor->NamePrefix + "...: " + description.Name);
            // A distance takes the field after it along: in "motion NAME pair distance 1.2 cycles"
            // the loop reads field 3, passes over the number in field 4 and goes on with field 5.
            // A distance with no number, or with one below 0, ends in the error branch, which
            // stops at the first bad option.
            for (size_t field = 3; field < fields.size(); ++field)
            {
                if (fields[field] == "cycles")
                    description.ItCycles = true;
                else if (fields[field] == "distance" && field + 1 < fields.size() &&
                         ReadSourceReal(description.Distance, fields[field + 1]) &&
                         description.Distance >= 0.0f)
                    ++field;
                else
                {
                    report.AddSourceError(path, line,
                                          "unknown motion option (cycles, distance D): " + fields[field]);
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
        // ReadKeyLine returns nothing, so a refusal is seen by the error count. The flag lets Read
        // tell a motion without keys from one whose key lines were refused.
        const INT32 line_error_count = report.GetErrorCount();
        ReadKeyLine(report, fields, path, line, poses, description);
        description.ItHasRefusedLines =
            description.ItHasRefusedLines || report.GetErrorCount() != line_error_count;
    }
}

// Reads one key or track line of the description; reports what is wrong with it.
void ReadKeyLine(DATA_REPORT &report, const std::vector<std::string> &fields, const std::string &path,
                 INT32 line, const DATA_POSE_TABLE &poses, MOTION_DESCRIPTION &description)
{
    {
        INT32 frame = 0;
        REAL32 frame_value = 0.0f;
        // Only digits pass, five at most, so "-1", "2.5" and "1e3" are refused. The greatest
        // frame, 99999, is still exact in a REAL32.
        if (!ReadSourceReal(frame_value, fields[0]) ||
            fields[0].find_first_not_of("0123456789") != std::string::npos || fields[0].size() > 5)
        {
            report.AddSourceError(path, line,
                                  "a key line begins with its frame, a whole number: " + fields[0]);
            return;
        }
        frame = INT32(frame_value);
        // The word is looked at before any pose, so a pose called "track" could not stand first in
        // a key.
        if (fields.size() >= 2 && fields[1] == "track")
        {
            const TRACK_NAME *track_name = nullptr;
            for (const TRACK_NAME &candidate : TRACK_NAMES)
            {
                if (fields.size() >= 3 && fields[2] == candidate.Field)
                    track_name = &candidate;
            }
            if (track_name == nullptr)
            {
                report.AddSourceError(
                    path, line, "not a track of the pair's frame: " + (fields.size() >= 3 ? fields[2] : ""));
                return;
            }
            TRACK_KEY key;
            key.Frame = frame;
            // Frame, "track" and field name come first, so a track of 3 components has 6 fields
            // and one of 4 has 7. The count is settled before the loop, which then cannot index
            // past the fields.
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
            // Lines of different tracks may be mixed, as each one looks up its own track by name.
            MOTION_TRACK *track = nullptr;
            for (MOTION_TRACK &candidate : description.Tracks)
            {
                if (candidate.Field == track_name->Field)
                    track = &candidate;
            }
            if (track == nullptr)
            {
                description.Tracks.push_back({track_name->Field, {}});
                // Taken after the push, which may move the vector's items.
                track = &description.Tracks.back();
            }
            // An equal frame is refused as well as a lower one. Unlike the pose keys, a track may
            // begin after frame 0.
            if (!track->Keys.empty() && frame <= track->Keys.back().Frame)
            {
                report.AddSourceError(path, line, "the frames of a track rise: " + std::to_string(frame));
                return;
            }
            track->Keys.push_back(key);
            return;
        }
        const size_t pose_count = description.Actor == MOTION_ACTOR::Pair ? 2 : 1;
        if (fields.size() != 1 + pose_count)
        {
            report.AddSourceError(path, line,
                                  std::string("a key of ") + (pose_count == 2
                                                                  ? "the pair names two poses"
                                                                  : "one fighter names one pose"));
            return;
        }
        MOTION_KEY key;
        key.Frame = frame;
        key.Line = line;
        bool it_has_poses = true;
        // All names are looked up before giving up, so a pair's line with two unknown poses gets
        // two errors.
        for (size_t pose = 0; pose < pose_count; ++pose)
        {
            key.Poses.push_back(poses.FindPose(fields[1 + pose]));
            if (key.Poses.back() == nullptr)
            {
                report.AddSourceError(path, line,
                                      "not a pose of " + std::string(DATA_POSE_TABLE::FILE_PATH) + ": " +
                                          fields[1 + pose]);
                it_has_poses = false;
            }
        }
        if (!it_has_poses)
            return;
        // Keys begin at frame 0 and rise strictly: 0, 10, 10 is refused at the third. SampleMotion
        // relies on this to find a key at or before every frame.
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
}

// Tells whether the field is a track of the pair's frame.
bool IsTrackField(const std::string &field)
{
    for (const TRACK_NAME &track : TRACK_NAMES)
        if (field == track.Field)
            return true;
    return false;
}

// Samples the description's curves, one sample per frame.
DATA_SAMPLED_MOTION SampleMotion(const MOTION_DESCRIPTION &description, const DATA_SKELETON &skeleton)
{
    // The description must have a key, which Read checks before calling.
    DATA_SAMPLED_MOTION motion;
    motion.Name = description.Name;
    motion.ItCycles = description.ItCycles;
    motion.Path = description.Path;
    motion.Line = description.Line;
    // The last key's frame is sampled too: keys at 0 and 25 make 26 frames.
    const INT32 frame_count = description.Keys.back().Frame + 1;
    for (const MOTION_KEY &key : description.Keys)
        motion.KeyFrames.push_back(key.Frame);
    const std::vector<DATA_SKELETON_NODE> &nodes = skeleton.GetNodes();
    // The first key speaks for all, since the actor fixes the number of poses for the whole
    // description.
    const size_t fighter_count = description.Keys[0].Poses.size();
    for (size_t pose = 0; pose < fighter_count; ++pose)
    {
        // The fighter in place: player 2 for the motions of judoka 2.
        const INT32 fighter = description.Actor == MOTION_ACTOR::PlayerTwo ? 1 : INT32(pose);
        // The referee's single pose has index 0, so his curves carry the prefix of player 1.
        const std::string prefix = fighter == 0 ? PLAYER_ONE : PLAYER_TWO;
        // The fighter's translation curve stands at this index and the rotation of node n at this
        // index + 1 + n. With N nodes, the pair's second fighter therefore begins at N + 1.
        const size_t first_curve = motion.Curves.size();
        motion.Curves.push_back({prefix + nodes[0].Name + "_translation", {}});
        for (const DATA_SKELETON_NODE &node : nodes)
            motion.Curves.push_back({prefix + node.Name + "_rotation", {}});
        size_t key = 0;
        for (INT32 frame = 0; frame < frame_count; ++frame)
        {
            // Moves on to the last key that is not after the frame. With keys at 0 and 10, frame 4
            // lies between them with the fraction 4 / 10 = 0.4; at frame 10 the second key is both
            // ends, and the fraction is 0.
            while (key + 1 < description.Keys.size() && description.Keys[key + 1].Frame <= frame)
                ++key;
            const MOTION_KEY &from = description.Keys[key];
            const MOTION_KEY &to = key + 1 < description.Keys.size() ? description.Keys[key + 1] : from;
            const REAL32 fraction =
                to.Frame == from.Frame ? 0.0f : REAL32(frame - from.Frame) / REAL32(to.Frame - from.Frame);
            const DATA_POSE &a = *from.Poses[pose];
            const DATA_POSE &b = *to.Poses[pose];
            std::array<REAL32, 4> translation = {};
            // A pose's translation is added to the first node's own offset: an offset of 1.0 and
            // poses of 0.0 and -0.2 give 0.9 halfway.
            for (size_t axis = 0; axis < 3; ++axis)
                translation[axis] = nodes[0].Offset[axis] + a.Translation[axis] +
                                    (b.Translation[axis] - a.Translation[axis]) * fraction;
            for (size_t node = 0; node < nodes.size(); ++node)
            {
                // On a key's own frame the pose's rotation is copied, not computed, so it comes
                // out unchanged.
                MATH_ROTATION rotation = a.Rotations[node];
                if (fraction > 0.0f)
                    rotation.SetSlerp(a.Rotations[node], b.Rotations[node], fraction);
                // The translation belongs to the first node alone, so it is stored once per frame.
                if (node == 0)
                    motion.Curves[first_curve].Samples.push_back(translation);
                motion.Curves[first_curve + 1 + node].Samples.push_back(
                    {rotation.X, rotation.Y, rotation.Z, rotation.W});
            }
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
            // A track of the same field is sampled further down; adding the fixed place as well
            // would give the motion two curves for one field.
            if (std::any_of(description.Tracks.begin(), description.Tracks.end(),
                            [&](const MOTION_TRACK &track) { return track.Field == field; }))
                continue;
            // A distance of 1.2 puts player 1 at Z -0.6 and player 2 at 0.6. A motion of one
            // judoka gets only his own half.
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
            // The same forward walk as for the poses, but the first key may lie after the frame.
            while (key + 1 < track.Keys.size() && track.Keys[key + 1].Frame <= frame)
                ++key;
            const TRACK_KEY &from = track.Keys[key];
            const TRACK_KEY &to = key + 1 < track.Keys.size() ? track.Keys[key + 1] : from;
            REAL32 fraction =
                to.Frame == from.Frame ? 0.0f : REAL32(frame - from.Frame) / REAL32(to.Frame - from.Frame);
            // Before the first key the fraction is negative: with keys at 10 and 20, frame 5 gives
            // -0.5, cut to 0, so the first value holds until its frame. After the last key both
            // ends are the same and its value holds to the end.
            fraction = std::clamp(fraction, 0.0f, 1.0f);
            std::array<REAL32, 4> value = {};
            // All four components go through, and the fourth of a three-number track stays 0.
            for (size_t component = 0; component < 4; ++component)
                value[component] =
                    from.Value[component] + (to.Value[component] - from.Value[component]) * fraction;
            curve.Samples.push_back(value);
        }
        motion.Curves.push_back(curve);
    }
    return motion;
}

// The twin of a motion whose name holds "player_1_": the fighters exchanged (each fighter's
// curves are in his own frame, so they only change hands), the tracks of the pair's frame turned
// half a turn about the vertical axis.
DATA_SAMPLED_MOTION MakeTwin(const DATA_SAMPLED_MOTION &motion)
{
    // The copy keeps the path, line, key frames and cycling, so an error about the twin points at
    // the line that describes the original.
    DATA_SAMPLED_MOTION twin = motion;
    twin.Name = ReplaceFirst(motion.Name, PLAYER_ONE, PLAYER_TWO);
    for (DATA_MOTION_CURVE &curve : twin.Curves)
    {
        // A ground translation is both a fighter's curve and a track, so it is renamed and turned:
        // player 1 at Z -0.5 becomes player 2 at Z 0.5, the place that player 2 has by default.
        const bool it_is_track = IsTrackField(curve.FieldName);
        // The second test must be an else, or a name just changed to player 2 would be changed
        // back.
        if (BeginsWith(curve.FieldName, PLAYER_ONE))
            curve.FieldName = PLAYER_TWO + curve.FieldName.substr(9);
        else if (BeginsWith(curve.FieldName, PLAYER_TWO))
            curve.FieldName = PLAYER_ONE + curve.FieldName.substr(9);
        if (!it_is_track)
            continue;
        for (std::array<REAL32, 4> &sample : curve.Samples)
        {
            // Half a turn about Y negates X and Z and leaves Y. The same holds for a rotation in
            // X, Y, Z, W order, whose W stays, so the rotation velocity needs no case of its own.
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
    // A cycling motion counts one more step, from its last frame back to the first: 26 frames last
    // 1.04 s when they cycle and 1.00 s when they do not.
    return REAL32(motion.ItCycles ? motion.GetFrameCount() : motion.GetFrameCount() - 1) * FRAME_DURATION;
}
} // namespace

bool DATA_MOTION_LIST::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    Motions.clear();
    // The poses are read over the skeleton, so it comes first; when either fails, Motions is left
    // empty.
    if (!Skeleton.Read(report, data_folder) || !Poses.Read(report, data_folder, Skeleton))
        return false;
    std::vector<DATA_SOURCE_LINE> lines;
    if (!ReadMotionSource(report, data_folder, FILE_PATH, lines))
        return false;
    const INT32 error_count = report.GetErrorCount();
    std::vector<MOTION_DESCRIPTION> descriptions;
    ReadDescriptions(report, lines, Poses, descriptions);
    // Where each motion made so far is described: its file and line.
    std::map<std::string, std::pair<std::string, INT32>> name_lines;
    for (const MOTION_DESCRIPTION &description : descriptions)
    {
        if (description.Name.empty())
            continue;
        // SampleMotion cannot work without a key. When key lines were refused, their own errors
        // already tell why none is left, so no other is added.
        if (description.Keys.empty())
        {
            if (!description.ItHasRefusedLines)
                report.AddSourceError(description.Path, description.Line,
                                      "the motion has no key: " + description.Name);
            continue;
        }
        for (const MOTION_TRACK &track : description.Tracks)
        {
            // The frames of a track rise, so testing its last key is enough.
            if (track.Keys.back().Frame > description.Keys.back().Frame)
                report.AddSourceError(description.Path, description.Line,
                                      "a key of " + track.Field +
                                          " lies beyond the motion's last frame: " + description.Name);
        }
        // Sampled even after an error above, so that its names are known below and not reported as
        // missing too.
        std::vector<DATA_SAMPLED_MOTION> made = {SampleMotion(description, Skeleton)};
        if (HasText(description.Name, PLAYER_ONE))
            made.push_back(MakeTwin(made[0]));
        for (DATA_SAMPLED_MOTION &motion : made)
        {
            // An existing entry is left as it was, so found gives the place where the name was
            // first made; its file is named only when it differs from this one.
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
            // A twin may have an events file of its own and otherwise shares that of the motion it
            // was made from. For the original both paths are the same. With neither file the path
            // stays empty, and WriteFiles reads no events.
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
        // Frame 13 lies at 0.52 s and frame 14 at 0.56 s, so a motion whose last frame is 14 or
        // later has one in the span.
        if (motion.Name == "judokas_engaging_main_motion" && REAL32(last_frame) * FRAME_DURATION < 0.55f)
            report.AddSourceError(motion.Path, motion.Line,
                                  "the engaging motion needs a frame between 0.55 and 0.65 s: " +
                                      motion.Name);
        // Without cycling, the last key may be at frame 100 at most.
        if (HasText(motion.Name, "saluting") && duration > 4.0f)
            report.AddSourceError(motion.Path, motion.Line,
                                  "a salute lasts at most 4 s, well within the 5 s the match allows: " +
                                      motion.Name);
        // The bow is exempt. Any other gesture that does not cycle needs its last key at frame 75
        // or later.
        if (BeginsWith(motion.Name, "referee_saying_") && motion.Name != "referee_saying_bow_main_motion" &&
            duration < 3.0f)
            report.AddSourceError(motion.Path, motion.Line,
                                  "a referee's gesture lasts 3 s or more: " + motion.Name);
    }
    // Looked up among the names made, before the motions are dropped for any error.
    for (const char *name : REQUIRED_NAMES)
    {
        if (name_lines.count(name) == 0)
            report.AddSourceError(FILE_PATH, 0,
                                  std::string("the game plays a motion that is not made: ") + name);
    }
    // Any error since the source was loaded empties the list, so a partial one is not left for
    // WriteFiles.
    if (report.GetErrorCount() != error_count)
    {
        Motions.clear();
        return false;
    }
    // Sorted by name, the written list does not depend on the order of the source lines; names are
    // unique by now.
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
    // This is the order in which SampleMotion lays out a pair's curves: for each fighter the first
    // node's translation, then the rotation of every node.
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
            // The count is set first, as the loop below writes into samples that must already
            // exist.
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
        // Emptied so that a second call does not add the same events again.
        sampled.EventTimes.clear();
        sampled.EventSoundNames.clear();
        if (!sampled.EventsPath.empty())
        {
            const std::string path = std::string(data_folder.GetPhysicalPath().GetCharacters()) +
                                     GetBackslashPath(sampled.EventsPath);
            // A false answer and an error left pending both count as a failed read; the error's
            // text goes into the report.
            if (!motion->ReadEvents(PRIMITIVE_TEXT(path.c_str())) || IsErrorPending())
                report.AddSourceError(sampled.EventsPath, 0, "cannot be read: " + TakeError());
            for (INT32 event = 0; event < motion->EventTable.GetItemCount(); ++event)
            {
                const REAL32 time = motion->EventTable[event].Time.GetSecondCount();
                sampled.EventTimes.push_back(time);
                // Only sound events give a name, so the names can be fewer than the times, and the
                // two lists do not share indexes.
                if (motion->EventTable[event].Type == VARIABLE_MOTION_EVENT_TYPE_Sound)
                    sampled.EventSoundNames.push_back(motion->EventTable[event].Name.GetNameCharacters());
                // Both ends are allowed: in a motion of 26 frames that does not cycle, an event at
                // 1.0 s passes and one at 1.2 s is reported.
                if (time < 0.0f || time > GetDuration(sampled))
                    report.AddSourceError(sampled.EventsPath, 0,
                                          "an event lies outside the motion's " +
                                              std::to_string(GetDuration(sampled)) +
                                              " s: " + std::to_string(time));
            }
        }
        motions.push_back(motion);
    }
    // Checked after the loop, so the events of all motions are reported in one run, and before the
    // generated table is touched.
    if (report.GetErrorCount() != error_count)
        return false;
    std::string message;
    // The index makes the table's entry when there is none, and that entry stays even when the
    // writing fails.
    if (!WriteMotionList(generated[LIST_FILE_NAME], message, motions))
    {
        report.AddError("the motion list cannot be written: " + message);
        return false;
    }
    return true;
}
