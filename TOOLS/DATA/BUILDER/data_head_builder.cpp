/*
 * Adds a head to a figure's mesh: the skull, ears and face, then the hair and beard that the
 * head's description asks for. A table of cross-sections, reshaped once for the kind of face,
 * defines the skull. GetSurface turns an angle and a height into a place on it, and GetNormal and
 * GetSurfaceFrame take their directions from GetSurface, so a change to the sections also moves
 * what lies on them. The constructor settles the sections before Make adds anything. The skull
 * alone grows out of the neck's loop; the other parts are pieces of their own.
 */
#include "TOOLS/DATA/BUILDER/data_head_builder.h"

#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "TOOLS/DATA/BUILDER/data_figure_shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
constexpr REAL32 DEGREE = MATH_PI / 180.0f;

// A cross-section of the skull, up from the head's node: its height, its half width, how far
// its front and back lie from the skull's middle, and how much narrower its front is than its
// back (the jaw and the face).
struct SKULL_RING
{
    REAL32 Height;
    REAL32 HalfWidth;
    REAL32 Front;
    REAL32 Back;
    // The share by which the width shrinks straight ahead; it fades to nothing at the sides, and
    // the back is not narrowed. It must stay below 1, or the width would stop rising steadily from
    // the front to the side, which GetAngleAcross relies on.
    REAL32 Taper;
};

// An oval face's skull, from under the jaw to the crown.
const SKULL_RING OVAL_SKULL[] = {
    {0.005f, 0.052f, 0.074f, 0.060f, 0.55f}, {0.030f, 0.060f, 0.095f, 0.075f, 0.55f},
    {0.055f, 0.067f, 0.099f, 0.088f, 0.42f}, {0.080f, 0.072f, 0.097f, 0.096f, 0.30f},
    {0.105f, 0.075f, 0.095f, 0.102f, 0.22f}, {0.125f, 0.076f, 0.091f, 0.105f, 0.18f},
    {0.145f, 0.076f, 0.095f, 0.106f, 0.15f}, {0.170f, 0.073f, 0.090f, 0.104f, 0.12f},
    {0.195f, 0.066f, 0.075f, 0.094f, 0.08f}, {0.215f, 0.052f, 0.055f, 0.072f, 0.05f},
    {0.230f, 0.032f, 0.030f, 0.045f, 0.0f}};
// The round and square faces choose their rings by index, so a row put in or taken out low in the
// table changes which heights they reshape.
constexpr INT32 SKULL_RING_COUNT = INT32(sizeof(OVAL_SKULL) / sizeof(OVAL_SKULL[0]));
// The crown's height, and the skull's middle behind the node.
constexpr REAL32 CROWN_HEIGHT = 0.238f;
// The front and back lengths of a ring are measured from here, not from the node: at 0.125 up, the
// oval face's front lies at -0.005 + 0.091 = 0.086 ahead of the node.
constexpr REAL32 SKULL_MIDDLE = -0.005f;
// Where the features sit: heights up from the node, and half the distance between the eyes.
constexpr REAL32 EYES_HEIGHT = 0.122f;
constexpr REAL32 EYE_APART = 0.031f;
constexpr REAL32 BROW_HEIGHT = 0.143f;
constexpr REAL32 NOSE_HEIGHT = 0.094f;
constexpr REAL32 LIPS_HEIGHT = 0.054f;
constexpr REAL32 EAR_HEIGHT = 0.112f;

// The value of the keyed curve at the key: keys and values, the keys rising.
REAL32 GetKeyed(const std::vector<std::pair<REAL32, REAL32>> &keys, REAL32 key)
{
    // Keys outside the curve take the end values, with no extrapolation. The list must hold at
    // least one key.
    if (key <= keys.front().first)
        return keys.front().second;
    for (size_t index = 1; index < keys.size(); ++index)
        if (key <= keys[index].first)
        {
            // The key is above the previous one here, or an earlier test would have returned, so
            // the divisor is positive. On the beard's curve, 35 degrees lies 0.4 of the way from
            // 25 to 50 and gives 0.05 + 0.022 * 0.4 = 0.0588.
            const REAL32 share = (key - keys[index - 1].first) / (keys[index].first - keys[index - 1].first);
            return keys[index - 1].second + (keys[index].second - keys[index - 1].second) * share;
        }
    return keys.back().second;
}

class HEAD_MAKER
{
public:
    HEAD_MAKER(DATA_FIGURE_MESH &mesh, const MATH_VECTOR_3 &place, INT32 node, const DATA_MODEL_HEAD &head)
        : Mesh(mesh), Place(place), Node(node), Head(head)
    {
        // The rings are copied so that the reshaping below touches this head only and the shared
        // table stays the oval face. A face name that matches none of the cases keeps the oval.
        for (const SKULL_RING &ring : OVAL_SKULL)
            Skull.push_back(ring);
        Crown = CROWN_HEIGHT;
        // A round face fuller from the jaw to the brow, a square one wider at the jaw, a long one
        // taller and narrower; the features keep their heights.
        for (INT32 index = 0; index < SKULL_RING_COUNT; ++index)
        {
            SKULL_RING &ring = Skull[size_t(index)];
            if (head.Face == "round" && index >= 1 && index <= 7)
            {
                ring.HalfWidth *= 1.06f;
                ring.Taper *= 0.5f;
                ring.Front *= 0.98f;
            }
            else if (head.Face == "square" && index <= 3)
            {
                ring.HalfWidth *= 1.1f;
                ring.Taper *= 0.35f;
            }
            else if (head.Face == "long")
            {
                // Every ring and the crown are stretched by the same factor, so the heights keep
                // rising and the crown stays above the last ring: 0.230 becomes 0.2461 and 0.238
                // becomes 0.2547.
                ring.Height *= 1.07f;
                ring.HalfWidth *= 0.95f;
            }
        }
        if (head.Face == "long")
            Crown *= 1.07f;
    }

    // Only MakeSkull reads the mesh, for the neck's weights. The later steps work from the
    // sections, so their order decides the order of the pieces and not their shape.
    void Make(const std::vector<INT32> &neck_loop, const std::vector<REAL32> &angles)
    {
        MakeSkull(neck_loop, angles);
        MakeEars();
        MakeFace();
        MakeHair();
        MakeBeard();
    }

private:
    // The skull's section at the height: between two rings, or the end ring's past them.
    SKULL_RING GetRing(REAL32 height) const
    {
        // Below the first ring and above the last the section stays the same, so the surface runs
        // on straight up or down. Long hair depends on this, as its lower edge falls below the
        // first ring.
        if (height <= Skull.front().Height)
            return Skull.front();
        for (size_t index = 1; index < Skull.size(); ++index)
            if (height <= Skull[index].Height)
            {
                const SKULL_RING &a = Skull[index - 1];
                const SKULL_RING &b = Skull[index];
                // The heights rise strictly, so the divisor is not zero. At 0.115 the oval face is
                // halfway between the rings at 0.105 and 0.125, and its half width is 0.0755.
                const REAL32 share = (height - a.Height) / (b.Height - a.Height);
                return {height, a.HalfWidth + (b.HalfWidth - a.HalfWidth) * share,
                        a.Front + (b.Front - a.Front) * share, a.Back + (b.Back - a.Back) * share,
                        a.Taper + (b.Taper - a.Taper) * share};
            }
        return Skull.back();
    }

    // The place of the skull's surface at the angle (0 the front, the figure's left positive)
    // and the height.
    MATH_VECTOR_3 GetSurface(REAL32 angle, REAL32 height) const
    {
        const SKULL_RING ring = GetRing(height);
        const REAL32 sine = std::sin(angle);
        const REAL32 cosine = std::cos(angle);
        const REAL32 front = std::max(cosine, 0.0f);
        // The narrowing goes with the square of the cosine, so it is full straight ahead and gone
        // at the side. In the lowest oval ring at 45 degrees, 0.052 * 0.707 * (1 - 0.55 * 0.5)
        // gives about 0.0267.
        const REAL32 x = ring.HalfWidth * sine * (1.0f - ring.Taper * front * front);
        // Front and back may differ in length without leaving a step, because the cosine is zero
        // where the two halves meet.
        const REAL32 z = SKULL_MIDDLE + (cosine >= 0.0f ? ring.Front : ring.Back) * cosine;
        return Place + MATH_VECTOR_3(x, height, z);
    }

    // The skull's outward normal at the angle and height.
    MATH_VECTOR_3 GetNormal(REAL32 angle, REAL32 height) const
    {
        // The normal is the cross product of two differences taken across the place: 0.02 radians
        // to each side, and 0.002 up and down. At the first and last rings one half of the upright
        // difference falls in the straight part, which makes the normal lean less.
        const REAL32 step = 0.002f;
        const MATH_VECTOR_3 around =
            GetSurface(angle + step * 10.0f, height) - GetSurface(angle - step * 10.0f, height);
        const MATH_VECTOR_3 up = GetSurface(angle, height + step) - GetSurface(angle, height - step);
        MATH_VECTOR_3 normal = GetFigureDirection(around.GetCrossProduct(up));
        const MATH_VECTOR_3 middle = Place + MATH_VECTOR_3(0.0f, height, SKULL_MIDDLE);
        // The sign is checked against the line from the skull's middle at the same height, since
        // callers lift hair and features along this normal and a reversed one would sink them.
        if (normal.GetDotProduct(GetSurface(angle, height) - middle) < 0.0f)
            normal = normal * -1.0f;
        return normal;
    }

    // The angle at which the skull's front lies at the distance across, at the height.
    REAL32 GetAngleAcross(REAL32 across, REAL32 height) const
    {
        // Halves the range from the front to the side 30 times, which works because the distance
        // across rises steadily there. For the oval face's eyes, 0.031 across at 0.122 up gives
        // about 28.5 degrees. A distance wider than the section ends at 90 degrees. The result is
        // for the left side; callers negate it for the right.
        REAL32 low = 0.0f;
        REAL32 high = MATH_PI * 0.5f;
        for (INT32 step = 0; step < 30; ++step)
        {
            const REAL32 middle = (low + high) * 0.5f;
            if (GetSurface(middle, height).X - Place.X < across)
                low = middle;
            else
                high = middle;
        }
        return (low + high) * 0.5f;
    }

    // A frame on the skull's surface at the angle and height: its axis the outward normal,
    // across level, front up along the surface.
    DATA_FIGURE_FRAME GetSurfaceFrame(REAL32 angle, REAL32 height, REAL32 lift) const
    {
        DATA_FIGURE_FRAME frame;
        // With the axis pointing out of the skin, a blob's three radii on this frame are its
        // width, its height along the face and its depth. A negative lift sinks the centre under
        // the skin.
        frame.Axis = GetNormal(angle, height);
        frame.Center = GetSurface(angle, height) + frame.Axis * lift;
        // This level direction points the way the angle grows. The part of it along the normal is
        // then removed, so that across is square to the axis even where the skull slopes.
        const MATH_VECTOR_3 level(std::cos(angle), 0.0f, -std::sin(angle));
        frame.Across = GetFigureDirection(level - frame.Axis * level.GetDotProduct(frame.Axis));
        frame.Front = GetFigureDirection(frame.Axis.GetCrossProduct(frame.Across) * -1.0f);
        // Front must point up the face whichever way the cross product came out; the tilt of the
        // brows relies on it.
        if (frame.Front.Y < 0.0f)
            frame.Front = frame.Front * -1.0f;
        return frame;
    }

    // The full weight on one node makes the head move rigidly with it; only the skull's lowest
    // ring mixes in another set of weights.
    DATA_FIGURE_WEIGHTS GetWeights() const { return {DATA_FIGURE_WEIGHT{Node, 1.0f}}; }

    void MakeSkull(const std::vector<INT32> &neck_loop, const std::vector<REAL32> &angles)
    {
        // The first vertex of the neck's loop speaks for the whole loop. Without a loop the head's
        // own weights take its place.
        const DATA_FIGURE_WEIGHTS neck_weights =
            neck_loop.empty() ? GetWeights()
                              : GetVertexWeights(Mesh.GetVertices()[size_t(neck_loop.front())]);
        // The neck's loop serves as the first row, so its vertices are shared and no seam opens.
        // Quads pair vertices by column, so the angles must match the loop in count, order and
        // starting point.
        std::vector<std::vector<INT32>> rings = {neck_loop};
        for (size_t index = 0; index < Skull.size(); ++index)
        {
            // The lowest ring keeps 0.4 of the neck's weights, so the bend is spread over the
            // first two rows of quads and does not crease at a single edge.
            const DATA_FIGURE_WEIGHTS weights =
                index == 0 ? MixFigureWeights(neck_weights, 0.4f, GetWeights(), 0.6f) : GetWeights();
            std::vector<INT32> ring;
            for (const REAL32 angle : angles)
                ring.push_back(
                    Mesh.AddVertex(MakeFigureVertex(GetSurface(angle, Skull[index].Height), weights)));
            rings.push_back(ring);
        }
        Mesh.BeginPiece("head", DATA_FIGURE_MATERIAL::SKIN);
        BridgeRings(Mesh, rings);
        // The skull's volume: a ball in each of its sections but the crown's smallest.
        for (size_t index = 0; index + 1 < Skull.size(); ++index)
        {
            const SKULL_RING &ring = Skull[index];
            // The smaller of the half width and the half depth bounds the ball, and 0.9 keeps it
            // inside the section. In the lowest oval ring the half depth is 0.067, so the half
            // width decides: 0.052 * 0.9 = 0.0468.
            const REAL32 depth = (ring.Front + ring.Back) * 0.5f;
            Mesh.AddSphere(
                {Node,
                 Place + MATH_VECTOR_3(0.0f, ring.Height, SKULL_MIDDLE + (ring.Front - ring.Back) * 0.5f),
                 std::min(ring.HalfWidth, depth) * 0.9f});
        }
        // The head is still the current piece here, so the cap over the last ring belongs to it.
        // TurnPieceOutward is not called for the skull, so its facing rests on the way round that
        // the loop and the angles run.
        Mesh.CloseLoop(rings.back(),
                       Mesh.AddVertex(MakeFigureVertex(
                           Place + MATH_VECTOR_3(0.0f, Crown, SKULL_MIDDLE - 0.003f), GetWeights())));
    }

    void MakeEars()
    {
        const bool it_is_large = Head.Ears == "large";
        for (const REAL32 side : {1.0f, -1.0f})
        {
            // Just in front of the widest point, at 87 degrees on either side.
            const REAL32 angle = side * (90.0f - 3.0f) * DEGREE;
            DATA_FIGURE_FRAME ear;
            ear.Across = MATH_VECTOR_3(side, 0.0f, 0.0f);
            // The ear stands upright and leans back a little, and Front is chosen square to that
            // axis. Its radii therefore read as thickness, front to back, and height, unlike those
            // of the features on a surface frame.
            ear.Axis = GetFigureDirection(MATH_VECTOR_3(0.0f, 1.0f, -0.18f));
            ear.Front = GetFigureDirection(MATH_VECTOR_3(0.0f, 0.18f, 1.0f));
            ear.Center = GetSurface(angle, EAR_HEIGHT) + ear.Across * 0.004f;
            AddBlob(Mesh, side > 0.0f ? "left_ear" : "right_ear", DATA_FIGURE_MATERIAL::SKIN, ear,
                    MATH_VECTOR_3(0.009f, it_is_large ? 0.023f : 0.019f, it_is_large ? 0.034f : 0.029f), 8, 4,
                    GetWeights());
        }
    }

    void MakeFace()
    {
        for (const REAL32 side : {1.0f, -1.0f})
        {
            const std::string prefix = side > 0.0f ? "left_" : "right_";
            const REAL32 eye_angle = side * GetAngleAcross(EYE_APART, EYES_HEIGHT);
            // The eye is sunk 0.0035 with a depth of 0.005, so it shows 0.0015 beyond the skin.
            // The iris below reaches 0.0008 + 0.0025 = 0.0033, which puts it in front of the eye.
            // Changing one lift or depth means checking the other.
            AddBlob(Mesh, prefix + "eye", DATA_FIGURE_MATERIAL::EYE,
                    GetSurfaceFrame(eye_angle, EYES_HEIGHT, -0.0035f),
                    MATH_VECTOR_3(0.0135f, 0.0075f, 0.005f), 10, 3, GetWeights());
            AddBlob(Mesh, prefix + "iris", DATA_FIGURE_MATERIAL::IRIS,
                    GetSurfaceFrame(eye_angle, EYES_HEIGHT, 0.0008f), MATH_VECTOR_3(0.0068f, 0.007f, 0.0025f),
                    8, 2, GetWeights());
            const REAL32 brow_angle = side * GetAngleAcross(EYE_APART + 0.003f, BROW_HEIGHT);
            DATA_FIGURE_FRAME brow = GetSurfaceFrame(brow_angle, BROW_HEIGHT, 0.0025f);
            // The brow's outer end a little lower.
            brow.Across = GetFigureDirection(brow.Across - brow.Front * (0.14f * side));
            // Tilting across moved it off square with front, so front is worked out again.
            brow.Front = GetFigureDirection(brow.Axis.GetCrossProduct(brow.Across) * -1.0f);
            if (brow.Front.Y < 0.0f)
                brow.Front = brow.Front * -1.0f;
            AddBlob(Mesh, prefix + "brow", DATA_FIGURE_MATERIAL::HAIR, brow,
                    MATH_VECTOR_3(0.019f, 0.005f, 0.004f), 8, 3, GetWeights());
        }
        // The nose, its bridge leaning back into the brow.
        DATA_FIGURE_FRAME nose;
        nose.Across = MATH_VECTOR_3(1.0f, 0.0f, 0.0f);
        // Axis and Front are square to each other, as 0.94 * 0.34 cancels in their dot product.
        // The nose's length runs along the axis and its depth along Front.
        nose.Axis = GetFigureDirection(MATH_VECTOR_3(0.0f, 0.94f, -0.34f));
        nose.Front = GetFigureDirection(MATH_VECTOR_3(0.0f, 0.34f, 0.94f));
        nose.Center = GetSurface(0.0f, NOSE_HEIGHT) + MATH_VECTOR_3(0.0f, 0.0f, 0.006f);
        AddBlob(Mesh, "nose", DATA_FIGURE_MATERIAL::SKIN, nose, MATH_VECTOR_3(0.0135f, 0.014f, 0.025f), 8, 4,
                GetWeights());
        // The lips, upper and lower.
        AddBlob(Mesh, "upper_lip", DATA_FIGURE_MATERIAL::LIPS,
                GetSurfaceFrame(0.0f, LIPS_HEIGHT + 0.0035f, 0.0015f),
                MATH_VECTOR_3(0.019f, 0.0036f, 0.0045f), 10, 3, GetWeights());
        // The lips' heights are 0.007 apart and their half heights add up to 0.0078, so they meet
        // without a gap.
        AddBlob(Mesh, "lower_lip", DATA_FIGURE_MATERIAL::LIPS,
                GetSurfaceFrame(0.0f, LIPS_HEIGHT - 0.0035f, 0.0018f), MATH_VECTOR_3(0.017f, 0.0042f, 0.005f),
                10, 3, GetWeights());
    }

    // The hair's lower edge at the angle: the forehead, the temples, in front of and above the
    // ears, the nape.
    REAL32 GetHairline(REAL32 angle) const
    {
        // Wraps the angle to a half turn either way and drops the sign, so both sides share one
        // curve and angles beyond 180 degrees work: 274 becomes -86 and then 86.
        const REAL32 degrees = std::fabs(std::remainder(angle, 2.0f * MATH_PI)) / DEGREE;
        if (Head.HairStyle == "long")
            return GetKeyed({{0.0f, 0.17f},
                             {40.0f, 0.162f},
                             {70.0f, 0.12f},
                             {95.0f, 0.04f},
                             {130.0f, -0.05f},
                             {180.0f, -0.07f}},
                            degrees);
        // The edge dips to 0.115 at 80 degrees for the hair in front of the ear, then climbs to
        // 0.148 at 92. That clears even a large ear, whose top is no higher than 0.112 + 0.034 =
        // 0.146.
        return GetKeyed({{0.0f, Head.HairStyle == "curly" ? 0.165f : 0.172f},
                         {35.0f, 0.168f},
                         {65.0f, 0.145f},
                         {80.0f, 0.115f},
                         {92.0f, 0.148f},
                         {110.0f, 0.14f},
                         {135.0f, 0.075f},
                         {180.0f, 0.05f}},
                        degrees);
    }

    // Adds a closed slab of the material over the grid of places on the skull (rows of
    // columns): its outer face lifted by the thickness at each, its inner face just under the
    // skin, its rims round the grid's edge.
    void AddSlab(const std::string &name, DATA_FIGURE_MATERIAL material,
                 const std::vector<std::vector<std::pair<REAL32, REAL32>>> &grid,
                 const std::function<REAL32(size_t row, size_t column)> &thickness)
    {
        Mesh.BeginPiece(name, material);
        const size_t rows = grid.size();
        // The grid needs at least two rows and two columns, all rows equally long; the width is
        // read from the first row alone.
        const size_t columns = grid.front().size();
        std::vector<std::vector<INT32>> outer(rows);
        std::vector<std::vector<INT32>> inner(rows);
        for (size_t row = 0; row < rows; ++row)
            for (size_t column = 0; column < columns; ++column)
            {
                const auto [angle, height] = grid[row][column];
                const MATH_VECTOR_3 place = GetSurface(angle, height);
                const MATH_VECTOR_3 normal = GetNormal(angle, height);
                outer[row].push_back(
                    Mesh.AddVertex(MakeFigureVertex(place + normal * thickness(row, column), GetWeights())));
                // The inner face lies 0.002 under the skin so that no gap shows between the slab
                // and the skull.
                inner[row].push_back(Mesh.AddVertex(MakeFigureVertex(place - normal * 0.002f, GetWeights())));
            }
        // The faces, then the rims: a loop round the grid's edge on each face, joined.
        for (size_t row = 0; row + 1 < rows; ++row)
            for (size_t column = 0; column + 1 < columns; ++column)
            {
                Mesh.AddTriangle(outer[row][column], outer[row][column + 1], outer[row + 1][column + 1]);
                Mesh.AddTriangle(outer[row][column], outer[row + 1][column + 1], outer[row + 1][column]);
                // The inner face is wound the opposite way to the outer one. TurnPieceOutward
                // flips the piece as a whole, so the two faces must already agree.
                Mesh.AddTriangle(inner[row][column], inner[row + 1][column + 1], inner[row][column + 1]);
                Mesh.AddTriangle(inner[row][column], inner[row + 1][column], inner[row + 1][column + 1]);
            }
        std::vector<INT32> outer_edge;
        std::vector<INT32> inner_edge;
        // Takes the same grid place for both edges, so equal indexes in the two loops lie opposite
        // each other when they are joined.
        const auto take = [&](size_t row, size_t column)
        {
            outer_edge.push_back(outer[row][column]);
            inner_edge.push_back(inner[row][column]);
        };
        // Each of the four runs stops one short of its corner and leaves it to the next, so no
        // corner is taken twice. A grid of 4 rows by 21 columns gives 20 + 3 + 20 + 3 = 46 places.
        for (size_t column = 0; column + 1 < columns; ++column)
            take(0, column);
        for (size_t row = 0; row + 1 < rows; ++row)
            take(row, columns - 1);
        for (size_t column = columns - 1; column > 0; --column)
            take(rows - 1, column);
        for (size_t row = rows - 1; row > 0; --row)
            take(row, 0);
        Mesh.BridgeLoops(outer_edge, inner_edge);
        TurnPieceOutward(Mesh);
    }

    void MakeHair()
    {
        const std::string &style = Head.HairStyle;
        if (style == "bald")
            return;
        if (style == "receding")
        {
            // A band round the back and sides from the ears down to the nape.
            std::vector<std::vector<std::pair<REAL32, REAL32>>> grid(4);
            for (INT32 column = 0; column <= 20; ++column)
            {
                // Runs from 86 to 274 degrees, through the back at 180. The hairline there is at
                // most 0.148, below the band's top at 0.155, so the rows do not cross. At 86
                // degrees they run from 0.1315 up to 0.155.
                const REAL32 angle = (86.0f + 188.0f * REAL32(column) / 20.0f) * DEGREE;
                const REAL32 bottom = GetHairline(angle);
                for (size_t row = 0; row < 4; ++row)
                    grid[row].push_back({angle, bottom + (0.155f - bottom) * REAL32(row) / 3.0f});
            }
            // The lower and upper rows are thinner, so the band slopes toward the skin. The row
            // numbers in this function must follow the grid's row count.
            AddSlab("hair", DATA_FIGURE_MATERIAL::HAIR, grid,
                    [](size_t row, size_t) { return row == 0 || row == 3 ? 0.003f : 0.008f; });
            return;
        }
        // A style not named here, the ponytail among them, gets the last thickness.
        const REAL32 thickness = style == "cropped" ? 0.005f
                                 : style == "curly" ? 0.024f
                                 : style == "long"  ? 0.014f
                                                    : 0.011f;
        const std::vector<REAL32> angles = GetEvenAngles(24);
        const REAL32 shares[] = {0.0f, 0.15f, 0.4f, 0.65f, 0.85f, 1.0f};
        std::vector<std::vector<INT32>> rings;
        for (const REAL32 share : shares)
        {
            std::vector<INT32> ring;
            for (const REAL32 angle : angles)
            {
                const REAL32 bottom = GetHairline(angle);
                const REAL32 top = Skull.back().Height;
                const REAL32 height = bottom + (top - bottom) * share;
                // The lower edge lies almost on the skin, so the hair seems to grow from it; the
                // rings above take the full thickness.
                REAL32 lift = share == 0.0f ? 0.0015f : thickness;
                // Makes six lumps round the head, each spanning four of the 24 angles, with the
                // pattern changing sign between some rings. The lift swings between about 0.7 and
                // 1.3 of the thickness and evens out at the top ring, where the second sine is
                // zero.
                if (style == "curly" && share > 0.0f)
                    lift *= 1.0f + 0.3f * std::sin(6.0f * angle) * std::sin(MATH_PI * share * 3.0f);
                if (style == "short" && share > 0.5f)
                    lift += 0.004f;
                ring.push_back(Mesh.AddVertex(MakeFigureVertex(
                    GetSurface(angle, height) + GetNormal(angle, height) * lift, GetWeights())));
            }
            rings.push_back(ring);
        }
        Mesh.BeginPiece("hair", DATA_FIGURE_MATERIAL::HAIR);
        BridgeRings(Mesh, rings);
        // Matches the crown to the ring below it: short hair is raised by the same 0.004 as its
        // upper rings, and curls end in a slight dome.
        const REAL32 crown_lift = style == "curly"   ? thickness * 1.2f
                                  : style == "short" ? thickness + 0.004f
                                                     : thickness;
        Mesh.CloseLoop(
            rings.back(),
            Mesh.AddVertex(MakeFigureVertex(
                Place + MATH_VECTOR_3(0.0f, Crown + crown_lift, SKULL_MIDDLE - 0.003f), GetWeights())));
        // Draws the lower edge in to a point on the skull's middle line. This closes the piece, so
        // it encloses a volume whose sign TurnPieceOutward can go by.
        Mesh.CloseLoop(rings.front(), Mesh.AddVertex(MakeFigureVertex(
                                          Place + MATH_VECTOR_3(0.0f, 0.12f, SKULL_MIDDLE), GetWeights())));
        // Must come before the ponytail is added, because it works on the current piece.
        TurnPieceOutward(Mesh);
        if (style == "ponytail")
        {
            DATA_FIGURE_FRAME tail;
            tail.Across = MATH_VECTOR_3(1.0f, 0.0f, 0.0f);
            tail.Axis = GetFigureDirection(MATH_VECTOR_3(0.0f, 1.0f, -0.3f));
            tail.Front = GetFigureDirection(MATH_VECTOR_3(0.0f, 0.3f, 1.0f));
            // The centre hangs below and behind the place at 0.09 on the back of the skull. With a
            // half length of 0.075 the tail is 0.15 long, and its lower end lies further forward
            // than its upper one.
            tail.Center = GetSurface(MATH_PI, 0.09f) + MATH_VECTOR_3(0.0f, -0.035f, -0.03f);
            AddBlob(Mesh, "ponytail", DATA_FIGURE_MATERIAL::HAIR, tail, MATH_VECTOR_3(0.017f, 0.015f, 0.075f),
                    8, 4, GetWeights());
        }
    }

    void MakeBeard()
    {
        const std::string &beard = Head.Beard;
        if (beard == "full")
        {
            std::vector<std::vector<std::pair<REAL32, REAL32>>> grid(4);
            for (INT32 column = 0; column <= 20; ++column)
            {
                const REAL32 angle = (-100.0f + 200.0f * REAL32(column) / 20.0f) * DEGREE;
                // The beard's top edge climbs from under the lower lip to 0.125 at its ends near
                // the ears. At the front it stops at 0.044, just below the lip's bottom at about
                // 0.046.
                const REAL32 top = GetKeyed(
                    {{0.0f, 0.044f}, {25.0f, 0.05f}, {50.0f, 0.072f}, {75.0f, 0.098f}, {100.0f, 0.125f}},
                    std::fabs(std::remainder(angle, 2.0f * MATH_PI)) / DEGREE);
                for (size_t row = 0; row < 4; ++row)
                    grid[row].push_back({angle, 0.006f + (top - 0.006f) * REAL32(row) / 3.0f});
            }
            // All four rims are thinned here, the side ends included. The 3 and the 20 are the
            // grid's last row and column and must change with it.
            AddSlab("beard", DATA_FIGURE_MATERIAL::HAIR, grid,
                    [](size_t row, size_t column)
                    { return row == 0 || row == 3 || column == 0 || column == 20 ? 0.003f : 0.007f; });
        }
        // A full beard is the slab and this moustache together; a beard name that matches no case
        // adds nothing.
        if (beard == "full" || beard == "moustache")
            AddBlob(Mesh, "moustache", DATA_FIGURE_MATERIAL::HAIR, GetSurfaceFrame(0.0f, 0.066f, 0.004f),
                    MATH_VECTOR_3(0.025f, 0.0055f, 0.006f), 10, 3, GetWeights());
        if (beard == "goatee")
            AddBlob(Mesh, "goatee", DATA_FIGURE_MATERIAL::HAIR, GetSurfaceFrame(0.0f, 0.027f, 0.003f),
                    MATH_VECTOR_3(0.016f, 0.016f, 0.007f), 10, 3, GetWeights());
    }

    DATA_FIGURE_MESH &Mesh;
    const MATH_VECTOR_3 Place;
    const INT32 Node;
    // Held by reference, so the description must outlive the maker.
    const DATA_MODEL_HEAD &Head;
    std::vector<SKULL_RING> Skull;
    REAL32 Crown = CROWN_HEIGHT;
};
} // namespace

// The maker lives for this one call, so nothing carries over between heads; the result is what has
// been added to the mesh. The neck's loop must already be in that mesh, since its vertices are
// used by index.
void DATA_HEAD_BUILDER::Build(DATA_FIGURE_MESH &mesh, const std::vector<INT32> &neck_loop,
                              const std::vector<REAL32> &angles, const MATH_VECTOR_3 &node_place, INT32 node,
                              const DATA_MODEL_HEAD &head)
{
    HEAD_MAKER(mesh, node_place, node, head).Make(neck_loop, angles);
}
