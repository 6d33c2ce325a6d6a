#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <map>
#include <string>
#include <vector>

class DATA_FOLDER;
class DATA_MODEL_LIST;
class DATA_MOTION_LIST;
class DATA_REPORT;

// The thresholds of the motions' checks, read from "MOTION/checks.txt" of the data folder through
// the script preprocessor (ReadMotionSource): outside blank lines, one per line,
//     NAME VALUE
// a name of THRESHOLD_NAMES and a decimal number, every name once. The checks' messages name
// the thresholds they break. A line
//     pending MOTION
// names a motion not yet keyed to pass: its faults are counted in a note instead of refused, and
// once it passes, its line is refused, so the list only shrinks. A line
//     reported RULE
// names a rule (a threshold's name, or one of RULE_NAMES) whose faults are noted, each naming its
// motion, instead of refused, until no motion breaks it; then its line is refused.
class DATA_MOTION_CHECK_TABLE
{
public:
    static constexpr const char *FILE_PATH = "MOTION/checks.txt";
    // The names the table holds, with what each measures.
    static const char *const THRESHOLD_NAMES[];
    static const INT32 THRESHOLD_NAME_COUNT;
    // The rules that have no threshold of their own.
    static const char *const RULE_NAMES[];
    static const INT32 RULE_NAME_COUNT;

    // Reads the table; every error of the file is reported, in line order, before the answer:
    // false when there was any.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder);
    // The value of the threshold of the name, which the table holds once it was read.
    REAL32 Get(const std::string &name) const { return Values.at(name); }
    bool Has(const std::string &name) const { return Values.count(name) != 0; }
    // The pending motions, by name, with their lines.
    const std::map<std::string, INT32> &GetPendingMotions() const { return PendingMotions; }
    bool IsPending(const std::string &motion_name) const { return PendingMotions.count(motion_name) != 0; }
    // The reported rules, by name, with their lines.
    const std::map<std::string, INT32> &GetReportedRules() const { return ReportedRules; }
    bool IsReported(const std::string &rule) const { return ReportedRules.count(rule) != 0; }

private:
    std::map<std::string, REAL32> Values;
    std::map<std::string, INT32> PendingMotions;
    std::map<std::string, INT32> ReportedRules;
};

// A box in the pair's frame: its centre, its unit axes and its half sizes along them.
struct DATA_ORIENTED_BOX
{
    MATH_VECTOR_3 Centre;
    MATH_VECTOR_3 Axes[3];
    REAL32 Half[3] = {};
};

// How deep two oriented boxes overlap: the least overlap of their shadows over the fifteen
// separating axes (the faces of each and the crossings of their edges), which is the length of
// the shortest move that parts them; 0 when they do not overlap.
REAL32 GetBoxPenetrationDepth(const DATA_ORIENTED_BOX &a, const DATA_ORIENTED_BOX &b);

// A state of the pair-state graph with the transitions into it and out of it, each named
// "FROM -> TO" with the motion it plays.
struct DATA_GRAPH_JUNCTION
{
    struct TRANSITION
    {
        std::string Name;
        std::string MotionName;
    };
    std::string StateName;
    std::vector<TRANSITION> Incoming;
    std::vector<TRANSITION> Outgoing;
};

// Checks that the motions read as judo, on every 0.04 s sample of every motion (twins too), with
// the boxes of the models as the fighters' shapes (body.txt; referee.txt for the referee) and the
// thresholds of the table. In a motion whose name holds "player_1_" player 1 throws (tori) and
// player 2 is thrown (uke); in its twin the other way round.
// Every sample: no box lower than the mat by more than "mat_depth"; two boxes of the two fighters
// overlapping by no more than "overlap_depth" (the depth of the separating-axis test: the least
// overlap of the boxes' projections over the fifteen axes of two oriented boxes), but for the
// hand or foot of a hold or a reach against the partner (coming to it too, once within
// "contact_distance" of its point), for the shin of a reach, so placed, against the shin and
// foot of the partner's leg whose shin or foot holds the point it reaches, and for the forearm of
// a hold, so placed, against the partner's node that holds its point and the nodes joined to
// it; a hold or a reach within "contact_distance" of its point; a planted foot within
// "plant_slide" of where it was planted, on the mat; every joint of the skeleton's limits inside
// its ranges; each fighter's root under "root_speed" m/s and "root_turn" degrees/s.
// A motion of the pair with a kake phase: the phases grip, kuzushi, tsukuri, kake, fall, ukemi in
// that order (recover may follow); kuzushi and tsukuri together, kake and fall lasting between
// the "..._least" and "..._most" seconds; at the end of kuzushi uke's centre on the mat beyond the
// line of his ankles, towards the throw's direction (turned from his front as a place's yaw
// turns: 90 towards his left), by "balance_margin"; at the end (where recover begins, when both rise again)
// uke's centre under "lying_height" with his trunk within "lying_trunk_angle" degrees of the mat and a
// break-fall event ("SOUND_slap") from the fall on; tori's centre above "standing_height" at the
// end, unless the throw is a sacrifice, when his back or side comes within "sacrifice_touch" of
// the mat during kake or fall; each fighter's root travelling less than "net_travel" from the
// first sample to the last. Through kake and fall uke within "support_gap" of the mat or of
// tori's boxes, or held by a hold or reach of tori's, uke's own holding hand and forearm touching
// nothing ("support_gap"); in kake the contact of the family (the folder below "MOTION/"): in
// HIP a box of uke's centre within "contact_gap" of
// one of tori's centre or lumbar, in HAND and SACRIFICE a box of uke's but a hand's within it of
// one of tori's but a hand's ("contact_gap"); from the fall on uke's head (a box over "atlas",
// when the body has none there) within "landing_touch" of the mat no sooner than a box of his
// trunk ("landing_touch"), and his chest not facing the mat at the end ("landing_face").
// Every sample also holds each head out of the partner's boxes, a holding hand aside and a
// forearm holding the neck under it, and out of his head, by "head_overlap_depth".
// Two throws of player 1 of different techniques (their names without "_after_...",
// "_counter_..." or "_main_motion") do not share their kake: uke's nodes at eight samples of
// kake, from tori's centre on the mat, lie "kake_difference" apart or more on average; the later
// motion is at fault. No two motions of player 1, forms of one technique too, have the same kake
// (a ground technique's lock when it has no kake): every node of both fighters from tori's centre
// on the mat within a centimetre at eight samples of it ("same_kake"); the later one is at fault.
// Continuity: at each state of the graph, the last sample of every motion into it and the first
// of every motion out of it, both fighters' nodes in the pair's frame with their velocities, lie
// within "continuity_distance" by the engine's weighted pose distance averaged over the nodes
// (weights "continuity_rotation_weight", "continuity_translation_weight" and
// "continuity_velocity_weight").
// Each message names the motion's file and line, the motion, the frame, the threshold (or the
// rule: "phase_order", "break_fall") and the value measured; a rule broken at several frames of
// one motion gives one message, at its worst frame, with the count of frames.
class DATA_MOTION_JUDO_CHECKER
{
public:
    // Reports every fault; false when there was any.
    static bool Check(DATA_REPORT &report, const DATA_MOTION_LIST &motions, const DATA_MODEL_LIST &models,
                      const DATA_MOTION_CHECK_TABLE &table,
                      const std::vector<DATA_GRAPH_JUNCTION> &junctions);
};
