/*
 * Succeeds with an empty table, reading no source and reporting nothing.
 */
#include "TOOLS/DATA/data_generator.h"

bool RunDataGenerators(DATA_REPORT &, const DATA_FOLDER &, DATA_GENERATED_FILE_TABLE &table)
{
    table.clear();
    return true;
}
