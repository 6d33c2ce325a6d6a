/*
 * Builds the meta types of the script classes by calling their static getters from one function,
 * which is registered as the init step of the module entry BUILD_SCRIPT.
 */
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_file.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_evaluator.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table_ref.h"
#include "KERNEL/COMMON/SCRIPT/DEBUG/script_log.h"
#include "KERNEL/COMMON/SCRIPT/DEBUG/script_watch_system.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_evaluator.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_value.h"

namespace
{
// Builds the types of the configuration scripts and their values.
void BuildScriptTypes()
{
    // The returned types are dropped: the calls are made for what they build.
    SCRIPT_CONFIGURATION::GetStaticMetaType();
    SCRIPT_PROPERTY_TABLE::GetStaticMetaType();
    SCRIPT_LOG::GetStaticMetaType();
    SCRIPT_PROPERTY_TABLE_REF::GetStaticMetaType();
    SCRIPT_PROPERTY_EVALUATOR::GetStaticMetaType();
    SCRIPT_EXPRESSION_VALUE::GetStaticMetaType();
    SCRIPT_EXPRESSION_EVALUATOR::GetStaticMetaType();
    SCRIPT_FUNCTION_EVALUATOR::GetStaticMetaType();
    SCRIPT_VARIABLE_EVALUATOR::GetStaticMetaType();
    SCRIPT_WATCH_SYSTEM::GetStaticMetaType();
    SCRIPT_FILE::GetStaticMetaType();
}
} // namespace

// After the function come the entry's name, its dependencies as one space-separated list, and its
// library. The types are built through the meta system, so META stands among the dependencies.
REGISTER_MODULE_INIT(BuildScriptTypes, "BUILD_SCRIPT", "MEMORY META", "QOR_KERNEL");
