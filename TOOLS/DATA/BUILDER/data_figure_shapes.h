#pragma once

#include "TOOLS/DATA/BUILDER/data_figure_mesh.h"

#include <functional>
#include <string>
#include <vector>

// The nodes that move a place, in any number and order, before they are put in a vertex.
typedef std::vector<DATA_FIGURE_WEIGHT> DATA_FIGURE_WEIGHTS;

// The unit direction of the vector; up for a vector of no length.
MATH_VECTOR_3 GetFigureDirection(const MATH_VECTOR_3 &vector);
// The weights of the sum of two sets of weights, scaled.
DATA_FIGURE_WEIGHTS MixFigureWeights(const DATA_FIGURE_WEIGHTS &first, REAL32 first_share,
                                     const DATA_FIGURE_WEIGHTS &second, REAL32 second_share);
// Puts the weights in the vertex: a node's weights summed, the four heaviest kept (none under a
// thousandth), scaled to sum to one, the heaviest first.
void SetFigureWeights(DATA_FIGURE_VERTEX &vertex, const DATA_FIGURE_WEIGHTS &weights);
// A vertex at the place with the weights, its texture place drawn from the place so that the
// cloth's weave and the skin's grain run on across every seam.
DATA_FIGURE_VERTEX MakeFigureVertex(const MATH_VECTOR_3 &place, const DATA_FIGURE_WEIGHTS &weights);

// Where a cross-section lies: its centre and three unit axes, across and front in its plane and
// the axis square to it, along which its part runs.
struct DATA_FIGURE_FRAME
{
    MATH_VECTOR_3 Center;
    MATH_VECTOR_3 Across;
    MATH_VECTOR_3 Front;
    MATH_VECTOR_3 Axis;

    // The frame at the centre whose axis is the direction, its across and front axes turned from
    // this frame's the shortest way, so that a part's sections do not twist.
    DATA_FIGURE_FRAME GetCarried(const MATH_VECTOR_3 &center, const MATH_VECTOR_3 &axis) const;
    // The place at the angle of the section of the half sizes: the angle runs from the front
    // (0) towards the across axis; the squareness above 2 flattens the sides of the ellipse.
    MATH_VECTOR_3 GetPlace(REAL32 angle, REAL32 half_width, REAL32 half_depth,
                           REAL32 squareness = 2.0f) const;
    // The angle of the place about the axis, as GetPlace measures it.
    REAL32 GetAngle(const MATH_VECTOR_3 &place) const;
};

// A rectangle of quads left out of the rows of rings: rows from the first ring to the last,
// columns from the first vertex to the last (which may wrap past the ring's end).
struct DATA_FIGURE_WINDOW
{
    INT32 FirstRing = 0;
    INT32 LastRing = 0;
    INT32 FirstColumn = 0;
    INT32 LastColumn = 0;
};

// The angles of as many vertices around a section, evenly from the first.
std::vector<REAL32> GetEvenAngles(INT32 count, REAL32 first = 0.0f);
// The angles that run from the loop's angles to even ones: the share 0 the loop's, 1 even ones
// starting at the loop's first, running the loop's way round.
std::vector<REAL32> BlendAngles(const std::vector<REAL32> &loop_angles, REAL32 share);
// Adds the vertices of a section at the angles; returns their loop.
std::vector<INT32> AddRing(DATA_FIGURE_MESH &mesh, const DATA_FIGURE_FRAME &frame, REAL32 half_width,
                           REAL32 half_depth, const std::vector<REAL32> &angles,
                           const DATA_FIGURE_WEIGHTS &weights, REAL32 squareness = 2.0f);
// Which quads of rows of rings to join: by the row (the first ring's index) and the column.
typedef std::function<bool(INT32 row, INT32 column)> DATA_FIGURE_QUAD_FILTER;
// Joins each ring to the next by quads of two triangles, but those of the windows and those the
// filter (when given) leaves out; returns the loop round each window, in the windows' order.
std::vector<std::vector<INT32>> BridgeRings(DATA_FIGURE_MESH &mesh,
                                            const std::vector<std::vector<INT32>> &rings,
                                            const std::vector<DATA_FIGURE_WINDOW> &windows = {},
                                            const DATA_FIGURE_QUAD_FILTER &filter = nullptr);

// Adds a closed piece: an ellipsoid about the frame, its radii across, front and along the
// axis, of as many sides and rings between its two poles, moved by the weights.
void AddBlob(DATA_FIGURE_MESH &mesh, const std::string &name, DATA_FIGURE_MATERIAL material,
             const DATA_FIGURE_FRAME &frame, const MATH_VECTOR_3 &radii, INT32 side_count, INT32 ring_count,
             const DATA_FIGURE_WEIGHTS &weights);

// A point of a strip's path: its place, the outward normal of what it lies on, its width and the
// nodes that move it.
struct DATA_FIGURE_PATH_POINT
{
    MATH_VECTOR_3 Place;
    MATH_VECTOR_3 Normal;
    REAL32 Width = 0.0f;
    DATA_FIGURE_WEIGHTS Weights;
};
// Adds a closed piece: a band along the path, its width across the path in the plane square to
// the normal, the thickness outward from the path, closed at both ends.
void AddStrip(DATA_FIGURE_MESH &mesh, const std::string &name, DATA_FIGURE_MATERIAL material,
              const std::vector<DATA_FIGURE_PATH_POINT> &path, REAL32 thickness);
// Turns the current piece's triangles outward: when they enclose a negative volume, flips them.
void TurnPieceOutward(DATA_FIGURE_MESH &mesh);

// Where a ray meets the triangles of a run of pieces first.
struct DATA_FIGURE_HIT
{
    MATH_VECTOR_3 Place;
    // The hit triangle's normal, facing the ray's start.
    MATH_VECTOR_3 Normal;
    // The weights of the triangle's corners at the place.
    DATA_FIGURE_WEIGHTS Weights;
};
// Casts the ray from the start along the direction against the triangles of the pieces from the
// first to the one before the end; false when it meets none.
bool CastFigureRay(const DATA_FIGURE_MESH &mesh, INT32 first_piece, INT32 end_piece,
                   const MATH_VECTOR_3 &start, const MATH_VECTOR_3 &direction, DATA_FIGURE_HIT &hit);
// The weights of the vertex, as a set to mix.
DATA_FIGURE_WEIGHTS GetVertexWeights(const DATA_FIGURE_VERTEX &vertex);
