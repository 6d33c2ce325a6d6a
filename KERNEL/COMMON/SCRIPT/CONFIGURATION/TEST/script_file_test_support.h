#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_file.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/TEST/script_evaluator_test_classes.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/TEST/script_preprocessor_test_support.h"

#include <string>
#include <vector>

// Writes the text as "main.txt" of the folder, then opens and executes it into a new script
// file, which is returned.
inline COUNTED_REF_TO_<SCRIPT_FILE> ExecuteScriptText(const SCRIPT_PREPROCESSOR_TEST_FOLDER &folder,
                                                      const std::string &text)
{
    folder.Write("main.txt", text);
    COUNTED_REF_TO_<SCRIPT_FILE> file(new SCRIPT_FILE);
    file->Open("main.txt");
    file->Execute();
    file->Close();
    return file;
}

// The text form of the value at the path, "<none>" when the path has none.
inline std::string GetValueText(SCRIPT_PROPERTY_TABLE &table, const char *path)
{
    const SCRIPT_EXPRESSION_VALUE *value;
    if (!table.FindValue(value, path))
        return "<none>";
    return value->GetText().GetCharacters();
}

// The base of the script file tests: the ready-made rules and the test types exist, the test
// globals start at their first values and no error is pending before or after.
class SCRIPT_FILE_TEST : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        PARSED_GRAMMAR::DefineReadyMadeRules();
        BuildScriptTestTypes();
    }
    void SetUp() override
    {
        TEST_SCRIPT_GLOBALS::Reset();
        ClearPendingError();
    }
    void TearDown() override
    {
        TEST_SCRIPT_GLOBALS::Reset();
        ClearPendingError();
    }
};
