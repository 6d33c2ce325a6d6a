#pragma once

#include "HOST/FILE/host_file_system.h"

#include <string>

// Fills the information of a POSIX path, which is not mapped again; false when nothing
// exists there. For the host's own files only.
bool GetPosixFileInformation(const std::string &posix_path, HOST_FILE_INFORMATION &information);
