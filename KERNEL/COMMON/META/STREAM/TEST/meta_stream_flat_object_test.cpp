/*
 * Checks how a meta stream stores and reads objects whose types come down to plain fields, and
 * which types it may treat so. Each class below registers a different shape of data: packed,
 * inherited, padded, storing itself, with work after the read, or with a text. The tests compare
 * the bytes from WriteObject with those of a walk made by hand, read objects back, ask
 * META_STREAM_PLAN for flat sizes, and read streams of an older layout or with altered ids. Errors
 * stay pending in shared state, so the helpers return without reporting them and the tests check
 * after each step.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream_plan.h"

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// Plain fields one right after the other.
class TEST_FLAT_POINT : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        // Registration order and memory order agree here, and the fields take 4 + 4 + 2 + 1 = 11
        // bytes with no gap. This is the simplest shape for a flat form.
        type.AddAttribute("Identifier", META_FIELD_OFFSET(TEST_FLAT_POINT, Identifier),
                          GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("X", META_FIELD_OFFSET(TEST_FLAT_POINT, X), GetStaticMetaTypeOf<REAL32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Flags", META_FIELD_OFFSET(TEST_FLAT_POINT, Flags), GetStaticMetaTypeOf<UINT16>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Kind", META_FIELD_OFFSET(TEST_FLAT_POINT, Kind), GetStaticMetaTypeOf<UINT8>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
    }
    INT32 Identifier = 0;
    REAL32 X = 0.0f;
    UINT16 Flags = 0;
    UINT8 Kind = 0;
};
META_DEFINE_CLASS_BUILDER(TEST_FLAT_POINT)
void TEST_FLAT_POINT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_FLAT_POINT", sizeof(TEST_FLAT_POINT), META_OBJECT::GetStaticMetaType());
}

// A base part of plain fields.
class TEST_FLAT_BASE : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        // The 8 bytes of this part are stored ahead of the fields of TEST_FLAT_CHILD.
        type.AddAttribute("Low", META_FIELD_OFFSET(TEST_FLAT_BASE, Low), GetStaticMetaTypeOf<INT32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("High", META_FIELD_OFFSET(TEST_FLAT_BASE, High), GetStaticMetaTypeOf<INT32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
    }
    INT32 Low = 0;
    INT32 High = 0;
};
META_DEFINE_CLASS_BUILDER(TEST_FLAT_BASE)
void TEST_FLAT_BASE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_FLAT_BASE", sizeof(TEST_FLAT_BASE), META_OBJECT::GetStaticMetaType());
}

// Plain fields over a base part of plain fields, with padding and an unsaved field between
// them, and one listed out of place.
class TEST_FLAT_CHILD : public TEST_FLAT_BASE
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        // Stored as Small, Last, After, 1 + 2 + 4 bytes, although After comes before Last in
        // memory. A copy in memory order would put the bytes in the wrong places.
        type.AddAttribute("Small", META_FIELD_OFFSET(TEST_FLAT_CHILD, Small), GetStaticMetaTypeOf<UINT8>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Last", META_FIELD_OFFSET(TEST_FLAT_CHILD, Last), GetStaticMetaTypeOf<INT16>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("After", META_FIELD_OFFSET(TEST_FLAT_CHILD, After), GetStaticMetaTypeOf<INT32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        // Described but not persistent, so it is not stored, and an object read back keeps its
        // initial 0.
        type.AddAttribute("Unsaved", META_FIELD_OFFSET(TEST_FLAT_CHILD, Unsaved),
                          GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_DescribedField);
    }
    // After needs 4-byte alignment, which leaves three bytes of padding behind this field. They
    // must not reach the stream.
    UINT8 Small = 0;
    INT32 After = 0;
    INT32 Unsaved = 0;
    INT16 Last = 0;
};
META_DEFINE_CLASS_BUILDER(TEST_FLAT_CHILD)
void TEST_FLAT_CHILD::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_FLAT_CHILD", sizeof(TEST_FLAT_CHILD),
                        TEST_FLAT_BASE::GetStaticMetaType());
}

// A class that stores itself: its value twice after its identity.
class TEST_FLAT_OWN : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        type.AddAttribute("Value", META_FIELD_OFFSET(TEST_FLAT_OWN, Value), GetStaticMetaTypeOf<INT32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
    }
    // One function serves both directions: SerializeBytes writes from the address given or reads
    // into it, depending on how the stream was opened.
    void Serialize(META_STREAM &stream)
    {
        stream.SerializeObjectIdentity(*this);
        stream.SerializeBytes(&Value, 4);
        // When writing, this holds the second copy of the value. When reading, it takes the four
        // extra bytes, which must be consumed or whatever follows would be read four bytes too
        // early. Being a local, it leaves Value as first read.
        INT32 copy = Value;
        stream.SerializeBytes(&copy, 4);
    }
    INT32 Value = 0;
};
META_DEFINE_CLASS_BUILDER(TEST_FLAT_OWN)
void TEST_FLAT_OWN::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_FLAT_OWN", sizeof(TEST_FLAT_OWN), META_OBJECT::GetStaticMetaType());
}

// Plain fields whose type works out an unsaved field once they are read.
class TEST_FLAT_CHECKED : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        type.AddAttribute("Value", META_FIELD_OFFSET(TEST_FLAT_CHECKED, Value), GetStaticMetaTypeOf<INT32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
    }
    INT32 Value = 0;
    // Not registered, so the stream knows nothing of it. EndSerialize of the type class below
    // fills it.
    INT32 Twice = 0;
};

namespace
{
class TEST_FLAT_CHECKED_TYPE : public META_CLASS_TYPE_OF_<TEST_FLAT_CHECKED>
{
public:
    // Works out Twice from the Value just read, so a Value of 21 gives 42. A reader that moved the
    // fields in one piece and left out this call would leave Twice at 0, which is why the type
    // must have no flat form.
    void EndSerialize(void *address) const override
    {
        // The address comes untyped, so this type class may serve only objects of
        // TEST_FLAT_CHECKED.
        TEST_FLAT_CHECKED &object = *static_cast<TEST_FLAT_CHECKED *>(address);
        object.Twice = object.Value * 2;
    }
};
} // namespace

// The second argument puts TEST_FLAT_CHECKED_TYPE in the place of the usual type class, and with
// it the override of EndSerialize.
META_DEFINE_CLASS_BUILDER(TEST_FLAT_CHECKED, TEST_FLAT_CHECKED_TYPE)
void TEST_FLAT_CHECKED::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_FLAT_CHECKED", sizeof(TEST_FLAT_CHECKED),
                        META_OBJECT::GetStaticMetaType());
}

// Plain fields and a text.
class TEST_FLAT_LABELLED : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        type.AddAttribute("Value", META_FIELD_OFFSET(TEST_FLAT_LABELLED, Value), GetStaticMetaTypeOf<INT32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        // A text has no fixed length, so this one member is enough to deny the whole class a flat
        // form.
        type.AddAttribute("Label", META_FIELD_OFFSET(TEST_FLAT_LABELLED, Label),
                          PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    }
    INT32 Value = 0;
    PRIMITIVE_TEXT Label;
};
META_DEFINE_CLASS_BUILDER(TEST_FLAT_LABELLED)
void TEST_FLAT_LABELLED::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_FLAT_LABELLED", sizeof(TEST_FLAT_LABELLED),
                        META_OBJECT::GetStaticMetaType());
}

namespace
{
// As a size_t it can be added to pointers and vector sizes below without mixing signs.
constexpr size_t HEADER_BYTE_COUNT = size_t(META_STREAM_HEADER_BYTE_COUNT);

// Runs of plain fields of 1, 11, 21, 33 and 6 bytes, parted by padding.
class TEST_FLAT_RUNS : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        // Registered in memory order, so only the padding parts the runs. The stored fields take 1
        // + 11 + 21 + 33 + 6 = 72 bytes.
        type.AddAttribute("A", META_FIELD_OFFSET(TEST_FLAT_RUNS, A), GetStaticMetaTypeOf<UINT8>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("B", META_FIELD_OFFSET(TEST_FLAT_RUNS, B), GetStaticMetaTypeOf<UINT64>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("C", META_FIELD_OFFSET(TEST_FLAT_RUNS, C), GetStaticMetaTypeOf<UINT16>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("D", META_FIELD_OFFSET(TEST_FLAT_RUNS, D), GetStaticMetaTypeOf<UINT8>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("E", META_FIELD_OFFSET(TEST_FLAT_RUNS, E), GetStaticMetaTypeOf<UINT64>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("F", META_FIELD_OFFSET(TEST_FLAT_RUNS, F), GetStaticMetaTypeOf<UINT64>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("G", META_FIELD_OFFSET(TEST_FLAT_RUNS, G), GetStaticMetaTypeOf<UINT32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("H", META_FIELD_OFFSET(TEST_FLAT_RUNS, H), GetStaticMetaTypeOf<UINT8>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("I", META_FIELD_OFFSET(TEST_FLAT_RUNS, I), GetStaticMetaTypeOf<UINT64>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("J", META_FIELD_OFFSET(TEST_FLAT_RUNS, J), GetStaticMetaTypeOf<UINT64>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("K", META_FIELD_OFFSET(TEST_FLAT_RUNS, K), GetStaticMetaTypeOf<UINT64>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("L", META_FIELD_OFFSET(TEST_FLAT_RUNS, L), GetStaticMetaTypeOf<UINT64>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("M", META_FIELD_OFFSET(TEST_FLAT_RUNS, M), GetStaticMetaTypeOf<UINT8>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("N", META_FIELD_OFFSET(TEST_FLAT_RUNS, N), GetStaticMetaTypeOf<UINT32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("O", META_FIELD_OFFSET(TEST_FLAT_RUNS, O), GetStaticMetaTypeOf<UINT16>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
    }
    // The first run, of one byte: B needs a wider alignment and cannot follow directly.
    UINT8 A = 0;
    // The second run: B, C and D take 8 + 2 + 1 = 11 bytes.
    UINT64 B = 0;
    UINT16 C = 0;
    UINT8 D = 0;
    // The third run: E, F, G and H take 8 + 8 + 4 + 1 = 21 bytes.
    UINT64 E = 0;
    UINT64 F = 0;
    UINT32 G = 0;
    UINT8 H = 0;
    UINT64 I = 0;
    UINT64 J = 0;
    UINT64 K = 0;
    UINT64 L = 0;
    UINT8 M = 0;
    // The last run: N and O take 4 + 2 = 6 bytes.
    UINT32 N = 0;
    UINT16 O = 0;
};
META_DEFINE_CLASS_BUILDER(TEST_FLAT_RUNS)
void TEST_FLAT_RUNS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_FLAT_RUNS", sizeof(TEST_FLAT_RUNS), META_OBJECT::GetStaticMetaType());
}

// The bytes after the header of a stream with header, up to its trailer.
std::vector<UINT8> GetBody(const TEST_MEMORY_STREAM &stream)
{
    UINT32 trailer = 0;
    // The last four bytes of the header give the trailer's place, counted from the start of the
    // stream and not from the end of the header. The body therefore ends at begin() + trailer.
    std::memcpy(&trailer, stream.Bytes.data() + HEADER_BYTE_COUNT - 4, 4);
    return std::vector<UINT8>(stream.Bytes.begin() + HEADER_BYTE_COUNT, stream.Bytes.begin() + trailer);
}

// The object written twice through WriteObject (a new object, then its id again).
std::vector<UINT8> WriteThroughStream(META_COUNTED_OBJECT &object)
{
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    stream.WriteObject(object.GetMetaType(), &object);
    stream.WriteObject(object.GetMetaType(), &object);
    stream.Close();
    // An empty result stands for a failed write, whose header cannot be relied on. Two failures
    // would compare equal, so the caller has to check for a pending error before comparing.
    return IsErrorPending() ? std::vector<UINT8>() : GetBody(stream);
}

// The same made by hand: the head of a new object, the walk of its type, then its id.
std::vector<UINT8> WriteThroughWalk(META_COUNTED_OBJECT &object)
{
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    // The high bit marks a new object and the rest is its id, 1 for the first object of a stream.
    stream.WriteUINT32(0x80000001u);
    stream.WriteType(*object.GetMetaType());
    // The walk writes the object's identity and then its fields, through the type and without
    // WriteObject. This is the form that any shortcut in WriteObject has to match.
    object.GetMetaType()->Serialize(&object, stream);
    // The second reference: the bare id, without the high bit, and no type or body after it.
    stream.WriteUINT32(1u);
    stream.Close();
    return IsErrorPending() ? std::vector<UINT8>() : GetBody(stream);
}

// Writes the object as WriteThroughStream does and reads it back, with its second reference.
COUNTED_REF_TO_<META_COUNTED_OBJECT> ReadBack(META_COUNTED_OBJECT &object)
{
    // One stream serves for both directions, its bytes kept between Close and OpenMetaInput.
    // Errors are left pending for the caller to check.
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    stream.WriteObject(object.GetMetaType(), &object);
    stream.WriteObject(object.GetMetaType(), &object);
    stream.Close();
    stream.OpenMetaInput();
    // Takes a counted reference at once, so that the object outlives the stream.
    COUNTED_REF_TO_<META_COUNTED_OBJECT> read(stream.ReadObject(object.GetMetaType()));
    // The stored id has to lead back to the object already made, not to a second one with equal
    // fields.
    if (stream.ReadObject(object.GetMetaType()) != read.Get())
        ADD_FAILURE() << "the second reference reads another object";
    stream.Close();
    return read;
}
} // namespace

// Whatever its type, an object goes out as the head of a new object followed by what its type's
// walk writes, and reads back into the same fields.
TEST(MetaStreamFlatObjects, AnObjectIsStoredAsItsTypesWalkStoresIt)
{
    // The cases differ in how an object is made and compared. All pass through the same loop at
    // the end of the test as META_COUNTED_OBJECT, and Compare casts back to the class that Make
    // created.
    struct CASE
    {
        const char *Name;
        std::function<COUNTED_REF_TO_<META_COUNTED_OBJECT>()> Make;
        // Compares the object read with the one written: "" when they agree.
        std::function<std::string(const META_COUNTED_OBJECT &, const META_COUNTED_OBJECT &)> Compare;
    };
    const CASE cases[] = {
        {"plain fields",
         []
         {
             TEST_FLAT_POINT *point = new TEST_FLAT_POINT();
             // A negative number, a fraction and a value with the high bit of its 16 set show
             // errors of sign, type or width that small positive integers would hide.
             point->Identifier = -7;
             point->X = 2.5f;
             point->Flags = 0xBEEF;
             point->Kind = 9;
             return COUNTED_REF_TO_<META_COUNTED_OBJECT>(point);
         },
         [](const META_COUNTED_OBJECT &read, const META_COUNTED_OBJECT &written)
         {
             const auto &a = static_cast<const TEST_FLAT_POINT &>(read);
             const auto &b = static_cast<const TEST_FLAT_POINT &>(written);
             return a.Identifier == b.Identifier && a.X == b.X && a.Flags == b.Flags && a.Kind == b.Kind
                        ? ""
                        : "fields differ";
         }},
        {"base part, padding and unsaved field",
         []
         {
             TEST_FLAT_CHILD *child = new TEST_FLAT_CHILD();
             // Four different bytes, so that a change of byte order shows.
             child->Low = 0x01020304;
             child->High = -2;
             child->Small = 0xA5;
             child->After = 123456;
             // Must not come back: the comparison expects the 0 of a new object, not this 77.
             child->Unsaved = 77;
             child->Last = -300;
             return COUNTED_REF_TO_<META_COUNTED_OBJECT>(child);
         },
         [](const META_COUNTED_OBJECT &read, const META_COUNTED_OBJECT &written)
         {
             const auto &a = static_cast<const TEST_FLAT_CHILD &>(read);
             const auto &b = static_cast<const TEST_FLAT_CHILD &>(written);
             return a.Low == b.Low && a.High == b.High && a.Small == b.Small && a.After == b.After &&
                            a.Last == b.Last && a.Unsaved == 0
                        ? ""
                        : "fields differ";
         }},
        {"own Serialize",
         []
         {
             // Only Value is compared, as the second copy in the stream is dropped on reading.
             TEST_FLAT_OWN *own = new TEST_FLAT_OWN();
             own->Value = 31;
             return COUNTED_REF_TO_<META_COUNTED_OBJECT>(own);
         },
         [](const META_COUNTED_OBJECT &read, const META_COUNTED_OBJECT &)
         { return static_cast<const TEST_FLAT_OWN &>(read).Value == 31 ? "" : "value differs"; }},
        {"type class with its own end",
         []
         {
             TEST_FLAT_CHECKED *checked = new TEST_FLAT_CHECKED();
             // Twice stays 0 in the object written, so the 42 expected after reading can come only
             // from EndSerialize.
             checked->Value = 21;
             return COUNTED_REF_TO_<META_COUNTED_OBJECT>(checked);
         },
         [](const META_COUNTED_OBJECT &read, const META_COUNTED_OBJECT &)
         {
             const auto &a = static_cast<const TEST_FLAT_CHECKED &>(read);
             return a.Value == 21 && a.Twice == 42 ? "" : "the end of the read did not run";
         }},
        {"plain field and text",
         []
         {
             TEST_FLAT_LABELLED *labelled = new TEST_FLAT_LABELLED();
             labelled->Value = 5;
             labelled->Label = "five";
             return COUNTED_REF_TO_<META_COUNTED_OBJECT>(labelled);
         },
         [](const META_COUNTED_OBJECT &read, const META_COUNTED_OBJECT &)
         {
             const auto &a = static_cast<const TEST_FLAT_LABELLED &>(read);
             return a.Value == 5 && std::string(a.Label.GetCharacters()) == "five" ? "" : "fields differ";
         }},
        {"runs of many lengths",
         []
         {
             TEST_FLAT_RUNS *runs = new TEST_FLAT_RUNS();
             // In each field the high digit of a byte tells the field and the low digit the byte's
             // place in it: 0x53 is the third byte of E, counted from the top. A byte moved to the
             // wrong place is thus easy to trace.
             runs->A = 0x11;
             runs->B = 0x2122232425262728u;
             runs->C = 0x3132;
             runs->D = 0x41;
             runs->E = 0x5152535455565758u;
             runs->F = 0x6162636465666768u;
             runs->G = 0x71727374u;
             runs->H = 0x81;
             runs->I = 0x9192939495969798u;
             runs->J = 0xA1A2A3A4A5A6A7A8u;
             runs->K = 0xB1B2B3B4B5B6B7B8u;
             runs->L = 0xC1C2C3C4C5C6C7C8u;
             runs->M = 0xD1;
             runs->N = 0xE1E2E3E4u;
             runs->O = 0xF1F2;
             return COUNTED_REF_TO_<META_COUNTED_OBJECT>(runs);
         },
         [](const META_COUNTED_OBJECT &read, const META_COUNTED_OBJECT &written)
         {
             const auto &a = static_cast<const TEST_FLAT_RUNS &>(read);
             const auto &b = static_cast<const TEST_FLAT_RUNS &>(written);
             return a.A == b.A && a.B == b.B && a.C == b.C && a.D == b.D && a.E == b.E && a.F == b.F &&
                            a.G == b.G && a.H == b.H && a.I == b.I && a.J == b.J && a.K == b.K &&
                            a.L == b.L && a.M == b.M && a.N == b.N && a.O == b.O
                        ? ""
                        : "fields differ";
         }},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        // Held to the end of the turn, because the helpers take a plain reference.
        COUNTED_REF_TO_<META_COUNTED_OBJECT> object = test_case.Make();
        const std::vector<UINT8> bytes = WriteThroughStream(*object);
        // Has to come before the comparison, since a failed write returns no bytes.
        ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
        EXPECT_EQ(bytes, WriteThroughWalk(*object));
        COUNTED_REF_TO_<META_COUNTED_OBJECT> read = ReadBack(*object);
        ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
        ASSERT_FALSE(read.IsNull());
        // The reader must have made a new object. If it returned the one written, the comparison
        // below would prove nothing.
        ASSERT_NE(read.Get(), object.Get());
        // Compare returns a text rather than a flag, so that a failure says what went wrong.
        EXPECT_EQ(test_case.Compare(*read, *object), "");
    }
}

// The stored form of a new object of plain fields: its id with the new-object bit, its type's
// index, its identity, then its fields without the bytes between them.
TEST(MetaStreamFlatObjects, APlainObjectIsItsHeadItsIdentityAndItsFields)
{
    COUNTED_REF_TO_<TEST_FLAT_POINT> point(new TEST_FLAT_POINT());
    // The values are chosen so that, lowest byte first, Identifier gives 01 02 03 04, Flags 05 06
    // and Kind 07, in the order they are stored. X, as 1.0f, stands between them as 00 00 80 3F.
    point->Identifier = 0x04030201;
    point->X = 1.0f;
    point->Flags = 0x0605;
    point->Kind = 0x07;
    // 27 bytes: 8 for the head, 4 for the identity, 11 for the fields and 4 for the second
    // reference that WriteThroughStream adds.
    const std::vector<UINT8> expected = {0x01, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x01,
                                         0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x00, 0x00,
                                         0x80, 0x3F, 0x05, 0x06, 0x07, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(WriteThroughStream(*point), expected);
}

namespace
{
// A type of the name and byte count over the ancestor, for layouts an older build wrote.
META_TYPE_REF MakeOlderType(const char *name, INT32 byte_count, META_TYPE *ancestor)
{
    // Builds a type by hand, apart from the class builder, so it can bear the name of a current
    // class and still list other fields. It starts without fields, and the caller's order of
    // adding them becomes the older layout.
    META_TYPE_REF type(new META_TYPE());
    type->SetName(META_TEXT(name));
    type->SetByteCount(byte_count);
    type->SetItIsSimple(false);
    type->SetItIsObject(true);
    // The offset 0 puts the base part at the start of the object, where the current classes have
    // it.
    type->AddAncestor(0, ancestor);
    return type;
}

void AddInt32(META_TYPE &type, const char *name, uintptr_t offset)
{
    type.AddAttribute(name, offset, GetStaticMetaTypeOf<INT32>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
} // namespace

// An object whose type, or whose base part, the stream stores in another layout is read
// field by field into its current places.
TEST(MetaStreamFlatObjects, AnObjectOfAnotherLayoutIsConverted)
{
    // Has the current type built before any older type of the same name is made.
    TEST_FLAT_CHILD::GetStaticMetaType();
    struct CASE
    {
        const char *Name;
        // The type of the older layout of TEST_FLAT_CHILD.
        std::function<META_TYPE_REF()> MakeOlderChild;
    };
    const CASE cases[] = {
        {"its own fields in another order",
         []
         {
             // The older type differs from the current one only in the order of its fields. Size
             // and offsets are the current ones, because the stream uses this type to write an
             // object of the current class.
             META_TYPE_REF child = MakeOlderType("TEST_FLAT_CHILD", sizeof(TEST_FLAT_CHILD),
                                                 TEST_FLAT_BASE::GetStaticMetaType());
             // After goes first here, while the current class stores Small, Last, After. Taken for
             // the current layout, these bytes would put the first byte of After into Small.
             AddInt32(*child, "After", META_FIELD_OFFSET(TEST_FLAT_CHILD, After));
             child->AddAttribute("Small", META_FIELD_OFFSET(TEST_FLAT_CHILD, Small),
                                 GetStaticMetaTypeOf<UINT8>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
             child->AddAttribute("Last", META_FIELD_OFFSET(TEST_FLAT_CHILD, Last),
                                 GetStaticMetaTypeOf<INT16>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
             return child;
         }},
        {"its base part's fields in another order",
         []
         {
             META_TYPE_REF base =
                 MakeOlderType("TEST_FLAT_BASE", sizeof(TEST_FLAT_BASE), META_OBJECT::GetStaticMetaType());
             // High before Low, the reverse of the current base.
             AddInt32(*base, "High", META_FIELD_OFFSET(TEST_FLAT_BASE, High));
             AddInt32(*base, "Low", META_FIELD_OFFSET(TEST_FLAT_BASE, Low));
             // The child's own fields keep their current order, so the difference lies in the
             // ancestor alone. A check that compared only the child's fields would miss it.
             META_TYPE_REF child = MakeOlderType("TEST_FLAT_CHILD", sizeof(TEST_FLAT_CHILD), base.Get());
             child->AddAttribute("Small", META_FIELD_OFFSET(TEST_FLAT_CHILD, Small),
                                 GetStaticMetaTypeOf<UINT8>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
             child->AddAttribute("Last", META_FIELD_OFFSET(TEST_FLAT_CHILD, Last),
                                 GetStaticMetaTypeOf<INT16>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
             AddInt32(*child, "After", META_FIELD_OFFSET(TEST_FLAT_CHILD, After));
             return child;
         }},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        COUNTED_REF_TO_<TEST_FLAT_CHILD> written(new TEST_FLAT_CHILD());
        // Five different values, so that two exchanged fields cannot pass for right.
        written->Low = 11;
        written->High = 22;
        written->Small = 33;
        written->After = 44;
        written->Last = 55;
        // Kept in a reference, since WriteObject gets a bare pointer.
        META_TYPE_REF older_type = test_case.MakeOlderChild();
        TEST_MEMORY_STREAM stream;
        stream.OpenMetaOutput(false);
        // Passes the older type in place of the object's own, so the stream stores the fields in
        // the older order.
        stream.WriteObject(older_type.Get(), written.Get());
        stream.Close();
        ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();

        stream.OpenMetaInput();
        // Asks for the current type, while the stream holds the older one under the same name.
        COUNTED_REF_TO_<META_COUNTED_OBJECT> object(stream.ReadObject(TEST_FLAT_CHILD::GetStaticMetaType()));
        stream.Close();
        ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
        ASSERT_FALSE(object.IsNull());
        const auto &read = static_cast<const TEST_FLAT_CHILD &>(*object);
        // Each field must find its value by what it is, not by where it stood in the stream.
        EXPECT_EQ(read.Low, 11);
        EXPECT_EQ(read.High, 22);
        EXPECT_EQ(read.Small, 33);
        EXPECT_EQ(read.After, 44);
        EXPECT_EQ(read.Last, 55);
    }
}

// Only a type whose walk, and its ancestors' walks, come down to object identities and plain
// fields moves in one piece; any type that does more is left to its own Serialize.
TEST(MetaStreamFlatObjects, OnlyTypesOfPlainPartsHaveAFlatForm)
{
    struct CASE
    {
        const char *Name;
        META_TYPE *Type;
        // The byte count of the flat form, 0 for none.
        INT32 ByteCount;
    };
    // The 4 is the identity at the head of each body. TEST_FLAT_CHILD comes to 4 + 8 + 7 = 19,
    // without its padding or Unsaved, and TEST_FLAT_RUNS to 4 + 72 = 76. Adding a persistent field
    // to one of these classes changes its count here.
    const CASE cases[] = {
        {"plain fields", TEST_FLAT_POINT::GetStaticMetaType(), 4 + 11},
        {"base part, padding and unsaved field", TEST_FLAT_CHILD::GetStaticMetaType(), 4 + 8 + 1 + 2 + 4},
        {"the object part alone", META_OBJECT::GetStaticMetaType(), 4},
        {"own Serialize", TEST_FLAT_OWN::GetStaticMetaType(), 0},
        {"type class with its own end", TEST_FLAT_CHECKED::GetStaticMetaType(), 0},
        {"plain field and text", TEST_FLAT_LABELLED::GetStaticMetaType(), 0},
        {"runs of many lengths", TEST_FLAT_RUNS::GetStaticMetaType(), 4 + 1 + 11 + 21 + 33 + 6},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        // A new plan for each type, so that no case sees what an earlier Build left.
        META_STREAM_PLAN plan;
        const bool it_has_plan = plan.Build(*test_case.Type, false);
        // The plan is asked for its size only if Build succeeded. Otherwise 0 stands for no flat
        // form.
        EXPECT_EQ(it_has_plan ? plan.GetByteCount() : 0, test_case.ByteCount);
    }
}

// The identity in a flat object's body names the object only when it is the head's id: another
// id there enters nothing, and a later reference to it does not read.
TEST(MetaStreamFlatObjects, OnlyTheHeadsIdNamesAFlatObject)
{
    struct CASE
    {
        const char *Name;
        // The id put in place of the identity at the start of the body. The head keeps id 1 in
        // every case.
        UINT32 BodyId;
        // The id the second reference names, and whether it reads the object.
        UINT32 ReferencedId;
        bool ItReadsTheObject;
    };
    // The object is known by the head's 1. With 2 in the body, a reference to 1 still finds the
    // object and a reference to 2 finds nothing, which shows that the body's id was not entered.
    const CASE cases[] = {
        {"the head's id in the body", 1, 1, true},
        {"another id in the body, the head's referenced", 2, 1, true},
        {"another id in the body, that id referenced", 2, 2, false},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        COUNTED_REF_TO_<TEST_FLAT_POINT> point(new TEST_FLAT_POINT());
        point->Identifier = 77;
        TEST_MEMORY_STREAM stream;
        stream.OpenMetaOutput(false);
        stream.WriteObject(point->GetMetaType(), point.Get());
        stream.WriteObject(point->GetMetaType(), point.Get());
        stream.Close();
        ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
        // The head's id and type index, then the body's identity; the second reference follows
        // the 15 bytes of the body.
        std::memcpy(stream.Bytes.data() + HEADER_BYTE_COUNT + 8, &test_case.BodyId, 4);
        // The second reference stands 8 + 15 = 23 bytes after the header: the head, then 4 bytes
        // of identity and 11 of fields. A change to the fields of TEST_FLAT_POINT moves it.
        std::memcpy(stream.Bytes.data() + HEADER_BYTE_COUNT + 8 + 15, &test_case.ReferencedId, 4);
        // The bytes are altered between Close and this call, so the reader sees only the changed
        // stream.
        stream.OpenMetaInput();
        COUNTED_REF_TO_<META_COUNTED_OBJECT> read(stream.ReadObject(point->GetMetaType()));
        ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
        ASSERT_FALSE(read.IsNull());
        // A foreign id in the body is no error in itself: in all three cases the first read
        // succeeds and the fields arrive whole.
        EXPECT_EQ(static_cast<TEST_FLAT_POINT &>(*read).Identifier, 77);
        // Kept as a bare pointer because it serves only for the comparison of addresses below.
        META_COUNTED_OBJECT *again = stream.ReadObject(point->GetMetaType());
        EXPECT_EQ(again == read.Get(), test_case.ItReadsTheObject);
        // The unknown id must leave an error pending, and a known one must not.
        EXPECT_EQ(IsErrorPending(), !test_case.ItReadsTheObject);
        // Takes the expected error away, or the first check of a following case or test would fail
        // on it.
        if (IsErrorPending())
            TakePendingErrorMessage();
        stream.CloseBase();
    }
}
