#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class META_STREAM;

// The header word in front of every variable field: bits 0-15 the field identifier (an index
// of the stack table, 0xFFFF for none), bits 16-30 the number of bindings that point at the
// field, bit 31 ItHasChanged, raised by every effective change and cleared by the consumer.
class VARIABLE_FIELD
{
public:
    static constexpr UINT32 IDENTIFIER_MASK = 0x0000FFFFu;
    static constexpr UINT32 BINDING_COUNT_MASK = 0x7FFF0000u;
    static constexpr UINT32 CHANGED_FLAG = 0x80000000u;
    static constexpr UINT32 BINDING_COUNT_ONE = 0x00010000u;
    // The identifier of an unnamed field.
    static constexpr UINT16 NO_IDENTIFIER = 0xFFFF;

    // The header word.
    UINT32 Header;

    // Unnamed, no binding, changed: 0x8000FFFF.
    VARIABLE_FIELD() : Header(CHANGED_FLAG | NO_IDENTIFIER) {}
    // Named by the identifier, no binding, changed: 0x8000iiii.
    explicit VARIABLE_FIELD(UINT16 identifier) : Header(CHANGED_FLAG | identifier) {}
    // The source's identifier, no binding, changed: bindings are never copied.
    VARIABLE_FIELD(const VARIABLE_FIELD &other) : Header(CHANGED_FLAG | (other.Header & IDENTIFIER_MASK)) {}

    // Returns the field identifier, 0xFFFF when unnamed.
    UINT16 GetIdentifier() const { return UINT16(Header & IDENTIFIER_MASK); }
    // Replaces the identifier; the count and the flag stay.
    void SetIdentifier(UINT16 identifier) { Header = (Header & ~IDENTIFIER_MASK) | identifier; }
    // Returns the number of bindings that point at the field.
    INT32 GetBindingCount() const { return INT32((Header & BINDING_COUNT_MASK) >> 16); }
    // Adds one binding, modulo 2^15; the identifier and the flag stay.
    void IncrementBindingCount()
    {
        Header = (Header & ~BINDING_COUNT_MASK) | ((Header + BINDING_COUNT_ONE) & BINDING_COUNT_MASK);
    }
    // Removes one binding; an unpaired removal at 0 is reported and keeps 0.
    void DecrementBindingCount();
    // Tells whether the value changed since the consumers last took it into account.
    bool ItHasChanged() const { return (Header & CHANGED_FLAG) != 0; }
    // Raises the change flag.
    void SetItHasChanged() { Header |= CHANGED_FLAG; }
    // Clears the change flag.
    void ClearItHasChanged() { Header &= ~CHANGED_FLAG; }

    // Returns the name of the field's stack-table entry, "" when unnamed.
    const char *GetNameCharacters() const;
    // Declares that the field is computed from the supplier: does nothing.
    void AddSupplier(VARIABLE_FIELD &) {}
    // Withdraws such a declaration: does nothing.
    void RemoveSupplier(VARIABLE_FIELD &) {}

    // Writes the field's name (empty when unnamed); or reads a name, enters it in the stack
    // table when new, takes its identifier (none for the empty name) and raises the flag. The
    // binding count stays; nothing while an error is pending or when the read fails.
    void SerializeName(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()

protected:
    // The header belongs to the field: assigning contents leaves it alone.
    VARIABLE_FIELD &operator=(const VARIABLE_FIELD &) { return *this; }
};

static_assert(sizeof(VARIABLE_FIELD) == 4);
