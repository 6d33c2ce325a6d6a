/*
 * Feeds arbitrary bytes to the DDS reader and touches the ends of each level it reports. The seeds
 * are valid small files, written by the same class to a scratch folder and read back as bytes.
 * ReadDds itself works from a memory stream and needs no folder.
 */
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file.h"

#include <string>

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("graphic_dds");
    return folder;
}

// Reads the input from memory into a DDS file object and walks the levels of what reads.
void ReadDds(const UINT8 *bytes, size_t byte_count)
{
    PERSISTENT_MEMORY_STREAM stream;
    SetFuzzStreamBytes(stream, bytes, byte_count);
    stream.OpenBinaryInput();
    COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file(new GRAPHIC_DDS_FILE());
    file->ReadFromStream(stream);
    if (!IsErrorPending())
    {
        UINT64 sum = 0;
        // The count comes from the input and may be huge, so the walk stops at 32 levels; a count
        // that turns negative as INT32 gives no pass.
        for (INT32 level = 0; level < INT32(file->Header.MipmapCount) && level < 32; ++level)
        {
            const UINT8 *first = file->GetLevelOffset(level);
            const UINT32 level_byte_count = file->GetLevelByteCountOf(level);
            // Reading the first and last byte makes a wrong offset or size show up as a bad memory
            // access.
            if (first != nullptr && level_byte_count > 0)
                sum += first[0] + first[level_byte_count - 1];
        }
        // Uses the sum, so the reads above cannot be optimised away; the index is 0 or 1.
        stream.SetByteIndex(INT32(sum & 1));
    }
    // Rejected input is an expected outcome, and its error must not reach the next run.
    ClearPendingError();
    stream.Close();
}

// Uncompressed and compressed files, with and without their chains.
void WriteDdsSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    struct SEED
    {
        INT32 Bits;
        bool Alpha, Compressed;
        INT32 MipmapCount;
    };
    // At 8 x 4, four levels are the full chain: 8 x 4, 4 x 2, 2 x 1 and 1 x 1.
    for (const SEED &seed : {SEED{32, true, false, 4}, SEED{16, false, false, 1}, SEED{8, false, false, 2},
                             SEED{0, false, true, 4}, SEED{0, true, true, 1}})
    {
        COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file(new GRAPHIC_DDS_FILE());
        file->Header.Width = 8;
        file->Header.Height = 4;
        file->SetPixelFormat(seed.Bits, seed.Alpha, seed.Compressed, 0);
        file->SetMipmapCount(seed.MipmapCount);
        file->AllocateData();
        for (INT32 index = 0; index < file->GetDataByteCount(); ++index)
            file->GetData()[index] = UINT8(index * 5);
        // Each seed overwrites the same file, so it is read back before the next one is saved.
        file->SaveTo(GetFolder().GetPhysicalPath("seed.dds"));
        const std::string content = GetFolder().ReadFile("seed.dds");
        seed_array.emplace_back(content.begin(), content.end());
    }
}
} // namespace

FUZZ_TARGET(graphic_dds, ReadDds, WriteDdsSeeds);
