#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <string>
#include <vector>

// What a run of the data tool has to say: errors, each naming the source file and line
// ("DATA/PACK/packs.txt:12: archive not declared: x.pak") or the run folder's file
// ("RUN/PC/diza.pak: ..."), and notes for the person who builds.
class DATA_REPORT
{
public:
    // Adds "DATA/<file>:<line>: <what>", or "DATA/<file>: <what>" for line 0; the file is a
    // path below the data folder with '/' separators.
    void AddSourceError(const std::string &file, INT32 line, const std::string &what);
    // Adds "RUN/<path>: <what>"; the path is below the run folder with '/' separators.
    void AddRunError(const std::string &path, const std::string &what);
    // Adds an error that belongs to no file.
    void AddError(const std::string &what);
    // Adds a note.
    void AddNote(const std::string &text) { Notes.push_back(text); }
    // Adds the other report's errors and notes.
    void Add(const DATA_REPORT &other);

    // Tells whether any error was added.
    bool HasErrors() const { return !Errors.empty(); }
    // The number of errors added.
    INT32 GetErrorCount() const { return INT32(Errors.size()); }
    // Tells whether an error was added for the file of the path below the run folder, with '/'
    // separators.
    bool HasRunError(const std::string &path) const;
    // The errors, in the order added.
    const std::vector<std::string> &GetErrors() const { return Errors; }
    // The notes, in the order added.
    const std::vector<std::string> &GetNotes() const { return Notes; }

    // Prints the notes to the standard output and the errors to the standard error, each
    // after the program name.
    void Print(const char *program_name) const;

private:
    std::vector<std::string> Errors;
    std::vector<std::string> Notes;
};
