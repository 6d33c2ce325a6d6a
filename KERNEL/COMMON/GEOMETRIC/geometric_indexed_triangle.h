#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"

class META_STREAM;

class PRIMITIVE_INDEX_ARRAY;

// A triangle named by three signed 32-bit indices into a point table. Its normal is
// (P[i1] - P[i0]) × (P[i2] - P[i0]).
class GEOMETRIC_INDEXED_TRIANGLE
{
public:
    INT32 VertexIndexTable[3];

    // Returns the average of the three corners, their sum times 0.33333334.
    MATH_VECTOR_3 GetCenter(const MATH_VECTOR_3 *point_table) const;
    // Returns (P[i1] - P[i0]) × (P[i2] - P[i0]), not normalised.
    MATH_VECTOR_3 GetNormal(const MATH_VECTOR_3 *point_table) const;
    // Returns the normal brought to unit length, the zero vector for a null one.
    MATH_VECTOR_3 GetUnitNormal(const MATH_VECTOR_3 *point_table) const;
    // Tells whether two of the three indices are equal.
    bool IsDegenerate() const;
    // point = (1 - a - b)·P[i0] + a·P[iA] + b·P[iB], with (iA, iB) = (i1, i2), or (i2, i1) when
    // swapped; when nearest_index is given it receives the index of the corner nearest to it.
    void GetPoint(MATH_VECTOR_3 &point, const MATH_VECTOR_3 *point_table, REAL32 a, REAL32 b,
                  bool it_is_swapped, INT32 *nearest_index) const;
    // Sets every index outside [0, point_count) to 0; tells whether one changed.
    bool ClampIndices(INT32 point_count);

    // Writes or reads the value's raw bytes.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes.
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(GEOMETRIC_INDEXED_TRIANGLE) == 12);

// Scans a table of index triples: has_degenerate is set when a triangle has two equal indices;
// indices outside [0, point_count) become 0 and then had_bad_index is set. Tells whether either
// flag is set; the flags are only ever set, never cleared.
bool ValidateTriangleTable(bool &has_degenerate, bool &had_bad_index, PRIMITIVE_INDEX_ARRAY &triangle_table,
                           INT32 point_count);
// Appends the triangles of a strip of index_count indices, read from the 32-bit list when it is
// given, else from the 16-bit list, to index_array as a list of triples; degenerate triangles are
// skipped and every second one is turned to keep the strip's winding. Returns the number of strip
// triangles, index_count - 2, or 0 with nothing appended when both lists are null or
// index_count < 3.
INT32 ConvertTriangleStrip(PRIMITIVE_INDEX_ARRAY &index_array, INT32 index_count,
                           const UINT16 *index_table_16, const INT32 *index_table_32);
