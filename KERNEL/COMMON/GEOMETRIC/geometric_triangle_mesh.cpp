/*
 * Fills an indexed triangle mesh, three vertex indices per triangle, from .ase or .obj text, welds
 * its equal points, logs it and registers its attributes. Import picks a reader by the path's
 * suffix; the reader loads the text, cuts it into normalised lines and takes a MESH_READER over
 * them twice, first to count and then to store. Both passes must treat the lines alike, since the
 * first sets the table sizes that the second writes into. An import changes the mesh only in
 * Finish, once the vertex numbers have been checked.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_triangle_mesh.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_point_table.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"
#include "KERNEL/COMMON/MATH/math_point_array.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_array.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_rope.h"

#include <cstring>
#include <initializer_list>

namespace
{
// FNV-1 over the 12 bytes of a point as stored.
UINT32 GetPointHashCode(const MATH_VECTOR_3 &point)
{
    unsigned char byte_table[sizeof(MATH_VECTOR_3)];
    std::memcpy(byte_table, &point, sizeof(MATH_VECTOR_3));
    UINT32 hash_code = 0x811C9DC5u;
    for (const unsigned char byte : byte_table)
    {
        // FNV-1 multiplies before it xors; the reverse order would be FNV-1a and give other
        // values. The unsigned product wraps modulo 2^32.
        hash_code *= 0x01000193u;
        hash_code ^= byte;
    }
    return hash_code;
}

// Cuts the text into lines and brings each to fields separated by exactly one blank.
void GetNormalizedLines(PRIMITIVE_TEXT_ROPE &line_table, const PRIMITIVE_TEXT &text)
{
    line_table.SetSplitText(text, '\n', true);
    const PRIMITIVE_TEXT double_blank("  ");
    const PRIMITIVE_TEXT blank(" ");
    for (INT32 line_index = 0; line_index < line_table.GetItemCount(); ++line_index)
    {
        PRIMITIVE_TEXT &line = line_table[line_index];
        line.Trim();
        line.ReplaceCharacter('\t', ' ');
        // One pass can turn four blanks into two, so passes repeat until nothing is replaced. The
        // readers take fields by fixed number, and a blank left over would shift the fields after
        // it.
        while (line.ReplaceText(double_blank, blank) > 0)
        {
        }
    }
}

// Fields count from 0: the keyword that opens a line is field 0 and its first value field 1.
REAL32 GetRealField(const PRIMITIVE_TEXT &line, INT32 field_index)
{
    return line.GetField(field_index, ' ').GetReal(0.0f);
}

INT32 GetIntegerField(const PRIMITIVE_TEXT &line, INT32 field_index)
{
    return line.GetField(field_index, ' ').GetInteger(0);
}

// A two-pass read into tables of its own: pass 0 counts, pass 1 stores at the counters'
// positions and checks every vertex number against the points counted in pass 0.
struct MESH_READER
{
    MATH_POINT_ARRAY PointTable;
    PRIMITIVE_INDEX_ARRAY VertexIndexTable;
    INT32 PassIndex = 0;
    INT32 PointCount = 0;
    INT32 IndexCount = 0;
    // The first vertex number naming no point, as the file writes it, and its line from 1.
    INT32 BadVertexNumber = 0;
    INT32 BadLineNumber = 0;

    void StartPass(INT32 pass_index)
    {
        PassIndex = pass_index;
        // The counts of pass 0 must size the tables before they are cleared, as the same counters
        // then serve as write positions.
        if (pass_index == 1)
        {
            PointTable.SetItemCount(PointCount);
            VertexIndexTable.SetItemCount(IndexCount);
        }
        PointCount = 0;
        IndexCount = 0;
    }
    void AddPoint(const MATH_VECTOR_3 &point)
    {
        if (PassIndex == 1)
            PointTable[PointCount] = point;
        ++PointCount;
    }
    void AddIndex(INT32 index, INT32 written_number, INT32 line_index)
    {
        if (PassIndex == 1)
        {
            // Testing against the table's size, not PointCount, lets a face come before the points
            // it names. Only the first bad number is kept, a BadLineNumber of 0 meaning none so
            // far. The bad index is still stored, but Finish then refuses the whole read.
            if ((index < 0 || index >= PointTable.GetItemCount()) && BadLineNumber == 0)
            {
                BadVertexNumber = written_number;
                BadLineNumber = line_index + 1;
            }
            VertexIndexTable[IndexCount] = index;
        }
        ++IndexCount;
    }
    // Moves the tables into the mesh; with a vertex number naming no point, raises the error
    // instead and leaves the mesh as it was.
    bool Finish(GEOMETRIC_TRIANGLE_MESH &mesh, const PRIMITIVE_TEXT &file_path) const
    {
        if (BadLineNumber != 0)
        {
            PRIMITIVE_TEXT message;
            message.Format("%s%sline %d : vertex %d does not exist, the mesh has %d points", file_path,
                           file_path.IsEmpty() ? "" : " ", BadLineNumber, BadVertexNumber,
                           PointTable.GetItemCount());
            RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
            return false;
        }
        // Both tables are replaced together, so that new indices are not paired with old points.
        mesh.PointTable.CopyFrom(PointTable);
        mesh.VertexIndexTable.CopyFrom(VertexIndexTable);
        return true;
    }
};
} // namespace

GEOMETRIC_TRIANGLE_MESH::GEOMETRIC_TRIANGLE_MESH()
{
    CheckFirstConstruction(this);
}

GEOMETRIC_TRIANGLE_MESH::GEOMETRIC_TRIANGLE_MESH(const GEOMETRIC_TRIANGLE_MESH &other)
    : META_OBJECT(other), PointTable(other.PointTable), VertexIndexTable(other.VertexIndexTable)
{
    CheckFirstConstruction(this);
}

void GEOMETRIC_TRIANGLE_MESH::GetBoundingBox(GEOMETRIC_BOX &box) const
{
    box = GetPointBox(PointTable);
}

void GEOMETRIC_TRIANGLE_MESH::Log() const
{
    // The integer division drops an incomplete last group: 7 indices are logged as 2 triangles.
    LogFormat("%d points, %d triangles, %d vertex indices :\n", PointTable.GetItemCount(),
              VertexIndexTable.GetItemCount() / 3, VertexIndexTable.GetItemCount());
    LogPointTable(PointTable);
    for (INT32 position = 0; position < VertexIndexTable.GetItemCount(); ++position)
    {
        const INT32 index = VertexIndexTable[position];
        // An index outside the table has no point to show.
        const MATH_VECTOR_3 point =
            PointTable.IsValidIndex(index) ? PointTable[index] : MATH_VECTOR_3(0, 0, 0);
        LogFormat("index[ %d/%d ] : %d = %f %f %f\n", position, position / 3, index, double(point.X),
                  double(point.Y), double(point.Z));
    }
}

// Merges equal points in place, keeping the first of each in order, then redirects the indices.
// Points A B A C become A B C with new positions 0 1 0 2, so index 2 turns into 0 and index 3 into
// 2. No index is removed: a triangle whose corners merge stays in the table.
void GEOMETRIC_TRIANGLE_MESH::WeldPoints()
{
    const INT32 point_count = PointTable.GetItemCount();
    // Leaving here also keeps the modulo by point_count below from dividing by zero.
    if (point_count == 0)
        return;
    PRIMITIVE_PLAIN_ARRAY_OF_<INT32> new_position_table;
    PRIMITIVE_PLAIN_ARRAY_OF_<INT32> bucket_table;
    new_position_table.SetItemCount(point_count);
    bucket_table.SetItemCount(point_count);
    for (INT32 bucket_index = 0; bucket_index < point_count; ++bucket_index)
        bucket_table[bucket_index] = NO_INDEX;

    INT32 distinct_count = 0;
    for (INT32 point_index = 0; point_index < point_count; ++point_index)
    {
        const MATH_VECTOR_3 point = PointTable[point_index];
        // A bucket keeps the position of the first distinct point that fell into it. Points with
        // the same bytes share a bucket, so an earlier copy can only lie at that position or after
        // it.
        INT32 &bucket = bucket_table[INT32(GetPointHashCode(point) % UINT32(point_count))];
        INT32 new_position = NO_INDEX;
        if (bucket == NO_INDEX)
            bucket = distinct_count;
        else
        {
            // The scan also meets points of other buckets; that costs time but does no harm,
            // because the comparison decides.
            for (INT32 position = bucket; position < distinct_count; ++position)
            {
                if (PointTable[position] == point)
                {
                    new_position = position;
                    break;
                }
            }
        }
        if (new_position == NO_INDEX)
        {
            new_position = distinct_count++;
            // new_position never exceeds point_index, so this write cannot cover a point still to
            // be read.
            PointTable[new_position] = point;
        }
        new_position_table[point_index] = new_position;
    }
    PointTable.SetItemCount(distinct_count);
    for (INT32 position = 0; position < VertexIndexTable.GetItemCount(); ++position)
    {
        INT32 &index = VertexIndexTable[position];
        // The bound is the count before welding, which is the size of new_position_table;
        // PointTable has already shrunk. An index outside it is left as it stands.
        if (index >= 0 && index < point_count)
            index = new_position_table[index];
    }
}

bool GEOMETRIC_TRIANGLE_MESH::Import(const PRIMITIVE_TEXT &path, REAL32 scale,
                                     const PRIMITIVE_TEXT &node_name)
{
    // The suffix alone decides, in any letter case; another suffix answers false with the mesh
    // untouched. The node name matters only to .ase files.
    if (path.HasSuffixCharactersIgnoringCase(".ase"))
        return ReadAseFile(path, scale, node_name);
    if (path.HasSuffixCharactersIgnoringCase(".obj"))
        return ReadObjFile(path, scale);
    return false;
}

bool GEOMETRIC_TRIANGLE_MESH::ReadAseFile(const PRIMITIVE_TEXT &path, REAL32 scale,
                                          const PRIMITIVE_TEXT &node_name)
{
    PRIMITIVE_TEXT text;
    const bool it_is_read = ReadMeshTextFile(text, path);
    // The text is parsed even when the reading failed: an empty text then leaves the mesh with two
    // empty tables, and the answer is false.
    return SetFromAseText(text, scale, node_name, path) && it_is_read;
}

bool GEOMETRIC_TRIANGLE_MESH::ReadObjFile(const PRIMITIVE_TEXT &path, REAL32 scale)
{
    PRIMITIVE_TEXT text;
    const bool it_is_read = ReadMeshTextFile(text, path);
    return SetFromObjText(text, scale, path) && it_is_read;
}

bool GEOMETRIC_TRIANGLE_MESH::SetFromAseText(const PRIMITIVE_TEXT &text, REAL32 scale,
                                             const PRIMITIVE_TEXT &node_name, const PRIMITIVE_TEXT &file_path)
{
    PRIMITIVE_TEXT_ROPE line_table;
    GetNormalizedLines(line_table, text);
    // Compared with the whole line, quotes included, so the name Box does not select Box01.
    PRIMITIVE_TEXT node_line("*NODE_NAME \"");
    node_line.Append(node_name);
    node_line.AppendCharacter('"');
    MESH_READER reader;
    for (INT32 pass_index = 0; pass_index < 2; ++pass_index)
    {
        reader.StartPass(pass_index);
        // An empty name selects every node. Otherwise lines are skipped until the wanted name
        // appears, and a different name ends the selection. Starting afresh in each pass makes
        // both passes see the same lines.
        bool it_is_selected = node_name.IsEmpty();
        for (INT32 line_index = 0; line_index < line_table.GetItemCount(); ++line_index)
        {
            // Fields 2, 3 and 4 of a vertex line are x, y and z, stored as (x, z, -y), a quarter
            // turn about the x axis that keeps the handedness: 1 2 3 at scale 2 becomes (2, 6,
            // -4). The blank ending each keyword keeps longer ones such as *MESH_VERTEX_LIST from
            // matching.
            const PRIMITIVE_TEXT &line = line_table[line_index];
            if (!node_name.IsEmpty() && line.HasPrefixCharacters("*NODE_NAME "))
                it_is_selected = line == node_line;
            else if (!it_is_selected)
                continue;
            else if (line.HasPrefixCharacters("*MESH_VERTEX "))
                reader.AddPoint({scale * GetRealField(line, 2), scale * GetRealField(line, 4),
                                 -(scale * GetRealField(line, 3))});
            else if (line.HasPrefixCharacters("*MESH_FACE "))
            {
                // Fields 3, 5 and 7 hold the corners A, B and C. Storing B, C, A only rotates them
                // and keeps the winding: 0 1 2 is stored as 1 2 0. These numbers already count
                // from 0.
                for (const INT32 field_index : {5, 7, 3})
                {
                    const INT32 index = GetIntegerField(line, field_index);
                    reader.AddIndex(index, index, line_index);
                }
            }
        }
    }
    return reader.Finish(*this, file_path);
}

bool GEOMETRIC_TRIANGLE_MESH::SetFromObjText(const PRIMITIVE_TEXT &text, REAL32 scale,
                                             const PRIMITIVE_TEXT &file_path)
{
    PRIMITIVE_TEXT_ROPE line_table;
    GetNormalizedLines(line_table, text);
    MESH_READER reader;
    const auto add_vertex = [&reader](const PRIMITIVE_TEXT &line, INT32 field_index, INT32 line_index)
    {
        // The integer reading stops at the first '/', dropping texture and normal numbers.
        // Numbers count from 1: 0 and below name no vertex (relative numbers are not read).
        const INT32 number = GetIntegerField(line, field_index);
        // The written number goes along for the error message, which has to show the file's 5 and
        // not the stored 4.
        reader.AddIndex(number > 0 ? number - 1 : NO_INDEX, number, line_index);
    };
    for (INT32 pass_index = 0; pass_index < 2; ++pass_index)
    {
        reader.StartPass(pass_index);
        for (INT32 line_index = 0; line_index < line_table.GetItemCount(); ++line_index)
        {
            const PRIMITIVE_TEXT &line = line_table[line_index];
            // The blank in the prefix leaves out vt and vn lines. Unlike the .ase reader, this one
            // keeps the axes as written.
            if (line.HasPrefixCharacters("v "))
                reader.AddPoint({scale * GetRealField(line, 1), scale * GetRealField(line, 2),
                                 scale * GetRealField(line, 3)});
            else if (line.HasPrefixCharacters("f "))
            {
                const INT32 field_count = line.GetFieldCount(' ');
                // A polygon becomes a fan around its first corner. The line f 1 2 3 4 has 5 fields
                // and so 2 triangles, stored as 0 1 2 and 0 2 3; fewer than three corners give
                // none.
                for (INT32 triangle_index = 0; triangle_index < field_count - 3; ++triangle_index)
                {
                    add_vertex(line, 1, line_index);
                    add_vertex(line, triangle_index + 2, line_index);
                    add_vertex(line, triangle_index + 3, line_index);
                }
            }
        }
    }
    return reader.Finish(*this, file_path);
}

bool ReadMeshTextFile(PRIMITIVE_TEXT &text, const PRIMITIVE_TEXT &path)
{
    // Emptied first, so that a failed read cannot leave the caller's earlier text to be parsed as
    // the file.
    text.SetEmpty();
    return PERSISTENT_SYSTEM::GetInstance().ReadTextFile(text, path);
}

// Registration.

META_DEFINE_CLASS_BUILDER(GEOMETRIC_TRIANGLE_MESH)

void GEOMETRIC_TRIANGLE_MESH::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GEOMETRIC_TRIANGLE_MESH", sizeof(GEOMETRIC_TRIANGLE_MESH),
                        META_OBJECT::GetStaticMetaType());
    // The offsets are taken from the class, not written as numbers, because the members follow the
    // META_OBJECT base.
    AddGeometricAttribute(type, "PointTable", META_FIELD_OFFSET(GEOMETRIC_TRIANGLE_MESH, PointTable),
                          MATH_POINT_ARRAY::GetStaticMetaType());
    AddGeometricAttribute(type, "VertexIndexTable",
                          META_FIELD_OFFSET(GEOMETRIC_TRIANGLE_MESH, VertexIndexTable),
                          PRIMITIVE_INDEX_ARRAY::GetStaticMetaType());
}
