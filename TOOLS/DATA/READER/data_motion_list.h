#pragma once

#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_ref.h"
#include "TOOLS/DATA/READER/data_pose_table.h"
#include "TOOLS/DATA/READER/data_skeleton.h"
#include "TOOLS/DATA/data_generated_file_table.h"

#include <array>
#include <string>
#include <vector>

class DATA_FOLDER;
class DATA_REPORT;

// One curve of a motion before compression: its field and one value per frame.
struct DATA_MOTION_CURVE
{
    std::string FieldName;
    std::vector<std::array<REAL32, 4>> Samples;
};

// A named mark of a motion at a frame: a phase, or the token of an event.
struct DATA_MOTION_MARK
{
    INT32 Frame = 0;
    INT32 Line = 0;
    std::string Name;
};

// What a hand or a foot does over a range of frames: held to a point of the partner (a grip),
// reaching one (a reap or a sweep), or planted where it stood on the mat at the first frame.
enum class DATA_MOTION_CONTACT_KIND
{
    Hold,
    Reach,
    Plant
};

struct DATA_MOTION_CONTACT
{
    DATA_MOTION_CONTACT_KIND Kind = DATA_MOTION_CONTACT_KIND::Hold;
    // The fighter whose limb it is: 0 for the nodes "player_1_...", 1 for "player_2_...".
    INT32 Fighter = 0;
    // The node at the limb's end ("..._wrist", "..._ankle") and the partner's point of a hold or
    // a reach (an index of the skeleton's points; -1 for a plant).
    INT32 EndNode = -1;
    INT32 PointIndex = -1;
    // The frames it holds: from the first to the one before the end.
    INT32 FirstFrame = 0;
    INT32 EndFrame = 0;
    // The frame a free hand or foot begins to come to the point of its hold or reach: FirstFrame
    // when it does not.
    INT32 ApproachFrame = 0;
    // The key line that begins it.
    INT32 Line = 0;
};

// A motion as its description makes it, one sample per frame of 0.04 s.
struct DATA_SAMPLED_MOTION
{
    std::string Name;
    bool ItCycles = false;
    // The source file below the data folder and the line that describe it (or its twin).
    std::string Path;
    INT32 Line = 0;
    std::vector<DATA_MOTION_CURVE> Curves;
    // The frames of its key lines.
    std::vector<INT32> KeyFrames;
    // Its phases, in frame order, each from its frame to the next one's.
    std::vector<DATA_MOTION_MARK> Phases;
    // The events of its key lines, in line order, as "FRAME TOKEN" of an events file.
    std::vector<DATA_MOTION_MARK> KeyEvents;
    // The direction of the throw's pull in the thrown fighter's frame (degrees, 0 ahead) when
    // it has one; whether the thrower goes down with the thrown.
    bool ItHasDirection = false;
    REAL32 Direction = 0.0f;
    // The direction across which the previews' camera looks, in the same frame, when it is not
    // the throw's (a sweep to the side, seen along the pull, would hide the thrown fighter).
    bool ItHasCamera = false;
    REAL32 Camera = 0.0f;
    bool ItIsSacrifice = false;
    // Whether the thrower throws without holding a sleeve (his hands at the legs or round the
    // body), so that no sleeve is held to the landing.
    bool ItHasFreeHands = false;
    // The contacts of its hands and feet, in the order of their key lines.
    std::vector<DATA_MOTION_CONTACT> Contacts;
    // The events file below the data folder ("MOTION/EVENTS/x_events.txt"); "" when none.
    std::string EventsPath;
    // The times of its events, in file order, as the engine reads them.
    std::vector<REAL32> EventTimes;
    // The names of its sound events, in file order, as the engine reads them, with the file and
    // line each is written on (line 0 for an events file).
    std::vector<std::string> EventSoundNames;
    std::vector<std::pair<std::string, INT32>> EventSoundPlaces;

    // The number of frames.
    INT32 GetFrameCount() const { return Curves.empty() ? 0 : INT32(Curves[0].Samples.size()); }
};

// The motions of the pair and the referee, from three sources of the data folder: the
// skeleton (DATA_SKELETON), the poses (DATA_POSE_TABLE) and "MOTION/motions.txt" with the
// files it includes (one per group of motions, below "MOTION/"), read through the script
// preprocessor (ReadMotionSource), where, outside blank lines,
//     motion NAME ACTOR [cycles] [distance D] [direction DEGREES] [camera DEGREES] [sacrifice]
//            [free_hands]
// begins a motion: ACTOR is "pair" (names "judokas_..."), "player_1" ("judoka_1_..."),
// "player_2" ("judoka_2_...") or "referee" ("referee_..."); the fighters of the pair stand D
// metres apart (1 by default) on the ground's Z axis, player 1 at -D/2 facing +Z, player 2 at
// +D/2 facing -Z, and each fighter keeps that place in the motions of one fighter unless his
// place keys move him; the referee's nodes take the prefix "player_1_" and stand at the
// origin. A throw names the direction of its pull in the thrown fighter's frame (0 ahead),
// whether the thrower goes down with him and whether he throws with his hands off the sleeves.
// Its lines then key it:
//     FRAME POSE [POSE] [snap|linear]        the pose of each fighter (two for the pair); a
//                                            pose may be layered, "BASE+OVERLAY+..."
//     FRAME place FIGHTER X Y Z YAW PITCH ROLL [snap|linear]
//                                            the fighter's root in the pair's frame (metres;
//                                            degrees: roll, then pitch, then yaw about the
//                                            vertical); FIGHTER is player_1, player_2 or referee
//     FRAME phase NAME                       a phase of the throw or the ground work begins
//     FRAME event TOKEN                      an event, as a line "FRAME TOKEN" of an events file
//     FRAME hold FIGHTER HAND POINT [pole X Y Z]
//     FRAME reach FIGHTER FOOT POINT [pole X Y Z]
//                                            from the frame on, the hand (a "..._wrist" node) at
//                                            the partner's point of the skeleton, or the foot (an
//                                            "..._ankle" node), by a two-bone solve of the limb
//                                            whose bend keeps the pose's own side, or bends
//                                            towards the pole (a direction in the frame of the
//                                            node the limb hangs from: the scapula, the centre);
//                                            a free limb comes to it over the frames from the
//                                            last pose key (or its release, when later) before
//                                            the frame, eased from where its pose puts it; a
//                                            held point of the partner's free arm or leg out of
//                                            the hand's reach draws that limb to the hand
//     FRAME plant FIGHTER FOOT               the foot stays where it stands at the frame
//     FRAME release FIGHTER HAND|FOOT        the limb follows its pose again
//     FRAME track FIELD X Y Z [W]            a value of a track of the pair's frame
// FRAME counts 0.04 s from 0, or is "+N", N frames after the previous key line; the first pose
// key is frame 0 and the last one's frame ends the motion. Between two keys a pose or a place
// eases in and out, or accelerates into a key marked snap, or runs at one speed into a key
// marked linear; rotations follow the engine's spherical interpolation, and a place holds
// before its first key and after its last. Tracks are linear and hold their value before
// their first key and after their last. The tracks are "ground_translation_velocity",
// "ground_translation", "ground_position", "player_1_ground_translation",
// "player_2_ground_translation" (X Y Z) and
// "ground_rotation_velocity" (X Y Z W). "MOTION/EVENTS/<NAME>_events.txt" holds more events of
// a motion, after those of its key lines, when it has any. Every motion whose name holds "player_1_" gets a
// twin whose name holds "player_2_" in its place, with the fighters' curves exchanged and everything of the
// pair's frame turned half a turn about the vertical axis.
class DATA_MOTION_LIST
{
public:
    static constexpr const char *FILE_PATH = "MOTION/motions.txt";
    // The motion list file the game loads at start.
    static constexpr const char *LIST_FILE_NAME = "anim_pak.bin";
    // The names that the game plays.
    static const char *const REQUIRED_NAMES[];
    static const INT32 REQUIRED_NAME_COUNT;

    // Reads the three sources and samples every motion and its twin; every error of a file is
    // reported, in line order, before the answer: false when there was any. Refuses a motion
    // described twice, a required name without a motion, a motion that does not fit the match
    // (an engaging motion without a frame between 0.55 and 0.65 s, a salute beyond 4 s, a
    // referee's gesture under 3 s).
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder);
    // Makes the motions, sorted by name: each compressed at level 1 with its events read by
    // the engine, and writes the motion list file into the generated files; false with the
    // errors reported.
    bool WriteFiles(DATA_REPORT &report, const DATA_FOLDER &data_folder,
                    DATA_GENERATED_FILE_TABLE &generated);

    // The motions, sorted by name, with their events once WriteFiles read them.
    const std::vector<DATA_SAMPLED_MOTION> &GetMotions() const { return Motions; }
    // The skeleton the motions drive.
    const DATA_SKELETON &GetSkeleton() const { return Skeleton; }

private:
    DATA_SKELETON Skeleton;
    DATA_POSE_TABLE Poses;
    std::vector<DATA_SAMPLED_MOTION> Motions;
};
