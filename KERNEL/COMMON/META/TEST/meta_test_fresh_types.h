#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"

#include <string>

// While it lives, the types whose names start with the prefix are out of the type table and
// out of their builders, so that what the test builds under that prefix is built anew; its end
// drops what was built and puts the former types back.
class META_TEST_FRESH_TYPES
{
public:
    explicit META_TEST_FRESH_TYPES(const char *prefix) : Prefix(prefix)
    {
        META_TYPE_TABLE::GetInstance().TakeOutTypes(prefix, Taken);
    }
    ~META_TEST_FRESH_TYPES() { META_TYPE_TABLE::GetInstance().PutBackTypes(Prefix.c_str(), Taken); }
    META_TEST_FRESH_TYPES(const META_TEST_FRESH_TYPES &) = delete;
    META_TEST_FRESH_TYPES &operator=(const META_TEST_FRESH_TYPES &) = delete;

private:
    std::string Prefix;
    META_TYPE_TABLE::TAKEN_TYPES Taken;
};
