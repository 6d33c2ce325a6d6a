#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"

#include <gtest/gtest.h>

#include <string>

// A fresh folder under the test's working folder (the build folder), named after the running
// test and removed with its content when the object goes. Files are reached through relative
// physical paths (".\folder\name").
class PERSISTENT_TEST_FOLDER : public TEST_FOLDER
{
public:
    PERSISTENT_TEST_FOLDER() : TEST_FOLDER(GetTestName()) {}

private:
    // The folder name of the running test.
    static std::string GetTestName()
    {
        const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
        return std::string("persistent_test_") + test->test_suite_name() + "_" + test->name();
    }
};
