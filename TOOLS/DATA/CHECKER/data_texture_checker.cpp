/*
 * Compares the textures found in the mounted file system with what the data lists ask for, and
 * puts each mismatch into the report. One pass reads each recipe's DDS file by name and compares
 * it level by level with the bytes generated for that recipe. The other takes the names the code
 * asks for, checks how each is stored, then checks proportions for splash pictures and looks for
 * repeated pictures among flip-book frames. The passes rely on the splash folder being mounted
 * first, and they share the process's pending error, which the readers empty after a failure so
 * that it does not spill into the next texture. The helpers return a fault as text, with an empty
 * string meaning no fault.
 */
#include "TOOLS/DATA/CHECKER/data_texture_checker.h"

#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file.h"
#include "TOOLS/DATA/PICTURE/data_texture_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace
{
// The device format of A8R8G8B8.
constexpr UINT32 A8R8G8B8_FORMAT = 21;
// The width over height that the splash box shows undistorted: the box is half the screen wide
// and the ratio tall, so on a 4:3 screen the ratio squared must be 2/3.
const REAL64 SPLASH_RATIO = std::sqrt(2.0 / 3.0);
// A share of the ratio, not an absolute distance: with a ratio of about 0.8165, widths over
// heights from about 0.808 to 0.825 pass.
constexpr REAL64 SPLASH_RATIO_TOLERANCE = 0.01;

// What is wrong with the file read against the one the recipe makes; "" when nothing.
std::string CompareLevels(const GRAPHIC_DDS_FILE &file, const GRAPHIC_DDS_FILE &made)
{
    // Each returned text is the end of a sentence that CheckRecipes starts with the file's name
    // and "as the game reads it", so it must begin with a verb.
    if (file.GetDeviceFormat() != A8R8G8B8_FORMAT)
        return "is not A8R8G8B8";
    // Size and level count are settled before any pixels are compared, because the loop below uses
    // the made file's level count and byte counts for both files.
    if (file.Header.Width != made.Header.Width || file.Header.Height != made.Header.Height)
        return "is " + std::to_string(file.Header.Width) + "x" + std::to_string(file.Header.Height) +
               ", not the recipe's size";
    if (file.Header.MipmapCount != made.Header.MipmapCount)
        return "does not hold every mipmap level";
    for (INT32 index = 0; index < INT32(made.Header.MipmapCount); ++index)
    {
        const UINT8 *read = file.GetLevelOffset(index);
        // The null test must come first, since memcmp may not be given a null pointer; a level
        // without data counts as a different picture.
        if (read == nullptr ||
            std::memcmp(read, made.GetLevelOffset(index), made.GetLevelByteCountOf(index)) != 0)
            return "level " + std::to_string(index) + " is not the recipe's picture";
    }
    return "";
}

// The DDS file of the bytes; null when they do not read.
std::unique_ptr<GRAPHIC_DDS_FILE> ReadMadeFile(const PRIMITIVE_UINT8_ARRAY &bytes)
{
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    stream.WriteBytes(bytes.GetItemArray(), bytes.GetItemCount());
    stream.Close();
    // The stream is closed after writing and opened again for input, so the DDS reader gets the
    // bytes just written without a file on disk.
    stream.OpenBinaryInput();
    auto file = std::make_unique<GRAPHIC_DDS_FILE>();
    file->ReadFromStream(stream);
    stream.Close();
    if (IsErrorPending() || file->GetData() == nullptr)
    {
        // The caller learns of the failure from the null alone, so the pending error is dropped
        // here; left pending, it would make the next ReadTextureFile fail too.
        ClearPendingError();
        return nullptr;
    }
    return file;
}

// Reads the DDS file of the name as the game does; null with the error when it cannot.
std::unique_ptr<GRAPHIC_DDS_FILE> ReadTextureFile(const std::string &file_name, std::string &error)
{
    auto file = std::make_unique<GRAPHIC_DDS_FILE>();
    file->SetFilePath(GetPrimitiveText(file_name));
    file->ReadAll();
    if (IsErrorPending() || file->GetData() == nullptr)
    {
        // Missing data without a pending error is a failure as well; the message then ends at the
        // file name.
        error = "the game cannot read " + file_name + (IsErrorPending() ? ": " + TakeError() : "");
        return nullptr;
    }
    return file;
}

void CheckRecipes(DATA_REPORT &report, const DATA_TEXTURE_LIST &textures,
                  const DATA_GENERATED_FILE_TABLE &made_files)
{
    for (const DATA_TEXTURE_RECIPE &recipe : textures.GetTextures())
    {
        const std::string file_name = recipe.Name + ".dds";
        // Errors are placed at the recipe's first layer, so a recipe must have at least one layer.
        const INT32 line = recipe.Layers.front().Line;
        // A recipe with no generated bytes has nothing to be compared with and is passed over
        // without an error.
        const auto made_bytes = made_files.find(file_name);
        if (made_bytes == made_files.end())
            continue;
        std::string error;
        const std::unique_ptr<GRAPHIC_DDS_FILE> file = ReadTextureFile(file_name, error);
        if (file == nullptr)
        {
            report.AddSourceError(DATA_TEXTURE_LIST::FILE_PATH, line, error);
            continue;
        }
        const std::unique_ptr<GRAPHIC_DDS_FILE> made = ReadMadeFile(made_bytes->second);
        const std::string fault = made == nullptr ? "cannot be compared" : CompareLevels(*file, *made);
        if (!fault.empty())
            report.AddSourceError(DATA_TEXTURE_LIST::FILE_PATH, line,
                                  file_name + " as the game reads it " + fault);
    }
}

// The fault of a splash picture found as the file; "" when none.
std::string CheckSplashPicture(const DATA_FOUND_FILE &found)
{
    // The place is compared without regard to case and before the picture is opened, so a
    // misplaced picture gets this error alone.
    if (GetLowercaseText(found.LoosePath) != GetLowercaseText("PC\\PANEL\\" + found.Name))
        return "a splash picture is read from PC/PANEL/, not from " + found.Place;
    std::string error;
    const std::unique_ptr<GRAPHIC_DDS_FILE> file = ReadTextureFile(found.Name, error);
    if (file == nullptr)
        return error;
    // A height of zero gives the ratio 0, which avoids the division and falls outside the
    // tolerance, so such a picture is reported.
    const REAL64 ratio =
        file->Header.Height == 0 ? 0.0 : REAL64(file->Header.Width) / REAL64(file->Header.Height);
    if (std::fabs(ratio - SPLASH_RATIO) <= SPLASH_RATIO * SPLASH_RATIO_TOLERANCE)
        return "";
    char text[160];
    std::snprintf(
        text, sizeof(text),
        "%s is %ux%u: its width over height, %.4f, is not within 1%% of %.4f, the square root of 2/3 "
        "that the splash box shows undistorted",
        found.Name.c_str(), unsigned(file->Header.Width), unsigned(file->Header.Height), ratio, SPLASH_RATIO);
    return text;
}

// Reports every two frames of the line that are the same picture.
void CheckFrames(DATA_REPORT &report, const DATA_CODE_TEXTURE_LINE &line)
{
    // All frames are loaded before any are compared, because each one is compared with every later
    // one.
    std::vector<std::unique_ptr<GRAPHIC_DDS_FILE>> frames;
    for (const std::string &name : line.Names)
    {
        std::string error;
        frames.push_back(ReadTextureFile(name + ".dds", error));
        if (frames.back() == nullptr)
            return;
    }
    const auto same = [](const GRAPHIC_DDS_FILE &first, const GRAPHIC_DDS_FILE &second)
    {
        // Equal size and format are established first, so that the first file's byte count suits
        // both; only the top level is compared, not the smaller mipmaps.
        return first.Header.Width == second.Header.Width && first.Header.Height == second.Header.Height &&
               first.GetDeviceFormat() == second.GetDeviceFormat() &&
               std::memcmp(first.GetData(), second.GetData(), first.GetLevelByteCountOf(0)) == 0;
    };
    // Starting the second index after the first visits each pair once: three identical frames give
    // three errors, for pairs 1-2, 1-3 and 2-3.
    for (size_t first = 0; first < frames.size(); ++first)
        for (size_t second = first + 1; second < frames.size(); ++second)
            if (same(*frames[first], *frames[second]))
                report.AddSourceError(DATA_CODE_TEXTURE_LIST::FILE_PATH, line.Line,
                                      "the flip-book's frames " + line.Names[first] + " and " +
                                          line.Names[second] + " are the same picture");
}

void CheckCodeTextures(DATA_REPORT &report, const DATA_TEXTURE_LIST &textures,
                       const std::vector<DATA_FOUND_FILE> &found_files)
{
    for (const DATA_CODE_TEXTURE_LINE &line : textures.GetCodeTextures().GetLines())
    {
        bool it_finds_all = true;
        for (const std::string &name : line.Names)
        {
            const std::string file_name = name + ".dds";
            const DATA_FOUND_FILE *found = nullptr;
            // The stored name is lowered but the listed one is not, so a listed name must be lower
            // case to match. With several matches the first in the list's order is kept.
            for (const DATA_FOUND_FILE &candidate : found_files)
                if (GetLowercaseText(candidate.Name) == file_name && found == nullptr)
                    found = &candidate;
            // The cases run from absent to wrongly stored to wrongly shaped, and a name gets at
            // most one fault.
            std::string fault;
            if (found == nullptr)
                fault = "the code asks for " + file_name + ", which the run folder does not hold";
            else if (found->Name != file_name)
                fault = "the game looks " + file_name + " up in lower case, but finds it stored as " +
                        found->Name + " at " + found->Place;
            else if (line.Role == DATA_CODE_TEXTURE_ROLE::Splash)
                fault = CheckSplashPicture(*found);
            if (!fault.empty())
            {
                report.AddSourceError(DATA_CODE_TEXTURE_LIST::FILE_PATH, line.Line, fault);
                it_finds_all = false;
            }
        }
        // Frames are compared only once every name of the line has passed, so a missing frame is
        // reported once, as missing.
        if (it_finds_all && line.Role == DATA_CODE_TEXTURE_ROLE::Frames)
            CheckFrames(report, line);
    }
}
} // namespace

bool DATA_TEXTURE_CHECKER::Check(DATA_REPORT &report, const DATA_TEXTURE_LIST &textures,
                                 const DATA_GENERATED_FILE_TABLE &made_files,
                                 const std::vector<DATA_FOUND_FILE> &found_files)
{
    // The report may already hold errors from elsewhere, so the result depends on whether the
    // count grows during this call.
    const INT32 error_count = report.GetErrorCount();
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    // A run folder without the splash folder misses its installed files, reported apart.
    const bool it_mounts_splash = PERSISTENT_PHYSICAL_SYSTEM::HasDirectory(PRIMITIVE_TEXT(SPLASH_FOLDER));
    // Mounting has to precede both passes, since they read textures by bare file name.
    if (it_mounts_splash)
        system.MountLastEnabledInputDirectory(PERSISTENT_DIRECTORY_PATH(SPLASH_FOLDER));
    if (IsErrorPending())
    {
        report.AddError("mounting the splash folder as the game does: " + TakeError());
        return false;
    }
    CheckRecipes(report, textures, made_files);
    CheckCodeTextures(report, textures, found_files);
    // Undoes the mount above, and only if it was made, so the file system is left without the
    // folder this check added.
    if (it_mounts_splash)
        system.UnmountDirectory(PERSISTENT_DIRECTORY_PATH(SPLASH_FOLDER));
    ClearPendingError();
    return report.GetErrorCount() == error_count;
}
