#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"

#include <map>
#include <string>

class DATA_FOLDER;
class DATA_REPORT;

// The files the generators make from the sources, by logical file name, in name order.
typedef std::map<std::string, PRIMITIVE_UINT8_ARRAY> DATA_GENERATED_FILE_TABLE;

// Makes every generated file from the sources of the data folder into the table. Each
// generator reports all errors of its sources; false when any generator failed.
bool RunDataGenerators(DATA_REPORT &report, const DATA_FOLDER &data_folder, DATA_GENERATED_FILE_TABLE &table);
