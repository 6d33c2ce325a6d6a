/*
 * Builds the basic solids of a figure, such as rings, tubes, blobs and strips, as vertices and
 * triangles in a mesh, and casts rays against the result. A frame turns angles into places,
 * AddRing makes those places into weighted vertices, and BridgeRings joins successive rings and
 * returns the outlines of the windows left open. Closed solids follow a fixed order: begin the
 * piece, add rings, bridge them, close both ends, then turn the piece outward by its volume.
 * Weight lists may be mixed freely on the way, because SetFigureWeights merges, sorts, trims and
 * normalises them when a vertex is made.
 */
#include "TOOLS/DATA/BUILDER/data_figure_shapes.h"

#include "KERNEL/COMMON/MATH/math_scalar.h"

#include <algorithm>
#include <cmath>

namespace
{
// A weight below this is dropped.
constexpr REAL32 LEAST_WEIGHT = 0.001f;
// The metres of cloth or skin one repeat of a texture covers.
constexpr REAL32 TEXTURE_TILE = 0.35f;
// Serves both as the shortest vector that still has a direction and as the least sine TurnBetween
// divides by.
constexpr REAL32 LEAST_AXIS_LENGTH = 1e-6f;

// The vector turned the shortest way that takes the unit direction from to the unit direction to.
MATH_VECTOR_3 TurnBetween(const MATH_VECTOR_3 &vector, const MATH_VECTOR_3 &from, const MATH_VECTOR_3 &to)
{
    // Both directions are of unit length, so the cross product's length is the sine of the angle
    // between them and its direction is the axis of the turn.
    const MATH_VECTOR_3 cross = from.GetCrossProduct(to);
    const REAL32 sine = cross.GetLength();
    const REAL32 cosine = std::clamp(from.GetDotProduct(to), -1.0f, 1.0f);
    if (sine < LEAST_AXIS_LENGTH)
        return cosine > 0.0f ? vector : vector * -1.0f;
    const MATH_VECTOR_3 axis = cross / sine;
    // Rodrigues' turn.
    return vector * cosine + axis.GetCrossProduct(vector) * sine +
           axis * (axis.GetDotProduct(vector) * (1.0f - cosine));
}

// The signed power that flattens an ellipse's sides into a squarer curve.
REAL32 GetSquaredShare(REAL32 value, REAL32 squareness)
{
    // A squareness of 2 gives the power 1 and a plain ellipse; 4 gives the square root, so at 45
    // degrees 0.707 becomes 0.841 and the curve bulges towards the corner. The sign is put back
    // afterwards because a fractional power of a negative number is NaN.
    const REAL32 magnitude = std::pow(std::fabs(value), 2.0f / squareness);
    return value < 0.0f ? -magnitude : magnitude;
}
} // namespace

MATH_VECTOR_3 GetFigureDirection(const MATH_VECTOR_3 &vector)
{
    // A vector too short to have a direction gives up, so the result has unit length even for a
    // zero vector.
    const REAL32 length = vector.GetLength();
    return length > LEAST_AXIS_LENGTH ? vector / length : MATH_VECTOR_3(0.0f, 1.0f, 0.0f);
}

DATA_FIGURE_WEIGHTS MixFigureWeights(const DATA_FIGURE_WEIGHTS &first, REAL32 first_share,
                                     const DATA_FIGURE_WEIGHTS &second, REAL32 second_share)
{
    // The lists are only scaled and joined, so a node in both appears twice and the sum need not
    // be one; SetFigureWeights settles both.
    DATA_FIGURE_WEIGHTS mixed;
    for (const DATA_FIGURE_WEIGHT &weight : first)
        mixed.push_back({weight.Node, weight.Weight * first_share});
    for (const DATA_FIGURE_WEIGHT &weight : second)
        mixed.push_back({weight.Node, weight.Weight * second_share});
    return mixed;
}

void SetFigureWeights(DATA_FIGURE_VERTEX &vertex, const DATA_FIGURE_WEIGHTS &weights)
{
    DATA_FIGURE_WEIGHTS summed;
    for (const DATA_FIGURE_WEIGHT &weight : weights)
    {
        // Nodes below zero, weights of zero or less and NaN are left out, so none of them reaches
        // the sums.
        if (weight.Node < 0 || !(weight.Weight > 0.0f))
            continue;
        const auto found =
            std::find_if(summed.begin(), summed.end(),
                         [&](const DATA_FIGURE_WEIGHT &other) { return other.Node == weight.Node; });
        if (found == summed.end())
            summed.push_back(weight);
        else
            found->Weight += weight.Weight;
    }
    // The heaviest first; of equal weights the lower node, so that the order never depends on
    // the order the weights came in.
    std::sort(summed.begin(), summed.end(),
              [](const DATA_FIGURE_WEIGHT &a, const DATA_FIGURE_WEIGHT &b)
              { return a.Weight != b.Weight ? a.Weight > b.Weight : a.Node < b.Node; });
    // The cut comes after the sort, so the lightest nodes go: weights 4, 3, 2, 1 and 0.5 keep the
    // first four and end as 0.4, 0.3, 0.2 and 0.1.
    if (summed.size() > size_t(DATA_FIGURE_VERTEX::WEIGHT_COUNT))
        summed.resize(size_t(DATA_FIGURE_VERTEX::WEIGHT_COUNT));
    REAL32 total = 0.0f;
    for (const DATA_FIGURE_WEIGHT &weight : summed)
        total += weight.Weight;
    // The limit is relative to the total, as the weights are not normalised yet. The total is then
    // taken again, so that those left still sum to one.
    summed.erase(std::remove_if(summed.begin(), summed.end(),
                                [&](const DATA_FIGURE_WEIGHT &weight)
                                { return weight.Weight < LEAST_WEIGHT * total; }),
                 summed.end());
    total = 0.0f;
    for (const DATA_FIGURE_WEIGHT &weight : summed)
        total += weight.Weight;
    // With no weights left every slot is reset to unused and the zero total is never divided by.
    for (INT32 slot = 0; slot < DATA_FIGURE_VERTEX::WEIGHT_COUNT; ++slot)
        vertex.Weights[slot] =
            size_t(slot) < summed.size()
                ? DATA_FIGURE_WEIGHT{summed[size_t(slot)].Node, summed[size_t(slot)].Weight / total}
                : DATA_FIGURE_WEIGHT();
}

DATA_FIGURE_VERTEX MakeFigureVertex(const MATH_VECTOR_3 &place, const DATA_FIGURE_WEIGHTS &weights)
{
    DATA_FIGURE_VERTEX vertex;
    vertex.Position = place;
    // Only a placeholder until the mesh's ComputeNormals runs over the finished triangles.
    vertex.Normal = MATH_VECTOR_3(0.0f, 1.0f, 0.0f);
    // Place (0.35, 0.7, 0) maps to (1, 2). The shares of Z keep the texture from standing still
    // along surfaces that run front to back.
    vertex.TexturePlace =
        MATH_VECTOR_2((place.X + 0.6f * place.Z) / TEXTURE_TILE, (place.Y + 0.4f * place.Z) / TEXTURE_TILE);
    SetFigureWeights(vertex, weights);
    return vertex;
}

DATA_FIGURE_FRAME DATA_FIGURE_FRAME::GetCarried(const MATH_VECTOR_3 &center, const MATH_VECTOR_3 &axis) const
{
    const MATH_VECTOR_3 unit = GetFigureDirection(axis);
    DATA_FIGURE_FRAME frame;
    frame.Center = center;
    frame.Axis = unit;
    // The old cross directions take the same shortest turn that carries the old axis onto the new
    // one, so a chain of frames along a path does not twist about it. The frame's own Axis must
    // have unit length.
    const MATH_VECTOR_3 across = TurnBetween(Across, Axis, unit);
    const MATH_VECTOR_3 front = TurnBetween(Front, Axis, unit);
    // Takes out what rounding left along the axis, then builds the front square to both; the sign
    // test keeps it on the side the old front was carried to.
    frame.Across = GetFigureDirection(across - unit * across.GetDotProduct(unit));
    const MATH_VECTOR_3 square = frame.Across.GetCrossProduct(unit);
    frame.Front = square.GetDotProduct(front) >= 0.0f ? square : square * -1.0f;
    return frame;
}

MATH_VECTOR_3 DATA_FIGURE_FRAME::GetPlace(REAL32 angle, REAL32 half_width, REAL32 half_depth,
                                          REAL32 squareness) const
{
    // Angle 0 lies towards Front and a quarter turn towards Across, the convention GetAngle reads
    // back.
    const REAL32 across = GetSquaredShare(std::sin(angle), squareness);
    const REAL32 front = GetSquaredShare(std::cos(angle), squareness);
    return Center + Across * (half_width * across) + Front * (half_depth * front);
}

REAL32 DATA_FIGURE_FRAME::GetAngle(const MATH_VECTOR_3 &place) const
{
    const MATH_VECTOR_3 offset = place - Center;
    // Measures the plain direction from the centre and ignores the offset along the axis, so it
    // gives back the angle of GetPlace exactly only for a round section with a squareness of 2.
    return std::atan2(offset.GetDotProduct(Across), offset.GetDotProduct(Front));
}

std::vector<REAL32> GetEvenAngles(INT32 count, REAL32 first)
{
    std::vector<REAL32> angles;
    // A count of 4 from 0 gives 0, 90, 180 and 270 degrees in radians; the full turn is left out
    // because the rings close on themselves.
    for (INT32 index = 0; index < count; ++index)
        angles.push_back(first + 2.0f * MATH_PI * REAL32(index) / REAL32(count));
    return angles;
}

std::vector<REAL32> BlendAngles(const std::vector<REAL32> &loop_angles, REAL32 share)
{
    if (loop_angles.empty())
        return {};
    // The loop's angles made to run on without a jump, the way it turns.
    std::vector<REAL32> running = loop_angles;
    // Angles 3.0 and -3.0 differ by -6.0, so the second becomes 3.28 and the step is a small one
    // forwards.
    for (size_t index = 1; index < running.size(); ++index)
    {
        while (running[index] - running[index - 1] > MATH_PI)
            running[index] -= 2.0f * MATH_PI;
        while (running[index] - running[index - 1] < -MATH_PI)
            running[index] += 2.0f * MATH_PI;
    }
    const REAL32 way = running.back() >= running.front() ? 1.0f : -1.0f;
    std::vector<REAL32> blended;
    for (size_t index = 0; index < running.size(); ++index)
    {
        // The even angles start at the loop's first angle, which therefore stays put, and turn the
        // same way. In a rising loop of four from 0, a second angle of 1.0 has 1.571 as its even
        // place, so a share of 0.5 gives 1.285.
        const REAL32 even = running.front() + way * 2.0f * MATH_PI * REAL32(index) / REAL32(running.size());
        blended.push_back(running[index] + (even - running[index]) * share);
    }
    return blended;
}

std::vector<INT32> AddRing(DATA_FIGURE_MESH &mesh, const DATA_FIGURE_FRAME &frame, REAL32 half_width,
                           REAL32 half_depth, const std::vector<REAL32> &angles,
                           const DATA_FIGURE_WEIGHTS &weights, REAL32 squareness)
{
    std::vector<INT32> ring;
    // Adds one vertex per angle in the order given and no triangles; column k of one ring meets
    // column k of the next in BridgeRings.
    for (const REAL32 angle : angles)
        ring.push_back(mesh.AddVertex(
            MakeFigureVertex(frame.GetPlace(angle, half_width, half_depth, squareness), weights)));
    return ring;
}

namespace
{
// Tells whether the quad of the row and column lies in a window.
bool IsInWindow(const std::vector<DATA_FIGURE_WINDOW> &windows, INT32 row, INT32 column, INT32 count)
{
    for (const DATA_FIGURE_WINDOW &window : windows)
    {
        // Row r is the band between rings r and r + 1, so the last ring bounds the window without
        // starting a row of it.
        if (row < window.FirstRing || row >= window.LastRing)
            continue;
        // The remainder lets a window cross the seam: of 12 columns, one from 10 to 2 spans 4 and
        // covers 10, 11, 0 and 1. Equal columns span nothing.
        const INT32 span = (window.LastColumn - window.FirstColumn + count) % count;
        if ((column - window.FirstColumn + count) % count < span)
            return true;
    }
    return false;
}

// Tells whether a triangle of the mesh runs from one vertex to the other.
bool HasEdge(const DATA_FIGURE_MESH &mesh, INT32 from, INT32 to)
{
    for (const DATA_FIGURE_MESH::TRIANGLE &triangle : mesh.GetTriangles())
        for (INT32 corner = 0; corner < 3; ++corner)
            if (triangle.Corners[corner] == from && triangle.Corners[(corner + 1) % 3] == to)
                return true;
    return false;
}
} // namespace

std::vector<std::vector<INT32>> BridgeRings(DATA_FIGURE_MESH &mesh,
                                            const std::vector<std::vector<INT32>> &rings,
                                            const std::vector<DATA_FIGURE_WINDOW> &windows,
                                            const DATA_FIGURE_QUAD_FILTER &filter)
{
    const auto it_is_joined = [&](INT32 row, INT32 column, INT32 count)
    { return !IsInWindow(windows, row, column, count) && (filter == nullptr || filter(row, column)); };
    for (size_t row = 0; row + 1 < rings.size(); ++row)
    {
        const std::vector<INT32> &first = rings[row];
        const std::vector<INT32> &second = rings[row + 1];
        const INT32 count = INT32(std::min(first.size(), second.size()));
        // The winding of the triangles that use the first ring's edges already.
        bool it_is_turned = false;
        // The first joined quad decides the winding for its whole row, as in BridgeLoops. Going
        // row by row, each later row finds the edges of the one before it and follows its winding.
        for (INT32 column = 0; column < count && !it_is_turned; ++column)
        {
            if (!it_is_joined(INT32(row), column, count))
                continue;
            const INT32 next = (column + 1) % count;
            it_is_turned = HasEdge(mesh, first[size_t(column)], first[size_t(next)]) ||
                           HasEdge(mesh, second[size_t(next)], second[size_t(column)]);
            break;
        }
        for (INT32 column = 0; column < count; ++column)
        {
            if (!it_is_joined(INT32(row), column, count))
                continue;
            const size_t a = size_t(column);
            const size_t b = size_t((column + 1) % count);
            if (!it_is_turned)
            {
                mesh.AddTriangle(first[a], first[b], second[b]);
                mesh.AddTriangle(first[a], second[b], second[a]);
            }
            else
            {
                mesh.AddTriangle(first[b], first[a], second[a]);
                mesh.AddTriangle(first[b], second[a], second[b]);
            }
        }
    }
    std::vector<std::vector<INT32>> loops;
    for (const DATA_FIGURE_WINDOW &window : windows)
    {
        const INT32 count = INT32(rings[size_t(window.FirstRing)].size());
        const INT32 span = (window.LastColumn - window.FirstColumn + count) % count;
        const auto at = [&](INT32 ring, INT32 step)
        { return rings[size_t(ring)][size_t((window.FirstColumn + step) % count)]; };
        // Walks the outline once: along the first ring, down the far side, back along the last
        // ring and up the near side. The step ranges leave out corners already taken; a span of 4
        // over rings 2 to 4 gives 5 + 2 + 4 + 1 = 12 vertices.
        std::vector<INT32> loop;
        for (INT32 step = 0; step <= span; ++step)
            loop.push_back(at(window.FirstRing, step));
        for (INT32 ring = window.FirstRing + 1; ring <= window.LastRing; ++ring)
            loop.push_back(at(ring, span));
        for (INT32 step = span - 1; step >= 0; --step)
            loop.push_back(at(window.LastRing, step));
        for (INT32 ring = window.LastRing - 1; ring > window.FirstRing; --ring)
            loop.push_back(at(ring, 0));
        loops.push_back(loop);
    }
    return loops;
}

void TurnPieceOutward(DATA_FIGURE_MESH &mesh)
{
    // Only the latest piece is judged, so this has to be called before the next one begins. The
    // sign of the volume tells the facing only when the piece closes on its own.
    const INT32 last = INT32(mesh.GetPieces().size()) - 1;
    if (mesh.GetVolume(last, last + 1) < 0.0f)
        mesh.FlipPieces(last, last + 1);
}

void AddBlob(DATA_FIGURE_MESH &mesh, const std::string &name, DATA_FIGURE_MATERIAL material,
             const DATA_FIGURE_FRAME &frame, const MATH_VECTOR_3 &radii, INT32 side_count, INT32 ring_count,
             const DATA_FIGURE_WEIGHTS &weights)
{
    mesh.BeginPiece(name, material);
    const std::vector<REAL32> angles = GetEvenAngles(side_count);
    std::vector<std::vector<INT32>> rings;
    for (INT32 ring = 0; ring < ring_count; ++ring)
    {
        // Three rings lie at -45, 0 and 45 degrees. The poles are left out, since a ring there
        // would shrink to a point; the two fans below close them, so at least one ring is needed.
        const REAL32 latitude = MATH_PI * (REAL32(ring + 1) / REAL32(ring_count + 1) - 0.5f);
        DATA_FIGURE_FRAME section = frame;
        section.Center = frame.Center + frame.Axis * (radii.Z * std::sin(latitude));
        rings.push_back(AddRing(mesh, section, radii.X * std::cos(latitude), radii.Y * std::cos(latitude),
                                angles, weights));
    }
    // Bridging comes before the fans, because CloseLoop takes its winding from the triangles
    // already on the end rings.
    BridgeRings(mesh, rings);
    mesh.CloseLoop(rings.back(),
                   mesh.AddVertex(MakeFigureVertex(frame.Center + frame.Axis * radii.Z, weights)));
    mesh.CloseLoop(rings.front(),
                   mesh.AddVertex(MakeFigureVertex(frame.Center - frame.Axis * radii.Z, weights)));
    TurnPieceOutward(mesh);
}

void AddStrip(DATA_FIGURE_MESH &mesh, const std::string &name, DATA_FIGURE_MATERIAL material,
              const std::vector<DATA_FIGURE_PATH_POINT> &path, REAL32 thickness)
{
    if (path.size() < 2)
        return;
    mesh.BeginPiece(name, material);
    std::vector<std::vector<INT32>> rings;
    std::vector<MATH_VECTOR_3> centers;
    for (size_t index = 0; index < path.size(); ++index)
    {
        const DATA_FIGURE_PATH_POINT &point = path[index];
        // The direction runs from the point before to the point after, and at the ends from the
        // one neighbour there is, so sections at a bend stand midway.
        const MATH_VECTOR_3 tangent = GetFigureDirection(path[std::min(index + 1, path.size() - 1)].Place -
                                                         path[index == 0 ? 0 : index - 1].Place);
        // Only the part of the given normal square to the path is kept, so the section does not
        // lean along the strip.
        const MATH_VECTOR_3 normal =
            GetFigureDirection(point.Normal - tangent * point.Normal.GetDotProduct(tangent));
        const MATH_VECTOR_3 side = normal.GetCrossProduct(tangent) * (point.Width * 0.5f);
        const MATH_VECTOR_3 lift = normal * thickness;
        std::vector<INT32> ring;
        // The corners go round the section in order, as BridgeRings joins neighbours. The first
        // two lie on the path itself and the other two above it by the thickness.
        for (const MATH_VECTOR_3 &corner :
             {point.Place + side, point.Place - side, point.Place - side + lift, point.Place + side + lift})
            ring.push_back(mesh.AddVertex(MakeFigureVertex(corner, point.Weights)));
        rings.push_back(ring);
        centers.push_back(point.Place + lift * 0.5f);
    }
    BridgeRings(mesh, rings);
    mesh.CloseLoop(rings.back(), mesh.AddVertex(MakeFigureVertex(centers.back(), path.back().Weights)));
    mesh.CloseLoop(rings.front(), mesh.AddVertex(MakeFigureVertex(centers.front(), path.front().Weights)));
    TurnPieceOutward(mesh);
}

DATA_FIGURE_WEIGHTS GetVertexWeights(const DATA_FIGURE_VERTEX &vertex)
{
    DATA_FIGURE_WEIGHTS weights;
    // Drops the unused slots, so that their node of -1 does not enter a mix.
    for (const DATA_FIGURE_WEIGHT &weight : vertex.Weights)
        if (weight.Node >= 0)
            weights.push_back(weight);
    return weights;
}

bool CastFigureRay(const DATA_FIGURE_MESH &mesh, INT32 first_piece, INT32 end_piece,
                   const MATH_VECTOR_3 &start, const MATH_VECTOR_3 &direction, DATA_FIGURE_HIT &hit)
{
    const std::vector<DATA_FIGURE_PIECE> &pieces = mesh.GetPieces();
    const std::vector<DATA_FIGURE_VERTEX> &vertices = mesh.GetVertices();
    // Hits are kept only when nearer than the last, so the order of the triangles does not matter
    // except between equal distances, where the first stays. Without a hit the caller's record is
    // left untouched.
    REAL32 nearest = 3.4e38f;
    bool it_hits = false;
    for (INT32 piece_index = std::max(first_piece, 0);
         piece_index < end_piece && size_t(piece_index) < pieces.size(); ++piece_index)
    {
        const DATA_FIGURE_PIECE &piece = pieces[size_t(piece_index)];
        for (INT32 index = piece.FirstTriangle; index < piece.FirstTriangle + piece.TriangleCount; ++index)
        {
            const INT32 *corners = mesh.GetTriangles()[size_t(index)].Corners;
            const MATH_VECTOR_3 &a = vertices[size_t(corners[0])].Position;
            const MATH_VECTOR_3 edge_1 = vertices[size_t(corners[1])].Position - a;
            const MATH_VECTOR_3 edge_2 = vertices[size_t(corners[2])].Position - a;
            // Moller and Trumbore's test.
            const MATH_VECTOR_3 p = direction.GetCrossProduct(edge_2);
            const REAL32 determinant = edge_1.GetDotProduct(p);
            // The ray runs along the triangle's plane, or the triangle has no area, and the
            // divisions below would fail.
            if (std::fabs(determinant) < 1e-12f)
                continue;
            const MATH_VECTOR_3 to_start = start - a;
            const REAL32 u = to_start.GetDotProduct(p) / determinant;
            if (u < 0.0f || u > 1.0f)
                continue;
            const MATH_VECTOR_3 q = to_start.GetCrossProduct(edge_1);
            const REAL32 v = direction.GetDotProduct(q) / determinant;
            if (v < 0.0f || u + v > 1.0f)
                continue;
            // Counted in lengths of the direction vector, so it is in metres only when that has
            // unit length. Hits at or behind the start are passed over.
            const REAL32 distance = edge_2.GetDotProduct(q) / determinant;
            if (distance <= 0.0f || distance >= nearest)
                continue;
            nearest = distance;
            it_hits = true;
            hit.Place = start + direction * distance;
            MATH_VECTOR_3 normal = GetFigureDirection(edge_1.GetCrossProduct(edge_2));
            // Triangles are hit from either side, so the normal is turned to face against the ray.
            hit.Normal = normal.GetDotProduct(direction) > 0.0f ? normal * -1.0f : normal;
            // The corners share the hit by its place in the triangle: u = 0.25 and v = 0.25 give
            // them 0.5, 0.25 and 0.25. Nodes may repeat in the list until SetFigureWeights merges
            // them.
            hit.Weights = MixFigureWeights(
                MixFigureWeights(GetVertexWeights(vertices[size_t(corners[0])]), 1.0f - u - v,
                                 GetVertexWeights(vertices[size_t(corners[1])]), u),
                1.0f, GetVertexWeights(vertices[size_t(corners[2])]), v);
        }
    }
    return it_hits;
}
