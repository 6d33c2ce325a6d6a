/*
 * Feeds arbitrary bytes to the two mesh text importers, one after the other on the same mesh, and
 * supplies one well-formed seed for each format.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_triangle_mesh.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <cstring>
#include <string>

namespace
{
// Reads the input as the text of an ".obj" file, and as the text of an ".ase" file.
void ReadMeshImport(const UINT8 *bytes, size_t byte_count)
{
    // The string copy adds a terminator the raw input lacks; c_str() also means the text ends at
    // the first 0 byte.
    const PRIMITIVE_TEXT text(std::string(reinterpret_cast<const char *>(bytes), byte_count).c_str());
    GEOMETRIC_TRIANGLE_MESH mesh;
    mesh.SetFromObjText(text, 1.0f, PRIMITIVE_TEXT("fuzz.obj"));
    // Bad input may leave an error pending, which must not carry over into the second import or
    // the next run.
    ClearPendingError();
    mesh.SetFromAseText(text, 2.0f, PRIMITIVE_TEXT("Box01"), PRIMITIVE_TEXT("fuzz.ase"));
    ClearPendingError();
}

void WriteMeshImportSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedText(seed_array,
                   "# square\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\nf 1/1/1 3/2/2 4/3/3\n");
    // The node name matches the "Box01" that ReadMeshImport asks for.
    AppendSeedText(seed_array, "*NODE_NAME \"Box01\"\n*MESH {\n*MESH_VERTEX 0 0.0 0.0 0.0\n"
                               "*MESH_VERTEX 1 1.0 0.0 0.0\n*MESH_VERTEX 2 0.0 1.0 0.0\n"
                               "*MESH_FACE 0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 1\n}\n");
}
} // namespace

FUZZ_TARGET(mesh_import, ReadMeshImport, WriteMeshImportSeeds);
