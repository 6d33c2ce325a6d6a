/*
 * Tests the figure mesh on tiny hand-made shapes whose faults, volume sign and posed places can be
 * worked out on paper. A tetrahedron is built sound or with one deliberate change, and the mesh's
 * checks must answer with exactly the expected messages. Further tests join two pieces along a
 * seam, flip them, and carry two weighted vertices through a pose. A mesh is filled in a fixed
 * order here: its vertices, then the start of a piece, then that piece's triangles.
 */
#include "TOOLS/DATA/BUILDER/data_figure_mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// A closed tetrahedron, 0.1 m on its sides at the origin, its vertices moved by node 0; the
// change made to it before its triangles, and the triangles added after its four.
DATA_FIGURE_MESH MakeTetrahedron(const std::function<void(std::vector<DATA_FIGURE_VERTEX> &)> &change,
                                 INT32 face_count = 4,
                                 const std::vector<DATA_FIGURE_MESH::TRIANGLE> &extra = {})
{
    std::vector<DATA_FIGURE_VERTEX> vertices(4);
    const MATH_VECTOR_3 places[4] = {MATH_VECTOR_3(0.0f, 0.0f, 0.0f), MATH_VECTOR_3(0.1f, 0.0f, 0.0f),
                                     MATH_VECTOR_3(0.0f, 0.1f, 0.0f), MATH_VECTOR_3(0.0f, 0.0f, 0.1f)};
    for (size_t index = 0; index < 4; ++index)
    {
        vertices[index].Position = places[index];
        // The other weight slots stay as constructed, so the vertex follows node 0 alone.
        vertices[index].Weights[0] = {0, 1.0f};
    }
    // An empty function stands for no change; calling it would throw.
    if (change != nullptr)
        change(vertices);
    DATA_FIGURE_MESH mesh;
    for (const DATA_FIGURE_VERTEX &vertex : vertices)
        mesh.AddVertex(vertex);
    mesh.BeginPiece("tetrahedron", DATA_FIGURE_MATERIAL::CLOTH);
    // The corners are wound so that the faces look outward, and each edge is run once in each
    // direction by its two faces. The first face, 0-2-1, looks down along -Z, away from vertex 3.
    // A face_count of 3 leaves out the slanted face 1-2-3, opposite the origin.
    const INT32 faces[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    for (INT32 face = 0; face < face_count; ++face)
        mesh.AddTriangle(faces[face][0], faces[face][1], faces[face][2]);
    for (const DATA_FIGURE_MESH::TRIANGLE &triangle : extra)
        mesh.AddTriangle(triangle.Corners[0], triangle.Corners[1], triangle.Corners[2]);
    return mesh;
}

// The faults of every check of the mesh, over two nodes.
std::vector<std::string> GetFaults(const DATA_FIGURE_MESH &mesh)
{
    std::vector<std::string> faults;
    // With two nodes the valid indices are 0 and 1. The order of the three calls also sets the
    // order of the faults in the list.
    mesh.CheckWeights(faults, 2);
    mesh.CheckTriangles(faults);
    mesh.CheckClosed(faults);
    return faults;
}
} // namespace

// Each case breaks one thing and expects the faults that follow from it and no others, so a check
// that reports too much fails just like one that misses something.
TEST(DataFigureMesh, TheChecksFindEachFaultOfAClosedPiece)
{
    struct CASE
    {
        const char *Name;
        std::function<void(std::vector<DATA_FIGURE_VERTEX> &)> Change;
        INT32 FaceCount;
        std::vector<DATA_FIGURE_MESH::TRIANGLE> Extra;
        std::vector<std::string> Faults;
    };
    // A second copy of the face 0-1-3. Its edges 0-1, 1-3 and 3-0 then run twice one way and once
    // the other, which gives the three faults of the last case.
    DATA_FIGURE_MESH::TRIANGLE again;
    again.Corners[0] = 0;
    again.Corners[1] = 1;
    again.Corners[2] = 3;
    const CASE cases[] = {
        {"sound", nullptr, 4, {}, {}},
        {"weights summing to 0.9",
         [](auto &vertices) { vertices[1].Weights[0].Weight = 0.9f; },
         4,
         {},
         {"vertex 1 at (0.100 0.000 0.000) has weights summing to 0.900000, not 1"}},
        {"the lighter weight first",
         [](auto &vertices)
         {
             // The weights still sum to 1 and both nodes exist, so the order of the two is the
             // only fault left to find.
             vertices[2].Weights[0] = {0, 0.4f};
             vertices[2].Weights[1] = {1, 0.6f};
         },
         4,
         {},
         {"vertex 2 at (0.000 0.100 0.000) weighs a node more than the one before it"}},
        {"a node outside the skeleton",
         [](auto &vertices) { vertices[3].Weights[0].Node = 5; },
         4,
         {},
         {"vertex 3 at (0.000 0.000 0.100) has a weight of no node of the skeleton or of nothing after the "
          "last"}},
        {"no weight",
         [](auto &vertices) { vertices[3].Weights[0] = DATA_FIGURE_WEIGHT(); },
         4,
         {},
         {"vertex 3 at (0.000 0.000 0.100) follows no node"}},
        {"a degenerate triangle",
         [](auto &vertices) { vertices[3].Position = MATH_VECTOR_3(0.05f, 0.05f, 0.0f); },
         4,
         {},
         {"tetrahedron: triangle 3 at (0.100 0.000 0.000) is degenerate"}},
        {"a face missing",
         nullptr,
         3,
         {},
         {"tetrahedron: the edge from (0.000 0.100 0.000) to (0.100 0.000 0.000) is open",
          "tetrahedron: the edge from (0.100 0.000 0.000) to (0.000 0.000 0.100) is open",
          "tetrahedron: the edge from (0.000 0.000 0.100) to (0.000 0.100 0.000) is open"}},
        {"a face twice",
         nullptr,
         4,
         {again},
         {"tetrahedron: the edge between (0.000 0.000 0.000) and (0.100 0.000 0.000) has 2 triangles one way "
          "and 1 the other",
          "tetrahedron: the edge between (0.000 0.000 0.000) and (0.000 0.000 0.100) has 1 triangles one way "
          "and 2 the other",
          "tetrahedron: the edge between (0.100 0.000 0.000) and (0.000 0.000 0.100) has 2 triangles one way "
          "and 1 the other"}},
    };
    // The whole lists are compared, so the wording, the number and the order of the faults all
    // count.
    for (const CASE &test_case : cases)
        EXPECT_EQ(GetFaults(MakeTetrahedron(test_case.Change, test_case.FaceCount, test_case.Extra)),
                  test_case.Faults)
            << test_case.Name;
}

// Covers what the closedness check must accept: pieces that close only together, and a piece
// declared open.
TEST(DataFigureMesh, PiecesMeetingAtASeamCloseTogetherAndAnOpenPieceIsNotAsked)
{
    // The tetrahedron's fourth face as a piece of its own, its vertices copies of the first's at
    // the same places: the seam of two meshes' pieces.
    DATA_FIGURE_MESH mesh = MakeTetrahedron(nullptr, 3);
    // The copies become vertices 4, 5 and 6, so the triangle 4-5-6 below is the missing face 1-2-3
    // with the same winding. The two pieces share no vertex index, so the seam can close only if
    // edges are matched by place.
    for (const INT32 vertex : {1, 2, 3})
        mesh.AddVertex(mesh.GetVertices()[size_t(vertex)]);
    mesh.BeginPiece("face", DATA_FIGURE_MATERIAL::SKIN);
    mesh.AddTriangle(4, 5, 6);
    EXPECT_EQ(GetFaults(mesh), std::vector<std::string>());
    EXPECT_GT(mesh.GetVolume(0, 2), 0.0f);
    // Flipping turns both pieces to face inward, which shows as a change of the volume's sign.
    mesh.FlipPieces(0, 2);
    EXPECT_LT(mesh.GetVolume(0, 2), 0.0f) << "turned inward";

    DATA_FIGURE_MESH open = MakeTetrahedron(nullptr, 3);
    DATA_FIGURE_MESH patch;
    for (const DATA_FIGURE_VERTEX &vertex : open.GetVertices())
        patch.AddVertex(vertex);
    // The last argument exempts the piece from closing. Its single triangle has three open edges,
    // and still no fault is expected; nor is one for vertex 3, which no triangle uses.
    patch.BeginPiece("patch", DATA_FIGURE_MATERIAL::EYE, false);
    patch.AddTriangle(0, 2, 1);
    EXPECT_EQ(GetFaults(patch), std::vector<std::string>());
}

TEST(DataFigureMesh, PosingCarriesEachPlaceByItsNodesMovesWeighted)
{
    DATA_FIGURE_MESH mesh;
    DATA_FIGURE_VERTEX vertex;
    vertex.Position = MATH_VECTOR_3(1.0f, 1.0f, 1.0f);
    vertex.Weights[0] = {0, 0.5f};
    vertex.Weights[1] = {1, 0.5f};
    mesh.AddVertex(vertex);
    // The same vertex is used again at the same place, with new weights only.
    vertex.Weights[0] = {1, 1.0f};
    // The second slot has to be cleared, or its old 0.5 would remain and the weights would sum to
    // 1.5.
    vertex.Weights[1] = DATA_FIGURE_WEIGHT();
    mesh.AddVertex(vertex);
    // Node 1 stands at (0, 2, 0) at the bind pose and is moved up by 1 m and turned a quarter
    // turn about Y; node 0 stays.
    std::vector<MATH_MATRIX_4X4> bind(2, MATH_MATRIX_4X4::Identity);
    // Row 3 of a matrix holds the translation, so this is the node's height.
    bind[1].Element[3][1] = 2.0f;
    std::vector<MATH_MATRIX_4X4> posed = bind;
    // Starts again from the identity, so the rows below give the whole pose: the turn takes X to
    // -Z and Z to X, and the height becomes 2 + 1 = 3.
    posed[1] = MATH_MATRIX_4X4::Identity;
    posed[1].Element[0][0] = 0.0f;
    posed[1].Element[0][2] = -1.0f;
    posed[1].Element[2][0] = 1.0f;
    posed[1].Element[2][2] = 0.0f;
    posed[1].Element[3][1] = 3.0f;
    const std::vector<MATH_VECTOR_3> places = mesh.GetPosedPlaces(bind, posed);
    // Fatal, because the lines below index both places.
    ASSERT_EQ(places.size(), 2u);
    // The second vertex, (1, -1, 1) from node 1, turns to (1, -1, -1) from it at (0, 3, 0).
    EXPECT_NEAR(places[1].X, 1.0f, 1e-6f);
    // The height is the node's 3 plus the offset of -1, which a turn about Y leaves alone.
    EXPECT_NEAR(places[1].Y, 2.0f, 1e-6f);
    EXPECT_NEAR(places[1].Z, -1.0f, 1e-6f);
    // The first, halfway between its place and the second's.
    EXPECT_NEAR(places[0].X, 1.0f, 1e-6f);
    // Half of the resting 1 and half of the moved 2 give 1.5; in Z, half of 1 and half of -1
    // cancel out.
    EXPECT_NEAR(places[0].Y, 1.5f, 1e-6f);
    EXPECT_NEAR(places[0].Z, 0.0f, 1e-6f);
}
