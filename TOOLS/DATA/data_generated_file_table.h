#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"

#include <map>
#include <string>

// The files the generators make from the sources, by logical file name, in name order.
typedef std::map<std::string, PRIMITIVE_UINT8_ARRAY> DATA_GENERATED_FILE_TABLE;
