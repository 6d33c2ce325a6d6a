#pragma once

#include "TOOLS/DATA/READER/data_flattened_archive.h"
#include "TOOLS/DATA/READER/data_pack.h"
#include "TOOLS/DATA/data_generated_file_table.h"
#include "TOOLS/PAK/pak_archive_builder.h"

#include <set>
#include <string>
#include <vector>

class DATA_FOLDER;
class DATA_REPORT;

// What goes into the run folder's PC folder, read from "PACK/packs.txt" of the data folder.
// Outside comments ('#' to the end of the line) and blank lines, each line is either
//     archive NAME [compressed | flattened]
// declaring an archive below PC ("AUDIO\interface_sounds.pak"), or
//     flatten NAME ARCHIVE LOADER
// declaring a flattened archive below PC, written with its read record (NAME with the extension
// ".reads") while the game's load of the name (DATA_FLATTEN_LOADER) reads the declared ARCHIVE
// beside it, or
//     FILE  ARCHIVE-or-loose  DIRECTORY
// naming a source below the data folder ("CONFIG/game.txt") or a generated file
// ("generated\french_dictionary.txt"), the archive that stores it or "loose" for a file of the
// PC folder, and its upper-case logical directory ("COMMON\", "\" for none), which for a loose
// file is its folder below PC; "generated\START*END" names every generated file whose name
// begins with START (which may be empty) and ends in END, in name order. Logical file names are the files'
// names in lower case. A generated file may be one drawn once the run folder is staged: its line
// places it in an archive, which takes it when it is drawn.
class DATA_PACK_LIST
{
public:
    // The file read, below the data folder.
    static constexpr const char *FILE_PATH = "PACK/packs.txt";
    // The prefix of generated files.
    static constexpr const char *GENERATED_PREFIX = "generated\\";

    // Where a line places a drawn file: its name, its archive and logical directory, the line.
    struct DRAWN_PLACE
    {
        std::string Name;
        std::string PackPath;
        PRIMITIVE_TEXT LogicalDirectory;
        INT32 Line = 0;
    };

    // Reads packs.txt and the bytes of every file it names, sources from the data folder and
    // generated files from the table, and the places of the drawn files (names of generated
    // files, which every archive lacks until AddDrawnEntries): each drawn file needs a line, an
    // optional one is placed only by a line naming it whole, never by a pattern. Every error of
    // the file is reported, in line order, before the answer: false when there was any.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder, const DATA_GENERATED_FILE_TABLE &generated,
              const std::vector<std::string> &drawn = {}, const std::vector<std::string> &optional = {});

    // Writes every archive and loose file below the PC folder (a physical path ending with
    // '\'), through the archive builder; false with the errors reported.
    bool Write(DATA_REPORT &report, const PRIMITIVE_TEXT &pc_folder_path) const;
    // Writes the declared archive of the path again to the physical path, through the archive
    // builder; false with the builder's message. Entries compressed before with the same bytes
    // keep their streams.
    bool WritePack(std::string &message, const std::string &path, const PRIMITIVE_TEXT &archive_path) const;

    // Adds the files after the entries of the declared archive of the path, at its root, stored
    // as it stores its entries and named by their names in lower case, as generated files; false
    // when packs.txt declares no such archive.
    bool AddRootEntries(const std::string &path, const DATA_GENERATED_FILE_TABLE &files);
    // Tells whether a line places the drawn file of the name.
    bool PlacesDrawnFile(const std::string &name) const;
    // Adds the drawn files to the archives where packs.txt places them, and the paths of those
    // archives to the set; false when a file has no place.
    bool AddDrawnEntries(const DATA_GENERATED_FILE_TABLE &files, std::set<std::string> &pack_paths);

    // The archives, in the order declared.
    const std::vector<DATA_PACK> &GetPacks() const { return Packs; }
    // The archive of the path below PC ("AUDIO\\x.pak"); null when packs.txt declares none.
    const DATA_PACK *FindPack(const std::string &path) const;
    // The flattened archives, in the order declared.
    const std::vector<DATA_FLATTENED_ARCHIVE> &GetFlattenedArchives() const { return FlattenedArchives; }
    // The loose files; each logical directory is the file's folder below PC.
    const std::vector<PAK_ARCHIVE_ENTRY> &GetLooseFiles() const { return LooseFiles; }
    // The file as packs.txt names it ("CONFIG/x.txt") of the archive entry whose logical file
    // name is the name in lower case; "" when no archive holds one.
    std::string FindEntrySource(const std::string &file_name) const;

private:
    friend class DATA_PACK_LINE_READER;

    // The archive of the path, to complete while packs.txt is read.
    DATA_PACK *FindPack(const std::string &path);

    std::vector<DATA_PACK> Packs;
    std::vector<DATA_FLATTENED_ARCHIVE> FlattenedArchives;
    std::vector<PAK_ARCHIVE_ENTRY> LooseFiles;
    std::vector<DRAWN_PLACE> DrawnPlaces;
    // The streams of the compressed entries written so far.
    mutable PAK_STREAM_STORE Streams;
};

// Tells whether the game must never find a file of the name: the unflattened start-up archive
// (its presence would make the game write a flattened one) and the compiled pair-state graph.
bool IsForbiddenDataFileName(const std::string &name);
