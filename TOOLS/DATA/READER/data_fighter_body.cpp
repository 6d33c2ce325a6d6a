#include "TOOLS/DATA/READER/data_fighter_body.h"

#include "TOOLS/DATA/READER/data_skeleton.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
// Below this length a direction is taken as none.
constexpr REAL32 SMALL_LENGTH = 1e-5f;
// The sines of a middle joint's bend below which a limb counts as straight, and above which as
// bent enough to set its plane.
constexpr REAL32 STRAIGHT_SINE = 0.1f;
constexpr REAL32 BENT_SINE = 0.3f;

// A unit vector square to the direction.
MATH_VECTOR_3 GetSquareDirection(const MATH_VECTOR_3 &direction)
{
    const MATH_VECTOR_3 axis = std::fabs(direction.X) < 0.9f ? MATH_VECTOR_3::XAxis : MATH_VECTOR_3::YAxis;
    const MATH_VECTOR_3 square = direction.GetCrossProduct(axis);
    return square / square.GetLength();
}

// The matrix that turns row vectors from the unit direction a to the unit direction b the
// shortest way.
MATH_MATRIX_4X4 GetTurnBetween(const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b)
{
    MATH_VECTOR_3 axis = a.GetCrossProduct(b);
    const REAL32 sine = axis.GetLength();
    const REAL32 cosine = std::clamp(a.GetDotProduct(b), -1.0f, 1.0f);
    MATH_MATRIX_4X4 turn = MATH_MATRIX_4X4::Identity;
    if (sine < SMALL_LENGTH && cosine > 0.0f)
        return turn;
    axis = sine < SMALL_LENGTH ? GetSquareDirection(a) : axis / sine;
    const REAL32 angle = std::atan2(sine, cosine);
    const REAL32 s = std::sin(angle);
    const REAL32 c = std::cos(angle);
    const REAL32 k[3] = {axis.X, axis.Y, axis.Z};
    // Rodrigues' turn for column vectors, transposed for row vectors.
    const REAL32 cross[3][3] = {{0.0f, -k[2], k[1]}, {k[2], 0.0f, -k[0]}, {-k[1], k[0], 0.0f}};
    for (INT32 row = 0; row < 3; ++row)
        for (INT32 column = 0; column < 3; ++column)
            turn.Element[column][row] =
                (row == column ? c : 0.0f) + s * cross[row][column] + (1.0f - c) * k[row] * k[column];
    return turn;
}

// The matrix's turn alone: its translation taken away.
MATH_MATRIX_4X4 GetTurn(const MATH_MATRIX_4X4 &matrix)
{
    MATH_MATRIX_4X4 turn = matrix;
    turn.Element[3][0] = 0.0f;
    turn.Element[3][1] = 0.0f;
    turn.Element[3][2] = 0.0f;
    return turn;
}
} // namespace

MATH_VECTOR_3 GetTwoBoneMiddle(const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b, const MATH_VECTOR_3 &c,
                               const MATH_VECTOR_3 &target)
{
    return GetTwoBoneMiddle(a, b, c, target, b - a);
}

MATH_VECTOR_3 GetTwoBoneMiddle(const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b, const MATH_VECTOR_3 &c,
                               const MATH_VECTOR_3 &target, const MATH_VECTOR_3 &pole)
{
    const REAL32 upper = (b - a).GetLength();
    const REAL32 lower = (c - b).GetLength();
    const MATH_VECTOR_3 reach = target - a;
    const REAL32 reach_length = reach.GetLength();
    if (reach_length < SMALL_LENGTH || upper < SMALL_LENGTH)
        return b;
    const MATH_VECTOR_3 along = reach / reach_length;
    const REAL32 distance = std::clamp(reach_length, std::fabs(upper - lower) + SMALL_LENGTH,
                                       std::max(upper + lower - SMALL_LENGTH, SMALL_LENGTH));
    // The side of the bend: the pole off the line to the target, else where the middle lies now.
    const auto get_aside = [&along](const MATH_VECTOR_3 &direction)
    { return direction - along * direction.GetDotProduct(along); };
    MATH_VECTOR_3 side = get_aside(pole);
    if (side.GetLength() < SMALL_LENGTH * std::max(pole.GetLength(), 1.0f))
        side = get_aside(b - a);
    const REAL32 side_length = side.GetLength();
    side = side_length < SMALL_LENGTH ? GetSquareDirection(along) : side / side_length;
    const REAL32 forward = (upper * upper - lower * lower + distance * distance) / (2.0f * distance);
    const REAL32 aside = std::sqrt(std::max(0.0f, upper * upper - forward * forward));
    return a + along * forward + side * aside;
}

DATA_FIGHTER_BODY::DATA_FIGHTER_BODY(const DATA_SKELETON &skeleton, const MATH_MATRIX_4X4 &ground)
    : Skeleton(skeleton), Ground(ground), RootTranslation(0.0f, 0.0f, 0.0f)
{
}

void DATA_FIGHTER_BODY::SetPose(const MATH_VECTOR_3 &root_translation,
                                const std::vector<MATH_ROTATION> &rotations)
{
    RootTranslation = root_translation;
    Rotations = rotations;
    UpdateMatrices();
}

MATH_VECTOR_3 DATA_FIGHTER_BODY::GetPointPosition(const DATA_SKELETON_POINT &point) const
{
    REAL32 place[4];
    Matrices[size_t(point.NodeIndex)].GetRowProduct(place, point.Offset[0], point.Offset[1], point.Offset[2],
                                                    1.0f);
    return MATH_VECTOR_3(place[0], place[1], place[2]);
}

bool DATA_FIGHTER_BODY::Reach(INT32 end_node, const MATH_VECTOR_3 &target)
{
    return ReachTowards(end_node, target, nullptr);
}

bool DATA_FIGHTER_BODY::Reach(INT32 end_node, const MATH_VECTOR_3 &target, const MATH_VECTOR_3 &pole)
{
    return ReachTowards(end_node, target, &pole);
}

INT32 DATA_FIGHTER_BODY::GetLimbEnd(INT32 node) const
{
    const std::vector<DATA_SKELETON_NODE> &nodes = Skeleton.GetNodes();
    const auto it_is_end = [&nodes](INT32 candidate)
    {
        const std::string &name = nodes[size_t(candidate)].Name;
        const bool it_is_named = name.size() > 6 && (name.compare(name.size() - 6, 6, "_wrist") == 0 ||
                                                     name.compare(name.size() - 6, 6, "_ankle") == 0);
        const INT32 middle = nodes[size_t(candidate)].ParentIndex;
        return it_is_named && middle >= 0 && nodes[size_t(middle)].ParentIndex >= 0;
    };
    if (node < 0 || size_t(node) >= nodes.size())
        return -1;
    if (it_is_end(node))
        return node;
    for (size_t child = 0; child < nodes.size(); ++child)
        if (nodes[child].ParentIndex == node && it_is_end(INT32(child)))
            return INT32(child);
    return -1;
}

REAL32 DATA_FIGHTER_BODY::GetLimbLength(INT32 end_node) const
{
    const std::vector<DATA_SKELETON_NODE> &nodes = Skeleton.GetNodes();
    const auto get_bone = [&nodes](INT32 node)
    {
        const DATA_SKELETON_NODE &below = nodes[size_t(node)];
        return MATH_VECTOR_3(below.Offset[0], below.Offset[1], below.Offset[2]).GetLength();
    };
    const INT32 middle_node = nodes[size_t(end_node)].ParentIndex;
    return middle_node < 0 ? 0.0f : get_bone(end_node) + get_bone(middle_node);
}

bool DATA_FIGHTER_BODY::DrawPoint(const DATA_SKELETON_POINT &point, const MATH_VECTOR_3 &place,
                                  REAL32 distance)
{
    const INT32 end_node = GetLimbEnd(point.NodeIndex);
    if (end_node < 0)
        return false;
    const std::vector<DATA_SKELETON_NODE> &nodes = Skeleton.GetNodes();
    const INT32 root_node = nodes[size_t(nodes[size_t(end_node)].ParentIndex)].ParentIndex;
    const MATH_VECTOR_3 root = GetNodePosition(root_node);
    const MATH_VECTOR_3 from = GetPointPosition(point) - root;
    const MATH_VECTOR_3 towards = place - root;
    const REAL32 radius = from.GetLength();
    const REAL32 apart = towards.GetLength();
    if (radius < SMALL_LENGTH || apart < SMALL_LENGTH || (root + from - place).GetLength() <= distance)
        return false;
    // The point keeps its distance from the root, so it comes within the distance of the place
    // once the angle at the root between the point and the place is at most this one.
    const REAL32 widest = std::acos(std::clamp(
        (radius * radius + apart * apart - distance * distance) / (2.0f * radius * apart), -1.0f, 1.0f));
    const MATH_VECTOR_3 from_direction = from / radius;
    const MATH_VECTOR_3 towards_direction = towards / apart;
    MATH_VECTOR_3 axis = from_direction.GetCrossProduct(towards_direction);
    const REAL32 angle = std::atan2(axis.GetLength(), from_direction.GetDotProduct(towards_direction));
    if (angle <= widest)
        return false;
    axis = axis.GetLength() < SMALL_LENGTH ? GetSquareDirection(from_direction) : axis / axis.GetLength();
    // The shortest way round, the axis square to the point's direction.
    const REAL32 turn = angle - widest;
    const MATH_VECTOR_3 drawn =
        from_direction * std::cos(turn) + axis.GetCrossProduct(from_direction) * std::sin(turn);
    TurnNode(root_node, root + from, root + drawn * radius);
    return true;
}

bool DATA_FIGHTER_BODY::ReachTowards(INT32 end_node, const MATH_VECTOR_3 &target, const MATH_VECTOR_3 *pole)
{
    const std::vector<DATA_SKELETON_NODE> &nodes = Skeleton.GetNodes();
    const INT32 middle_node = nodes[size_t(end_node)].ParentIndex;
    const INT32 root_node = middle_node < 0 ? -1 : nodes[size_t(middle_node)].ParentIndex;
    if (root_node < 0)
        return false;
    const MATH_VECTOR_3 a = GetNodePosition(root_node);
    const MATH_VECTOR_3 b = GetNodePosition(middle_node);
    const MATH_VECTOR_3 c = GetNodePosition(end_node);
    // The way the pose bends the middle joint about its hinge (its X axis), and where it goes.
    const REAL32 sense = (b - a).GetCrossProduct(c - b).GetDotProduct(GetHingeAxis(middle_node));
    const MATH_VECTOR_3 middle =
        pole == nullptr ? GetTwoBoneMiddle(a, b, c, target) : GetTwoBoneMiddle(a, b, c, target, *pole);
    TurnNode(root_node, b, middle);
    // The middle joint is a hinge: the upper bone twists about itself to bring that axis square
    // to the plane of the limb and the target, bending the same way, so the middle joint's own
    // turn is about its hinge alone. A limb nearly straight keeps its twist, the plane being
    // ill-defined there.
    const MATH_VECTOR_3 upper = (middle - a) / std::max((middle - a).GetLength(), SMALL_LENGTH);
    const MATH_VECTOR_3 lower = (target - middle) / std::max((target - middle).GetLength(), SMALL_LENGTH);
    MATH_VECTOR_3 plane = upper.GetCrossProduct(lower);
    const REAL32 bend_sine = plane.GetLength();
    MATH_VECTOR_3 hinge = GetHingeAxis(middle_node);
    hinge = hinge - upper * hinge.GetDotProduct(upper);
    if (bend_sine > SMALL_LENGTH && hinge.GetLength() > SMALL_LENGTH)
    {
        hinge = hinge / hinge.GetLength();
        plane = plane / bend_sine;
        if (std::fabs(sense) > SMALL_LENGTH ? sense < 0.0f : plane.GetDotProduct(hinge) < 0.0f)
            plane = plane * -1.0f;
        const REAL32 weight =
            std::clamp((bend_sine - STRAIGHT_SINE) / (BENT_SINE - STRAIGHT_SINE), 0.0f, 1.0f);
        const MATH_VECTOR_3 twisted = hinge * (1.0f - weight) + plane * weight;
        TurnNode(root_node, a + hinge, a + (twisted.GetLength() < SMALL_LENGTH ? plane : twisted));
    }
    TurnNode(middle_node, GetNodePosition(end_node), target);
    return true;
}

MATH_VECTOR_3 DATA_FIGHTER_BODY::GetHingeAxis(INT32 node) const
{
    const MATH_MATRIX_4X4 &matrix = Matrices[size_t(node)];
    return MATH_VECTOR_3(matrix.Element[0][0], matrix.Element[0][1], matrix.Element[0][2]);
}

void DATA_FIGHTER_BODY::TurnNode(INT32 node, const MATH_VECTOR_3 &from, const MATH_VECTOR_3 &to)
{
    const MATH_VECTOR_3 place = GetNodePosition(node);
    const MATH_VECTOR_3 from_direction = from - place;
    const MATH_VECTOR_3 to_direction = to - place;
    if (from_direction.GetLength() < SMALL_LENGTH || to_direction.GetLength() < SMALL_LENGTH)
        return;
    const MATH_MATRIX_4X4 turn =
        GetTurnBetween(from_direction / from_direction.GetLength(), to_direction / to_direction.GetLength());
    // The node's turn in the pair's frame becomes its turn followed by the new one: its local
    // turn times its parent's, times the new one, times the parent's undone.
    const INT32 parent = Skeleton.GetNodes()[size_t(node)].ParentIndex;
    const MATH_MATRIX_4X4 parent_turn = GetTurn(parent < 0 ? Ground : Matrices[size_t(parent)]);
    MATH_MATRIX_4X4 parent_undone;
    parent_undone.SetInverse(parent_turn);
    MATH_MATRIX_4X4 local;
    local.SetFromRotation(Rotations[size_t(node)]);
    local.Multiply(local, parent_turn);
    local.Multiply(local, turn);
    local.Multiply(local, parent_undone);
    Rotations[size_t(node)] = local.GetRotation();
    UpdateMatrices();
}

void DATA_FIGHTER_BODY::UpdateMatrices()
{
    const std::vector<DATA_SKELETON_NODE> &nodes = Skeleton.GetNodes();
    Matrices.resize(nodes.size());
    for (size_t node = 0; node < nodes.size(); ++node)
    {
        const MATH_VECTOR_3 translation =
            node == 0 ? RootTranslation
                      : MATH_VECTOR_3(nodes[node].Offset[0], nodes[node].Offset[1], nodes[node].Offset[2]);
        MATH_MATRIX_4X4 local;
        local.SetFromPose(translation, Rotations[node]);
        const INT32 parent = nodes[node].ParentIndex;
        Matrices[node].Multiply(local, parent < 0 ? Ground : Matrices[size_t(parent)]);
    }
}
