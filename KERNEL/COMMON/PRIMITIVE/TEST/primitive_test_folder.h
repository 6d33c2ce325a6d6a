#pragma once

#include "HOST/TEST/host_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

#include <string>

// A fresh test folder (HOST_TEST_FOLDER) whose files are also reached by relative physical
// paths (".\folder\name").
class TEST_FOLDER : public HOST_TEST_FOLDER
{
public:
    explicit TEST_FOLDER(const std::string &name) : HOST_TEST_FOLDER(name) {}

    // The physical path of a file below the folder, '\' separated ("" for the folder).
    PRIMITIVE_TEXT GetPhysicalPath(const std::string &relative_path = "") const
    {
        std::string path = ".\\" + GetName() + "\\" + relative_path;
        for (char &character : path)
        {
            if (character == '/')
                character = '\\';
        }
        return PRIMITIVE_TEXT(path.c_str());
    }
};
