#pragma once

#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "KERNEL/COMMON/META/module_table.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// How DescribeRegistration writes a type.
enum META_TEST_REGISTRATION_FORM
{
    // The bare byte count, the reference flag, and the attribute flags in decimal where they are
    // not the persistent-field flag.
    META_TEST_REGISTRATION_FORM_Short,
    // The byte count followed by " bytes", no reference flag, and every attribute's flags in
    // hexadecimal.
    META_TEST_REGISTRATION_FORM_Long
};

// The registration of a type as a line: byte count, flags, ancestors, item type and attributes
// with their types, offsets and flags. The object flag is the type's answer, which it may take
// from its ancestors and keep on first request.
inline std::string DescribeRegistration(const META_TYPE &type,
                                        META_TEST_REGISTRATION_FORM form = META_TEST_REGISTRATION_FORM_Short)
{
    const bool it_is_long = form == META_TEST_REGISTRATION_FORM_Long;
    std::string line = std::to_string(type.GetByteCount()) + (it_is_long ? " bytes" : "");
    if (type.IsPlaceholder())
        line += " placeholder";
    if (const_cast<META_TYPE &>(type).IsObject())
        line += " object";
    if (type.ItIsSimple())
        line += " simple";
    if (!it_is_long && type.ItIsReference())
        line += " reference";
    for (INT32 index = 0; index < type.GetAncestorCount(); ++index)
        line += std::string(" : ") + type.GetAncestor(index)->GetType()->GetName().GetCharacters();
    if (type.GetItemType() != nullptr)
        line += std::string(" items ") + type.GetItemType()->GetName().GetCharacters();
    for (INT32 index = 0; index < type.GetAttributeCount(); ++index)
    {
        const META_ATTRIBUTE &attribute = *type.GetAttribute(index);
        line += std::string(" ") + attribute.GetName().GetCharacters() + ":" +
                attribute.GetType()->GetName().GetCharacters() + "@" + std::to_string(attribute.GetOffset());
        if (it_is_long)
        {
            char flags[16];
            std::snprintf(flags, sizeof(flags), "0x%02X", attribute.GetFlags());
            line += std::string("/") + flags;
        }
        else if (attribute.GetFlags() != META_ATTRIBUTE_PersistentField)
            line += "/" + std::to_string(attribute.GetFlags());
    }
    return line;
}

// The module entry of the name that has an init function; null when there is none.
inline const MODULE_ENTRY *FindModuleEntry(const char *name)
{
    for (INT32 index = 0; index < GetModuleCount(); ++index)
    {
        if (std::strcmp(GetModuleEntry(index).Name, name) == 0 &&
            GetModuleEntry(index).InitFunction != nullptr)
            return &GetModuleEntry(index);
    }
    return nullptr;
}

// The names of the registered types that start with the prefix, in the order they entered the
// table.
inline std::vector<std::string> GetRegisteredTypeNames(const char *prefix)
{
    std::map<INT32, std::string> built;
    META_TYPE_TABLE &table = META_TYPE_TABLE::GetInstance();
    PRIMITIVE_HASH_ITERATOR iterator;
    for (table.StartIteration(iterator); !iterator.IsEmpty(); table.AdvanceIterator(iterator))
    {
        const META_TYPE &type = *META_TYPE_TABLE::GetIteratorType(iterator);
        if (std::strncmp(type.GetName().GetCharacters(), prefix, std::strlen(prefix)) == 0)
            built[type.GetIndex()] = type.GetName().GetCharacters();
    }
    std::vector<std::string> names;
    for (const auto &[index, name] : built)
        names.push_back(name);
    return names;
}

// Writes the value through its type and reads it back into the other instance, on a binary
// stream with header or on a text stream.
inline void WriteAndRead(META_TYPE &type, void *value, void *read, TEST_MEMORY_STREAM &stream,
                         bool it_is_text = false)
{
    if (it_is_text)
        stream.OpenTextOutput();
    else
        stream.OpenMetaOutput(false);
    type.Serialize(value, stream);
    stream.Close();
    if (it_is_text)
        stream.OpenTextInput();
    else
        stream.OpenMetaInput();
    type.Serialize(read, stream);
    stream.Close();
}
