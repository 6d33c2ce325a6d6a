// Reading a 50,000-triangle Wavefront model (positions, texture coordinates and normals, one
// material) through the model reader and the virtual file system, against reading the same file
// with read() and parsing its numbers into plain arrays with strtof and strtol.

#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/BENCH/bench_temporary_folder.h"
#include "MEDIA/COMMON/GRAPHIC/WAVEFRONT/graphic_wavefront_model_importer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// A grid of 125 x 200 quads, two triangles each.
constexpr INT32 COLUMN_COUNT = 125;
// 125 x 200 quads x 2 triangles = 50,000 triangles.
constexpr INT32 ROW_COUNT = 200;

// The model and its library in a temporary folder mounted under "MODELS\", removed at the end.
class BENCH_WAVEFRONT_DATA
{
public:
    // The files are written on the first call and shared by both measured functions, so they work
    // on the same bytes.
    static BENCH_WAVEFRONT_DATA &GetInstance()
    {
        static BENCH_WAVEFRONT_DATA data;
        return data;
    }

    const std::string &GetFilePath() const { return FilePath; }
    bool IsValid() const { return ItIsValid; }

private:
    // Writes 126 x 201 = 25,326 positions with as many texture coordinates, one shared normal and
    // 25,000 four-cornered faces.
    BENCH_WAVEFRONT_DATA() : FilePath(Folder.GetFilePath("grid.obj"))
    {
        // The unnamed stream closes at the end of this statement, so the library is complete
        // before the model is written.
        std::ofstream(Folder.GetFilePath("grid.mtl")) << "newmtl ground\nKd 0.5 0.4 0.3\nNs 200\n";
        std::ofstream file(FilePath);
        file << "mtllib grid.mtl\nvn 0 0 1\n";
        // A fixed seed, so that the grid does not depend on the time or the machine.
        BENCH_RANDOM random(109);
        for (INT32 row = 0; row <= ROW_COUNT; ++row)
            for (INT32 column = 0; column <= COLUMN_COUNT; ++column)
            {
                // Heights run from 0 to 0.999 in steps of 0.001.
                const REAL32 height = REAL32(random.GetNext() % 1000) * 0.001f;
                file << "v " << REAL32(column) * 0.25f << ' ' << REAL32(row) * 0.25f << ' ' << height << '\n';
                file << "vt " << REAL32(column) / COLUMN_COUNT << ' ' << REAL32(row) / ROW_COUNT << '\n';
            }
        file << "usemtl ground\n";
        for (INT32 row = 0; row < ROW_COUNT; ++row)
            for (INT32 column = 0; column < COLUMN_COUNT; ++column)
            {
                // Wavefront numbers start at 1 and a row holds COLUMN_COUNT + 1 points: row 1,
                // column 0 gives 1 * 126 + 0 + 1 = 127.
                const INT32 first = row * (COLUMN_COUNT + 1) + column + 1;
                // The corners go round the quad, not across it, so that it splits into two proper
                // triangles: the first quad is 1, 2, 128, 127.
                const INT32 corners[4] = {first, first + 1, first + COLUMN_COUNT + 2,
                                          first + COLUMN_COUNT + 1};
                file << 'f';
                for (INT32 corner : corners)
                    file << ' ' << corner << '/' << corner << "/1";
                file << '\n';
            }
        // Closing flushes the text, which must be on disk before anything reads the model.
        file.close();
        ItIsValid = Folder.MountAs("MODELS\\");
    }

    // Declared before FilePath, because members are initialized in declaration order and FilePath
    // is made from this folder.
    BENCH_TEMPORARY_FOLDER Folder{'W', "wavefront"};
    std::string FilePath;
    bool ItIsValid;
};

// The files are prepared by the first GetInstance call, outside the timed loop. Each pass covers
// the whole import and also the release of the model, whose reference ends with the loop body.
void ReadThroughTheReader(benchmark::State &state)
{
    if (!BENCH_WAVEFRONT_DATA::GetInstance().IsValid())
    {
        state.SkipWithError("no model");
        return;
    }
    GRAPHIC_WAVEFRONT_MODEL_IMPORTER importer;
    for (auto _ : state)
    {
        GRAPHIC_DYNAMIC_OBJECT_REF model = importer.ReadWavefrontObject(PRIMITIVE_TEXT("MODELS\\grid"));
        if (IsErrorPending() || model.IsNull())
        {
            state.SkipWithError("the model does not read");
            return;
        }
    }
}

// The numbers of the file in plain arrays.
struct BARE_MODEL
{
    std::vector<REAL32, BENCH_MALLOC_ALLOCATOR<REAL32>> Reals;
    std::vector<INT32, BENCH_MALLOC_ALLOCATOR<INT32>> Indices;
};

// The baseline: it opens and reads the file in each pass as the importer must, but only collects
// numbers, without welding, materials or meshes.
void ParseTheSameNumbers(benchmark::State &state)
{
    const std::string &path = BENCH_WAVEFRONT_DATA::GetInstance().GetFilePath();
    // One byte more than the file, for the terminating zero that stops the scan.
    std::vector<char, BENCH_MALLOC_ALLOCATOR<char>> bytes(size_t(std::filesystem::file_size(path)) + 1);
    BARE_MODEL model;
    for (auto _ : state)
    {
        const int descriptor = open(path.c_str(), O_RDONLY);
        const ssize_t count = read(descriptor, bytes.data(), bytes.size() - 1);
        close(descriptor);
        // A failed read counts as zero bytes and leaves an empty text.
        bytes[size_t(count < 0 ? 0 : count)] = 0;
        // Clearing keeps the vectors' capacity, so later passes measure parsing and not memory
        // growth.
        model.Reals.clear();
        model.Indices.clear();
        char *cursor = bytes.data();
        while (*cursor != 0)
        {
            char *line_end = cursor;
            while (*line_end != 0 && *line_end != '\n')
                ++line_end;
            if (cursor[0] == 'v')
            {
                // Skips the keyword: one character for "v", two for "vt" and "vn".
                char *number = cursor + (cursor[1] == ' ' ? 1 : 2);
                while (number < line_end)
                {
                    char *next = nullptr;
                    model.Reals.push_back(std::strtof(number, &next));
                    // strtof leaves next at number when it finds nothing to convert; without this
                    // exit the loop would not advance.
                    if (next == number)
                        break;
                    number = next;
                }
            }
            else if (cursor[0] == 'f')
            {
                char *number = cursor + 1;
                while (number < line_end)
                {
                    char *next = nullptr;
                    model.Indices.push_back(INT32(std::strtol(number, &next, 10)));
                    if (next == number)
                        break;
                    // Steps over the slash, so "127/127/1" gives 127, 127 and 1.
                    number = *next == '/' ? next + 1 : next;
                }
            }
            cursor = *line_end == 0 ? line_end : line_end + 1;
        }
        // Keeps the compiler from dropping the parsing because its results are otherwise unused.
        benchmark::DoNotOptimize(model.Reals.data());
        benchmark::DoNotOptimize(model.Indices.data());
    }
}
} // namespace

BENCH_COMPARISON(WavefrontRead, "read a 50,000-triangle Wavefront model", "read() and strtof", 3.0,
                 ReadThroughTheReader, ParseTheSameNumbers);
