/*
 * Compares a run folder with what the pack list says it should hold, and reports each difference
 * to a DATA_REPORT. Check enters the folder and runs its steps in a fixed order, because they hand
 * data on: the folder scan fills FoundFiles, the table step reads it and fills ArchiveTables, and
 * the name step turns both into FoundNames for the texture check. The later part mounts the
 * archives as the game does and passes control to the specialised checkers. CheckMounted runs that
 * part alone, for chosen checks. Both entry points change the process's current directory and then
 * set it back.
 */
#include "TOOLS/DATA/CHECKER/data_run_checker.h"

#include "COMMON/PRESENTATION/game_turn_based_hud_panel.h"
#include "COMMON/PRESENTATION/presentation_archive_mounts.h"
#include "COMMON/PRESENTATION/presentation_installed_file_table.h"
#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_file_entry.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/CHECKER/data_configuration_checker.h"
#include "TOOLS/DATA/CHECKER/data_dictionary_checker.h"
#include "TOOLS/DATA/CHECKER/data_dojo_checker.h"
#include "TOOLS/DATA/CHECKER/data_effect_checker.h"
#include "TOOLS/DATA/CHECKER/data_flattened_archive_checker.h"
#include "TOOLS/DATA/CHECKER/data_font_checker.h"
#include "TOOLS/DATA/CHECKER/data_graph_checker.h"
#include "TOOLS/DATA/CHECKER/data_judoka_checker.h"
#include "TOOLS/DATA/CHECKER/data_layout_checker.h"
#include "TOOLS/DATA/CHECKER/data_lesson_checker.h"
#include "TOOLS/DATA/CHECKER/data_model_checker.h"
#include "TOOLS/DATA/CHECKER/data_motion_checker.h"
#include "TOOLS/DATA/CHECKER/data_motion_judo_checker.h"
#include "TOOLS/DATA/CHECKER/data_sound_checker.h"
#include "TOOLS/DATA/CHECKER/data_technique_checker.h"
#include "TOOLS/DATA/CHECKER/data_text_fit_checker.h"
#include "TOOLS/DATA/CHECKER/data_texture_checker.h"
#include "TOOLS/DATA/CHECKER/data_turn_based_script_checker.h"
#include "TOOLS/DATA/READER/data_pack_list.h"
#include "TOOLS/DATA/READER/data_pending_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_game_mount_scope.h"
#include "TOOLS/DATA/data_report.h"
#include "TOOLS/DATA/data_sources.h"

#include <algorithm>

namespace
{
// A path below the run folder as the report names it: "PC/AUDIO/x.pak".
std::string GetReportPath(const std::string &path)
{
    // Installed paths start with ".\" while scanned ones have lost it, so both ".\PC\x.pak" and
    // "PC\x.pak" come out as "PC/x.pak".
    return GetSlashPath(path.compare(0, 2, ".\\") == 0 ? path.substr(2) : path);
}

// Joins the two parts as they stand, so the directory has to bring its own closing separator.
// CheckArchiveTables joins the table's parts in the same way, which lets the two paths be compared
// as plain strings.
std::string GetEntryPath(const PAK_ARCHIVE_ENTRY &entry)
{
    return std::string(entry.LogicalDirectory.GetCharacters()) + entry.LogicalFileName.GetCharacters();
}
} // namespace

// Only the folder's path is copied. The sources and the two lists taken from them are held by
// reference, so the sources must outlive the checker.
DATA_RUN_CHECKER::DATA_RUN_CHECKER(const PRIMITIVE_TEXT &run_folder_path, const DATA_SOURCES &sources)
    : RunFolderPath(DATA_FOLDER(run_folder_path).GetPhysicalPath()), Sources(sources),
      PackList(sources.GetPacks()), PendingList(sources.GetPending())
{
}

bool DATA_RUN_CHECKER::Check(DATA_REPORT &report)
{
    // The result compares error counts, so faults that the report already held from other checks
    // do not make this one fail.
    const INT32 error_count = report.GetErrorCount();
    PRIMITIVE_TEXT current_directory;
    // The paths used below are relative (".\PC\"), so they mean the run folder only while it is
    // the current directory.
    if (!PERSISTENT_PHYSICAL_SYSTEM::GetCurrentDirectoryPath(current_directory) ||
        !PERSISTENT_PHYSICAL_SYSTEM::SetCurrentDirectoryPath(RunFolderPath))
    {
        report.AddError(std::string("the run folder cannot be entered: ") + RunFolderPath.GetCharacters());
        return false;
    }
    // The steps only append to these lists, so a second run on the same object has to start from
    // empty ones.
    FoundFiles.clear();
    ArchiveTables.clear();
    FoundNames.clear();
    // CheckPcFolder must come before CheckArchiveTables, which skips a pack that is not in
    // FoundFiles, and both must come before CheckNames, which collects the names from their
    // results.
    CheckInstalledFiles(report);
    CheckPcFolder(report);
    CheckArchiveTables(report);
    CheckNames(report);
    CheckMountedFiles(report);
    // Runs after CheckMountedFiles has taken its own archives off again, and sets up the game's
    // mounts anew for itself.
    DATA_SOUND_CHECKER::Check(report, RunFolderPath, Sources.GetSounds(), Sources.GetLessonVoices(),
                              PackList);
    // The caller's directory comes back only after the sound check, which also works from inside
    // the run folder.
    PERSISTENT_PHYSICAL_SYSTEM::SetCurrentDirectoryPath(current_directory);
    return report.GetErrorCount() == error_count;
}

bool DATA_RUN_CHECKER::CheckMounted(DATA_REPORT &report, UINT32 checks)
{
    const INT32 error_count = report.GetErrorCount();
    PRIMITIVE_TEXT current_directory;
    if (!PERSISTENT_PHYSICAL_SYSTEM::GetCurrentDirectoryPath(current_directory) ||
        !PERSISTENT_PHYSICAL_SYSTEM::SetCurrentDirectoryPath(RunFolderPath))
    {
        report.AddError(std::string("the run folder cannot be entered: ") + RunFolderPath.GetCharacters());
        return false;
    }
    // The lists of found files are not filled on this path. Of the checks below only the texture
    // check takes one of them, and it runs only for MOUNTED_ALL.
    CheckMountedFiles(report, checks);
    PERSISTENT_PHYSICAL_SYSTEM::SetCurrentDirectoryPath(current_directory);
    return report.GetErrorCount() == error_count;
}

// Tests each installed file against the pending list, which goes by the same table index. A
// missing file is accepted while it is pending, and a pending file that has turned up is an error
// at its line of the list, so the list cannot go stale.
void DATA_RUN_CHECKER::CheckInstalledFiles(DATA_REPORT &report)
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    for (INT32 index = 0; index < INSTALLED_FILE_COUNT; ++index)
    {
        const char *path = INSTALLED_FILE_PATH_TABLE[index];
        const bool it_exists = system.HasInputFile(PRIMITIVE_TEXT(path));
        if (it_exists && PendingList.IsPending(index))
            report.AddSourceError(DATA_PENDING_LIST::FILE_PATH, PendingList.GetLine(index),
                                  std::string("the file exists now: take it off the list: ") + path);
        else if (!it_exists && !PendingList.IsPending(index))
            report.AddRunError(GetReportPath(path), "installed file missing");
    }
}

// Compares the folder with the pack list in both directions: first each file found against what
// should be there, then each file that should be there against what was found.
void DATA_RUN_CHECKER::CheckPcFolder(DATA_REPORT &report)
{
    // Without the folder, one error stands for the lot. FoundFiles stays empty, so the table step
    // skips each pack and the name step has nothing to compare.
    if (!PERSISTENT_PHYSICAL_SYSTEM::HasDirectory(PRIMITIVE_TEXT(".\\PC\\")))
    {
        report.AddRunError("PC", "folder missing");
        return;
    }
    PERSISTENT_PHYSICAL_FILE_ENTRY_ROPE entries;
    ScanPhysicalDirectory(entries, PRIMITIVE_TEXT(".\\PC\\"), false, true);
    // The scan gives paths that begin with ".\", and cutting two characters turns
    // ".\PC\AUDIO\x.pak" into "PC\AUDIO\x.pak", the form of the keys in made_files.
    for (INT32 index = 0; index < entries.GetItemCount(); ++index)
        FoundFiles.push_back(std::string(entries[index].Path.GetCharacters()).substr(2));

    // What packs.txt makes, by path below the run folder, with its staged bytes (none for an
    // archive).
    std::map<std::string, const PAK_ARCHIVE_ENTRY *> made_files;
    // A null value means that the file is expected but its bytes are not compared here.
    // CheckArchiveTables looks into the packs instead.
    for (const DATA_PACK &pack : PackList.GetPacks())
        made_files.emplace("PC\\" + pack.Path, nullptr);
    for (const PAK_ARCHIVE_ENTRY &file : PackList.GetLooseFiles())
        made_files.emplace("PC\\" + GetEntryPath(file), &file);
    // A flattened archive accounts for two files, the archive and its record. Both are only
    // expected to exist at this point.
    for (const DATA_FLATTENED_ARCHIVE &archive : PackList.GetFlattenedArchives())
    {
        made_files.emplace("PC\\" + archive.Path, nullptr);
        made_files.emplace("PC\\" + archive.RecordPath, nullptr);
    }

    for (const std::string &path : FoundFiles)
    {
        const auto made = made_files.find(path);
        // The forbidden name is tested first, so such a file is reported even when packs.txt makes
        // it.
        if (IsForbiddenDataFileName(GetPathFileName(path)))
            report.AddRunError(GetReportPath(path), "the game must never find a file of this name");
        else if (made == made_files.end())
        {
            // A file that packs.txt does not make is still accepted when it is an installed one.
            // Those paths carry a leading ".\", which the + 2 steps over.
            const auto same_path = [&](const char *installed) { return path == installed + 2; };
            if (std::none_of(INSTALLED_FILE_PATH_TABLE, INSTALLED_FILE_PATH_TABLE + INSTALLED_FILE_COUNT,
                             same_path))
                report.AddRunError(GetReportPath(path), "no line of DATA/PACK/packs.txt makes this file");
        }
        else if (made->second != nullptr)
        {
            PRIMITIVE_UINT8_ARRAY bytes;
            // A loose file that cannot be read gets the same message as one with other bytes, and
            // the comparison is then skipped.
            if (!PhysicalReadBytes(bytes, PRIMITIVE_TEXT((".\\" + path).c_str())) ||
                !HaveSameBytes(bytes, made->second->Bytes))
                report.AddRunError(GetReportPath(path), "differs from the file DATA makes");
        }
    }
    // The paths are compared with their case. A file found as "PC\A.pak" but listed as "PC\a.pak"
    // is therefore missing here, and also counts above as a file that no line makes.
    for (const auto &[path, file] : made_files)
    {
        if (std::find(FoundFiles.begin(), FoundFiles.end(), path) == FoundFiles.end())
            report.AddRunError(GetReportPath(path), "missing, though DATA/PACK/packs.txt makes it");
    }
}

void DATA_RUN_CHECKER::CheckArchiveTables(DATA_REPORT &report)
{
    for (const DATA_PACK &pack : PackList.GetPacks())
    {
        const std::string path = "PC\\" + pack.Path;
        // CheckPcFolder has already reported an absent pack, so it is passed over here without a
        // second error.
        if (std::find(FoundFiles.begin(), FoundFiles.end(), path) == FoundFiles.end())
            continue;
        PERSISTENT_ARCHIVE_TABLE table;
        PERSISTENT_FILE_DESCRIPTOR_TABLE descriptors;
        bool it_is_flattened = false;
        if (!table.Read(descriptors, PRIMITIVE_TEXT((".\\" + path).c_str()), true, it_is_flattened))
        {
            report.AddRunError(GetReportPath(path), "table cannot be read: " + TakeError());
            continue;
        }
        // The paths are kept even when the table turns out to be wrong, because CheckNames needs
        // the names that are really in the archive.
        std::vector<std::string> &logical_paths = ArchiveTables[pack.Path];
        // A plain archive ends with its checksum entry, which the game never finds.
        const INT32 file_count = table.GetEntryCount() - (table.HasChecksumEntry() ? 1 : 0);
        // A plain archive must have a checksum entry and a flattened one must not. For example, a
        // plain table of 5 entries leaves 4 files, which must equal the pack's 4 entries.
        bool it_matches = it_is_flattened == pack.ItIsFlattened &&
                          table.HasChecksumEntry() == !it_is_flattened &&
                          file_count == INT32(pack.Entries.size());
        for (INT32 index = 0; index < file_count; ++index)
        {
            const PERSISTENT_ARCHIVE_TABLE_ENTRY &entry = table.GetEntry(index);
            logical_paths.push_back(std::string(entry.LogicalDirectory.GetCharacters()) +
                                    entry.LogicalFileName.GetCharacters());
            // Once something differs, the staged entries are no longer read, but the loop goes on
            // collecting paths. This guard also keeps the index within pack.Entries when the table
            // holds more files than the pack.
            if (it_matches)
            {
                const PAK_ARCHIVE_ENTRY &staged = pack.Entries[size_t(index)];
                // Entries are compared by position, so the same files in another order do not
                // match either.
                it_matches = logical_paths.back() == GetEntryPath(staged) &&
                             entry.ByteCount == staged.Bytes.GetItemCount() &&
                             (entry.Compressed != 0) == staged.ItIsCompressed;
            }
        }
        // One error covers the whole archive, however many of its entries differ.
        if (!it_matches)
            report.AddRunError(GetReportPath(path),
                               "its table is not the one DATA/PACK/packs.txt gives from line " +
                                   std::to_string(pack.Line));
    }
}

void DATA_RUN_CHECKER::CheckNames(DATA_REPORT &report)
{
    // Look-ups find a file by its name alone, whatever its directory.
    std::map<std::string, std::string> places;
    // Names are compared in lower case, so "A.tga" and "a.tga" clash. Since emplace keeps the
    // value it already holds, a third file of the name is also reported against the first place.
    const auto take_name = [&](const std::string &name, const std::string &place)
    {
        const auto [found, it_is_new] = places.emplace(GetLowercaseText(name), place);
        if (!it_is_new)
            report.AddRunError(place, "the file name " + GetLowercaseText(name) + " is also found at " +
                                          found->second);
    };
    // Loose files are entered before archive entries, so a clash between the two is reported at
    // the entry and names the loose file as the other place.
    for (const std::string &path : FoundFiles)
    {
        take_name(GetPathFileName(path), GetReportPath(path));
        FoundNames.push_back({GetPathFileName(path), GetReportPath(path), path});
    }
    for (const auto &[archive_path, logical_paths] : ArchiveTables)
    {
        for (const std::string &logical_path : logical_paths)
        {
            const std::string place = GetReportPath("PC\\" + archive_path) + " entry " + logical_path;
            // CheckPcFolder has tested the names of the loose files, and this covers the names
            // inside the archives.
            if (IsForbiddenDataFileName(GetPathFileName(logical_path)))
                report.AddRunError(place, "the game must never find a file of this name");
            take_name(GetPathFileName(logical_path), place);
            FoundNames.push_back({GetPathFileName(logical_path), place, ""});
        }
    }
}

// Works in layers: the game's own mounts, then the start-up archive, then the remaining packs, and
// on top of them the checks that were asked for.
void DATA_RUN_CHECKER::CheckMountedFiles(DATA_REPORT &report, UINT32 checks)
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    // This object lives until the function returns, so Unmount takes off the added archives while
    // the game's mounts still stand.
    const DATA_GAME_MOUNT_SCOPE game_mounts(RunFolderPath);
    if (!game_mounts.IsMounted())
    {
        report.AddError(game_mounts.GetError());
        return;
    }
    MountedArchives.clear();
    bool it_is_mounted = true;
    if (system.HasInputFile(PRIMITIVE_TEXT(STARTUP_ARCHIVE_NAME)))
    {
        // The descriptor count is taken before the mount and must be the same after it, or the
        // start-up archive is reported for adding files.
        const INT32 file_count = system.GetFileDescriptorCount();
        // The name is noted before the mount is tried, so Unmount also covers an attempt that
        // failed.
        MountedArchives.push_back(STARTUP_ARCHIVE_NAME);
        system.MountFirstEnabledInputArchive(PERSISTENT_FILE_PATH(STARTUP_ARCHIVE_NAME));
        it_is_mounted = !IsErrorPending();
        // When this mount fails, the other mounts and the checks are skipped, and control goes
        // straight to Unmount.
        if (!it_is_mounted)
            report.AddError("mounting the start-up archive: " + TakeError());
        else if (system.GetFileDescriptorCount() != file_count)
            report.AddRunError(std::string("PC/") + STARTUP_ARCHIVE_NAME, "the start-up archive adds files");
    }
    if (it_is_mounted)
    {
        // The archives that the game mounts later, so that their entries read back too.
        for (const DATA_PACK &pack : PackList.GetPacks())
        {
            // Archives are mounted and remembered by file name alone, without their directory, so
            // a pack whose name is already in the list is not mounted twice.
            const std::string name = GetPathFileName(pack.Path);
            // The game's mounts hold diza.pak and user_interface.pak.
            if (name == "diza.pak" || name == "user_interface.pak" ||
                std::find(MountedArchives.begin(), MountedArchives.end(), name) != MountedArchives.end())
                continue;
            MountedArchives.push_back(name);
            system.MountLastEnabledInputArchive(PERSISTENT_FILE_PATH(name.c_str()));
            // A pack that cannot be mounted is reported at its own file, and the loop goes on with
            // the others.
            if (IsErrorPending())
                report.AddRunError(GetReportPath("PC\\" + pack.Path), "cannot be mounted: " + TakeError());
        }
        // The checks of the other files run only when all are asked.
        const bool it_checks_all = checks == MOUNTED_ALL;
        // Only the exact value MOUNTED_ALL counts. The named flags add up to 127, which runs each
        // flagged check but none of these, while MOUNTED_ALL has each bit set and so passes the
        // mask tests too.
        if (it_checks_all)
        {
            for (const DATA_PACK &pack : PackList.GetPacks())
                CheckEntries(report, pack);
            DATA_DICTIONARY_CHECKER::Check(report, Sources.GetLabels());
        }
        if (checks & MOUNTED_CONFIGURATION)
            DATA_CONFIGURATION_CHECKER::Check(report, Sources);
        if (it_checks_all)
        {
            DATA_TECHNIQUE_CHECKER::Check(report, Sources.GetTechniques());
            DATA_MOTION_CHECKER::Check(report, Sources.GetMotions());
            DATA_FONT_CHECKER::Check(report, Sources);
            DATA_TEXTURE_CHECKER::Check(report, Sources.GetTextures(), Sources.GetGeneratedFiles(),
                                        FoundNames);
        }
        if (checks & MOUNTED_EFFECT)
            DATA_EFFECT_CHECKER::Check(report, PackList);
        if (checks & MOUNTED_LAYOUT)
            DATA_LAYOUT_CHECKER::Check(report, Sources);
        if (checks & MOUNTED_TEXT_FIT)
            DATA_TEXT_FIT_CHECKER::Check(report, Sources);
        // The graph check fills this list and the judo check of the motions reads it, so their
        // order matters. Without "state_chart.txt" the judo check still runs, with an empty list.
        std::vector<DATA_GRAPH_JUNCTION> junctions;
        if ((checks & MOUNTED_GRAPH) && system.HasInputFile(PRIMITIVE_TEXT("state_chart.txt")))
            DATA_GRAPH_CHECKER::Check(report, Sources.GetTrainingPaths(), &junctions);
        if (checks & MOUNTED_GRAPH)
            DATA_MOTION_JUDO_CHECKER::Check(report, Sources.GetMotions(), Sources.GetModels(),
                                            Sources.GetMotionChecks(), junctions);
        if ((checks & MOUNTED_JUDOKA) && system.HasInputFile(PRIMITIVE_TEXT("roster.txt")))
            DATA_JUDOKA_CHECKER::Check(report, Sources.GetJudokas(), Sources.GetLabels());
        if ((checks & MOUNTED_TURN_BASED_SCRIPT) &&
            system.HasInputFile(PRIMITIVE_TEXT(GAME_TURN_BASED_HUD_PANEL::SCRIPT_FILE_NAME)))
            DATA_TURN_BASED_SCRIPT_CHECKER::Check(report, Sources.GetLabels());
        if (it_checks_all)
        {
            if (system.HasInputFile(PRIMITIVE_TEXT("judoka_pair_bodies_entity.bin")))
                DATA_MODEL_CHECKER::Check(report, Sources.GetModels(), Sources.GetMotions().GetSkeleton());
            // A dojo table without kinds asks for nothing, so its check is left out.
            if (!Sources.GetDojos().GetKinds().empty())
                DATA_DOJO_CHECKER::Check(report, Sources.GetDojos());
            DATA_FLATTENED_ARCHIVE_CHECKER::Check(report, PackList);
            DATA_LESSON_CHECKER::Check(report, PackList);
        }
        ClearPendingError();
    }
    // Reached after a failed start-up mount as well, so the archives noted so far are taken off in
    // both cases.
    Unmount();
}

// Needs the archives mounted. It reads by logical path through the file system instead of opening
// the pack, so it tests what the game would get under that path.
void DATA_RUN_CHECKER::CheckEntries(DATA_REPORT &report, const DATA_PACK &pack)
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    // The index is needed because EntryLines runs parallel to Entries and gives the line of
    // packs.txt for the message.
    for (size_t index = 0; index < pack.Entries.size(); ++index)
    {
        const PAK_ARCHIVE_ENTRY &staged = pack.Entries[index];
        const std::string logical_path = GetEntryPath(staged);
        PRIMITIVE_UINT8_ARRAY bytes;
        if (!system.ReadBinaryFile(bytes, PRIMITIVE_TEXT(logical_path.c_str())))
            report.AddRunError(GetReportPath("PC\\" + pack.Path),
                               "entry " + logical_path + " cannot be read");
        else if (!HaveSameBytes(bytes, staged.Bytes))
            report.AddRunError(GetReportPath("PC\\" + pack.Path),
                               "entry " + logical_path +
                                   " differs from the file of DATA/PACK/packs.txt line " +
                                   std::to_string(pack.EntryLines[index]));
    }
}

void DATA_RUN_CHECKER::Unmount()
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    // Takes the archives off in the reverse of the order in which they were mounted.
    for (auto name = MountedArchives.rbegin(); name != MountedArchives.rend(); ++name)
        system.UnmountArchive(PERSISTENT_FILE_PATH(name->c_str()));
    MountedArchives.clear();
    // An error left pending here would be taken for a failed mount by the next code that asks
    // IsErrorPending, such as the sound check.
    ClearPendingError();
}
