#include "TOOLS/DATA/data_commands.h"

#include "COMMON/PRESENTATION/presentation_installed_file_table.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_file_entry.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "TOOLS/DATA/BUILDER/data_flatten_stage.h"
#include "TOOLS/DATA/CHECKER/data_motion_judo_checker.h"
#include "TOOLS/DATA/CHECKER/data_run_checker.h"
#include "TOOLS/DATA/PICTURE/data_arena_picture_stage.h"
#include "TOOLS/DATA/PICTURE/data_judoka_picture_list.h"
#include "TOOLS/DATA/PICTURE/data_picture_stage.h"
#include "TOOLS/DATA/PICTURE/data_preview_list.h"
#include "TOOLS/DATA/PICTURE/data_review_sheet.h"
#include "TOOLS/DATA/READER/data_model_list.h"
#include "TOOLS/DATA/READER/data_motion_list.h"
#include "TOOLS/DATA/READER/data_turn_based_graph.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_game_mount_scope.h"
#include "TOOLS/DATA/data_report.h"
#include "TOOLS/DATA/data_sources.h"
#include "TOOLS/PAK/pak_archive_builder.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>

namespace
{
// The staging folder's name inside the run folder.
constexpr const char *STAGING_FOLDER_NAME = "datatool_staging\\";

// Removes the folder (a physical path ending with '\') with everything below it; true when it
// is gone.
bool DeleteFolderTree(const std::string &folder_path)
{
    const PRIMITIVE_TEXT folder = GetPrimitiveText(folder_path);
    if (!PERSISTENT_PHYSICAL_SYSTEM::HasDirectory(folder))
        return true;
    PERSISTENT_PHYSICAL_FILE_ENTRY_ROPE entries;
    ScanPhysicalDirectory(entries, folder, true, true);
    for (INT32 index = 0; index < entries.GetItemCount(); ++index)
    {
        if (!entries[index].ItIsDirectory)
            PERSISTENT_PHYSICAL_SYSTEM::DeleteFile(entries[index].Path);
    }
    // Breadth first: the deepest folders come last.
    for (INT32 index = entries.GetItemCount() - 1; index >= 0; --index)
    {
        if (entries[index].ItIsDirectory)
            PERSISTENT_PHYSICAL_SYSTEM::RemoveDirectory(entries[index].Path);
    }
    return PERSISTENT_PHYSICAL_SYSTEM::RemoveDirectory(folder);
}

// The installed files outside PC stand for the libraries the game was made for: empty files.
bool IsLibraryMarker(const char *installed_path)
{
    return std::string(installed_path).compare(0, 5, ".\\PC\\") != 0;
}

// Makes the folders of every installed file, pending ones included, so that the game's mounts
// find them, and writes the library markers.
bool WriteInstalledFolders(DATA_REPORT &report, const std::string &stage_path)
{
    for (const char *installed_path : INSTALLED_FILE_PATH_TABLE)
    {
        const std::string relative_path = std::string(installed_path).substr(2);
        const std::string folder =
            stage_path +
            PERSISTENT_FILE_PATH::GetDirectoryPath(GetPrimitiveText(relative_path)).GetCharacters();
        if (!PERSISTENT_PHYSICAL_SYSTEM::CreateDirectoryPath(GetPrimitiveText(folder)))
        {
            report.AddRunError(GetSlashPath(relative_path), "its folder cannot be made");
            return false;
        }
        if (IsLibraryMarker(installed_path) &&
            !PhysicalWriteBytes(PRIMITIVE_UINT8_ARRAY(), GetPrimitiveText(stage_path + relative_path)))
        {
            report.AddRunError(GetSlashPath(relative_path), "cannot be written");
            return false;
        }
    }
    return true;
}

// Puts the staged PC folder and markers in place of the run folder's; the old PC folder goes
// into the staging folder.
bool SwapStagedFiles(DATA_REPORT &report, const std::string &run_path, const std::string &stage_path)
{
    const PRIMITIVE_TEXT run_pc = GetPrimitiveText(run_path + "PC");
    const PRIMITIVE_TEXT old_pc = GetPrimitiveText(stage_path + "OLD_PC");
    const bool it_had_pc = PERSISTENT_PHYSICAL_SYSTEM::HasDirectory(run_pc);
    if (it_had_pc && !PERSISTENT_PHYSICAL_SYSTEM::MoveDirectory(run_pc, old_pc))
    {
        report.AddRunError("PC", "cannot be moved aside");
        return false;
    }
    if (!PERSISTENT_PHYSICAL_SYSTEM::MoveDirectory(GetPrimitiveText(stage_path + "PC"), run_pc))
    {
        if (it_had_pc)
            PERSISTENT_PHYSICAL_SYSTEM::MoveDirectory(old_pc, run_pc);
        report.AddRunError("PC", "cannot be replaced");
        return false;
    }
    for (const char *installed_path : INSTALLED_FILE_PATH_TABLE)
    {
        const std::string relative_path = std::string(installed_path).substr(2);
        if (IsLibraryMarker(installed_path) &&
            !ReplacePhysicalFile(GetPrimitiveText(stage_path + relative_path),
                                 GetPrimitiveText(run_path + relative_path)))
        {
            report.AddRunError(GetSlashPath(relative_path), "cannot be replaced");
            return false;
        }
    }
    return true;
}

// Checks the staging folder as the game will read it. When the check refuses a flattened archive
// taken over from the run folder, which the run folder may hold damaged or stale, every flattened
// archive is made again and the staging folder checked again.
bool CheckStagedFiles(DATA_REPORT &report, const std::string &stage_path, const DATA_SOURCES &sources,
                      const std::vector<const DATA_FLATTENED_ARCHIVE *> &taken_over)
{
    const PRIMITIVE_TEXT stage = GetPrimitiveText(stage_path);
    DATA_REPORT check_report;
    const bool it_passes = DATA_RUN_CHECKER(stage, sources).Check(check_report);
    const auto it_is_refused = [&](const DATA_FLATTENED_ARCHIVE *archive)
    {
        return check_report.HasRunError("PC/" + GetSlashPath(archive->Path)) ||
               check_report.HasRunError("PC/" + GetSlashPath(archive->RecordPath));
    };
    if (it_passes || std::none_of(taken_over.begin(), taken_over.end(), it_is_refused))
    {
        report.Add(check_report);
        return it_passes;
    }
    return DATA_FLATTEN_STAGE::Run(report, stage, sources.GetPacks()) &&
           DATA_RUN_CHECKER(stage, sources).Check(report);
}
// The archive the previews and the technique pictures go into, outside its statistics.
constexpr const char *PICTURE_ARCHIVE = "tech.pak";
// Changed whenever the pictures are drawn otherwise, so that none is taken from the cache.
constexpr const char *PICTURE_VERSION = "pictures 1";

// The key of what every picture is drawn from: the models, the arena and the textures, effects
// and settings the game draws them with.
std::string GetPictureInputKey(const DATA_PACK_LIST &packs)
{
    std::string inputs = PICTURE_VERSION;
    for (const DATA_PACK &pack : packs.GetPacks())
    {
        const bool it_is_model =
            pack.Path.rfind("HEAD_PAK\\", 0) == 0 || pack.Path == "DOJO_PAK\\traditional_dojo.pak";
        for (const PAK_ARCHIVE_ENTRY &entry : pack.Entries)
        {
            const std::string directory = entry.LogicalDirectory.GetCharacters();
            if (!it_is_model && directory != "TEXTURE\\" && directory != "EFFECT\\" &&
                directory != "CONFIGURATION\\")
                continue;
            inputs += std::string(entry.LogicalFileName.GetCharacters()) + " ";
            inputs.append(reinterpret_cast<const char *>(entry.Bytes.GetItemArray()),
                          size_t(entry.Bytes.GetItemCount()));
        }
    }
    return DATA_PICTURE_STAGE::GetHashText(inputs);
}

// The folder beside the run folder (a physical path ending with '\') that keeps the pictures
// between builds.
std::string GetPictureCachePath(const std::string &run_path)
{
    std::string path = run_path;
    while (!path.empty() && (path.back() == '\\' || path.back() == '/'))
        path.pop_back();
    return path + "_pictures\\";
}

// Writes the staged archive of packs.txt at PATH again from its entries, after pictures joined them.
bool WriteStagedPack(DATA_REPORT &report, const DATA_SOURCES &sources, const std::string &stage_path,
                     const std::string &path)
{
    std::string message;
    if (!sources.GetPacks().WritePack(message, path, GetPrimitiveText(stage_path + "PC\\" + path)))
    {
        report.AddRunError("PC/" + GetSlashPath(path), message);
        return false;
    }
    return true;
}

// The preview step, after the flattening: the previews whose paths the graph holds with their
// phase marks, from the staged run folder, added to their archive in the packs; the others must
// be pending. The build draws those the cache does not hold and writes the archive again; the
// check takes them from the cache.
bool AddPictures(DATA_REPORT &report, DATA_SOURCES &sources, const std::string &stage_path,
                 const std::string &run_path, bool it_draws)
{
    DATA_PREVIEW_LIST previews;
    {
        const DATA_GAME_MOUNT_SCOPE mounts(GetPrimitiveText(stage_path));
        if (!mounts.IsMounted())
        {
            report.AddError("preview: " + mounts.GetError());
            return false;
        }
        previews.Make(sources.GetTrainingPaths(), sources.GetMotions(),
                      GetPictureInputKey(sources.GetPacks()));
    }
    const bool it_is_pending_as_listed =
        sources.GetPending().CheckPreviews(report, previews.GetUndrawnNames());
    DATA_GENERATED_FILE_TABLE pictures;
    const bool it_is_drawn =
        DATA_PICTURE_STAGE::Run(report, GetPrimitiveText(stage_path), GetPictureCachePath(run_path),
                                previews.GetShots(), pictures, it_draws);
    // The review sheets show what was drawn, what the checks refuse too.
    const bool it_has_sheets = !it_draws || DATA_REVIEW_SHEET::WriteSheets(
                                                report, GetPictureCachePath(run_path) + "review\\",
                                                previews.GetReviewMotions(), pictures, sources.GetFonts());
    if (!it_is_drawn || !it_has_sheets ||
        !DATA_PREVIEW_LIST::CheckPictures(report, previews.GetShots(), pictures) || !it_is_pending_as_listed)
        return false;
    // The outlines only serve the check, the full frames the sheets.
    for (const DATA_PICTURE_SHOT &shot : previews.GetShots())
    {
        if (shot.ItIsOutline)
            pictures.erase(shot.Name + ".dds");
        if (!shot.FullName.empty())
            pictures.erase(shot.FullName + ".dds");
    }
    if (pictures.empty())
        return true;
    if (!sources.GetPacks().AddRootEntries(PICTURE_ARCHIVE, pictures))
    {
        report.AddError(std::string("preview: ") + PICTURE_ARCHIVE + " is not declared");
        return false;
    }
    if (!it_draws)
        return true;
    return WriteStagedPack(report, sources, stage_path, PICTURE_ARCHIVE);
}

// The turn-based screen list, made from the graph the staged run folder serves once packs.txt
// places it, added to its archive; the build writes that archive again.
bool AddTurnBasedGraph(DATA_REPORT &report, DATA_SOURCES &sources, const std::string &stage_path,
                       bool it_writes)
{
    if (!sources.GetPacks().PlacesDrawnFile(DATA_TURN_BASED_GRAPH::FILE_NAME))
        return true;
    std::string text;
    {
        const DATA_GAME_MOUNT_SCOPE mounts(GetPrimitiveText(stage_path));
        if (!mounts.IsMounted())
        {
            report.AddError(std::string(DATA_TURN_BASED_GRAPH::FILE_NAME) + ": " + mounts.GetError());
            return false;
        }
        text = DATA_TURN_BASED_GRAPH::MakeScript(DATA_TURN_BASED_GRAPH::ReadMountedNames());
    }
    std::set<std::string> pack_paths;
    if (!sources.GetPacks().AddDrawnEntries({{DATA_TURN_BASED_GRAPH::FILE_NAME, GetTextBytes(text)}},
                                            pack_paths))
    {
        report.AddError(std::string(DATA_TURN_BASED_GRAPH::FILE_NAME) + " has no place in " +
                        DATA_PACK_LIST::FILE_PATH);
        return false;
    }
    for (const std::string &path : it_writes ? pack_paths : std::set<std::string>())
        if (!WriteStagedPack(report, sources, stage_path, path))
            return false;
    return true;
}

// The judoka pictures of the textures, drawn after the flattening from the staged run folder
// and checked, added where packs.txt places them; the build writes those archives again, the
// check takes the pictures from the cache.
bool AddJudokaPictures(DATA_REPORT &report, DATA_SOURCES &sources, const std::string &stage_path,
                       const std::string &run_path, bool it_draws)
{
    DATA_JUDOKA_PICTURE_LIST judoka_pictures;
    {
        const DATA_GAME_MOUNT_SCOPE mounts(GetPrimitiveText(stage_path));
        if (!mounts.IsMounted())
        {
            report.AddError("preview: " + mounts.GetError());
            return false;
        }
        if (!judoka_pictures.Make(report, sources.GetTextures(), sources.GetFonts(),
                                  sources.GetModels().GetHeads(), sources.GetMotions(),
                                  GetPictureInputKey(sources.GetPacks())))
            return false;
    }
    DATA_GENERATED_FILE_TABLE pictures;
    if (!DATA_PICTURE_STAGE::Run(report, GetPrimitiveText(stage_path), GetPictureCachePath(run_path),
                                 judoka_pictures.GetShots(), pictures, it_draws) ||
        !judoka_pictures.CheckPictures(report, pictures))
        return false;
    std::set<std::string> pack_paths;
    if (!sources.GetPacks().AddDrawnEntries(pictures, pack_paths))
    {
        report.AddError("preview: a judoka picture has no place in " +
                        std::string(DATA_PACK_LIST::FILE_PATH));
        return false;
    }
    for (const std::string &path : it_draws ? pack_paths : std::set<std::string>())
        if (!WriteStagedPack(report, sources, stage_path, path))
            return false;
    return true;
}

// The arenas' pictures, after the flattening, from the staged run folder, added to their archive
// at its root. The build draws those the cache does not hold and writes the archive again; the
// check takes them from the cache.
bool AddArenaPictures(DATA_REPORT &report, DATA_SOURCES &sources, const std::string &stage_path,
                      const std::string &run_path, bool it_draws)
{
    if (!DATA_ARENA_PICTURE_STAGE::AddToPacks(report, sources.GetPacks(), std::as_const(sources).GetDojos(),
                                              GetPrimitiveText(stage_path), GetPictureCachePath(run_path),
                                              it_draws))
        return false;
    if (!it_draws)
        return true;
    return WriteStagedPack(report, sources, stage_path, DATA_ARENA_PICTURE_STAGE::ARCHIVE);
}

// Makes an empty staging folder beside the run folder; false, with the error, when it cannot.
bool PrepareStagingFolder(DATA_REPORT &report, const std::string &run_path, const std::string &stage_path)
{
    if (!PERSISTENT_PHYSICAL_SYSTEM::CreateDirectoryPath(GetPrimitiveText(run_path)) ||
        !DeleteFolderTree(stage_path) ||
        !PERSISTENT_PHYSICAL_SYSTEM::CreateDirectoryPath(GetPrimitiveText(stage_path)))
    {
        report.AddError("the run folder cannot be prepared: " + run_path);
        return false;
    }
    return true;
}

// Writes the packs and the installed folders into the staging folder and flattens them, taking
// over the run folder's flattened archives where they still hold.
bool StagePacks(DATA_REPORT &report, const DATA_SOURCES &sources, const std::string &run_path,
                const std::string &stage_path, std::vector<const DATA_FLATTENED_ARCHIVE *> &taken_over)
{
    return sources.GetPacks().Write(report, GetPrimitiveText(stage_path + "PC\\")) &&
           WriteInstalledFolders(report, stage_path) &&
           DATA_FLATTEN_STAGE::RunTakingOver(report, GetPrimitiveText(stage_path), sources.GetPacks(),
                                             GetPrimitiveText(run_path), taken_over);
}
} // namespace

bool BuildRunFolder(DATA_REPORT &report, const PRIMITIVE_TEXT &data_folder_path,
                    const PRIMITIVE_TEXT &run_folder_path)
{
    DATA_SOURCES sources;
    if (!sources.Read(report, DATA_FOLDER(data_folder_path)))
        return false;
    const std::string run_path = DATA_FOLDER(run_folder_path).GetPhysicalPath().GetCharacters();
    const std::string stage_path = run_path + STAGING_FOLDER_NAME;
    if (!PrepareStagingFolder(report, run_path, stage_path))
        return false;
    std::vector<const DATA_FLATTENED_ARCHIVE *> taken_over;
    // The staged folder is checked even when its pictures fail, so that every fault is told.
    const bool it_is_staged = StagePacks(report, sources, run_path, stage_path, taken_over);
    const bool it_has_pictures = it_is_staged && AddTurnBasedGraph(report, sources, stage_path, true) &&
                                 AddPictures(report, sources, stage_path, run_path, true) &&
                                 AddArenaPictures(report, sources, stage_path, run_path, true);
    const bool it_has_judoka_pictures =
        it_is_staged && AddJudokaPictures(report, sources, stage_path, run_path, true);
    const bool it_succeeded = it_is_staged && CheckStagedFiles(report, stage_path, sources, taken_over) &&
                              it_has_pictures && it_has_judoka_pictures &&
                              SwapStagedFiles(report, run_path, stage_path);
    if (!DeleteFolderTree(stage_path))
        report.AddError("the staging folder cannot be removed: " + stage_path);
    return it_succeeded && !report.HasErrors();
}

bool CheckStagedData(DATA_REPORT &report, const PRIMITIVE_TEXT &data_folder_path,
                     const PRIMITIVE_TEXT &run_folder_path, UINT32 mounted_checks)
{
    DATA_SOURCES sources;
    if (!sources.Read(report, DATA_FOLDER(data_folder_path)))
        return false;
    const std::string run_path = DATA_FOLDER(run_folder_path).GetPhysicalPath().GetCharacters();
    const std::string stage_path = run_path + STAGING_FOLDER_NAME;
    if (!PrepareStagingFolder(report, run_path, stage_path))
        return false;
    std::vector<const DATA_FLATTENED_ARCHIVE *> taken_over;
    const bool it_succeeded =
        StagePacks(report, sources, run_path, stage_path, taken_over) &&
        AddTurnBasedGraph(report, sources, stage_path, true) &&
        DATA_RUN_CHECKER(GetPrimitiveText(stage_path), sources).CheckMounted(report, mounted_checks);
    if (!DeleteFolderTree(stage_path))
        report.AddError("the staging folder cannot be removed: " + stage_path);
    return it_succeeded && !report.HasErrors();
}

bool CheckMotions(DATA_REPORT &report, const PRIMITIVE_TEXT &data_folder_path)
{
    const DATA_FOLDER data_folder(data_folder_path);
    if (!data_folder.Exists())
    {
        report.AddError(std::string("data folder not found: ") +
                        data_folder.GetPhysicalPath().GetCharacters());
        return false;
    }
    DATA_MOTION_LIST motions;
    DATA_MOTION_CHECK_TABLE table;
    DATA_MODEL_LIST models;
    if (!motions.Read(report, data_folder) || !table.Read(report, data_folder) ||
        !models.Read(report, data_folder, motions.GetSkeleton()))
        return false;
    return DATA_MOTION_JUDO_CHECKER::Check(report, motions, models, table, {}) && !report.HasErrors();
}

bool CheckRunFolder(DATA_REPORT &report, const PRIMITIVE_TEXT &data_folder_path,
                    const PRIMITIVE_TEXT &run_folder_path)
{
    DATA_SOURCES sources;
    const std::string run_path = DATA_FOLDER(run_folder_path).GetPhysicalPath().GetCharacters();
    if (!sources.Read(report, DATA_FOLDER(data_folder_path)))
        return false;
    const bool it_has_pictures = AddTurnBasedGraph(report, sources, run_path, false) &&
                                 AddPictures(report, sources, run_path, run_path, false) &&
                                 AddArenaPictures(report, sources, run_path, run_path, false);
    const bool it_has_judoka_pictures = AddJudokaPictures(report, sources, run_path, run_path, false);
    return DATA_RUN_CHECKER(run_folder_path, sources).Check(report) && it_has_pictures &&
           it_has_judoka_pictures;
}

bool WritePacks(DATA_REPORT &report, const PRIMITIVE_TEXT &data_folder_path,
                const PRIMITIVE_TEXT &pc_folder_path)
{
    DATA_SOURCES sources;
    return sources.Read(report, DATA_FOLDER(data_folder_path)) &&
           sources.GetPacks().Write(report, DATA_FOLDER(pc_folder_path).GetPhysicalPath());
}

namespace
{
// Writes the generated files the filter takes into the output folder, made when missing.
bool WriteFilesInto(DATA_REPORT &report, const PRIMITIVE_TEXT &output_folder_path,
                    const DATA_GENERATED_FILE_TABLE &files,
                    const std::function<bool(const std::string &)> &it_takes)
{
    const std::string output_path = DATA_FOLDER(output_folder_path).GetPhysicalPath().GetCharacters();
    if (!PERSISTENT_PHYSICAL_SYSTEM::CreateDirectoryPath(GetPrimitiveText(output_path)))
    {
        report.AddError("the output folder cannot be made: " + output_path);
        return false;
    }
    for (const auto &[name, bytes] : files)
    {
        if (it_takes(name) && !PhysicalWriteBytes(bytes, GetPrimitiveText(output_path + name)))
            report.AddError("cannot be written: " + output_path + name);
    }
    return !report.HasErrors();
}

// Writes the generated files of every source that the filter takes into the output folder.
template <typename FILTER>
bool WriteSomeGeneratedFiles(DATA_REPORT &report, const PRIMITIVE_TEXT &data_folder_path,
                             const PRIMITIVE_TEXT &output_folder_path, const FILTER &it_takes)
{
    DATA_SOURCES sources;
    if (!sources.Read(report, DATA_FOLDER(data_folder_path)))
        return false;
    return WriteFilesInto(report, output_folder_path, sources.GetGeneratedFiles(),
                          [&](const std::string &name) { return it_takes(sources, name); });
}
} // namespace

bool WriteGeneratedFiles(DATA_REPORT &report, const PRIMITIVE_TEXT &data_folder_path,
                         const PRIMITIVE_TEXT &output_folder_path)
{
    return WriteSomeGeneratedFiles(report, data_folder_path, output_folder_path,
                                   [](const DATA_SOURCES &, const std::string &) { return true; });
}

bool WriteFontFiles(DATA_REPORT &report, const PRIMITIVE_TEXT &data_folder_path,
                    const PRIMITIVE_TEXT &output_folder_path)
{
    return WriteSomeGeneratedFiles(report, data_folder_path, output_folder_path,
                                   [](const DATA_SOURCES &sources, const std::string &name)
                                   {
                                       for (const DATA_BAKED_FONT &font : sources.GetFonts().GetFonts())
                                           if (name == font.GetFileBaseName() + ".fnt" ||
                                               name == font.GetFileBaseName() + ".dds")
                                               return true;
                                       return false;
                                   });
}

bool WriteTextureFiles(DATA_REPORT &report, const PRIMITIVE_TEXT &data_folder_path,
                       const PRIMITIVE_TEXT &output_folder_path)
{
    return WriteSomeGeneratedFiles(report, data_folder_path, output_folder_path,
                                   [](const DATA_SOURCES &sources, const std::string &name)
                                   {
                                       for (const DATA_TEXTURE_RECIPE &texture :
                                            sources.GetTextures().GetTextures())
                                           if (name == texture.Name + ".dds")
                                               return true;
                                       return false;
                                   });
}

bool WriteSoundFiles(DATA_REPORT &report, const PRIMITIVE_TEXT &data_folder_path,
                     const PRIMITIVE_TEXT &output_folder_path)
{
    // The motions only add the sounds their events play, which make no file.
    const DATA_FOLDER data_folder(data_folder_path);
    DATA_SOUND_LIST sounds;
    DATA_GENERATED_FILE_TABLE files;
    if (!sounds.Read(report, data_folder, DATA_MOTION_LIST()) || !sounds.WriteFiles(report, files))
        return false;
    // The lessons' voices speak the subtitle rows of the label tables.
    DATA_LABEL_TABLE labels;
    DATA_LESSON_VOICE_LIST voices;
    if (!labels.Read(report, data_folder) || !voices.Read(report, data_folder, labels, sounds) ||
        !voices.WriteFiles(report, files))
        return false;
    return WriteFilesInto(report, output_folder_path, files, [](const std::string &) { return true; });
}
