/*
 * Turns the lines of PACK/packs.txt into archives, flattened archives, loose files and places for
 * drawn files, then writes the archives and loose files below the PC folder. DATA_PACK_LIST::Read
 * makes a DATA_PACK_LINE_READER that fills the list's own vectors in two passes: archive lines,
 * then flatten and file lines, which look archives up by path. The lines share one table of file
 * names, so a name taken by one is refused to another. Once Read has succeeded, AddRootEntries and
 * AddDrawnEntries append further entries, and Write or WritePack hands the entries to the archive
 * builder.
 */
#include "TOOLS/DATA/READER/data_pack_list.h"

#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_flattened_read_record.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "TOOLS/DATA/BUILDER/data_flatten_loader.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"
#include "TOOLS/PAK/pak_archive_builder.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace
{
// A name with this ending also ends in ".pak", so the ".pak" test alone does not tell the two
// kinds of archive apart.
constexpr const char *FLATTENED_SUFFIX = "_flattened.pak";

// One error of packs.txt, kept until every line is read so that they come out in line order.
typedef std::vector<std::pair<INT32, std::string>> LINE_ERROR_ARRAY;

bool HasSuffix(const std::string &text, const std::string &suffix)
{
    // The size test comes first because the subtraction is unsigned: for a text shorter than the
    // suffix it would wrap to a huge position and compare would throw.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A logical directory: upper-case folders of letters, digits and '_', each ending with '\';
// empty for none.
bool IsLogicalDirectory(const std::string &directory)
{
    // True at the start of the text and just after a '\'. "AUDIO\" ends with it true and is
    // accepted; "AUDIO" ends with it false and is refused. An empty text never leaves the first
    // state, so it is accepted as no directory.
    bool it_is_folder_start = true;
    for (const char character : directory)
    {
        if (character == '\\')
        {
            // A '\' where a folder should start means an empty folder name, as in "\AUDIO\" or
            // "AUDIO\\X\".
            if (it_is_folder_start)
                return false;
            it_is_folder_start = true;
        }
        else if ((character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9') ||
                 character == '_')
            it_is_folder_start = false;
        else
            return false;
    }
    return it_is_folder_start;
}

// A relative path of files and folders below the data folder, without "." or "..".
bool IsSourcePath(const std::string &path)
{
    // The ':' test keeps out paths that begin with a drive, which would not be relative to the
    // data folder.
    if (path.empty() || path.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    for (;;)
    {
        const size_t end = path.find('/', start);
        const std::string component =
            path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An empty component comes from a leading, doubled or trailing '/': "CONFIG/" gives
        // "CONFIG" and then "", so a folder alone is refused too.
        if (component.empty() || component == "." || component == "..")
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}
} // namespace

// Reads the lines of packs.txt into the list, keeping every error until all lines are read.
class DATA_PACK_LINE_READER
{
public:
    // Keeps references to the list, the folder and the generated table, which must outlive the
    // reader, but copies the two name vectors into sets for look-up and name order.
    DATA_PACK_LINE_READER(DATA_PACK_LIST &list, const DATA_FOLDER &data_folder,
                          const DATA_GENERATED_FILE_TABLE &generated, const std::vector<std::string> &drawn,
                          const std::vector<std::string> &optional)
        : List(list), DataFolder(data_folder), Generated(generated), Drawn(drawn.begin(), drawn.end()),
          Optional(optional.begin(), optional.end())
    {
    }

    // Declares the archive of an "archive" line.
    void ReadArchiveLine(const std::vector<std::string> &fields, INT32 line);
    // Declares the flattened archive of a flatten line.
    void ReadFlattenLine(const std::vector<std::string> &fields, INT32 line);
    // Stages the file of a file line into its archive or the loose files.
    void ReadFileLine(const std::vector<std::string> &fields, INT32 line);
    // Reports the errors in line order, then the generated files no line packs; true when
    // there was none.
    bool Report(DATA_REPORT &report);

private:
    // Keeps the error of the line.
    void AddError(INT32 line, const std::string &what) { Errors.emplace_back(line, what); }
    // Takes a name the game's look-up will find; false with the error when it may not be found
    // or is taken.
    bool TakeName(const std::string &name, INT32 line);
    // Sets the entry's bytes from the file field as written; false with the error when there
    // are none.
    bool ReadBytes(PAK_ARCHIVE_ENTRY &entry, const std::string &field, INT32 line);

    // Filled directly, through friendship, while lines are read: what earlier lines declared is
    // found here by later ones.
    DATA_PACK_LIST &List;
    const DATA_FOLDER &DataFolder;
    const DATA_GENERATED_FILE_TABLE &Generated;
    // The files drawn once the run folder is staged, and those a line places.
    const std::set<std::string> Drawn;
    // The files made once the run folder is staged only when a line names them whole.
    const std::set<std::string> Optional;
    // Compared with Drawn in Report to find drawn files that no line places. Optional names get in
    // as well when a line places them, without effect there.
    std::set<std::string> PlacedDrawnNames;
    LINE_ERROR_ARRAY Errors;
    // Every name the look-up could find in the PC folder, with the line that made it.
    std::map<std::string, INT32> NameLines;
    // The generated files that a line packs.
    std::set<std::string> PackedGeneratedNames;
};

// Checks the line from its form to its meaning and takes the name last, so a line refused earlier
// does not block that name for another line. An archive that is refused never enters the list, and
// file lines that name it then report it as not declared.
void DATA_PACK_LINE_READER::ReadArchiveLine(const std::vector<std::string> &fields, INT32 line)
{
    if (fields.size() < 2 || fields.size() > 3)
    {
        AddError(line, "an archive line takes a name and at most one option");
        return;
    }
    DATA_PACK pack;
    pack.Path = GetBackslashPath(fields[1]);
    pack.Line = line;
    const std::string name = GetPathFileName(pack.Path);
    // For "AUDIO\interface_sounds.pak" the directory is "AUDIO\" and the name
    // "interface_sounds.pak"; both parts must pass. An archive directly in the PC folder has an
    // empty directory, which is accepted.
    if (!IsLogicalDirectory(GetPathDirectory(pack.Path)) || !IsLogicalFileName(name) ||
        !HasSuffix(name, ".pak"))
    {
        AddError(line, "an archive is a lower-case .pak name below upper-case folders: " + fields[1]);
        return;
    }
    if (fields.size() == 3)
    {
        if (fields[2] == "compressed")
            pack.ItIsCompressed = true;
        else if (fields[2] == "flattened")
            pack.ItIsFlattened = true;
        else
        {
            AddError(line, "unknown archive option (compressed or flattened): " + fields[2]);
            return;
        }
    }
    // Both sides must agree: "x_flattened.pak" without the option is refused, and so is "x.pak"
    // with it. Other steps can then rely on either the name or the flag.
    if (pack.ItIsFlattened != HasSuffix(name, FLATTENED_SUFFIX))
    {
        AddError(line, std::string("an archive is flattened when, and only when, its name ends in ") +
                           FLATTENED_SUFFIX + ": " + pack.Path);
        return;
    }
    // Tested before TakeName so that the same path declared twice gets this message. The same file
    // name in another folder passes here and is refused by TakeName.
    if (const DATA_PACK *other = List.FindPack(pack.Path))
    {
        AddError(line, "archive declared twice (line " + std::to_string(other->Line) + "): " + pack.Path);
        return;
    }
    if (TakeName(name, line))
        List.Packs.push_back(pack);
}

// Runs in the second pass, so the plain archive may be declared below this line. The flattened
// archive goes into its own vector and not into Packs, which means FindPack does not find it and
// Write does not write it.
void DATA_PACK_LINE_READER::ReadFlattenLine(const std::vector<std::string> &fields, INT32 line)
{
    if (fields.size() != 4)
    {
        AddError(line, "a flatten line takes the flattened archive, its plain archive and the loader");
        return;
    }
    DATA_FLATTENED_ARCHIVE archive;
    archive.Path = GetBackslashPath(fields[1]);
    archive.Line = line;
    const std::string name = GetPathFileName(archive.Path);
    if (!IsLogicalDirectory(GetPathDirectory(archive.Path)) || !IsLogicalFileName(name) ||
        !HasSuffix(name, FLATTENED_SUFFIX))
    {
        AddError(line, std::string("a flattened archive is a lower-case name ending in ") + FLATTENED_SUFFIX +
                           " below upper-case folders: " + fields[1]);
        return;
    }
    // Points into List.Packs; it stays valid because archives are added only in the first pass.
    const DATA_PACK *source = List.FindPack(GetBackslashPath(fields[2]));
    // An archive declared with the flattened option has no entries to flatten, so it counts as no
    // plain archive at all.
    if (source == nullptr || source->ItIsFlattened)
    {
        AddError(line, "plain archive not declared: " + fields[2]);
        return;
    }
    if (GetPathDirectory(source->Path) != GetPathDirectory(archive.Path))
    {
        AddError(line, "a flattened archive is written beside its plain archive: " + archive.Path);
        return;
    }
    archive.SourcePath = source->Path;
    archive.Loader = FindFlattenLoader(fields[3]);
    if (archive.Loader == nullptr)
    {
        AddError(line, "unknown loader (" + GetFlattenLoaderNames() + "): " + fields[3]);
        return;
    }
    std::vector<std::string> names;
    // The loader fills the names it mounts for this archive name; none means that a file written
    // under this name would not be loaded by it.
    archive.Loader->GetNames(names, name);
    if (names.empty())
    {
        AddError(line, "the game's " + fields[3] + " load mounts no flattened archive of this name: " + name);
        return;
    }
    archive.RecordPath =
        PERSISTENT_FLATTENED_READ_RECORD::GetRecordPath(GetPrimitiveText(archive.Path)).GetCharacters();
    // The line puts two files beside each other, the archive and its read record, so both names
    // must be free. The record's name is tried only when the archive's was taken.
    if (TakeName(name, line) && TakeName(GetPathFileName(archive.RecordPath), line))
        List.FlattenedArchives.push_back(archive);
}

// Handles one file, or a pattern by calling itself once for each matching name. The bytes are read
// before the archive and directory are checked, and the name is taken last, just before the file
// is stored or its place noted.
void DATA_PACK_LINE_READER::ReadFileLine(const std::vector<std::string> &fields, INT32 line)
{
    if (fields.size() != 3)
    {
        AddError(line, "expected a file, its archive or \"loose\", and its logical directory");
        return;
    }
    const std::string file = GetBackslashPath(fields[0]);
    const std::string prefix = DATA_PACK_LIST::GENERATED_PREFIX;
    if (file.find('*') != std::string::npos)
    {
        const size_t star = file.find('*');
        // For "generated\a*.txt" the prefix has 10 characters and the star is at 11, so the start
        // is the one character "a" and the suffix ".txt". The two minimums keep substr in range
        // when the star comes before the prefix ends: "*.txt" gives position 5 and length 0, and
        // is refused just below.
        const std::string start =
            file.substr(std::min(file.size(), prefix.size()), star - std::min(star, prefix.size()));
        const std::string suffix = file.substr(star + 1);
        // Refuses a pattern on a source file, a star inside the prefix, an empty end and a second
        // star.
        if (file.compare(0, prefix.size(), prefix) != 0 || star < prefix.size() || suffix.empty() ||
            suffix.find('*') != std::string::npos)
        {
            AddError(line,
                     "only generated files take a pattern, the start of their names, '*' then the end: " +
                         fields[0]);
            return;
        }
        std::vector<std::string> named_fields = fields;
        bool it_matches = false;
        // The set merges drawn and generated names in name order, without duplicates. Optional
        // names are left out on purpose of the rule that a pattern does not place them.
        std::set<std::string> names = Drawn;
        for (const auto &[name, bytes] : Generated)
            names.insert(name);
        for (const std::string &name : names)
        {
            // The length test keeps start and end from sharing characters: start "ab" and end "bc"
            // do not match "abc", which has 3 characters where 4 are needed.
            if (name.size() >= start.size() + suffix.size() && name.compare(0, start.size(), start) == 0 &&
                HasSuffix(name, suffix))
            {
                named_fields[0] = prefix + name;
                // Each match is treated as if the line named it whole, with the same archive,
                // directory and line number. One that is refused adds its own error and the others
                // go on.
                ReadFileLine(named_fields, line);
                it_matches = true;
            }
        }
        if (!it_matches)
            AddError(line, "no generator makes a file whose name " +
                               (start.empty() ? std::string() : "begins with " + start + " and ") +
                               "ends in " + suffix);
        return;
    }
    PAK_ARCHIVE_ENTRY entry;
    // A drawn file has no bytes yet, so ReadBytes is skipped for it and only its place is kept.
    const bool it_is_drawn =
        file.compare(0, prefix.size(), prefix) == 0 &&
        (Drawn.count(file.substr(prefix.size())) != 0 || Optional.count(file.substr(prefix.size())) != 0);
    if (!it_is_drawn && !ReadBytes(entry, fields[0], line))
        return;
    // The source's folders are dropped: "CONFIG/Game.txt" becomes "game.txt". Two sources of the
    // same name in different folders therefore clash in TakeName, even when they go to different
    // archives.
    const std::string name = GetLowercaseText(GetPathFileName(file));
    if (!IsLogicalFileName(name))
    {
        AddError(line, "a file name holds only letters, digits, '_' and '.': " + GetPathFileName(file));
        return;
    }
    const std::string directory = GetBackslashPath(fields[2]);
    // The empty test is needed because IsLogicalDirectory accepts an empty text, while a line must
    // write "\" for no directory.
    if (directory != "\\" && (directory.empty() || !IsLogicalDirectory(directory)))
    {
        AddError(line, "a logical directory is upper-case folders each ending in '\\' (\"\\\" for none): " +
                           fields[2]);
        return;
    }
    // Stays null for a loose file; the steps below tell loose from packed by it.
    DATA_PACK *pack = nullptr;
    if (fields[1] != "loose")
    {
        pack = List.FindPack(GetBackslashPath(fields[1]));
        if (pack == nullptr)
        {
            AddError(line, "archive not declared: " + fields[1]);
            return;
        }
        if (pack->ItIsFlattened)
        {
            AddError(line, "a flattened archive takes no file: " + pack->Path);
            return;
        }
    }
    // Drawn bytes are added by AddDrawnEntries, which knows only archives. This check also
    // guarantees that pack is not null where the drawn place is stored.
    if (it_is_drawn && pack == nullptr)
    {
        AddError(line, "a drawn file goes into an archive: " + fields[0]);
        return;
    }
    if (!TakeName(name, line))
        return;
    // The written "\" turns into an empty directory here, so that directory and file name can
    // simply be joined.
    entry.LogicalDirectory = GetPrimitiveText(directory == "\\" ? std::string() : directory);
    entry.LogicalFileName = GetPrimitiveText(name);
    if (it_is_drawn)
    {
        PlacedDrawnNames.insert(file.substr(prefix.size()));
        List.DrawnPlaces.push_back(DATA_PACK_LIST::DRAWN_PLACE{file.substr(prefix.size()), pack->Path,
                                                               entry.LogicalDirectory, line});
    }
    else if (pack == nullptr)
        List.LooseFiles.push_back(entry);
    else
    {
        // Entries, EntryLines and EntrySources run in parallel, one element each per entry, and
        // must grow together: FindEntrySource uses an index of the first in the last.
        entry.ItIsCompressed = pack->ItIsCompressed;
        pack->Entries.push_back(entry);
        pack->EntryLines.push_back(line);
        // A generated file keeps its "generated\" form and a source takes '/', so the two kinds
        // can be told apart by their text.
        pack->EntrySources.push_back(file.compare(0, prefix.size(), prefix) == 0 ? file : GetSlashPath(file));
    }
}

// Chooses between the generated table and the data folder by the prefix, after turning the field's
// separators to '\', so "generated/x.txt" is a generated file too.
bool DATA_PACK_LINE_READER::ReadBytes(PAK_ARCHIVE_ENTRY &entry, const std::string &field, INT32 line)
{
    const std::string file = GetBackslashPath(field);
    const std::string prefix = DATA_PACK_LIST::GENERATED_PREFIX;
    if (file.compare(0, prefix.size(), prefix) == 0)
    {
        const std::string name = file.substr(prefix.size());
        const auto found = Generated.find(name);
        if (found == Generated.end())
        {
            AddError(line, "no generator makes: " + name);
            return false;
        }
        // Marked as packed even if the line is refused later, so that Report does not add a second
        // complaint about the same file.
        PackedGeneratedNames.insert(name);
        entry.Bytes = found->second;
        return true;
    }
    const std::string source = GetSlashPath(file);
    // Checked before the folder is touched, so a path with ".." is never looked up.
    if (!IsSourcePath(source))
    {
        AddError(line, "a source is a file below DATA: " + field);
        return false;
    }
    // Takes the folder's own message and is then dropped: the failure is kept once, as an error of
    // the packs.txt line, and comes out in line order with the others.
    DATA_REPORT read_report;
    if (!DataFolder.HasFile(source) || !DataFolder.ReadBytes(read_report, source, entry.Bytes))
    {
        AddError(line, "source file not found: " + source);
        return false;
    }
    return true;
}

bool DATA_PACK_LINE_READER::TakeName(const std::string &name, INT32 line)
{
    if (IsForbiddenDataFileName(name))
    {
        AddError(line, "the game must never find a file of this name: " + name);
        return false;
    }
    const auto [found, it_is_new] = NameLines.emplace(name, line);
    if (!it_is_new)
    {
        AddError(line, "file name already used at line " + std::to_string(found->second) + ": " + name);
        return false;
    }
    return true;
}

bool DATA_PACK_LINE_READER::Report(DATA_REPORT &report)
{
    // The two passes add errors out of line order. The sort is stable so that several errors of
    // one line, as a pattern can give, keep the order in which they arose.
    std::stable_sort(Errors.begin(), Errors.end(),
                     [](const auto &left, const auto &right) { return left.first < right.first; });
    for (const auto &[line, what] : Errors)
        report.AddSourceError(DATA_PACK_LIST::FILE_PATH, line, what);
    bool it_succeeded = Errors.empty();
    for (const auto &[name, bytes] : Generated)
    {
        if (PackedGeneratedNames.count(name) == 0)
        {
            report.AddSourceError(DATA_PACK_LIST::FILE_PATH, 0, "generated file in no archive: " + name);
            it_succeeded = false;
        }
    }
    // Optional files are not checked, as they may go without a place.
    for (const std::string &name : Drawn)
    {
        if (PlacedDrawnNames.count(name) == 0)
        {
            report.AddSourceError(DATA_PACK_LIST::FILE_PATH, 0, "drawn file in no archive: " + name);
            it_succeeded = false;
        }
    }
    return it_succeeded;
}

bool IsForbiddenDataFileName(const std::string &name)
{
    // Compared in lower case, so a name is forbidden however its letters are written.
    const std::string lowercase = GetLowercaseText(name);
    return lowercase == "diza_initialize.pak" || lowercase == "state_chart.bin";
}

bool DATA_PACK_LIST::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder,
                          const DATA_GENERATED_FILE_TABLE &generated, const std::vector<std::string> &drawn,
                          const std::vector<std::string> &optional)
{
    // Emptied before the file is read, so a list that is read again holds nothing of the former
    // reading, even when the file cannot be read. Streams is kept.
    Packs.clear();
    FlattenedArchives.clear();
    LooseFiles.clear();
    DrawnPlaces.clear();
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, FILE_PATH, lines))
        return false;
    DATA_PACK_LINE_READER reader(*this, data_folder, generated, drawn, optional);
    // The archives first, so that a file may name an archive declared below it.
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const std::vector<std::string> fields = GetLineFields(lines[index]);
        if (!fields.empty() && fields[0] == "archive")
            reader.ReadArchiveLine(fields, INT32(index + 1));
    }
    // Packs no longer grows from here on, which keeps the pointers that FindPack gives to the line
    // methods valid.
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const std::vector<std::string> fields = GetLineFields(lines[index]);
        if (!fields.empty() && fields[0] == "flatten")
            reader.ReadFlattenLine(fields, INT32(index + 1));
        else if (!fields.empty() && fields[0] != "archive")
            reader.ReadFileLine(fields, INT32(index + 1));
    }
    // On false the vectors still hold what was accepted, so the answer must be checked before the
    // list is used.
    return reader.Report(report);
}

// Compares the path exactly, so callers pass it with '\' and in the case declared. The pointer
// leads into Packs and lasts until that vector is changed by another Read.
const DATA_PACK *DATA_PACK_LIST::FindPack(const std::string &path) const
{
    for (const DATA_PACK &pack : Packs)
        if (pack.Path == path)
            return &pack;
    return nullptr;
}

DATA_PACK *DATA_PACK_LIST::FindPack(const std::string &path)
{
    // as_const selects the const overload; without it this method would call itself without end.
    // Casting const away is allowed because this object is not const here.
    return const_cast<DATA_PACK *>(std::as_const(*this).FindPack(path));
}

// Searches archives in the order declared and gives the first match. Loose files are not searched,
// and a drawn file is found only after AddDrawnEntries.
std::string DATA_PACK_LIST::FindEntrySource(const std::string &file_name) const
{
    const std::string name = GetLowercaseText(file_name);
    for (const DATA_PACK &pack : Packs)
    {
        for (size_t index = 0; index < pack.Entries.size(); ++index)
        {
            if (name == pack.Entries[index].LogicalFileName.GetCharacters())
                return pack.EntrySources[index];
        }
    }
    return "";
}

bool DATA_PACK_LIST::AddRootEntries(const std::string &path, const DATA_GENERATED_FILE_TABLE &files)
{
    DATA_PACK *pack = FindPack(path);
    if (pack == nullptr)
        return false;
    for (const auto &[name, bytes] : files)
    {
        // The logical directory is left unset, which puts the entry at the archive's root.
        PAK_ARCHIVE_ENTRY entry;
        entry.LogicalFileName = GetPrimitiveText(GetLowercaseText(name));
        entry.Bytes = bytes;
        entry.ItIsCompressed = pack->ItIsCompressed;
        pack->Entries.push_back(entry);
        // No line names these files, so the line that declares the archive stands in for one.
        pack->EntryLines.push_back(pack->Line);
        pack->EntrySources.push_back(GENERATED_PREFIX + name);
    }
    return true;
}

// Lets a caller ask, after Read, whether an optional file has a place. The name is compared as
// written after the prefix, not in lower case.
bool DATA_PACK_LIST::PlacesDrawnFile(const std::string &name) const
{
    return std::any_of(DrawnPlaces.begin(), DrawnPlaces.end(),
                       [&](const DRAWN_PLACE &place) { return place.Name == name; });
}

// Gives each drawn file the bytes it lacked in Read, using the place its line left. Entries are
// appended, not replaced, so passing a file twice would store it twice.
bool DATA_PACK_LIST::AddDrawnEntries(const DATA_GENERATED_FILE_TABLE &files,
                                     std::set<std::string> &pack_paths)
{
    for (const auto &file : files)
    {
        const std::string &name = file.first;
        const auto &bytes = file.second;
        // At most one place fits, since TakeName refuses a second line for the same name.
        const auto place = std::find_if(DrawnPlaces.begin(), DrawnPlaces.end(),
                                        [&](const DRAWN_PLACE &candidate) { return candidate.Name == name; });
        DATA_PACK *pack = place != DrawnPlaces.end() ? FindPack(place->PackPath) : nullptr;
        // Covers both a file without a place and a place whose archive is not found. Files handled
        // before this one stay added.
        if (pack == nullptr)
            return false;
        PAK_ARCHIVE_ENTRY entry;
        entry.LogicalDirectory = place->LogicalDirectory;
        entry.LogicalFileName = GetPrimitiveText(GetLowercaseText(name));
        entry.Bytes = bytes;
        entry.ItIsCompressed = pack->ItIsCompressed;
        pack->Entries.push_back(entry);
        pack->EntryLines.push_back(place->Line);
        pack->EntrySources.push_back(GENERATED_PREFIX + name);
        // Tells the caller which archives have changed and need WritePack; the set names an
        // archive once however many files it took.
        pack_paths.insert(pack->Path);
    }
    return true;
}

bool DATA_PACK_LIST::WritePack(std::string &message, const std::string &path,
                               const PRIMITIVE_TEXT &archive_path) const
{
    const DATA_PACK *pack = FindPack(path);
    if (pack == nullptr)
    {
        message = "not declared";
        return false;
    }
    // Streams is mutable so that this const method can share it with Write, letting unchanged
    // compressed entries reuse their streams.
    return BuildPakArchiveFromEntries(message, pack->Entries, archive_path, &Streams);
}

// Goes on after a failure, so one run reports each archive and file that could not be written.
bool DATA_PACK_LIST::Write(DATA_REPORT &report, const PRIMITIVE_TEXT &pc_folder_path) const
{
    const std::string pc_folder = pc_folder_path.GetCharacters();
    // Makes the folder that holds the given path, not the path itself: "AUDIO\x.pak" makes
    // "AUDIO\" below PC, and "" makes the PC folder. The texts are joined directly, which is why
    // the PC path must end with '\'.
    const auto make_folder = [&](const std::string &relative_path)
    {
        const std::string folder = pc_folder + GetPathDirectory(relative_path);
        if (PERSISTENT_PHYSICAL_SYSTEM::CreateDirectoryPath(GetPrimitiveText(folder)))
            return true;
        report.AddRunError("PC/" + GetSlashPath(GetPathDirectory(relative_path)), "folder cannot be made");
        return false;
    };
    bool it_succeeded = make_folder("");
    for (const DATA_PACK &pack : Packs)
    {
        if (!make_folder(pack.Path))
        {
            it_succeeded = false;
            continue;
        }
        std::string message;
        const PRIMITIVE_TEXT archive_path = GetPrimitiveText(pc_folder + pack.Path);
        // A flattened archive has no entries and a builder of its own, which needs neither entries
        // nor streams.
        const bool it_is_written =
            pack.ItIsFlattened ? BuildEmptyFlattenedPakArchive(message, archive_path)
                               : BuildPakArchiveFromEntries(message, pack.Entries, archive_path, &Streams);
        if (!it_is_written)
        {
            report.AddRunError("PC/" + GetSlashPath(pack.Path), message);
            it_succeeded = false;
        }
    }
    for (const PAK_ARCHIVE_ENTRY &file : LooseFiles)
    {
        // The logical directory is empty or ends with '\', so joining gives a path such as
        // "COMMON\x.txt". The bytes are written as they were read, without compression.
        const std::string relative_path =
            std::string(file.LogicalDirectory.GetCharacters()) + file.LogicalFileName.GetCharacters();
        if (!make_folder(relative_path))
        {
            it_succeeded = false;
            continue;
        }
        if (!PhysicalWriteBytes(file.Bytes, GetPrimitiveText(pc_folder + relative_path)))
        {
            report.AddRunError("PC/" + GetSlashPath(relative_path), "cannot be written");
            it_succeeded = false;
        }
    }
    return it_succeeded;
}
