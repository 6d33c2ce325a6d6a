/*
 * Stores a figure's surface as one vertex list and one triangle list, in which pieces are
 * consecutive triangle ranges, and handles winding, normals, skinning and fault checks on it. A
 * builder starts a piece, then adds vertices and triangles or joins loops; the winding of a join
 * is read from triangles already stored, so the order of those calls matters. Vertices with
 * bit-identical positions count as one place when normals are summed and closed edges matched,
 * though their indices stay separate. The checks leave the mesh unchanged and append readable
 * faults to the caller's list.
 */
#include "TOOLS/DATA/BUILDER/data_figure_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace
{
// A triangle smaller than this, in square metres, is taken as degenerate.
constexpr REAL32 LEAST_TRIANGLE_AREA = 1e-8f;
// How far from one the weights of a vertex may sum.
constexpr REAL32 WEIGHT_SUM_TOLERANCE = 1e-5f;
// The most faults of one kind a check lists before it counts the rest.
constexpr size_t LISTED_FAULT_COUNT = 8;

// A place as its exact bits, so that the vertices of one place weld whatever their order.
typedef std::tuple<UINT32, UINT32, UINT32> WELD_KEY;

// Two places weld only when all three coordinates have the very same bits; a difference in the
// last digit keeps them apart, and so does 0 against -0.
WELD_KEY GetPlaceKey(const MATH_VECTOR_3 &place)
{
    UINT32 bits[3];
    std::memcpy(&bits[0], &place.X, 4);
    std::memcpy(&bits[1], &place.Y, 4);
    std::memcpy(&bits[2], &place.Z, 4);
    return WELD_KEY(bits[0], bits[1], bits[2]);
}

// The index of each vertex's place among the distinct places.
std::vector<INT32> GetPlaceIndices(const std::vector<DATA_FIGURE_VERTEX> &vertices)
{
    std::map<WELD_KEY, INT32> places;
    std::vector<INT32> indices(vertices.size());
    // A new place gets the number of places known before it and a repeated one keeps its first
    // number, so places A, B, A give 0, 1, 0. The numbers have no gaps, which lets ComputeNormals
    // use them as array indices.
    for (size_t index = 0; index < vertices.size(); ++index)
        indices[index] =
            places.emplace(GetPlaceKey(vertices[index].Position), INT32(places.size())).first->second;
    return indices;
}

std::string GetPlaceText(const MATH_VECTOR_3 &place)
{
    char text[64];
    std::snprintf(text, sizeof(text), "(%.3f %.3f %.3f)", double(place.X), double(place.Y), double(place.Z));
    return text;
}

// Appends the first faults of the list and the count of the others.
void AppendListed(std::vector<std::string> &faults, const std::vector<std::string> &found, const char *kind)
{
    // With 11 faults found, eight are copied and one line counts 3 more; with eight or fewer there
    // is no count line.
    for (size_t index = 0; index < found.size() && index < LISTED_FAULT_COUNT; ++index)
        faults.push_back(found[index]);
    if (found.size() > LISTED_FAULT_COUNT)
        faults.push_back(std::to_string(found.size() - LISTED_FAULT_COUNT) + " more " + kind);
}

UINT64 GetEdgeKey(INT32 from, INT32 to)
{
    // The first index fills the high half and the second the low, so CheckClosed can take both
    // back out. The casts through UINT32 keep a sign from spreading over the high half.
    return (UINT64(UINT32(from)) << 32) | UINT32(to);
}
} // namespace

const char *GetFigureMaterialName(DATA_FIGURE_MATERIAL material)
{
    switch (material)
    {
    case DATA_FIGURE_MATERIAL::CLOTH:
        return "cloth";
    case DATA_FIGURE_MATERIAL::BELT:
        return "belt";
    case DATA_FIGURE_MATERIAL::SHIRT:
        return "shirt";
    case DATA_FIGURE_MATERIAL::TIE:
        return "tie";
    case DATA_FIGURE_MATERIAL::SKIN:
        return "skin";
    case DATA_FIGURE_MATERIAL::HAIR:
        return "hair";
    case DATA_FIGURE_MATERIAL::EYE:
        return "eye";
    case DATA_FIGURE_MATERIAL::IRIS:
        return "iris";
    case DATA_FIGURE_MATERIAL::LIPS:
        return "lips";
    }
    return "";
}

bool IsFigureDressMaterial(DATA_FIGURE_MATERIAL material)
{
    return material == DATA_FIGURE_MATERIAL::CLOTH || material == DATA_FIGURE_MATERIAL::BELT ||
           material == DATA_FIGURE_MATERIAL::SHIRT || material == DATA_FIGURE_MATERIAL::TIE;
}

INT32 DATA_FIGURE_MESH::AddVertex(const DATA_FIGURE_VERTEX &vertex)
{
    Vertices.push_back(vertex);
    return INT32(Vertices.size() - 1);
}

void DATA_FIGURE_MESH::BeginPiece(const std::string &name, DATA_FIGURE_MATERIAL material, bool it_is_closed)
{
    DATA_FIGURE_PIECE piece;
    piece.Name = name;
    piece.Material = material;
    // The piece starts at the present end of the triangle list and grows in AddTriangle, so its
    // range holds only its own triangles as long as they are added before the next piece begins.
    piece.FirstTriangle = INT32(Triangles.size());
    piece.ItIsClosed = it_is_closed;
    Pieces.push_back(piece);
}

void DATA_FIGURE_MESH::AddTriangle(INT32 a, INT32 b, INT32 c)
{
    TRIANGLE triangle;
    triangle.Corners[0] = a;
    triangle.Corners[1] = b;
    triangle.Corners[2] = c;
    Triangles.push_back(triangle);
    // A triangle added before the first piece belongs to none: ComputeNormals still counts it,
    // while GetVolume, FlipPieces and the triangle checks walk the pieces and pass over it.
    if (!Pieces.empty())
        ++Pieces.back().TriangleCount;
}

namespace
{
// Tells whether a triangle of the mesh runs from one vertex to the other.
bool HasDirectedEdge(const std::vector<DATA_FIGURE_MESH::TRIANGLE> &triangles, INT32 from, INT32 to)
{
    // Compares vertex indices, not places, so an edge between duplicate vertices at the same
    // position is not recognised. The remainder leads from corner 2 back to corner 0.
    for (const DATA_FIGURE_MESH::TRIANGLE &triangle : triangles)
        for (INT32 corner = 0; corner < 3; ++corner)
            if (triangle.Corners[corner] == from && triangle.Corners[(corner + 1) % 3] == to)
                return true;
    return false;
}
} // namespace

void DATA_FIGURE_MESH::BridgeLoops(const std::vector<INT32> &first, const std::vector<INT32> &second)
{
    const size_t count = std::min(first.size(), second.size());
    if (count < 3)
        return;
    // Neighbours on a closed surface must run along their common edge in opposite directions. The
    // plain winding uses first[0] to first[1] and second[1] to second[0], so if a stored triangle
    // already runs either way, the whole bridge is turned. Only this first side is tested, so the
    // triangles already along a loop must agree among themselves.
    const bool it_is_turned =
        HasDirectedEdge(Triangles, first[0], first[1]) || HasDirectedEdge(Triangles, second[1], second[0]);
    for (size_t index = 0; index < count; ++index)
    {
        const size_t next = (index + 1) % count;
        if (!it_is_turned)
        {
            // The two triangles run along their shared diagonal in opposite directions, so no edge
            // is left open inside the quad.
            AddTriangle(first[index], first[next], second[next]);
            AddTriangle(first[index], second[next], second[index]);
        }
        else
        {
            AddTriangle(first[next], first[index], second[index]);
            AddTriangle(first[next], second[index], second[next]);
        }
    }
}

void DATA_FIGURE_MESH::CloseLoop(const std::vector<INT32> &loop, INT32 pole)
{
    if (loop.size() < 3)
        return;
    // Tested before the fan is added, since the fan's own triangles would answer it. A loop whose
    // neighbour already runs from loop[0] to loop[1] gets loop[1], loop[0], pole instead of
    // loop[0], loop[1], pole.
    const bool it_is_turned = HasDirectedEdge(Triangles, loop[0], loop[1]);
    for (size_t index = 0; index < loop.size(); ++index)
    {
        const size_t next = (index + 1) % loop.size();
        if (!it_is_turned)
            AddTriangle(loop[index], loop[next], pole);
        else
            AddTriangle(loop[next], loop[index], pole);
    }
}

void DATA_FIGURE_MESH::FlipPieces(INT32 first_piece, INT32 end_piece)
{
    // Swapping two corners reverses the winding, and a second call restores it. Stored normals do
    // not follow, so ComputeNormals has to run after the last flip.
    for (INT32 piece = std::max(first_piece, 0); piece < end_piece && size_t(piece) < Pieces.size(); ++piece)
        for (INT32 index = Pieces[size_t(piece)].FirstTriangle;
             index < Pieces[size_t(piece)].FirstTriangle + Pieces[size_t(piece)].TriangleCount; ++index)
            std::swap(Triangles[size_t(index)].Corners[1], Triangles[size_t(index)].Corners[2]);
}

REAL32 DATA_FIGURE_MESH::GetVolume(INT32 first_piece, INT32 end_piece) const
{
    // Measured from the first corner, so that a small closed piece far from the origin loses
    // nothing to rounding.
    MATH_VECTOR_3 origin(0.0f, 0.0f, 0.0f);
    bool it_has_origin = false;
    REAL32 volume = 0.0f;
    for (INT32 piece = std::max(first_piece, 0); piece < end_piece && size_t(piece) < Pieces.size(); ++piece)
        for (INT32 index = Pieces[size_t(piece)].FirstTriangle;
             index < Pieces[size_t(piece)].FirstTriangle + Pieces[size_t(piece)].TriangleCount; ++index)
        {
            const TRIANGLE &triangle = Triangles[size_t(index)];
            if (!it_has_origin)
            {
                origin = Vertices[size_t(triangle.Corners[0])].Position;
                it_has_origin = true;
            }
            const MATH_VECTOR_3 a = Vertices[size_t(triangle.Corners[0])].Position - origin;
            const MATH_VECTOR_3 b = Vertices[size_t(triangle.Corners[1])].Position - origin;
            const MATH_VECTOR_3 c = Vertices[size_t(triangle.Corners[2])].Position - origin;
            // Adds the signed volume of the tetrahedron between the triangle and the origin, a
            // sixth of the triple product: offsets (1,0,0), (0,1,0), (0,0,1) add 1/6, and the
            // reverse order takes 1/6 away. Over a closed surface the parts outside it cancel.
            volume += a.GetDotProduct(b.GetCrossProduct(c)) / 6.0f;
        }
    return volume;
}

void DATA_FIGURE_MESH::ComputeNormals()
{
    // Summing per place gives duplicate vertices at a seam the same normal, so the seam does not
    // show as a crease.
    const std::vector<INT32> places = GetPlaceIndices(Vertices);
    const INT32 place_count = places.empty() ? 0 : *std::max_element(places.begin(), places.end()) + 1;
    std::vector<MATH_VECTOR_3> sums(size_t(place_count), MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
    for (const TRIANGLE &triangle : Triangles)
    {
        const MATH_VECTOR_3 &a = Vertices[size_t(triangle.Corners[0])].Position;
        const MATH_VECTOR_3 &b = Vertices[size_t(triangle.Corners[1])].Position;
        const MATH_VECTOR_3 &c = Vertices[size_t(triangle.Corners[2])].Position;
        // Left unnormalised on purpose: the length is twice the triangle's area, which is what
        // weights the mean.
        const MATH_VECTOR_3 normal = (b - a).GetCrossProduct(c - a);
        for (const INT32 corner : triangle.Corners)
            sums[size_t(places[size_t(corner)])] += normal;
    }
    for (size_t index = 0; index < Vertices.size(); ++index)
    {
        MATH_VECTOR_3 normal = sums[size_t(places[index])];
        const REAL32 length = normal.GetLength();
        // A vertex that no triangle uses, or whose normals cancel out, points up, which avoids a
        // division by zero.
        Vertices[index].Normal = length > 0.0f ? normal / length : MATH_VECTOR_3(0.0f, 1.0f, 0.0f);
    }
}

void DATA_FIGURE_MESH::SetRegion(INT32 first_vertex, DATA_FIGURE_REGION region)
{
    // Runs to the end of the list and overwrites earlier regions, so parts marked in the order
    // they are added each keep their own.
    for (size_t index = size_t(std::max(first_vertex, 0)); index < Vertices.size(); ++index)
        Vertices[index].Region = region;
}

std::vector<DATA_FIGURE_SURFACE_POINT>
DATA_FIGURE_MESH::GetSurfacePoints(DATA_FIGURE_REGION region,
                                   const std::vector<MATH_VECTOR_3> &bind_places) const
{
    std::vector<DATA_FIGURE_SURFACE_POINT> points;
    std::set<WELD_KEY> taken;
    for (const DATA_FIGURE_VERTEX &vertex : Vertices)
    {
        const INT32 node = vertex.Weights[0].Node;
        // The place is tried last, so a vertex of another region at the same position does not use
        // it up. Of duplicates within the region, the first supplies the node and the normal.
        if (vertex.Region != region || node < 0 || size_t(node) >= bind_places.size() ||
            !taken.insert(GetPlaceKey(vertex.Position)).second)
            continue;
        points.push_back({node, vertex.Position - bind_places[size_t(node)], vertex.Normal});
    }
    return points;
}

const DATA_FIGURE_PIECE *DATA_FIGURE_MESH::FindPiece(const std::string &name) const
{
    // The first piece of the name wins. The pointer looks into the piece list, so a later
    // BeginPiece can leave it dangling.
    for (const DATA_FIGURE_PIECE &piece : Pieces)
        if (piece.Name == name)
            return &piece;
    return nullptr;
}

void DATA_FIGURE_MESH::CheckWeights(std::vector<std::string> &faults, INT32 node_count) const
{
    std::vector<std::string> found;
    for (size_t index = 0; index < Vertices.size(); ++index)
    {
        const DATA_FIGURE_VERTEX &vertex = Vertices[index];
        const std::string at = "vertex " + std::to_string(index) + " at " + GetPlaceText(vertex.Position);
        REAL32 sum = 0.0f;
        INT32 count = 0;
        bool it_has_ended = false;
        std::string fault;
        for (INT32 slot = 0; slot < DATA_FIGURE_VERTEX::WEIGHT_COUNT; ++slot)
        {
            const DATA_FIGURE_WEIGHT &weight = vertex.Weights[slot];
            // An unused slot has a negative node and a weight of exactly zero. Once one is met
            // only unused slots may follow, which keeps the used ones packed at the front.
            if (weight.Node < 0 && weight.Weight == 0.0f)
            {
                it_has_ended = true;
                continue;
            }
            // The negated comparison makes a NaN weight fail too.
            if (it_has_ended || weight.Node < 0 || weight.Node >= node_count || !(weight.Weight >= 1e-6f))
                fault = "has a weight of no node of the skeleton or of nothing after the last";
            else if (slot > 0 && weight.Weight > vertex.Weights[slot - 1].Weight)
                fault = "weighs a node more than the one before it";
            sum += weight.Weight;
            ++count;
        }
        // The sum is judged only when the slots themselves are in order, so a vertex yields at
        // most one fault. A sum of 0.99998 is reported, one of 1.000005 is not.
        if (fault.empty() && count == 0)
            fault = "follows no node";
        else if (fault.empty() && std::fabs(sum - 1.0f) > WEIGHT_SUM_TOLERANCE)
        {
            char text[48];
            std::snprintf(text, sizeof(text), "%.6f", double(sum));
            fault = std::string("has weights summing to ") + text + ", not 1";
        }
        if (!fault.empty())
            found.push_back(at + " " + fault);
    }
    AppendListed(faults, found, "vertices with faulty weights");
}

void DATA_FIGURE_MESH::CheckTriangles(std::vector<std::string> &faults) const
{
    std::vector<std::string> found;
    for (const DATA_FIGURE_PIECE &piece : Pieces)
        for (INT32 index = piece.FirstTriangle; index < piece.FirstTriangle + piece.TriangleCount; ++index)
        {
            const TRIANGLE &triangle = Triangles[size_t(index)];
            const INT32 *corners = triangle.Corners;
            const MATH_VECTOR_3 &a = Vertices[size_t(corners[0])].Position;
            const MATH_VECTOR_3 &b = Vertices[size_t(corners[1])].Position;
            const MATH_VECTOR_3 &c = Vertices[size_t(corners[2])].Position;
            // Half the length of the cross product is the area: two legs of 0.1 mm at a right
            // angle give 5e-9, below the limit. The negated comparison below also catches a NaN
            // area.
            const REAL32 area = (b - a).GetCrossProduct(c - a).GetLength() * 0.5f;
            if (corners[0] == corners[1] || corners[1] == corners[2] || corners[0] == corners[2] ||
                !(area >= LEAST_TRIANGLE_AREA))
                found.push_back(piece.Name + ": triangle " + std::to_string(index) + " at " +
                                GetPlaceText(a) + " is degenerate");
        }
    AppendListed(faults, found, "degenerate triangles");
}

void DATA_FIGURE_MESH::CheckClosed(std::vector<std::string> &faults) const
{
    // Edges are matched by place, so pieces with their own copies of the seam vertices still close
    // against one another.
    const std::vector<INT32> places = GetPlaceIndices(Vertices);
    // Each edge of the closed pieces' triangles between two places, the lower first: how many
    // triangles run along it from the lower and from the higher, and the piece of the first.
    struct EDGE
    {
        INT32 Counts[2] = {0, 0};
        const DATA_FIGURE_PIECE *Piece = nullptr;
    };
    std::map<UINT64, EDGE> edges;
    for (const DATA_FIGURE_PIECE &piece : Pieces)
    {
        if (!piece.ItIsClosed)
            continue;
        for (INT32 index = piece.FirstTriangle; index < piece.FirstTriangle + piece.TriangleCount; ++index)
            for (INT32 corner = 0; corner < 3; ++corner)
            {
                const INT32 *corners = Triangles[size_t(index)].Corners;
                const INT32 from = places[size_t(corners[corner])];
                const INT32 to = places[size_t(corners[(corner + 1) % 3])];
                EDGE &edge = edges[GetEdgeKey(std::min(from, to), std::max(from, to))];
                // A triangle over places 0, 1, 2 counts as rising on edges 0-1 and 1-2 and as
                // falling on edge 0-2, since its last side runs from 2 to 0.
                ++edge.Counts[from < to ? 0 : 1];
                if (edge.Piece == nullptr)
                    edge.Piece = &piece;
            }
    }
    std::map<INT32, MATH_VECTOR_3> place_positions;
    for (size_t index = 0; index < Vertices.size(); ++index)
        place_positions.emplace(places[index], Vertices[index].Position);
    std::vector<std::string> found;
    for (const auto &[key, edge] : edges)
    {
        // One triangle each way is the only closed case. Two the same way mean that neighbours are
        // wound against each other.
        if (edge.Counts[0] == 1 && edge.Counts[1] == 1)
            continue;
        const INT32 low = INT32(key >> 32);
        const INT32 high = INT32(key & 0xFFFFFFFFu);
        if (edge.Counts[0] + edge.Counts[1] == 1)
        {
            const bool it_rises = edge.Counts[0] == 1;
            found.push_back(edge.Piece->Name + ": the edge from " +
                            GetPlaceText(place_positions[it_rises ? low : high]) + " to " +
                            GetPlaceText(place_positions[it_rises ? high : low]) + " is open");
        }
        else
            found.push_back(edge.Piece->Name + ": the edge between " + GetPlaceText(place_positions[low]) +
                            " and " + GetPlaceText(place_positions[high]) + " has " +
                            std::to_string(edge.Counts[0]) + " triangles one way and " +
                            std::to_string(edge.Counts[1]) + " the other");
    }
    AppendListed(faults, found, "edges of closed pieces that do not close");
}

std::vector<MATH_VECTOR_3>
DATA_FIGURE_MESH::GetPosedPlaces(const std::vector<MATH_MATRIX_4X4> &bind_matrices,
                                 const std::vector<MATH_MATRIX_4X4> &posed_matrices) const
{
    std::vector<MATH_MATRIX_4X4> moves(bind_matrices.size());
    for (size_t node = 0; node < bind_matrices.size() && node < posed_matrices.size(); ++node)
    {
        // The inverse bind matrix takes a place into the node's own frame and the posed matrix
        // brings it out where the node now is, so equal matrices leave the vertex in place but for
        // rounding.
        MATH_MATRIX_4X4 undone;
        undone.SetInverse(bind_matrices[node]);
        moves[node].Multiply(undone, posed_matrices[node]);
    }
    std::vector<MATH_VECTOR_3> places;
    places.reserve(Vertices.size());
    for (const DATA_FIGURE_VERTEX &vertex : Vertices)
    {
        MATH_VECTOR_3 place(0.0f, 0.0f, 0.0f);
        for (const DATA_FIGURE_WEIGHT &weight : vertex.Weights)
        {
            if (weight.Node < 0 || size_t(weight.Node) >= moves.size())
                continue;
            REAL32 moved[4];
            moves[size_t(weight.Node)].GetRowProduct(moved, vertex.Position.X, vertex.Position.Y,
                                                     vertex.Position.Z, 1.0f);
            // The weights are used as they stand, without dividing by their sum, so they must sum
            // to one; a vertex without weights lands at the origin.
            place += MATH_VECTOR_3(moved[0], moved[1], moved[2]) * weight.Weight;
        }
        places.push_back(place);
    }
    return places;
}
