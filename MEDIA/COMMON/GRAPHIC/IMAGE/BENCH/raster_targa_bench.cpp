// Reading a 1024 x 1024 32-bit Targa file through a format object and the virtual file system,
// against reading the same bytes with read() from the file.

#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/BENCH/bench_temporary_folder.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_targa_image_format.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace
{
constexpr INT32 SIDE = 1024;

// The Targa file in a temporary folder mounted under "PICTURES\", removed at the end.
class BENCH_TARGA_DATA
{
public:
    // The file is written on the first call, which ReadThroughTheFormat makes before its timed
    // loop, and later calls return the same object.
    static BENCH_TARGA_DATA &GetInstance()
    {
        static BENCH_TARGA_DATA data;
        return data;
    }

    const std::string &GetFilePath() const { return FilePath; }
    bool IsValid() const { return ItIsValid; }

private:
    BENCH_TARGA_DATA() : FilePath(Folder.GetFilePath("picture.tga"))
    {
        RASTER_TARGA_IMAGE_FORMAT format;
        format.Width = SIDE;
        format.Height = SIDE;
        format.BytesPerPixel = 4;
        format.PixelFormat = RASTER_PIXEL_FORMAT::BGRA_UINT8;
        PRIMITIVE_UINT8_ARRAY pixels, palette;
        pixels.SetItemCount(SIDE * SIDE * 4);
        BENCH_RANDOM random(52);
        for (INT32 index = 0; index < pixels.GetItemCount(); ++index)
            pixels[index] = UINT8(random.GetNext());
        format.SaveToPath(Folder.GetDrivePath("picture.tga").c_str(), pixels, palette);
        // The folder is mounted only when the save left no error, and the error is cleared only
        // after it has been looked at. Either failure makes the timed read skip itself.
        ItIsValid = !IsErrorPending() && Folder.MountAs("PICTURES\\");
        ClearPendingError();
    }

    // Must stay declared before FilePath, whose initializer asks the folder for the path; members
    // are built in the order of declaration.
    BENCH_TEMPORARY_FOLDER Folder{'I', "targa"};
    std::string FilePath;
    bool ItIsValid;
};

void ReadThroughTheFormat(benchmark::State &state)
{
    if (!BENCH_TARGA_DATA::GetInstance().IsValid())
    {
        state.SkipWithError("no picture");
        return;
    }
    RASTER_TARGA_IMAGE_FORMAT format;
    PRIMITIVE_UINT8_ARRAY pixels, palette;
    for (auto _ : state)
    {
        // One format object serves all rounds, so its loaded flag is put back before each load to
        // start every round alike.
        format.ItIsLoaded = false;
        format.Load(pixels, palette, "PICTURES\\picture.tga", false);
        // The size is checked as well as the error: a full picture is 1024 * 1024 * 4 = 4194304
        // bytes.
        if (IsErrorPending() || pixels.GetItemCount() != SIDE * SIDE * 4)
        {
            state.SkipWithError("the picture does not read");
            return;
        }
    }
}

void ReadTheSameBytes(benchmark::State &state)
{
    const std::string &path = BENCH_TARGA_DATA::GetInstance().GetFilePath();
    // The buffer holds the whole file, header included, and is allocated once outside the loop, so
    // a round costs only open, read and close.
    std::vector<char> bytes(size_t(std::filesystem::file_size(path)));
    for (auto _ : state)
    {
        const int descriptor = open(path.c_str(), O_RDONLY);
        const ssize_t count = read(descriptor, bytes.data(), bytes.size());
        close(descriptor);
        benchmark::DoNotOptimize(count);
    }
}
} // namespace

BENCH_COMPARISON(TargaRead, "read a 1024 x 1024 Targa picture", "read()", 1.25, ReadThroughTheFormat,
                 ReadTheSameBytes);
