#include "TOOLS/DATA/CHECKER/data_motion_judo_checker.h"

#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_pose_operand.h"
#include "TOOLS/DATA/BUILDER/data_figure_builder.h"
#include "TOOLS/DATA/CHECKER/data_figure_volume.h"
#include "TOOLS/DATA/READER/data_fighter_body.h"
#include "TOOLS/DATA/READER/data_model_list.h"
#include "TOOLS/DATA/READER/data_motion_list.h"
#include "TOOLS/DATA/READER/data_motion_source.h"
#include "TOOLS/DATA/READER/data_skeleton.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

const char *const DATA_MOTION_CHECK_TABLE::THRESHOLD_NAMES[] = {
    "mat_depth",          // metres a box may sink below the mat
    "overlap_depth",      // metres two boxes of the two fighters may overlap
    "self_overlap_depth", // metres a fighter's body may pass through itself
    "contact_distance",   // metres from a hold's or a reach's end to its point
    "plant_slide",        // metres a planted foot may slide
    "limits_margin",      // degrees a joint may turn beyond its limits (rounding)
    "root_speed",         // metres per second of a root
    "root_turn",          // degrees per second of a root
    // The least and most seconds of kuzushi and tsukuri together, of kake, of the fall.
    "kuzushi_tsukuri_least", "kuzushi_tsukuri_most", "kake_least", "kake_most", "fall_least", "fall_most",
    "balance_margin",                // metres uke's centre lies beyond his ankles' line
    "lying_height",                  // metres below which uke's centre lies at the end
    "lying_trunk_angle",             // degrees from the mat of uke's trunk at the end
    "standing_height",               // metres above which tori's centre stands at the end
    "sacrifice_touch",               // metres from the mat of tori's back or side in a sacrifice
    "net_travel",                    // metres a root may travel from the first sample to the last
    "continuity_distance",           // pose distance per node between two motions of a state
    "continuity_rotation_weight",    // the pose distance's weight of the rotation term
    "continuity_translation_weight", // of the translation term (per metre)
    "continuity_velocity_weight",    // of the velocity term (per metre per second)
    "head_overlap_depth",            // metres a head may overlap a box or the head of the partner
    "support_gap",                   // metres within which uke touches tori or the mat in kake and fall
    "contact_gap",                   // metres within which the throw's contact is made in kake
    "landing_touch",                 // metres from the mat where a part of uke has landed
    "kake_difference",               // metres two throws' kakes differ at least, on average
};
const char *const DATA_MOTION_CHECK_TABLE::RULE_NAMES[] = {"phase_order", "break_fall", "foot_reach",
                                                           "landing_face", "same_kake"};
const INT32 DATA_MOTION_CHECK_TABLE::RULE_NAME_COUNT = INT32(std::size(DATA_MOTION_CHECK_TABLE::RULE_NAMES));
const INT32 DATA_MOTION_CHECK_TABLE::THRESHOLD_NAME_COUNT =
    INT32(std::size(DATA_MOTION_CHECK_TABLE::THRESHOLD_NAMES));

bool DATA_MOTION_CHECK_TABLE::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    Values.clear();
    PendingMotions.clear();
    ReportedRules.clear();
    std::vector<DATA_SOURCE_LINE> lines;
    if (!ReadMotionSource(report, data_folder, FILE_PATH, lines))
        return false;
    const INT32 error_count = report.GetErrorCount();
    std::map<std::string, INT32> name_lines;
    for (const DATA_SOURCE_LINE &source : lines)
    {
        const std::vector<std::string> fields = GetTextFields(source.Text);
        if (fields.empty())
            continue;
        if (fields[0] == "pending")
        {
            if (fields.size() != 2)
                report.AddSourceError(source.Path, source.Line, "expected a motion's name: " + source.Text);
            else if (const auto [found, it_is_new] = PendingMotions.emplace(fields[1], source.Line);
                     !it_is_new)
                report.AddSourceError(source.Path, source.Line,
                                      "motion pending twice (line " + std::to_string(found->second) +
                                          "): " + fields[1]);
            continue;
        }
        if (fields[0] == "reported")
        {
            const auto is_rule = [&](const char *name) { return fields.size() == 2 && fields[1] == name; };
            if (std::none_of(THRESHOLD_NAMES, THRESHOLD_NAMES + THRESHOLD_NAME_COUNT, is_rule) &&
                std::none_of(RULE_NAMES, RULE_NAMES + RULE_NAME_COUNT, is_rule))
                report.AddSourceError(source.Path, source.Line, "expected a rule's name: " + source.Text);
            else if (const auto [found, it_is_new] = ReportedRules.emplace(fields[1], source.Line);
                     !it_is_new)
                report.AddSourceError(source.Path, source.Line,
                                      "rule reported twice (line " + std::to_string(found->second) +
                                          "): " + fields[1]);
            continue;
        }
        REAL32 value = 0.0f;
        const bool it_is_known = std::find_if(THRESHOLD_NAMES, THRESHOLD_NAMES + THRESHOLD_NAME_COUNT,
                                              [&](const char *name) { return fields[0] == name; }) !=
                                 THRESHOLD_NAMES + THRESHOLD_NAME_COUNT;
        if (fields.size() != 2 || !it_is_known || !ReadSourceReal(value, fields[1]) || value < 0.0f)
        {
            report.AddSourceError(source.Path, source.Line,
                                  "expected a threshold's name and a decimal number, not negative: " +
                                      source.Text);
            continue;
        }
        const auto [found, it_is_new] = name_lines.emplace(fields[0], source.Line);
        if (!it_is_new)
        {
            report.AddSourceError(source.Path, source.Line,
                                  "threshold given twice (line " + std::to_string(found->second) +
                                      "): " + fields[0]);
            continue;
        }
        Values[fields[0]] = value;
    }
    for (const char *name : THRESHOLD_NAMES)
        if (name_lines.count(name) == 0)
            report.AddSourceError(FILE_PATH, 0, std::string("threshold missing: ") + name);
    if (report.GetErrorCount() != error_count)
    {
        Values.clear();
        PendingMotions.clear();
        ReportedRules.clear();
        return false;
    }
    return true;
}

namespace
{
constexpr REAL32 FRAME_DURATION = 0.04f;
constexpr REAL32 DEGREES_PER_RADIAN = 180.0f / MATH_PI;
const char *const FIGHTER_PREFIXES[2] = {"player_1_", "player_2_"};
// The phases of a throw, in their order; recover may follow them.
const char *const THROW_PHASES[] = {"grip", "kuzushi", "tsukuri", "kake", "fall", "ukemi"};
constexpr const char *BREAK_FALL_EVENT = "SOUND_slap";
// The nodes the throw's rules measure: the trunk's top, the ankles, the trunk's boxes.
constexpr const char *TRUNK_TOP_NODE = "cervical";
// The node the head follows.
constexpr const char *HEAD_NODE = "atlas";
const char *const ANKLE_NODES[2] = {"left_ankle", "right_ankle"};
const char *const TRUNK_NODES[] = {"center", "lumbar", "dorsal"};
// The folder of the foot techniques' motions, whose kake reaches a leg.
constexpr const char *FOOT_FAMILY_FOLDER = "MOTION/FOOT/";

std::string GetNumberText(REAL32 value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f", double(value));
    return text;
}

MATH_VECTOR_3 GetRow(const MATH_MATRIX_4X4 &matrix, INT32 row)
{
    return MATH_VECTOR_3(matrix.Element[row][0], matrix.Element[row][1], matrix.Element[row][2]);
}

MATH_VECTOR_3 TransformPoint(const MATH_MATRIX_4X4 &matrix, const MATH_VECTOR_3 &point)
{
    REAL32 place[4];
    matrix.GetRowProduct(place, point.X, point.Y, point.Z, 1.0f);
    return MATH_VECTOR_3(place[0], place[1], place[2]);
}

DATA_ORIENTED_BOX PlaceBox(const DATA_MODEL_SHAPE &shape, const DATA_FIGHTER_BODY &body)
{
    const MATH_MATRIX_4X4 &matrix = body.GetNodeMatrix(shape.NodeIndex);
    DATA_ORIENTED_BOX box;
    box.Centre = TransformPoint(matrix, MATH_VECTOR_3((shape.Minimum[0] + shape.Maximum[0]) * 0.5f,
                                                      (shape.Minimum[1] + shape.Maximum[1]) * 0.5f,
                                                      (shape.Minimum[2] + shape.Maximum[2]) * 0.5f));
    for (INT32 axis = 0; axis < 3; ++axis)
    {
        box.Axes[axis] = GetRow(matrix, axis);
        box.Half[axis] = (shape.Maximum[axis] - shape.Minimum[axis]) * 0.5f;
    }
    return box;
}

// The height of the box's lowest corner.
REAL32 GetLowestHeight(const DATA_ORIENTED_BOX &box)
{
    REAL32 height = box.Centre.Y;
    for (INT32 axis = 0; axis < 3; ++axis)
        height -= std::fabs(box.Axes[axis].Y) * box.Half[axis];
    return height;
}

// The half length of the box's shadow on the unit axis.
REAL32 GetProjectedRadius(const DATA_ORIENTED_BOX &box, const MATH_VECTOR_3 &axis)
{
    REAL32 radius = 0.0f;
    for (INT32 index = 0; index < 3; ++index)
        radius += std::fabs(box.Axes[index].GetDotProduct(axis)) * box.Half[index];
    return radius;
}
} // namespace

REAL32 GetBoxPenetrationDepth(const DATA_ORIENTED_BOX &a, const DATA_ORIENTED_BOX &b)
{
    MATH_VECTOR_3 axes[15];
    INT32 axis_count = 0;
    for (INT32 index = 0; index < 3; ++index)
    {
        axes[axis_count++] = a.Axes[index];
        axes[axis_count++] = b.Axes[index];
    }
    for (INT32 i = 0; i < 3; ++i)
        for (INT32 j = 0; j < 3; ++j)
        {
            const MATH_VECTOR_3 cross = a.Axes[i].GetCrossProduct(b.Axes[j]);
            const REAL32 length = cross.GetLength();
            // Parallel edges add no axis that the faces do not.
            if (length > 1e-4f)
                axes[axis_count++] = cross / length;
        }
    const MATH_VECTOR_3 between = b.Centre - a.Centre;
    REAL32 depth = 3.4028235e38f;
    for (INT32 index = 0; index < axis_count; ++index)
    {
        const REAL32 overlap = GetProjectedRadius(a, axes[index]) + GetProjectedRadius(b, axes[index]) -
                               std::fabs(between.GetDotProduct(axes[index]));
        if (overlap <= 0.0f)
            return 0.0f;
        depth = std::min(depth, overlap);
    }
    return depth;
}

namespace
{
// The angles of a node's turn, in degrees, as a pose writes them: about X first, then Y, then Z.
void GetTurnAngles(const MATH_ROTATION &rotation, REAL32 angles[3])
{
    const REAL32 x = rotation.X, y = rotation.Y, z = rotation.Z, w = rotation.W;
    angles[0] = std::atan2(2.0f * (w * x + y * z), 1.0f - 2.0f * (x * x + y * y)) * DEGREES_PER_RADIAN;
    angles[1] = std::asin(std::clamp(2.0f * (w * y - z * x), -1.0f, 1.0f)) * DEGREES_PER_RADIAN;
    angles[2] = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (y * y + z * z)) * DEGREES_PER_RADIAN;
}

// The angle of the turn from one rotation to another, in degrees.
REAL32 GetTurnAngle(const MATH_ROTATION &a, const MATH_ROTATION &b)
{
    const REAL32 dot = std::fabs(a.X * b.X + a.Y * b.Y + a.Z * b.Z + a.W * b.W);
    return 2.0f * std::acos(std::min(dot, 1.0f)) * DEGREES_PER_RADIAN;
}

// A rule broken at one or more frames of a motion: its worst frame and how many frames.
struct RULE_FAULT
{
    INT32 FrameCount = 0;
    INT32 FirstFrame = -1;
    INT32 LastFrame = -1;
    INT32 WorstFrame = -1;
    REAL32 WorstValue = 0.0f;
    std::string WorstText;

    // Takes a fault at the frame, its value (greater is worse) and what it is.
    void Take(INT32 frame, REAL32 value, const std::string &text)
    {
        if (frame != LastFrame)
        {
            ++FrameCount;
            if (FirstFrame < 0)
                FirstFrame = frame;
            LastFrame = frame;
        }
        if (WorstFrame < 0 || value > WorstValue)
        {
            WorstFrame = frame;
            WorstValue = value;
            WorstText = text;
        }
    }
};

// The motion's faults, reported at once per rule by the threshold's name.
class MOTION_FAULTS
{
public:
    MOTION_FAULTS(DATA_REPORT &report, const DATA_SAMPLED_MOTION &motion,
                  const DATA_MOTION_CHECK_TABLE &table, std::map<std::string, INT32> &reported_counts)
        : Report(report), Motion(motion), Table(table), ItIsPending(table.IsPending(motion.Name)),
          ReportedCounts(reported_counts)
    {
    }

    // A fault of the rule of the threshold at one frame.
    void Take(const std::string &threshold, INT32 frame, REAL32 value, const std::string &text)
    {
        Faults[threshold].Take(frame, value, text);
    }
    // A fault of the whole motion, reported at once.
    void Add(const std::string &threshold, INT32 frame, const std::string &text)
    {
        const std::string fault = Motion.Name + ": frame " + std::to_string(frame) + ": " + threshold +
                                  (Table.Has(threshold) ? " " + GetNumberText(Table.Get(threshold)) : "") +
                                  ": " + text;
        ++FaultCount;
        if (!ItIsPending && Table.IsReported(threshold))
        {
            ++ReportedCounts[threshold];
            Report.AddNote("reported rule: DATA/" + Motion.Path + ":" + std::to_string(Motion.Line) + ": " +
                           fault);
        }
        else if (!ItIsPending)
            Report.AddSourceError(Motion.Path, Motion.Line, fault);
        else if (FaultCount == 1)
            FirstPendingFault = fault;
    }
    // For a pending motion: a note of its faults, or the refusal of its pending line once it has
    // none.
    void ReportPending()
    {
        if (!ItIsPending)
            return;
        if (FaultCount == 0)
            Report.AddSourceError(DATA_MOTION_CHECK_TABLE::FILE_PATH,
                                  Table.GetPendingMotions().at(Motion.Name),
                                  Motion.Name + " passes the checks: take it off the pending motions");
        else
            Report.AddNote("pending motion with " + std::to_string(FaultCount) + " faults of the checks, " +
                           "the first: " + FirstPendingFault);
    }
    void ReportFaults()
    {
        for (const auto &[threshold, fault] : Faults)
        {
            std::string text = fault.WorstText;
            if (fault.FrameCount > 1)
                text += " (worst of " + std::to_string(fault.FrameCount) + " frames from " +
                        std::to_string(fault.FirstFrame) + " to " + std::to_string(fault.LastFrame) + ")";
            Add(threshold, fault.WorstFrame, text);
        }
        Faults.clear();
    }

private:
    DATA_REPORT &Report;
    const DATA_SAMPLED_MOTION &Motion;
    const DATA_MOTION_CHECK_TABLE &Table;
    const bool ItIsPending;
    std::map<std::string, INT32> &ReportedCounts;
    INT32 FaultCount = 0;
    std::string FirstPendingFault;
    std::map<std::string, RULE_FAULT> Faults;
};
} // namespace

namespace
{
// A motion's fighters placed at every frame in the pair's frame, with the pair's own move.
class PLACED_MOTION
{
public:
    PLACED_MOTION(const DATA_SAMPLED_MOTION &motion, const DATA_SKELETON &skeleton) : Motion(motion)
    {
        std::map<std::string, const DATA_MOTION_CURVE *> curves;
        for (const DATA_MOTION_CURVE &curve : motion.Curves)
            curves[curve.FieldName] = &curve;
        const std::vector<DATA_SKELETON_NODE> &nodes = skeleton.GetNodes();
        const INT32 frame_count = motion.GetFrameCount();
        for (INT32 fighter = 0; fighter < 2; ++fighter)
        {
            const std::string prefix = FIGHTER_PREFIXES[fighter];
            const auto root = curves.find(prefix + nodes[0].Name + "_translation");
            if (root == curves.end())
                continue;
            std::vector<const DATA_MOTION_CURVE *> rotations;
            for (const DATA_SKELETON_NODE &node : nodes)
            {
                const auto found = curves.find(prefix + node.Name + "_rotation");
                rotations.push_back(found == curves.end() ? nullptr : found->second);
            }
            const auto ground = curves.find(prefix + "ground_translation");
            Fighters.push_back(fighter);
            Bodies.emplace_back();
            for (INT32 frame = 0; frame < frame_count; ++frame)
            {
                // The ground node: player 2 turned half around to face player 1.
                MATH_MATRIX_4X4 ground_matrix;
                const std::array<REAL32, 4> *place =
                    ground == curves.end() ? nullptr : &ground->second->Samples[size_t(frame)];
                ground_matrix.SetFromPose(place == nullptr
                                              ? MATH_VECTOR_3(0.0f, 0.0f, 0.0f)
                                              : MATH_VECTOR_3((*place)[0], (*place)[1], (*place)[2]),
                                          fighter == 0 ? MATH_ROTATION(0.0f, 0.0f, 0.0f, 1.0f)
                                                       : MATH_ROTATION(0.0f, 1.0f, 0.0f, 0.0f));
                std::vector<MATH_ROTATION> turns(nodes.size(), MATH_ROTATION(0.0f, 0.0f, 0.0f, 1.0f));
                for (size_t node = 0; node < nodes.size(); ++node)
                    if (rotations[node] != nullptr)
                    {
                        const std::array<REAL32, 4> &value = rotations[node]->Samples[size_t(frame)];
                        turns[node] = MATH_ROTATION(value[0], value[1], value[2], value[3]);
                    }
                const std::array<REAL32, 4> &translation = root->second->Samples[size_t(frame)];
                Bodies.back().emplace_back(skeleton, ground_matrix);
                Bodies.back().back().SetPose(MATH_VECTOR_3(translation[0], translation[1], translation[2]),
                                             turns);
            }
        }
        // The pair's frame moves by its own tracks: a place and a velocity.
        const auto pair_place = curves.find("ground_translation");
        const auto pair_velocity = curves.find("ground_translation_velocity");
        const auto pair_turn = curves.find("ground_rotation_velocity");
        MATH_VECTOR_3 moved(0.0f, 0.0f, 0.0f);
        for (INT32 frame = 0; frame < frame_count; ++frame)
        {
            MATH_VECTOR_3 offset = moved;
            if (pair_place != curves.end())
            {
                const std::array<REAL32, 4> &value = pair_place->second->Samples[size_t(frame)];
                offset += MATH_VECTOR_3(value[0], value[1], value[2]);
            }
            PairOffsets.push_back(offset);
            MATH_VECTOR_3 velocity(0.0f, 0.0f, 0.0f);
            if (pair_velocity != curves.end())
            {
                const std::array<REAL32, 4> &value = pair_velocity->second->Samples[size_t(frame)];
                velocity = MATH_VECTOR_3(value[0], value[1], value[2]);
            }
            PairVelocities.push_back(velocity);
            moved += velocity * FRAME_DURATION;
            PairTurnSpeeds.push_back(pair_turn == curves.end()
                                         ? 0.0f
                                         : std::fabs(pair_turn->second->Samples[size_t(frame)][3]) *
                                               DEGREES_PER_RADIAN);
        }
    }

    const DATA_SAMPLED_MOTION &Motion;
    // The fighters of the motion (0 for player 1, 1 for player 2) and their bodies by frame.
    std::vector<INT32> Fighters;
    std::vector<std::vector<DATA_FIGHTER_BODY>> Bodies;
    // The pair's frame's offset from where it began, its velocity and its turning speed
    // (degrees per second), by frame.
    std::vector<MATH_VECTOR_3> PairOffsets;
    std::vector<MATH_VECTOR_3> PairVelocities;
    std::vector<REAL32> PairTurnSpeeds;

    // The index among Fighters of the fighter; -1 when the motion has not him.
    INT32 FindFighter(INT32 fighter) const
    {
        const auto found = std::find(Fighters.begin(), Fighters.end(), fighter);
        return found == Fighters.end() ? -1 : INT32(found - Fighters.begin());
    }
    // The node's place on the mat at the frame: in the pair's frame moved by the pair's own move.
    MATH_VECTOR_3 GetMatPlace(size_t index, INT32 frame, INT32 node) const
    {
        return Bodies[index][size_t(frame)].GetNodePosition(node) + PairOffsets[size_t(frame)];
    }
};

std::string GetNodeName(const DATA_SKELETON &skeleton, INT32 fighter, INT32 node)
{
    return FIGHTER_PREFIXES[fighter] + skeleton.GetNodes()[size_t(node)].Name;
}

// The ankle of the leg whose foot (the ankle) or shin (the knee) the node is; -1 when it is
// neither, a thigh included.
INT32 FindLowerLeg(const DATA_SKELETON &skeleton, INT32 node)
{
    for (const char *name : ANKLE_NODES)
    {
        const INT32 ankle = skeleton.FindNode(name);
        if (ankle >= 0 && (node == ankle || node == skeleton.GetNodes()[size_t(ankle)].ParentIndex))
            return ankle;
    }
    return -1;
}

// Tells whether the node is of a leg: an ankle, its knee or its hip.
bool IsLegNode(const DATA_SKELETON &skeleton, INT32 node)
{
    for (const char *name : ANKLE_NODES)
        for (INT32 leg = skeleton.FindNode(name), depth = 0; leg >= 0 && depth < 3;
             leg = skeleton.GetNodes()[size_t(leg)].ParentIndex, ++depth)
            if (node == leg)
                return true;
    return false;
}

// The bounds of the rules of every sample.
struct SAMPLE_BOUNDS
{
    explicit SAMPLE_BOUNDS(const DATA_MOTION_CHECK_TABLE &table)
        : MatDepth(table.Get("mat_depth")), OverlapDepth(table.Get("overlap_depth")),
          SelfOverlapDepth(table.Get("self_overlap_depth")), ContactDistance(table.Get("contact_distance")),
          PlantSlide(table.Get("plant_slide")), LimitsMargin(table.Get("limits_margin")),
          RootSpeed(table.Get("root_speed")), RootTurn(table.Get("root_turn"))
    {
    }

    REAL32 MatDepth;
    REAL32 OverlapDepth;
    REAL32 SelfOverlapDepth;
    REAL32 ContactDistance;
    REAL32 PlantSlide;
    REAL32 LimitsMargin;
    REAL32 RootSpeed;
    REAL32 RootTurn;
};

// The fighter's boxes placed on his body at the frame, each held above the mat.
std::vector<DATA_ORIENTED_BOX> PlaceBoxesOverMat(MOTION_FAULTS &faults, const DATA_SKELETON &skeleton,
                                                 const std::vector<const DATA_MODEL_SHAPE *> &boxes,
                                                 const std::string &boxes_path, const DATA_FIGHTER_BODY &body,
                                                 INT32 fighter, INT32 frame, REAL32 mat_depth)
{
    std::vector<DATA_ORIENTED_BOX> placed_boxes;
    for (const DATA_MODEL_SHAPE *shape : boxes)
    {
        placed_boxes.push_back(PlaceBox(*shape, body));
        const REAL32 depth = -GetLowestHeight(placed_boxes.back());
        if (depth > mat_depth)
            faults.Take("mat_depth", frame, depth,
                        "the box of " + GetNodeName(skeleton, fighter, shape->NodeIndex) + " (" + boxes_path +
                            " line " + std::to_string(shape->Line) + ") is " + GetNumberText(depth) +
                            " m below the mat");
    }
    return placed_boxes;
}

// The fighter's body at the frame against itself and his joints' limits.
void CheckBodyShape(MOTION_FAULTS &faults, const DATA_SKELETON &skeleton, const DATA_FIGURE_VOLUME &volume,
                    const DATA_FIGHTER_BODY &body, INT32 fighter, INT32 frame, const SAMPLE_BOUNDS &bounds)
{
    const DATA_FIGURE_VOLUME::OVERLAP overlap = volume.GetDeepestOverlap(body);
    if (overlap.Depth > bounds.SelfOverlapDepth)
        faults.Take("self_overlap_depth", frame, overlap.Depth,
                    GetNodeName(skeleton, fighter, overlap.FirstNode) + " passes through " +
                        GetNodeName(skeleton, fighter, overlap.SecondNode) + " by " +
                        GetNumberText(overlap.Depth) + " m");
    for (const DATA_JOINT_LIMITS &limits : skeleton.GetLimits())
    {
        REAL32 angles[3];
        GetTurnAngles(body.GetRotations()[size_t(limits.NodeIndex)], angles);
        for (INT32 axis = 0; axis < 3; ++axis)
        {
            const REAL32 beyond =
                std::max(limits.Minimum[axis] - angles[axis], angles[axis] - limits.Maximum[axis]);
            if (beyond > bounds.LimitsMargin)
                faults.Take("limits_margin", frame, beyond,
                            GetNodeName(skeleton, fighter, limits.NodeIndex) + " turns " +
                                GetNumberText(angles[axis]) + " degrees about " + "XYZ"[axis] + ", outside " +
                                GetNumberText(limits.Minimum[axis]) + " to " +
                                GetNumberText(limits.Maximum[axis]) + " (skeleton line " +
                                std::to_string(limits.Line) + ")");
        }
    }
}

// The fighter's root's speed and turning speed from the frame before to the frame.
void CheckRootMove(MOTION_FAULTS &faults, const PLACED_MOTION &placed, const DATA_SKELETON &skeleton,
                   size_t index, INT32 frame, const SAMPLE_BOUNDS &bounds)
{
    const INT32 fighter = placed.Fighters[index];
    const DATA_FIGHTER_BODY &body = placed.Bodies[index][size_t(frame)];
    const DATA_FIGHTER_BODY &before = placed.Bodies[index][size_t(frame - 1)];
    const REAL32 speed =
        (placed.GetMatPlace(index, frame, 0) - placed.GetMatPlace(index, frame - 1, 0)).GetLength() /
        FRAME_DURATION;
    if (speed > bounds.RootSpeed)
        faults.Take("root_speed", frame, speed,
                    GetNodeName(skeleton, fighter, 0) + " moves at " + GetNumberText(speed) + " m/s");
    const REAL32 turn =
        GetTurnAngle(before.GetNodeMatrix(0).GetRotation(), body.GetNodeMatrix(0).GetRotation()) /
            FRAME_DURATION +
        placed.PairTurnSpeeds[size_t(frame)];
    if (turn > bounds.RootTurn)
        faults.Take("root_turn", frame, turn,
                    GetNodeName(skeleton, fighter, 0) + " turns at " + GetNumberText(turn) + " degrees/s");
}

// What touches the partner at a frame: the hands and feet (fighter, node) by their contacts, and
// the pairs of nodes (player 1's, player 2's) of a reaching shin or foot and the shin or foot of
// the partner's leg it reaches.
struct FRAME_TOUCHES
{
    std::set<std::pair<INT32, INT32>> Ends;
    std::set<std::pair<INT32, INT32>> Legs;
    // A holding forearm against the part of the partner it holds: (player 1's node, player 2's).
    std::set<std::pair<INT32, INT32>> Grips;
};

// A hold's forearm against the held node of the partner and the nodes joined to it: the arm that
// grips a sleeve lies along that arm, one round the neck against the neck and shoulders.
void AddGripTouches(FRAME_TOUCHES &touches, const PLACED_MOTION &placed, const DATA_SKELETON &skeleton,
                    const DATA_MOTION_CONTACT &contact)
{
    if (contact.Kind != DATA_MOTION_CONTACT_KIND::Hold || contact.PointIndex < 0)
        return;
    const std::vector<DATA_SKELETON_NODE> &nodes = skeleton.GetNodes();
    const INT32 forearm = nodes[size_t(contact.EndNode)].ParentIndex;
    const INT32 held = skeleton.GetPoints()[size_t(contact.PointIndex)].NodeIndex;
    if (forearm < 0 || held < 0)
        return;
    for (INT32 node = 0; node < INT32(nodes.size()); ++node)
        if (node == held || node == nodes[size_t(held)].ParentIndex ||
            nodes[size_t(node)].ParentIndex == held)
            touches.Grips.insert(contact.Fighter == placed.Fighters[0]
                                     ? std::pair<INT32, INT32>(forearm, node)
                                     : std::pair<INT32, INT32>(node, forearm));
}

// The reach's shin and foot against the shin and foot of the partner's leg it reaches, if it
// reaches one.
void AddLegTouches(FRAME_TOUCHES &touches, const PLACED_MOTION &placed, const DATA_SKELETON &skeleton,
                   const DATA_MOTION_CONTACT &contact)
{
    if (contact.Kind != DATA_MOTION_CONTACT_KIND::Reach)
        return;
    const INT32 point_leg =
        FindLowerLeg(skeleton, skeleton.GetPoints()[size_t(contact.PointIndex)].NodeIndex);
    const INT32 shin = skeleton.GetNodes()[size_t(contact.EndNode)].ParentIndex;
    if (point_leg < 0 || shin < 0)
        return;
    const INT32 partner_shin = skeleton.GetNodes()[size_t(point_leg)].ParentIndex;
    for (const INT32 node : {contact.EndNode, shin})
        for (const INT32 partner_node : {point_leg, partner_shin})
            touches.Legs.insert(contact.Fighter == placed.Fighters[0]
                                    ? std::pair<INT32, INT32>(node, partner_node)
                                    : std::pair<INT32, INT32>(partner_node, node));
}

// The contacts at the frame: a planted foot holds its place, a hold or reach lies at its point;
// what touches the partner by them.
FRAME_TOUCHES CheckContacts(MOTION_FAULTS &faults, const PLACED_MOTION &placed, const DATA_SKELETON &skeleton,
                            INT32 frame, const SAMPLE_BOUNDS &bounds)
{
    const std::vector<DATA_SKELETON_POINT> &points = skeleton.GetPoints();
    FRAME_TOUCHES touches;
    for (const DATA_MOTION_CONTACT &contact : placed.Motion.Contacts)
    {
        const INT32 index = placed.FindFighter(contact.Fighter);
        const INT32 partner = placed.FindFighter(1 - contact.Fighter);
        if (index < 0 || frame >= contact.EndFrame)
            continue;
        const DATA_FIGHTER_BODY &body = placed.Bodies[size_t(index)][size_t(frame)];
        // A hand or foot coming to its point touches the partner once it is as near the point
        // as a contact may lie.
        if (frame < contact.FirstFrame)
        {
            if (frame >= contact.ApproachFrame && partner >= 0 && contact.PointIndex >= 0 &&
                (body.GetNodePosition(contact.EndNode) -
                 placed.Bodies[size_t(partner)][size_t(frame)].GetPointPosition(
                     points[size_t(contact.PointIndex)]))
                        .GetLength() <= bounds.ContactDistance)
            {
                touches.Ends.insert({contact.Fighter, contact.EndNode});
                AddLegTouches(touches, placed, skeleton, contact);
            }
            continue;
        }
        const std::string limb = GetNodeName(skeleton, contact.Fighter, contact.EndNode) + " (line " +
                                 std::to_string(contact.Line) + ")";
        if (contact.Kind == DATA_MOTION_CONTACT_KIND::Plant)
        {
            const REAL32 slide = (placed.GetMatPlace(size_t(index), frame, contact.EndNode) -
                                  placed.GetMatPlace(size_t(index), contact.FirstFrame, contact.EndNode))
                                     .GetLength();
            if (slide > bounds.PlantSlide)
                faults.Take("plant_slide", frame, slide,
                            "the planted " + limb + " has slid " + GetNumberText(slide) + " m since frame " +
                                std::to_string(contact.FirstFrame));
            continue;
        }
        touches.Ends.insert({contact.Fighter, contact.EndNode});
        if (partner < 0 || contact.PointIndex < 0)
            continue;
        const DATA_SKELETON_POINT &point = points[size_t(contact.PointIndex)];
        const REAL32 distance = (body.GetNodePosition(contact.EndNode) -
                                 placed.Bodies[size_t(partner)][size_t(frame)].GetPointPosition(point))
                                    .GetLength();
        if (distance > bounds.ContactDistance)
            faults.Take("contact_distance", frame, distance,
                        limb + " is " + GetNumberText(distance) + " m from " +
                            FIGHTER_PREFIXES[1 - contact.Fighter] + point.Name);
        else
        {
            AddLegTouches(touches, placed, skeleton, contact);
            AddGripTouches(touches, placed, skeleton, contact);
        }
    }
    return touches;
}

// Each head against the partner's boxes and the partner's head. A hand that holds is aside, and
// so is a forearm holding the neck the head sits on: a choke's forearm lies under the jaw.
void CheckHeads(MOTION_FAULTS &faults, const PLACED_MOTION &placed, const DATA_SKELETON &skeleton,
                const std::vector<const DATA_MODEL_SHAPE *> &boxes, const DATA_MODEL_SHAPE &head,
                const std::vector<std::vector<DATA_ORIENTED_BOX>> &placed_boxes, const FRAME_TOUCHES &touches,
                INT32 frame, REAL32 bound)
{
    const INT32 neck = skeleton.GetNodes()[size_t(head.NodeIndex)].ParentIndex;
    const DATA_ORIENTED_BOX heads[2] = {PlaceBox(head, placed.Bodies[0][size_t(frame)]),
                                        PlaceBox(head, placed.Bodies[1][size_t(frame)])};
    for (size_t side = 0; side < 2; ++side)
    {
        const INT32 partner = placed.Fighters[1 - side];
        for (size_t b = 0; b < boxes.size(); ++b)
        {
            const INT32 node = boxes[b]->NodeIndex;
            if (touches.Ends.count({partner, node}) != 0 ||
                touches.Grips.count(side == 0 ? std::pair<INT32, INT32>(neck, node)
                                              : std::pair<INT32, INT32>(node, neck)) != 0)
                continue;
            const REAL32 depth = GetBoxPenetrationDepth(heads[side], placed_boxes[1 - side][b]);
            if (depth > bound)
                faults.Take("head_overlap_depth", frame, depth,
                            "the head of player_" + std::to_string(placed.Fighters[side] + 1) +
                                " and the box of " + GetNodeName(skeleton, partner, node) + " overlap by " +
                                GetNumberText(depth) + " m");
        }
    }
    const REAL32 depth = GetBoxPenetrationDepth(heads[0], heads[1]);
    if (depth > bound)
        faults.Take("head_overlap_depth", frame, depth,
                    "the two heads overlap by " + GetNumberText(depth) + " m");
}

// The two fighters' boxes against each other at the frame, but where they touch by a contact.
void CheckPairOverlaps(MOTION_FAULTS &faults, const PLACED_MOTION &placed, const DATA_SKELETON &skeleton,
                       const std::vector<const DATA_MODEL_SHAPE *> &boxes,
                       const std::vector<std::vector<DATA_ORIENTED_BOX>> &placed_boxes,
                       const FRAME_TOUCHES &touches, INT32 frame, REAL32 bound)
{
    for (size_t a = 0; a < boxes.size(); ++a)
        for (size_t b = 0; b < boxes.size(); ++b)
        {
            const INT32 a_node = boxes[a]->NodeIndex;
            const INT32 b_node = boxes[b]->NodeIndex;
            if (touches.Ends.count({placed.Fighters[0], a_node}) != 0 ||
                touches.Ends.count({placed.Fighters[1], b_node}) != 0 ||
                touches.Legs.count({a_node, b_node}) != 0 || touches.Grips.count({a_node, b_node}) != 0)
                continue;
            const REAL32 depth = GetBoxPenetrationDepth(placed_boxes[0][a], placed_boxes[1][b]);
            if (depth > bound)
                faults.Take("overlap_depth", frame, depth,
                            "the boxes of " + GetNodeName(skeleton, placed.Fighters[0], a_node) + " and " +
                                GetNodeName(skeleton, placed.Fighters[1], b_node) + " overlap by " +
                                GetNumberText(depth) + " m");
        }
}

// The rules of every sample.
void CheckSamples(MOTION_FAULTS &faults, const PLACED_MOTION &placed, const DATA_SKELETON &skeleton,
                  const std::vector<const DATA_MODEL_SHAPE *> &boxes, const DATA_MODEL_SHAPE *head,
                  const std::string &boxes_path, const DATA_FIGURE_VOLUME &volume,
                  const DATA_MOTION_CHECK_TABLE &table)
{
    const SAMPLE_BOUNDS bounds(table);
    const INT32 frame_count = placed.Motion.GetFrameCount();
    for (INT32 frame = 0; frame < frame_count; ++frame)
    {
        std::vector<std::vector<DATA_ORIENTED_BOX>> placed_boxes(placed.Fighters.size());
        for (size_t index = 0; index < placed.Fighters.size(); ++index)
        {
            const INT32 fighter = placed.Fighters[index];
            const DATA_FIGHTER_BODY &body = placed.Bodies[index][size_t(frame)];
            placed_boxes[index] =
                PlaceBoxesOverMat(faults, skeleton, boxes, boxes_path, body, fighter, frame, bounds.MatDepth);
            CheckBodyShape(faults, skeleton, volume, body, fighter, frame, bounds);
            if (frame > 0)
                CheckRootMove(faults, placed, skeleton, index, frame, bounds);
        }
        const FRAME_TOUCHES touches = CheckContacts(faults, placed, skeleton, frame, bounds);
        if (placed.Fighters.size() == 2)
        {
            CheckPairOverlaps(faults, placed, skeleton, boxes, placed_boxes, touches, frame,
                              bounds.OverlapDepth);
            if (head != nullptr)
                CheckHeads(faults, placed, skeleton, boxes, *head, placed_boxes, touches, frame,
                           table.Get("head_overlap_depth"));
        }
    }
}
} // namespace

namespace
{
// The frame of the phase of the motion; -1 when it has none.
INT32 FindPhaseFrame(const DATA_SAMPLED_MOTION &motion, const std::string &name)
{
    for (const DATA_MOTION_MARK &phase : motion.Phases)
        if (phase.Name == name)
            return phase.Frame;
    return -1;
}

// The place on the mat (Y dropped) of a place.
MATH_VECTOR_3 GetMatProjection(const MATH_VECTOR_3 &place)
{
    return MATH_VECTOR_3(place.X, 0.0f, place.Z);
}

// Tells whether two boxes come within the gap of each other: whether they overlap once each has
// grown by half of it.
bool AreWithin(DATA_ORIENTED_BOX a, DATA_ORIENTED_BOX b, REAL32 gap)
{
    for (INT32 axis = 0; axis < 3; ++axis)
    {
        a.Half[axis] += gap * 0.5f;
        b.Half[axis] += gap * 0.5f;
    }
    return GetBoxPenetrationDepth(a, b) > 0.0f;
}

bool IsNamed(const DATA_SKELETON &skeleton, INT32 node, std::initializer_list<const char *> names)
{
    const std::string &name = skeleton.GetNodes()[size_t(node)].Name;
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsHand(const DATA_SKELETON &skeleton, INT32 node)
{
    const std::string &name = skeleton.GetNodes()[size_t(node)].Name;
    return name.size() > 6 && name.compare(name.size() - 6, 6, "_wrist") == 0;
}

// The family of the motion: the folder below "MOTION/" of its file; empty when it has none.
std::string GetFamily(const DATA_SAMPLED_MOTION &motion)
{
    const size_t begin = motion.Path.find("MOTION/");
    if (begin == std::string::npos)
        return "";
    const size_t end = motion.Path.find('/', begin + 7);
    return end == std::string::npos ? "" : motion.Path.substr(begin + 7, end - begin - 7);
}

// The contact a throw's family makes in kake: uke's hips on tori's hips or lower back, or uke's
// body, his hands aside, against tori's body, his hands aside. The foot techniques reach a leg.
struct FAMILY_CONTACT
{
    const char *Family;
    // The nodes whose boxes make the contact, by name between spaces; empty for any but a hand.
    const char *UkeNodes;
    const char *ToriNodes;
    const char *Text;
};
const FAMILY_CONTACT FAMILY_CONTACTS[] = {
    {"HIP", " center ", " center lumbar ", "uke's hips never come onto tori's hips or lower back"},
    {"HAND", "", "", "uke's body never comes against tori's body but by the hands"},
    {"SACRIFICE", "", "", "uke's body never comes against tori's body but by the hands"},
};

// Uke against tori or the mat through kake and fall, the contact of the family in kake, and the
// landing: the back or side before the head, never face down.
void CheckKakeAndLanding(MOTION_FAULTS &faults, const PLACED_MOTION &placed, const DATA_SKELETON &skeleton,
                         const std::vector<const DATA_MODEL_SHAPE *> &boxes, const DATA_MODEL_SHAPE *head,
                         const DATA_MOTION_CHECK_TABLE &table, size_t tori_index, size_t uke_index,
                         INT32 kake_end, INT32 fall_end, INT32 end_frame)
{
    const DATA_SAMPLED_MOTION &motion = placed.Motion;
    const INT32 kake_frame = FindPhaseFrame(motion, "kake");
    const INT32 fall_frame = FindPhaseFrame(motion, "fall");
    const INT32 last_frame = motion.GetFrameCount() - 1;
    const REAL32 support_gap = table.Get("support_gap");
    const REAL32 contact_gap = table.Get("contact_gap");
    const std::string family = GetFamily(motion);
    const FAMILY_CONTACT *family_contact = nullptr;
    for (const FAMILY_CONTACT &contact : FAMILY_CONTACTS)
        if (family == contact.Family)
            family_contact = &contact;
    const auto is_family_node = [&](const std::string &names, INT32 node)
    {
        return names.empty()
                   ? !IsHand(skeleton, node)
                   : names.find(" " + skeleton.GetNodes()[size_t(node)].Name + " ") != std::string::npos;
    };
    bool it_has_contact = false;
    for (INT32 frame = kake_frame; frame < std::min(fall_end, last_frame + 1); ++frame)
    {
        const DATA_FIGHTER_BODY &uke = placed.Bodies[uke_index][size_t(frame)];
        const DATA_FIGHTER_BODY &tori = placed.Bodies[tori_index][size_t(frame)];
        std::vector<DATA_ORIENTED_BOX> uke_boxes;
        std::vector<DATA_ORIENTED_BOX> tori_boxes;
        REAL32 lowest = 3.4028235e38f;
        for (const DATA_MODEL_SHAPE *shape : boxes)
        {
            uke_boxes.push_back(PlaceBox(*shape, uke));
            tori_boxes.push_back(PlaceBox(*shape, tori));
            lowest = std::min(lowest, GetLowestHeight(uke_boxes.back()));
        }
        if (head != nullptr)
            lowest = std::min(lowest, GetLowestHeight(PlaceBox(*head, uke)));
        if (family_contact != nullptr && frame < kake_end && !it_has_contact)
            for (size_t a = 0; a < boxes.size() && !it_has_contact; ++a)
                for (size_t b = 0; b < boxes.size() && !it_has_contact; ++b)
                    it_has_contact = is_family_node(family_contact->UkeNodes, boxes[a]->NodeIndex) &&
                                     is_family_node(family_contact->ToriNodes, boxes[b]->NodeIndex) &&
                                     AreWithin(uke_boxes[a], tori_boxes[b], contact_gap);
        // Tori's grip or reach holds uke; else uke's body touches tori's or the mat. Uke's own
        // grip on tori holds nothing: the hand and forearm that hold do not count as touching.
        const INT32 tori_fighter = placed.Fighters[tori_index];
        std::set<INT32> uke_holding_nodes;
        bool it_is_held = false;
        for (const DATA_MOTION_CONTACT &contact : motion.Contacts)
        {
            if (contact.Kind == DATA_MOTION_CONTACT_KIND::Plant || contact.PointIndex < 0 ||
                frame < contact.FirstFrame || frame >= contact.EndFrame)
                continue;
            if (contact.Fighter == tori_fighter)
                it_is_held = true;
            else if (contact.Kind == DATA_MOTION_CONTACT_KIND::Hold)
            {
                uke_holding_nodes.insert(contact.EndNode);
                uke_holding_nodes.insert(skeleton.GetNodes()[size_t(contact.EndNode)].ParentIndex);
            }
        }
        if (it_is_held || lowest <= support_gap)
            continue;
        bool it_touches = false;
        for (size_t a = 0; a < uke_boxes.size() && !it_touches; ++a)
            for (size_t b = 0; b < tori_boxes.size() && !it_touches; ++b)
                it_touches = uke_holding_nodes.count(boxes[a]->NodeIndex) == 0 &&
                             AreWithin(uke_boxes[a], tori_boxes[b], support_gap);
        if (!it_touches)
            faults.Take("support_gap", frame, lowest,
                        "uke touches neither tori nor the mat, " + GetNumberText(lowest) + " m above it");
    }
    if (family_contact != nullptr && !it_has_contact)
        faults.Take("contact_gap", kake_frame, 0.0f, std::string("in kake ") + family_contact->Text);

    // The landing: from the fall on, the first frame the head comes to the mat and the first a
    // box of the trunk does.
    const REAL32 touch = table.Get("landing_touch");
    INT32 head_frame = -1;
    INT32 trunk_frame = -1;
    for (INT32 frame = fall_frame >= 0 ? fall_frame : kake_frame; frame <= end_frame; ++frame)
    {
        const DATA_FIGHTER_BODY &uke = placed.Bodies[uke_index][size_t(frame)];
        if (head != nullptr && head_frame < 0 && GetLowestHeight(PlaceBox(*head, uke)) <= touch)
            head_frame = frame;
        if (trunk_frame < 0)
            for (const DATA_MODEL_SHAPE *shape : boxes)
                if (IsNamed(skeleton, shape->NodeIndex, {"center", "lumbar", "dorsal"}) &&
                    GetLowestHeight(PlaceBox(*shape, uke)) <= touch)
                    trunk_frame = frame;
    }
    if (head_frame >= 0 && (trunk_frame < 0 || head_frame < trunk_frame))
        faults.Take("landing_touch", head_frame, REAL32(head_frame),
                    "uke's head comes to the mat before his back or side" +
                        (trunk_frame < 0 ? std::string(", which never does")
                                         : " (frame " + std::to_string(trunk_frame) + ")"));
    const INT32 chest = skeleton.FindNode("dorsal") >= 0 ? skeleton.FindNode("dorsal") : 0;
    const REAL32 facing = GetRow(placed.Bodies[uke_index][size_t(end_frame)].GetNodeMatrix(chest), 2).Y;
    if (facing < -0.7f)
        faults.Take("landing_face", end_frame, -facing, "uke ends face down on the mat");
    faults.ReportFaults();
}

// A throw's fighters, the nodes its rules measure and the frames of its phases (-1 for one it
// lacks).
struct THROW_MOTION
{
    INT32 Tori = 0;
    size_t ToriIndex = 0;
    size_t UkeIndex = 0;
    INT32 TrunkTop = -1;
    INT32 Ankles[2] = {-1, -1};
    INT32 KuzushiFrame = -1;
    INT32 TsukuriFrame = -1;
    INT32 KakeFrame = -1;
    INT32 FallFrame = -1;
    INT32 UkemiFrame = -1;
    INT32 LastFrame = -1;
    // When both rise again: the recover phase after kake, else the last frame.
    INT32 EndFrame = -1;
    // The frame after kake: the fall, else the one after the last.
    INT32 KakeEnd = -1;
};

// The throw of the motion, when it is one of the pair with a kake phase whose name says who throws
// and whose skeleton has the nodes the rules measure; false, with the fault, when it is not.
bool ReadThrowMotion(MOTION_FAULTS &faults, const PLACED_MOTION &placed, const DATA_SKELETON &skeleton,
                     THROW_MOTION &throw_motion)
{
    const DATA_SAMPLED_MOTION &motion = placed.Motion;
    const INT32 kake_frame = FindPhaseFrame(motion, "kake");
    if (kake_frame < 0 || placed.Fighters.size() != 2)
        return false;
    const bool it_names_player_two = motion.Name.find(FIGHTER_PREFIXES[1]) != std::string::npos;
    if (!it_names_player_two && motion.Name.find(FIGHTER_PREFIXES[0]) == std::string::npos)
    {
        faults.Add("phase_order", kake_frame, "a throw's name says who throws: player_1_ in it");
        return false;
    }
    THROW_MOTION read;
    read.Tori = it_names_player_two ? 1 : 0;
    read.ToriIndex = size_t(placed.FindFighter(read.Tori));
    read.UkeIndex = size_t(placed.FindFighter(1 - read.Tori));
    read.TrunkTop = skeleton.FindNode(TRUNK_TOP_NODE);
    read.Ankles[0] = skeleton.FindNode(ANKLE_NODES[0]);
    read.Ankles[1] = skeleton.FindNode(ANKLE_NODES[1]);
    if (read.TrunkTop < 0 || read.Ankles[0] < 0 || read.Ankles[1] < 0)
    {
        faults.Add("phase_order", kake_frame,
                   std::string("a throw's rules measure the skeleton's nodes ") + TRUNK_TOP_NODE + ", " +
                       ANKLE_NODES[0] + " and " + ANKLE_NODES[1]);
        return false;
    }
    read.KuzushiFrame = FindPhaseFrame(motion, "kuzushi");
    read.TsukuriFrame = FindPhaseFrame(motion, "tsukuri");
    read.KakeFrame = kake_frame;
    read.FallFrame = FindPhaseFrame(motion, "fall");
    read.UkemiFrame = FindPhaseFrame(motion, "ukemi");
    read.LastFrame = motion.GetFrameCount() - 1;
    const INT32 recover_frame = FindPhaseFrame(motion, "recover");
    read.EndFrame = recover_frame > kake_frame ? recover_frame : read.LastFrame;
    read.KakeEnd = read.FallFrame > kake_frame ? read.FallFrame : read.LastFrame + 1;
    throw_motion = read;
    return true;
}

// Tells whether the phases, recover aside, are those of a throw in their order, each once; the
// fault when they are not.
bool CheckPhaseOrder(MOTION_FAULTS &faults, const DATA_SAMPLED_MOTION &motion,
                     const THROW_MOTION &throw_motion)
{
    std::vector<std::string> names;
    std::string written;
    for (const DATA_MOTION_MARK &phase : motion.Phases)
    {
        written += (written.empty() ? "" : ", ") + phase.Name;
        if (phase.Name != "recover")
            names.push_back(phase.Name);
    }
    if (names == std::vector<std::string>(std::begin(THROW_PHASES), std::end(THROW_PHASES)))
        return true;
    faults.Add("phase_order", throw_motion.KakeFrame,
               "the phases are " + written + ", not grip, kuzushi, tsukuri, kake, fall, ukemi in order");
    return false;
}

// Kuzushi and tsukuri together, kake and the fall each last between their least and most.
void CheckPhaseSpans(MOTION_FAULTS &faults, const DATA_MOTION_CHECK_TABLE &table,
                     const THROW_MOTION &throw_motion)
{
    const struct
    {
        const char *Name;
        INT32 First;
        INT32 End;
    } spans[] = {{"kuzushi_tsukuri", throw_motion.KuzushiFrame, throw_motion.KakeFrame},
                 {"kake", throw_motion.KakeFrame, throw_motion.FallFrame},
                 {"fall", throw_motion.FallFrame, throw_motion.UkemiFrame}};
    for (const auto &span : spans)
    {
        const REAL32 duration = REAL32(span.End - span.First) * FRAME_DURATION;
        const std::string least = std::string(span.Name) + "_least";
        const std::string most = std::string(span.Name) + "_most";
        if (duration < table.Get(least) - 1e-4f)
            faults.Add(least, span.First,
                       std::string(span.Name) + " lasts " + GetNumberText(duration) + " s");
        else if (duration > table.Get(most) + 1e-4f)
            faults.Add(most, span.First, std::string(span.Name) + " lasts " + GetNumberText(duration) + " s");
    }
}

// At the end of kuzushi uke's centre lies beyond his ankles' line towards the throw's direction,
// turned from his front in his own frame.
void CheckKuzushiBalance(MOTION_FAULTS &faults, const PLACED_MOTION &placed,
                         const DATA_MOTION_CHECK_TABLE &table, const THROW_MOTION &throw_motion)
{
    const DATA_SAMPLED_MOTION &motion = placed.Motion;
    const INT32 centre = 0;
    const DATA_FIGHTER_BODY &uke = placed.Bodies[throw_motion.UkeIndex][size_t(throw_motion.TsukuriFrame)];
    MATH_MATRIX_4X4 turn = MATH_MATRIX_4X4::Identity;
    const REAL32 direction = (motion.ItHasDirection ? motion.Direction : 0.0f) * MATH_PI / 180.0f;
    turn.TurnY(std::sin(direction), std::cos(direction));
    MATH_MATRIX_4X4 facing = uke.GetNodeMatrix(centre);
    facing.Multiply(turn, facing);
    MATH_VECTOR_3 pull = GetMatProjection(GetRow(facing, 2));
    const MATH_VECTOR_3 a = GetMatProjection(uke.GetNodePosition(throw_motion.Ankles[0]));
    const MATH_VECTOR_3 b = GetMatProjection(uke.GetNodePosition(throw_motion.Ankles[1]));
    const MATH_VECTOR_3 line = b - a;
    MATH_VECTOR_3 across(-line.Z, 0.0f, line.X);
    const REAL32 across_length = across.GetLength();
    if (pull.GetLength() <= 1e-4f || across_length <= 1e-4f)
        return;
    across = across / across_length;
    if (across.GetDotProduct(pull) < 0.0f)
        across = -across;
    const REAL32 beyond = (GetMatProjection(uke.GetNodePosition(centre)) - a).GetDotProduct(across);
    if (beyond < table.Get("balance_margin"))
        faults.Add("balance_margin", throw_motion.TsukuriFrame,
                   "at the end of kuzushi uke's centre lies " + GetNumberText(beyond) +
                       " m beyond his ankles' line towards the direction " +
                       GetNumberText(motion.ItHasDirection ? motion.Direction : 0.0f));
}

// At the end uke lies on the mat, low and flat, after a break-fall.
void CheckUkeLying(MOTION_FAULTS &faults, const PLACED_MOTION &placed, const DATA_MOTION_CHECK_TABLE &table,
                   const THROW_MOTION &throw_motion)
{
    const DATA_SAMPLED_MOTION &motion = placed.Motion;
    const INT32 centre = 0;
    const INT32 end_frame = throw_motion.EndFrame;
    const DATA_FIGHTER_BODY &uke_end = placed.Bodies[throw_motion.UkeIndex][size_t(end_frame)];
    const REAL32 uke_height = uke_end.GetNodePosition(centre).Y;
    if (uke_height > table.Get("lying_height"))
        faults.Add("lying_height", end_frame, "uke's centre ends " + GetNumberText(uke_height) + " m high");
    const MATH_VECTOR_3 trunk =
        uke_end.GetNodePosition(throw_motion.TrunkTop) - uke_end.GetNodePosition(centre);
    const REAL32 trunk_angle =
        std::asin(std::min(std::fabs(trunk.Y) / std::max(trunk.GetLength(), 1e-6f), 1.0f)) *
        DEGREES_PER_RADIAN;
    if (trunk_angle > table.Get("lying_trunk_angle"))
        faults.Add("lying_trunk_angle", end_frame,
                   "uke's trunk ends " + GetNumberText(trunk_angle) + " degrees from the mat");
    const INT32 break_fall_from =
        throw_motion.FallFrame >= 0 ? throw_motion.FallFrame : throw_motion.KakeFrame;
    if (std::none_of(motion.KeyEvents.begin(), motion.KeyEvents.end(),
                     [&](const DATA_MOTION_MARK &event)
                     { return event.Name == BREAK_FALL_EVENT && event.Frame >= break_fall_from; }))
        faults.Add("break_fall", end_frame,
                   std::string("uke lands without a break-fall event ") + BREAK_FALL_EVENT + " from frame " +
                       std::to_string(break_fall_from));
}

// The lowest over the mat that a box of tori's trunk comes, its belly down aside, from kake until
// ukemi; the float's greatest when none does.
REAL32 GetLowestToriBack(const PLACED_MOTION &placed, const DATA_SKELETON &skeleton,
                         const std::vector<const DATA_MODEL_SHAPE *> &boxes, const THROW_MOTION &throw_motion)
{
    const INT32 touch_end = throw_motion.UkemiFrame > throw_motion.KakeFrame ? throw_motion.UkemiFrame
                                                                             : throw_motion.EndFrame + 1;
    REAL32 lowest = 3.4028235e38f;
    for (INT32 frame = throw_motion.KakeFrame; frame < touch_end; ++frame)
        for (const DATA_MODEL_SHAPE *shape : boxes)
        {
            const std::string &node = skeleton.GetNodes()[size_t(shape->NodeIndex)].Name;
            if (std::find(std::begin(TRUNK_NODES), std::end(TRUNK_NODES), node) == std::end(TRUNK_NODES))
                continue;
            const DATA_FIGHTER_BODY &body = placed.Bodies[throw_motion.ToriIndex][size_t(frame)];
            // The belly down is no back or side.
            if (-GetRow(body.GetNodeMatrix(shape->NodeIndex), 2).Y > 0.7f)
                continue;
            lowest = std::min(lowest, GetLowestHeight(PlaceBox(*shape, body)));
        }
    return lowest;
}

// At the end tori stands, or in a sacrifice has gone down on his back or side during kake or
// fall.
void CheckToriEnd(MOTION_FAULTS &faults, const PLACED_MOTION &placed, const DATA_SKELETON &skeleton,
                  const std::vector<const DATA_MODEL_SHAPE *> &boxes, const DATA_MOTION_CHECK_TABLE &table,
                  const THROW_MOTION &throw_motion)
{
    if (!placed.Motion.ItIsSacrifice)
    {
        const REAL32 tori_height =
            placed.Bodies[throw_motion.ToriIndex][size_t(throw_motion.EndFrame)].GetNodePosition(0).Y;
        if (tori_height < table.Get("standing_height"))
            faults.Add("standing_height", throw_motion.EndFrame,
                       "tori's centre ends " + GetNumberText(tori_height) + " m high");
        return;
    }
    const REAL32 lowest = GetLowestToriBack(placed, skeleton, boxes, throw_motion);
    if (lowest > table.Get("sacrifice_touch"))
        faults.Add("sacrifice_touch", throw_motion.KakeFrame,
                   "in the sacrifice tori's back or side comes no nearer the mat than " +
                       (lowest > 1e30f ? std::string("a box of his trunk") : GetNumberText(lowest) + " m") +
                       " during kake and fall");
}

// A foot technique's kake: tori's foot reaches a point of uke's leg.
void CheckFootReach(MOTION_FAULTS &faults, const PLACED_MOTION &placed, const DATA_SKELETON &skeleton,
                    const THROW_MOTION &throw_motion)
{
    const DATA_SAMPLED_MOTION &motion = placed.Motion;
    if (motion.Path.find(FOOT_FAMILY_FOLDER) == std::string::npos)
        return;
    const std::vector<DATA_SKELETON_POINT> &points = skeleton.GetPoints();
    const bool it_reaches_a_leg =
        std::any_of(motion.Contacts.begin(), motion.Contacts.end(),
                    [&](const DATA_MOTION_CONTACT &contact)
                    {
                        return contact.Kind == DATA_MOTION_CONTACT_KIND::Reach &&
                               contact.Fighter == throw_motion.Tori && contact.PointIndex >= 0 &&
                               contact.FirstFrame < throw_motion.KakeEnd &&
                               contact.EndFrame > throw_motion.KakeFrame &&
                               IsLegNode(skeleton, points[size_t(contact.PointIndex)].NodeIndex);
                    });
    if (!it_reaches_a_leg)
        faults.Add("foot_reach", throw_motion.KakeFrame,
                   "in the foot technique's kake no foot of tori's reaches a point of uke's leg");
}

// Neither root travels on the mat from the first sample to the last beyond "net_travel".
void CheckNetTravel(MOTION_FAULTS &faults, const PLACED_MOTION &placed, const DATA_MOTION_CHECK_TABLE &table,
                    const THROW_MOTION &throw_motion)
{
    const INT32 centre = 0;
    for (const size_t index : {throw_motion.ToriIndex, throw_motion.UkeIndex})
    {
        const MATH_VECTOR_3 travel = GetMatProjection(
            placed.GetMatPlace(index, throw_motion.LastFrame, centre) - placed.GetMatPlace(index, 0, centre));
        if (travel.GetLength() > table.Get("net_travel"))
            faults.Add("net_travel", throw_motion.LastFrame,
                       std::string(index == throw_motion.ToriIndex ? "tori's" : "uke's") + " root travels " +
                           GetNumberText(travel.GetLength()) + " m");
    }
}

// The rules of a throw: a motion of the pair with a kake phase. Tori is the fighter the name
// leads with: player 1 in "..._player_1_...", player 2 in its twin.
void CheckThrow(MOTION_FAULTS &faults, const PLACED_MOTION &placed, const DATA_SKELETON &skeleton,
                const std::vector<const DATA_MODEL_SHAPE *> &boxes, const DATA_MODEL_SHAPE *head,
                const DATA_MOTION_CHECK_TABLE &table)
{
    THROW_MOTION throw_motion;
    if (!ReadThrowMotion(faults, placed, skeleton, throw_motion))
        return;
    if (CheckPhaseOrder(faults, placed.Motion, throw_motion))
    {
        CheckPhaseSpans(faults, table, throw_motion);
        CheckKuzushiBalance(faults, placed, table, throw_motion);
    }
    CheckUkeLying(faults, placed, table, throw_motion);
    CheckToriEnd(faults, placed, skeleton, boxes, table, throw_motion);
    CheckKakeAndLanding(faults, placed, skeleton, boxes, head, table, throw_motion.ToriIndex,
                        throw_motion.UkeIndex, throw_motion.KakeEnd,
                        throw_motion.UkemiFrame > throw_motion.KakeFrame ? throw_motion.UkemiFrame
                                                                         : throw_motion.EndFrame + 1,
                        throw_motion.EndFrame);
    CheckFootReach(faults, placed, skeleton, throw_motion);
    CheckNetTravel(faults, placed, table, throw_motion);
}

// One fighter's node at a motion's first or last sample for the pose distance: its transform
// in the pair's frame and its velocity.
void AddOperands(PRIMITIVE_PLAIN_ARRAY_OF_<VARIABLE_POSE_OPERAND> &operands, const PLACED_MOTION &placed,
                 bool it_is_last)
{
    const INT32 frame_count = placed.Motion.GetFrameCount();
    const INT32 frame = it_is_last ? frame_count - 1 : 0;
    const INT32 other = std::clamp(it_is_last ? frame - 1 : frame + 1, 0, frame_count - 1);
    for (const INT32 fighter : {0, 1})
    {
        const size_t index = size_t(placed.FindFighter(fighter));
        const DATA_FIGHTER_BODY &body = placed.Bodies[index][size_t(frame)];
        const DATA_FIGHTER_BODY &next = placed.Bodies[index][size_t(other)];
        for (size_t node = 0; node < body.GetRotations().size(); ++node)
        {
            VARIABLE_POSE_OPERAND operand;
            operand.Transform = body.GetNodeMatrix(INT32(node));
            const MATH_VECTOR_3 step = next.GetNodePosition(INT32(node)) - body.GetNodePosition(INT32(node));
            operand.Velocity = (it_is_last ? -step : step) / FRAME_DURATION;
            operands.AppendItem(operand);
        }
    }
}

// The last sample of every motion into each state of the graph against the first of every motion
// out of it.
void CheckContinuity(DATA_REPORT &report, const std::map<std::string, const PLACED_MOTION *> &placed_motions,
                     const DATA_MOTION_CHECK_TABLE &table, const std::vector<DATA_GRAPH_JUNCTION> &junctions)
{
    const MATH_VECTOR_3 weights(table.Get("continuity_rotation_weight"),
                                table.Get("continuity_translation_weight"),
                                table.Get("continuity_velocity_weight"));
    const REAL32 bound = table.Get("continuity_distance");
    std::set<std::string> reported;
    for (const DATA_GRAPH_JUNCTION &junction : junctions)
        for (const DATA_GRAPH_JUNCTION::TRANSITION &into : junction.Incoming)
            for (const DATA_GRAPH_JUNCTION::TRANSITION &out : junction.Outgoing)
            {
                const auto a = placed_motions.find(into.MotionName);
                const auto b = placed_motions.find(out.MotionName);
                if (a == placed_motions.end() || b == placed_motions.end() ||
                    a->second->Fighters.size() != 2 || b->second->Fighters.size() != 2 ||
                    !reported.insert(into.MotionName + " " + out.MotionName).second)
                    continue;
                PRIMITIVE_PLAIN_ARRAY_OF_<VARIABLE_POSE_OPERAND> last;
                PRIMITIVE_PLAIN_ARRAY_OF_<VARIABLE_POSE_OPERAND> first;
                AddOperands(last, *a->second, true);
                AddOperands(first, *b->second, false);
                const REAL32 distance = VARIABLE_POSE_OPERAND::GetSummedDistance(weights, last, first) /
                                        REAL32(std::max(last.GetItemCount(), 1));
                if (distance > bound)
                {
                    const DATA_SAMPLED_MOTION &motion = a->second->Motion;
                    report.AddSourceError(
                        motion.Path, motion.Line,
                        motion.Name + ": frame " + std::to_string(motion.GetFrameCount() - 1) +
                            ": continuity_distance " + GetNumberText(bound) + ": " + into.Name + " (" +
                            into.MotionName + ") ends " + GetNumberText(distance) + " from the start of " +
                            out.Name + " (" + out.MotionName + ")");
                }
            }
}
} // namespace

namespace
{
// The technique a throw's motion plays: its name without the state it starts from, a counter's
// mark or "_main_motion".
std::string GetTechniqueName(const std::string &motion_name)
{
    for (const char *suffix : {"_after_", "_counter_", "_main_motion"})
        if (const size_t found = motion_name.find(suffix); found != std::string::npos)
            return motion_name.substr(0, found);
    return motion_name;
}

// The kake of a throw of player 1 as eight samples of uke's nodes from tori's centre on the mat:
// his flight about tori; empty for another motion.
std::vector<MATH_VECTOR_3> GetKakeSamples(const PLACED_MOTION &placed)
{
    constexpr INT32 SAMPLE_COUNT = 8;
    const DATA_SAMPLED_MOTION &motion = placed.Motion;
    const INT32 kake_frame = FindPhaseFrame(motion, "kake");
    const INT32 fall_frame = FindPhaseFrame(motion, "fall");
    std::vector<MATH_VECTOR_3> samples;
    if (kake_frame < 0 || placed.Fighters.size() != 2 ||
        motion.Name.find(FIGHTER_PREFIXES[0]) == std::string::npos)
        return samples;
    const INT32 end = fall_frame > kake_frame ? fall_frame : motion.GetFrameCount();
    for (INT32 sample = 0; sample < SAMPLE_COUNT; ++sample)
    {
        const INT32 frame = kake_frame + (end - kake_frame) * sample / SAMPLE_COUNT;
        const MATH_VECTOR_3 origin = GetMatProjection(placed.Bodies[0][size_t(frame)].GetNodePosition(0));
        const DATA_FIGHTER_BODY &uke = placed.Bodies[1][size_t(frame)];
        for (size_t node = 0; node < uke.GetRotations().size(); ++node)
            samples.push_back(uke.GetNodePosition(INT32(node)) - origin);
    }
    return samples;
}

// The throws of different techniques whose kakes lie within "kake_difference" of an earlier
// one's, by name, with the text of the fault.
std::map<std::string, std::pair<INT32, std::string>>
FindSharedKakes(const std::vector<PLACED_MOTION> &placed_motions, const DATA_MOTION_CHECK_TABLE &table)
{
    std::vector<std::pair<const PLACED_MOTION *, std::vector<MATH_VECTOR_3>>> kakes;
    for (const PLACED_MOTION &placed : placed_motions)
        if (std::vector<MATH_VECTOR_3> samples = GetKakeSamples(placed); !samples.empty())
            kakes.emplace_back(&placed, std::move(samples));
    std::map<std::string, std::pair<INT32, std::string>> shared;
    for (size_t b = 0; b < kakes.size(); ++b)
        for (size_t a = 0; a < b; ++a)
        {
            const std::string &a_name = kakes[a].first->Motion.Name;
            const std::string &b_name = kakes[b].first->Motion.Name;
            if (GetTechniqueName(a_name) == GetTechniqueName(b_name) ||
                kakes[a].second.size() != kakes[b].second.size())
                continue;
            REAL32 sum = 0.0f;
            for (size_t index = 0; index < kakes[a].second.size(); ++index)
                sum += (kakes[a].second[index] - kakes[b].second[index]).GetLength();
            const REAL32 difference = sum / REAL32(kakes[a].second.size());
            if (difference < table.Get("kake_difference") && shared.count(b_name) == 0)
                shared[b_name] = {FindPhaseFrame(kakes[b].first->Motion, "kake"),
                                  "its kake differs from that of " + a_name + " by " +
                                      GetNumberText(difference) + " m on average"};
        }
    return shared;
}

// The kake of a motion of player 1 (a ground technique's lock when it has no kake) as eight
// samples of both fighters' nodes from tori's centre on the mat, from the phase's start to the
// next phase or the end; empty for another motion.
std::vector<MATH_VECTOR_3> GetKakeFrames(const PLACED_MOTION &placed)
{
    constexpr INT32 SAMPLE_COUNT = 8;
    const DATA_SAMPLED_MOTION &motion = placed.Motion;
    std::vector<MATH_VECTOR_3> samples;
    if (placed.Fighters.size() != 2 || motion.Name.find(FIGHTER_PREFIXES[0]) == std::string::npos)
        return samples;
    INT32 start = -1;
    INT32 end = motion.GetFrameCount();
    for (const char *name : {"kake", "lock"})
        for (const DATA_MOTION_MARK &phase : motion.Phases)
        {
            if (start < 0 && phase.Name == name)
                start = phase.Frame;
            else if (start >= 0 && phase.Frame > start)
                end = std::min(end, phase.Frame);
        }
    if (start < 0 || start >= motion.GetFrameCount())
        return samples;
    for (INT32 sample = 0; sample < SAMPLE_COUNT; ++sample)
    {
        const INT32 frame = start + (end - start) * sample / SAMPLE_COUNT;
        const MATH_VECTOR_3 origin = GetMatProjection(placed.Bodies[0][size_t(frame)].GetNodePosition(0));
        for (const std::vector<DATA_FIGHTER_BODY> &bodies : placed.Bodies)
            for (size_t node = 0; node < bodies[size_t(frame)].GetRotations().size(); ++node)
                samples.push_back(bodies[size_t(frame)].GetNodePosition(INT32(node)) - origin);
    }
    return samples;
}

// The motions whose kake is the same as an earlier one's, every node of both fighters within
// SAME_KAKE_DISTANCE at every sample, by name, with the text of the fault naming both.
std::map<std::string, std::pair<INT32, std::string>>
FindSameKakes(const std::vector<PLACED_MOTION> &placed_motions)
{
    constexpr REAL32 SAME_KAKE_DISTANCE = 0.01f;
    std::vector<std::pair<const PLACED_MOTION *, std::vector<MATH_VECTOR_3>>> kakes;
    for (const PLACED_MOTION &placed : placed_motions)
        if (std::vector<MATH_VECTOR_3> samples = GetKakeFrames(placed); !samples.empty())
            kakes.emplace_back(&placed, std::move(samples));
    std::map<std::string, std::pair<INT32, std::string>> same;
    for (size_t b = 0; b < kakes.size(); ++b)
        for (size_t a = 0; a < b && same.count(kakes[b].first->Motion.Name) == 0; ++a)
        {
            const std::vector<MATH_VECTOR_3> &a_samples = kakes[a].second;
            const std::vector<MATH_VECTOR_3> &b_samples = kakes[b].second;
            if (a_samples.size() != b_samples.size())
                continue;
            REAL32 greatest = 0.0f;
            for (size_t index = 0; index < a_samples.size() && greatest <= SAME_KAKE_DISTANCE; ++index)
                greatest = std::max(greatest, (a_samples[index] - b_samples[index]).GetLength());
            if (greatest > SAME_KAKE_DISTANCE)
                continue;
            const DATA_SAMPLED_MOTION &motion = kakes[b].first->Motion;
            const INT32 frame = FindPhaseFrame(motion, "kake") >= 0 ? FindPhaseFrame(motion, "kake")
                                                                    : FindPhaseFrame(motion, "lock");
            same[motion.Name] = {frame, "its kake is that of " + kakes[a].first->Motion.Name + ", no node " +
                                            GetNumberText(SAME_KAKE_DISTANCE) + " m apart"};
        }
    return same;
}
} // namespace

bool DATA_MOTION_JUDO_CHECKER::Check(DATA_REPORT &report, const DATA_MOTION_LIST &motions,
                                     const DATA_MODEL_LIST &models, const DATA_MOTION_CHECK_TABLE &table,
                                     const std::vector<DATA_GRAPH_JUNCTION> &junctions)
{
    const INT32 error_count = report.GetErrorCount();
    const DATA_SKELETON &skeleton = motions.GetSkeleton();
    std::vector<const DATA_MODEL_SHAPE *> body_boxes;
    std::vector<const DATA_MODEL_SHAPE *> referee_boxes;
    for (const DATA_MODEL_SHAPE &shape : models.GetBodyShapes())
        if (shape.Kind == "box")
            body_boxes.push_back(&shape);
    for (const DATA_MODEL_SHAPE &shape : models.GetRefereeShapes())
        if (shape.Kind == "box")
            referee_boxes.push_back(&shape);
    // The fighters' heads, which the body's boxes leave to the head models: a box about the
    // skull's size over the top of the neck.
    DATA_MODEL_SHAPE head_box;
    head_box.Kind = "box";
    head_box.NodeIndex = skeleton.FindNode(HEAD_NODE);
    head_box.Minimum[0] = -0.08f;
    head_box.Minimum[1] = -0.02f;
    head_box.Minimum[2] = -0.09f;
    head_box.Maximum[0] = 0.08f;
    head_box.Maximum[1] = 0.2f;
    head_box.Maximum[2] = 0.11f;
    const bool it_has_head =
        head_box.NodeIndex >= 0 &&
        std::none_of(body_boxes.begin(), body_boxes.end(),
                     [&](const DATA_MODEL_SHAPE *shape) { return shape->NodeIndex == head_box.NodeIndex; });
    // The figures' flesh, the fighters' with any head, the dress being the same.
    const DATA_MODEL_HEAD head =
        models.GetHeads().empty() ? models.GetRefereeHead() : models.GetHeads().front();
    const DATA_FIGURE_VOLUME body_volume(
        DATA_FIGURE_BUILDER::Build(skeleton, models.GetBodyFigure(), models.GetHeadNodeIndex(), head),
        skeleton, models.GetBodyFigure().TorsoNodes);
    const DATA_FIGURE_VOLUME referee_volume(DATA_FIGURE_BUILDER::Build(skeleton, models.GetRefereeFigure(),
                                                                       models.GetHeadNodeIndex(),
                                                                       models.GetRefereeHead()),
                                            skeleton, models.GetRefereeFigure().TorsoNodes);
    std::vector<PLACED_MOTION> placed_motions;
    placed_motions.reserve(motions.GetMotions().size());
    std::map<std::string, const PLACED_MOTION *> placed_names;
    for (const DATA_SAMPLED_MOTION &motion : motions.GetMotions())
        placed_names[motion.Name] = &placed_motions.emplace_back(motion, skeleton);
    const std::map<std::string, std::pair<INT32, std::string>> shared_kakes =
        FindSharedKakes(placed_motions, table);
    const std::map<std::string, std::pair<INT32, std::string>> same_kakes = FindSameKakes(placed_motions);
    std::map<std::string, INT32> reported_counts;
    for (const PLACED_MOTION &placed : placed_motions)
    {
        const DATA_SAMPLED_MOTION &motion = placed.Motion;
        MOTION_FAULTS faults(report, motion, table, reported_counts);
        const bool it_is_referee = motion.Name.compare(0, 8, "referee_") == 0;
        const std::vector<const DATA_MODEL_SHAPE *> &boxes = it_is_referee ? referee_boxes : body_boxes;
        const DATA_MODEL_SHAPE *const fighter_head = it_is_referee || !it_has_head ? nullptr : &head_box;
        CheckSamples(faults, placed, skeleton, boxes, fighter_head,
                     it_is_referee ? DATA_MODEL_LIST::REFEREE_FILE_PATH : DATA_MODEL_LIST::BODY_FILE_PATH,
                     it_is_referee ? referee_volume : body_volume, table);
        faults.ReportFaults();
        CheckThrow(faults, placed, skeleton, boxes, fighter_head, table);
        if (const auto shared = shared_kakes.find(motion.Name); shared != shared_kakes.end())
            faults.Add("kake_difference", shared->second.first, shared->second.second);
        if (const auto same = same_kakes.find(motion.Name); same != same_kakes.end())
            faults.Add("same_kake", same->second.first, same->second.second);
        faults.ReportPending();
    }
    for (const auto &[rule, count] : reported_counts)
        report.AddNote("reported rule " + rule + ": " + std::to_string(count) + " motions break it");
    for (const auto &[rule, line] : table.GetReportedRules())
        if (reported_counts.count(rule) == 0)
            report.AddSourceError(DATA_MOTION_CHECK_TABLE::FILE_PATH, line,
                                  "no motion breaks the rule " + rule + ": take it off the reported rules");
    for (const auto &[name, line] : table.GetPendingMotions())
        if (placed_names.count(name) == 0)
            report.AddSourceError(DATA_MOTION_CHECK_TABLE::FILE_PATH, line,
                                  "no motion of this name is pending: " + name);
    CheckContinuity(report, placed_names, table, junctions);
    return report.GetErrorCount() == error_count;
}
