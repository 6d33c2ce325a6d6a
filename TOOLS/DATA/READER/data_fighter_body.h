#pragma once

#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"

#include <vector>

class DATA_SKELETON;
struct DATA_SKELETON_POINT;

// The place of the middle joint of a two-bone limb (elbow, knee) that brings its end to the
// target: the root joint a stays, both bones keep their lengths (a to b, b to c), and the bend
// stays on the side where b lies now, off the line from a to the target (the pose's own bend is
// the pole); a target out of reach is met as near as the limb goes, straight or folded.
MATH_VECTOR_3 GetTwoBoneMiddle(const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b, const MATH_VECTOR_3 &c,
                               const MATH_VECTOR_3 &target);
// As above, the bend on the side the pole points to, off the line from a to the target; the
// pose's own side when the pole lies along that line.
MATH_VECTOR_3 GetTwoBoneMiddle(const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b, const MATH_VECTOR_3 &c,
                               const MATH_VECTOR_3 &target, const MATH_VECTOR_3 &pole);

// One fighter's nodes in the pair's frame, as the models place them: below his ground node, the
// root moved and every node turned by its own rotation, each child at its rest offset from its
// parent (row vectors: a node's matrix is its local matrix times its parent's).
class DATA_FIGHTER_BODY
{
public:
    DATA_FIGHTER_BODY(const DATA_SKELETON &skeleton, const MATH_MATRIX_4X4 &ground);

    // Places the nodes for the root's translation in the ground's frame and a rotation per node.
    void SetPose(const MATH_VECTOR_3 &root_translation, const std::vector<MATH_ROTATION> &rotations);
    // The skeleton the body stands on.
    const DATA_SKELETON &GetSkeleton() const { return Skeleton; }
    // The rotations of the nodes, in skeleton order.
    const std::vector<MATH_ROTATION> &GetRotations() const { return Rotations; }
    // The matrix of the node in the pair's frame.
    const MATH_MATRIX_4X4 &GetNodeMatrix(INT32 node) const { return Matrices[size_t(node)]; }
    // The place of the node in the pair's frame.
    MATH_VECTOR_3 GetNodePosition(INT32 node) const { return Matrices[size_t(node)].GetTranslation(); }
    // The place of the point in the pair's frame.
    MATH_VECTOR_3 GetPointPosition(const DATA_SKELETON_POINT &point) const;
    // Turns the two joints above the end node (shoulder and elbow, hip and knee) so that the end
    // comes to the target, the end keeping its own rotation; false, nothing changed, when the node
    // has no two joints above it.
    bool Reach(INT32 end_node, const MATH_VECTOR_3 &target);
    // As above, the middle joint bending towards the pole (a direction in the pair's frame).
    bool Reach(INT32 end_node, const MATH_VECTOR_3 &target, const MATH_VECTOR_3 &pole);
    // The end (a wrist, an ankle) of the two-bone limb the node lies on: the node itself, or the
    // end below a middle joint; -1 for a node of the trunk.
    INT32 GetLimbEnd(INT32 node) const;
    // The length of the two-bone limb ending at the node: its two bones, end to end.
    REAL32 GetLimbLength(INT32 end_node) const;
    // Turns the root of the limb the point lies on (a shoulder, a hip) by the least turn that
    // brings the point within the distance of the place, as a partner's arm drawn by its sleeve
    // comes; as near as it goes when it cannot. False, nothing changed, when the point lies on
    // the trunk or already within the distance.
    bool DrawPoint(const DATA_SKELETON_POINT &point, const MATH_VECTOR_3 &place, REAL32 distance);

private:
    bool ReachTowards(INT32 end_node, const MATH_VECTOR_3 &target, const MATH_VECTOR_3 *pole);
    // The node's X axis in the pair's frame: a knee's or elbow's hinge.
    MATH_VECTOR_3 GetHingeAxis(INT32 node) const;
    // Turns the node so that the direction from it to one of its places (in the pair's frame)
    // becomes the direction to another, then places the nodes again.
    void TurnNode(INT32 node, const MATH_VECTOR_3 &from, const MATH_VECTOR_3 &to);
    void UpdateMatrices();

    const DATA_SKELETON &Skeleton;
    MATH_MATRIX_4X4 Ground;
    MATH_VECTOR_3 RootTranslation;
    std::vector<MATH_ROTATION> Rotations;
    std::vector<MATH_MATRIX_4X4> Matrices;
};
