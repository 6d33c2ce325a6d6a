#pragma once

#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"

#include <string>
#include <vector>

// What a piece of a figure is made of, which says the entity it goes to and the material
// weights of its vertices: the dress (cloth, belt, shirt, tie) goes with the body, the rest
// (skin, hair, eye, iris, lips) with the judoka's own head.
enum class DATA_FIGURE_MATERIAL
{
    CLOTH,
    BELT,
    SHIRT,
    TIE,
    SKIN,
    HAIR,
    EYE,
    IRIS,
    LIPS,
};

// The part of a figure a surface point belongs to, as contacts name them.
enum class DATA_FIGURE_REGION
{
    NONE,
    LEFT_HAND,
    RIGHT_HAND,
    LEFT_FOOT,
    RIGHT_FOOT,
    HIPS,
    CHEST,
    BACK,
    HEAD,
};

// The node that moves a vertex and how much of it: up to four per vertex, the heaviest first,
// summing to one.
struct DATA_FIGURE_WEIGHT
{
    INT32 Node = -1;
    REAL32 Weight = 0.0f;
};

// A vertex of a figure at its bind pose, in the fighter's frame (the ground below his root at
// the origin, Y up, facing +Z, his left +X), with the nodes that move it.
struct DATA_FIGURE_VERTEX
{
    static constexpr INT32 WEIGHT_COUNT = 4;

    MATH_VECTOR_3 Position;
    MATH_VECTOR_3 Normal;
    MATH_VECTOR_2 TexturePlace;
    DATA_FIGURE_WEIGHT Weights[WEIGHT_COUNT];
    DATA_FIGURE_REGION Region = DATA_FIGURE_REGION::NONE;
};

// A ball of a figure's flesh following one node, at the bind pose in the fighter's frame: the
// figure's volume, as its own parts must not pass through each other.
struct DATA_FIGURE_SPHERE
{
    INT32 Node = -1;
    MATH_VECTOR_3 Center;
    REAL32 Radius = 0.0f;
};

// A point of a figure's surface in the frame of the node that moves it most: its offset from
// the node and its outward normal, both turning with the node.
struct DATA_FIGURE_SURFACE_POINT
{
    INT32 Node = -1;
    MATH_VECTOR_3 Offset;
    MATH_VECTOR_3 Normal;
};

// A named part of a figure's surface: its triangles, one material, and whether it is closed on
// its own or with the figure's other closed pieces it meets at seams.
struct DATA_FIGURE_PIECE
{
    std::string Name;
    DATA_FIGURE_MATERIAL Material = DATA_FIGURE_MATERIAL::CLOTH;
    // The piece's triangles are the triangles from the first, count of them.
    INT32 FirstTriangle = 0;
    INT32 TriangleCount = 0;
    // The piece is part of a closed surface: every edge of it meets one other triangle, in the
    // piece or in another closed piece, the other way round.
    bool ItIsClosed = true;
};

// The surface of a figure as triangles over shared vertices, built piece by piece by the
// figure builder, checked, and turned into the meshes of the entities.
class DATA_FIGURE_MESH
{
public:
    // Three vertex indices, counter-clockwise seen from outside.
    struct TRIANGLE
    {
        INT32 Corners[3] = {};
    };

    // Adds the vertex; returns its index.
    INT32 AddVertex(const DATA_FIGURE_VERTEX &vertex);
    // Starts a piece: the triangles added until the next piece are its own.
    void BeginPiece(const std::string &name, DATA_FIGURE_MATERIAL material, bool it_is_closed = true);
    // Adds a triangle of the vertices to the current piece.
    void AddTriangle(INT32 a, INT32 b, INT32 c);
    // Joins two loops of as many vertices, vertex k of one facing vertex k of the other, by two
    // triangles per side. Their winding follows the edges of the first loop that a triangle
    // already uses the other way round, else runs a then b along the loops.
    void BridgeLoops(const std::vector<INT32> &first, const std::vector<INT32> &second);
    // Closes the loop by a fan of triangles to the vertex, wound like BridgeLoops.
    void CloseLoop(const std::vector<INT32> &loop, INT32 pole);
    // Turns every triangle of the pieces from the first to the one before the end the other way
    // round.
    void FlipPieces(INT32 first_piece, INT32 end_piece);
    // The signed volume the triangles of the pieces from the first to the one before the end
    // enclose: positive when they face out, whatever the origin when they close.
    REAL32 GetVolume(INT32 first_piece, INT32 end_piece) const;
    // Sets every vertex's normal: the mean of the normals of the triangles around its place,
    // weighted by their areas, over the vertices of the same place.
    void ComputeNormals();
    // Puts the vertices from the first to the last one added in the region.
    void SetRegion(INT32 first_vertex, DATA_FIGURE_REGION region);
    // Adds a ball of the figure's volume.
    void AddSphere(const DATA_FIGURE_SPHERE &sphere) { Spheres.push_back(sphere); }
    const std::vector<DATA_FIGURE_SPHERE> &GetSpheres() const { return Spheres; }
    // The points of the region's surface, each place once, in their nodes' frames: their offsets
    // from the nodes' places at the bind pose (the nodes turned by none then).
    std::vector<DATA_FIGURE_SURFACE_POINT>
    GetSurfacePoints(DATA_FIGURE_REGION region, const std::vector<MATH_VECTOR_3> &bind_places) const;

    const std::vector<DATA_FIGURE_VERTEX> &GetVertices() const { return Vertices; }
    std::vector<DATA_FIGURE_VERTEX> &GetVertices() { return Vertices; }
    const std::vector<TRIANGLE> &GetTriangles() const { return Triangles; }
    const std::vector<DATA_FIGURE_PIECE> &GetPieces() const { return Pieces; }
    // The piece of the name; null when none.
    const DATA_FIGURE_PIECE *FindPiece(const std::string &name) const;

    // Appends what is wrong with the weights: a vertex without weight or with more than four, a
    // node outside the count, weights not summing to one within a millionth per weight, or not
    // the heaviest first.
    void CheckWeights(std::vector<std::string> &faults, INT32 node_count) const;
    // Appends the triangles whose area is below a square millimetre or that repeat a vertex.
    void CheckTriangles(std::vector<std::string> &faults) const;
    // Appends the edges of the closed pieces that do not join exactly two of their triangles, one
    // each way round, vertices of the same place being one: open, or met by too many.
    void CheckClosed(std::vector<std::string> &faults) const;
    // The places of the vertices skinned by the nodes' matrices at the pose over their matrices
    // at the bind pose: each place carried by each node's move, weighted.
    std::vector<MATH_VECTOR_3> GetPosedPlaces(const std::vector<MATH_MATRIX_4X4> &bind_matrices,
                                              const std::vector<MATH_MATRIX_4X4> &posed_matrices) const;

private:
    std::vector<DATA_FIGURE_VERTEX> Vertices;
    std::vector<TRIANGLE> Triangles;
    std::vector<DATA_FIGURE_PIECE> Pieces;
    std::vector<DATA_FIGURE_SPHERE> Spheres;
};

// The name of the material, as the sources write it.
const char *GetFigureMaterialName(DATA_FIGURE_MATERIAL material);
// Tells whether the material dresses the body (cloth, belt, shirt, tie) rather than being the
// judoka's own (skin, hair, eye, iris, lips).
bool IsFigureDressMaterial(DATA_FIGURE_MATERIAL material);
