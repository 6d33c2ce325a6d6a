/*
 * Turns each finding into one finished line of text as it is added, so the place of an error
 * survives only as its prefix, and later queries and printing work on that text.
 */
#include "TOOLS/DATA/data_report.h"

#include <cstdio>

void DATA_REPORT::AddSourceError(const std::string &file, INT32 line, const std::string &what)
{
    std::string error = "DATA/" + file;
    if (line > 0)
        error += ":" + std::to_string(line);
    Errors.push_back(error + ": " + what);
}

void DATA_REPORT::AddRunError(const std::string &path, const std::string &what)
{
    Errors.push_back("RUN/" + path + ": " + what);
}

void DATA_REPORT::AddError(const std::string &what)
{
    Errors.push_back(what);
}

void DATA_REPORT::Add(const DATA_REPORT &other)
{
    Errors.insert(Errors.end(), other.Errors.begin(), other.Errors.end());
    Notes.insert(Notes.end(), other.Notes.begin(), other.Notes.end());
}

// Matches the prefix that AddRunError writes. The closing ": " makes the path match whole: an
// error for "PC/a.pak.tmp" does not count for "PC/a.pak".
bool DATA_REPORT::HasRunError(const std::string &path) const
{
    const std::string start = "RUN/" + path + ": ";
    for (const std::string &error : Errors)
    {
        if (error.compare(0, start.size(), start) == 0)
            return true;
    }
    return false;
}

// Notes come before errors, whatever the order they were added in.
void DATA_REPORT::Print(const char *program_name) const
{
    for (const std::string &note : Notes)
        std::printf("%s: %s\n", program_name, note.c_str());
    // Errors start on a line of their own even when both streams go to one file.
    std::fflush(stdout);
    for (const std::string &error : Errors)
        std::fprintf(stderr, "%s: %s\n", program_name, error.c_str());
}
