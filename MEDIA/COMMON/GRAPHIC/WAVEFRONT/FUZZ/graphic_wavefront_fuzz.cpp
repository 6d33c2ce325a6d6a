/*
 * Feeds arbitrary bytes to the Wavefront importer as a model and its material library. An input is
 * split in two, written to a scratch folder and read back through the logical path, and the folder
 * is unmounted at the end of each run. The seeds give the fuzzer well-formed inputs to mutate.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "MEDIA/COMMON/GRAPHIC/WAVEFRONT/graphic_wavefront_model_importer.h"

#include <algorithm>
#include <cstring>

namespace
{
// One folder serves all runs and is created on the first.
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("graphic_wavefront");
    return folder;
}

// The input up to "\n@@\n" is the model, the rest its material library "fuzz.mtl".
void ReadModel(const UINT8 *bytes, size_t byte_count)
{
    static const char separator[] = "\n@@\n";
    const UINT8 *end = bytes + byte_count;
    // The 4 leaves out the literal's terminating zero. Without a separator the whole input is the
    // model and the library is empty.
    const UINT8 *split = std::search(bytes, end, separator, separator + 4);
    FUZZ_FOLDER &folder = GetFolder();
    const UINT8 *library = split == end ? end : split + 4;
    folder.WriteBytes("fuzz.mtl", FUZZ_INPUT(library, end));
    folder.WriteInput("fuzz.obj", bytes, size_t(split - bytes));
    GRAPHIC_WAVEFRONT_MODEL_IMPORTER importer;
    importer.ReadWavefrontObject(folder.GetLogicalPath("fuzz"));
    // Malformed input may well raise an error; clearing it keeps one run from affecting the next.
    ClearPendingError();
    folder.Unmount();
}

// A two-material quad with normals and texture coordinates, and a bare triangle.
void WriteModelSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedText(seed_array,
                   "mtllib fuzz.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 1\nvn 0 0 1\n"
                   "usemtl a\nf 1/1/1 2/2/1 3/2/1\nusemtl b\nf 1/1/1 3/2/1 4/1/1\n"
                   "\n@@\nnewmtl a\nKd 1 0 0\nAlpha 0.5\nnewmtl b\nKa 0,2 0 0\nillum 0\nNs 300\n");
    AppendSeedText(seed_array, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
}
} // namespace

FUZZ_TARGET(graphic_wavefront, ReadModel, WriteModelSeeds);
