/*
 * Maps a C++ type to the name it is registered under, with the source of the name picked at
 * compile time: classes are asked for it, while the scalar types, having no members to ask, get
 * specialisations.
 */
#pragma once

#include "KERNEL/COMMON/META/COLLECTION/meta_text.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/META/meta_type_description.h"

// Returns the registered name of a type: a class's own registration name.
template <typename TYPE> const char *GetMetaTypeName()
{
    // A class needs just one of the two members; with neither, the call fails to compile unless a
    // specialisation exists.
    if constexpr (requires { TYPE::GetStaticMetaType(); })
        return TYPE::GetStaticMetaType()->GetName().GetCharacters();
    else
        return TYPE::GetTypeDescription().Name;
}

// The scalar types register under their own names.
template <> inline const char *GetMetaTypeName<CHAR>()
{
    return "CHAR";
}
// A full specialisation is an ordinary function, so without inline each source including this
// header would define it again.
template <> inline const char *GetMetaTypeName<UINT8>()
{
    return "UINT8";
}
template <> inline const char *GetMetaTypeName<INT8>()
{
    return "INT8";
}
template <> inline const char *GetMetaTypeName<bool>()
{
    return "bool";
}
template <> inline const char *GetMetaTypeName<UINT16>()
{
    return "UINT16";
}
template <> inline const char *GetMetaTypeName<INT16>()
{
    return "INT16";
}
template <> inline const char *GetMetaTypeName<UINT32>()
{
    return "UINT32";
}
template <> inline const char *GetMetaTypeName<INT32>()
{
    return "INT32";
}
template <> inline const char *GetMetaTypeName<REAL32>()
{
    return "REAL32";
}
template <> inline const char *GetMetaTypeName<REAL64>()
{
    return "REAL64";
}
