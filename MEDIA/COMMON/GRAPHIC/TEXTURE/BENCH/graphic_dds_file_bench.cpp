// Reading a 1024 x 1024 A8R8G8B8 DDS file with its whole mipmap chain through the virtual file
// system into its aligned block, against reading the same bytes with read() from the file.

#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/BENCH/bench_temporary_folder.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace
{
constexpr UINT32 SIDE = 1024;

// The DDS file in a temporary folder mounted under "TEXTURES\", removed at the end.
class BENCH_DDS_DATA
{
public:
    // The file is written once, on the first call, and shared by both benchmarks.
    static BENCH_DDS_DATA &GetInstance()
    {
        static BENCH_DDS_DATA data;
        return data;
    }

    const std::string &GetFilePath() const { return FilePath; }
    bool IsValid() const { return ItIsValid; }

private:
    // FilePath is built from Folder, so Folder must stay declared before it: members are
    // initialised in declaration order.
    BENCH_DDS_DATA() : FilePath(Folder.GetFilePath("surface.dds"))
    {
        COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file(new GRAPHIC_DDS_FILE());
        file->Header.Width = SIDE;
        file->Header.Height = SIDE;
        file->SetPixelFormat(32, true, false, 0);
        // Eleven levels lead from 1024 down to 1.
        file->SetMipmapCount(11);
        file->AllocateData();
        BENCH_RANDOM random(53);
        for (INT32 index = 0; index < file->GetDataByteCount(); ++index)
            file->GetData()[index] = UINT8(random.GetNext());
        // Written through the drive path, while the plain read() opens the physical path of the
        // same file.
        file->SaveTo(Folder.GetDrivePath("surface.dds").c_str());
        ItIsValid = !IsErrorPending() && Folder.MountAs("TEXTURES\\");
        ClearPendingError();
    }

    BENCH_TEMPORARY_FOLDER Folder{'T', "dds"};
    std::string FilePath;
    // Has no initial value; the constructor has no early return and sets it on every normal path.
    bool ItIsValid;
};

void ReadAllThroughTheFileSystem(benchmark::State &state)
{
    if (!BENCH_DDS_DATA::GetInstance().IsValid())
    {
        state.SkipWithError("no surface file");
        return;
    }
    // The file object and its path are kept across passes; the data block is not.
    GRAPHIC_DDS_FILE file;
    file.SetFilePath("TEXTURES\\surface.dds");
    for (auto _ : state)
    {
        file.ReadAll();
        // Both are checked, so a pass that read nothing ends the benchmark instead of counting as
        // a fast one.
        if (IsErrorPending() || file.GetData() == nullptr)
        {
            state.SkipWithError("the surface file does not read");
            return;
        }
        // Frees the block in each pass, so the next ReadAll has to provide it again and its cost
        // is part of the timing.
        file.FreeData();
    }
}

void ReadTheSameBytes(benchmark::State &state)
{
    const std::string &path = BENCH_DDS_DATA::GetInstance().GetFilePath();
    // Sized to the whole file, header included, and allocated before the loop, so the baseline
    // times open, read and close without an allocation.
    std::vector<char> bytes(size_t(std::filesystem::file_size(path)));
    for (auto _ : state)
    {
        const int descriptor = open(path.c_str(), O_RDONLY);
        const ssize_t count = read(descriptor, bytes.data(), bytes.size());
        close(descriptor);
        // Keeps the result of read() in use for the optimiser.
        benchmark::DoNotOptimize(count);
    }
}
} // namespace

BENCH_COMPARISON(DdsReadAll, "read a 1024 x 1024 A8R8G8B8 DDS file with its chain", "read()", 1.25,
                 ReadAllThroughTheFileSystem, ReadTheSameBytes);
