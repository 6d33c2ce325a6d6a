#pragma once

#include "TOOLS/PAK/pak_archive_entry.h"

#include <map>
#include <string>
#include <vector>

// Builds a plain .pak archive from every file below a folder: each file becomes an entry whose
// logical directory is its folder below the root, upper case and ending with '\' (empty at the
// root), and whose logical file name is its name in lower case. Folders are taken breadth
// first in sorted order, files before subfolders. With it_compresses every entry is stored as
// its zlib stream, made by the engine's zipper. The checksum entry ends it, as below. Paths are physical
// (".\DATA\", "Z:\tmp\x.pak"). False with a message when a file cannot be read or the archive cannot be
// written; no error stays pending.
bool BuildPakArchive(std::string &message, const PRIMITIVE_TEXT &folder_path,
                     const PRIMITIVE_TEXT &archive_path, bool it_compresses = false);

// The zlib streams of compressed entries written before, by logical path with the bytes they
// were made from: an archive written again through the same store compresses only the entries
// whose bytes changed, and stores the same streams.
struct PAK_STREAM_STORE
{
    struct STREAM
    {
        PRIMITIVE_UINT8_ARRAY Bytes;
        PRIMITIVE_UINT8_ARRAY Stream;
    };
    std::map<std::string, STREAM> Streams;
};

// Writes a plain .pak archive of the entries, in their order, straight to the physical path:
// each entry's table texts as given, its bytes stored as they are or as their zlib stream, then
// the checksum entry ("archive_checksums.crc": the CRC-32 of the table and of each entry's
// stored bytes), whose bytes end the archive. With a store, an entry whose bytes the store
// holds keeps its stream, and each stream made is kept in it. False with a message when an
// entry cannot be compressed, the archive would pass 2 GiB or it cannot be written; no error
// stays pending.
bool BuildPakArchiveFromEntries(std::string &message, const std::vector<PAK_ARCHIVE_ENTRY> &entries,
                                const PRIMITIVE_TEXT &archive_path, PAK_STREAM_STORE *store = nullptr);

// Writes a flattened .pak archive without entries to the physical path: the first word is the
// end of the empty table, and the data is the zlib stream of no bytes. Mounted, it adds no file.
// False with a message when it cannot be written; no error stays pending.
bool BuildEmptyFlattenedPakArchive(std::string &message, const PRIMITIVE_TEXT &archive_path);

// Reads the table of the archive into lines "logical path, first byte index, byte count, stored
// byte count, compressed", one per file, then "(checksums)" when a plain archive ends with its
// checksum entry and "(flattened)" for a flattened archive; false with a message when the table
// cannot be read.
bool ListPakArchive(std::vector<std::string> &lines, std::string &message,
                    const PRIMITIVE_TEXT &archive_path);

// A command-line path in the engine's syntax: '/' becomes '\', an absolute POSIX path goes
// through drive Z (rooted at "/"), a relative one gets ".\" before it.
PRIMITIVE_TEXT GetPakPhysicalPath(const std::string &path);
