/*
 * Tests how a name becomes a dynamic object, by writing real files into a test folder and loading
 * them through the shared pool. The helpers build an object with a named root node, turn it into
 * stream bytes and read the name back, so a test can tell from that name which source answered.
 * Entries added to the pool come before files, and a binary file comes before a model. The
 * fixture's Load also checks the side effects shared by its requests: cached device states are
 * invalidated and no error stays pending. Later tests cover deep copies, the name table, the
 * graphic object provider and the module entries.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_object_array.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A dynamic object whose graphic object's root node has the name.
VIRTUAL_DYNAMIC_OBJECT_REF MakeDynamicObject(const char *root_name)
{
    // The raw pointer is handed to GraphicObject, a counted reference, so it needs no delete here.
    // The root node is set before the name because the name is kept on the root node, which is
    // where GetRootName reads it.
    VIRTUAL_DYNAMIC_OBJECT_REF dynamic_object(new VIRTUAL_DYNAMIC_OBJECT);
    GRAPHIC_DYNAMIC_OBJECT *graphic_object = new GRAPHIC_DYNAMIC_OBJECT;
    dynamic_object->GraphicObject = graphic_object;
    graphic_object->SetRootNode(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    graphic_object->SetName(PRIMITIVE_NAME(root_name));
    return dynamic_object;
}

// The name of the root node of the dynamic object's graphic object.
std::string GetRootName(const VIRTUAL_DYNAMIC_OBJECT &dynamic_object)
{
    // A missing graphic object or root node gives an empty name, so a comparison with an expected
    // name fails as an ordinary expectation instead of following a null reference.
    if (dynamic_object.GraphicObject.IsNull() || dynamic_object.GraphicObject->RootNode.IsNull())
        return "";
    return dynamic_object.GraphicObject->RootNode->Name.GetNameCharacters();
}

// The bytes of a meta stream with header holding the reference of the type.
std::vector<UINT8> WriteMetaStream(META_TYPE *type, void *reference)
{
    // The type drives the writing and the reference is passed as an untyped address, so type and
    // reference must belong together. The bytes are taken after Close, when the output is
    // finished.
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    type->Serialize(reference, stream);
    stream.Close();
    return stream.Bytes;
}

// Taking the reference by value gives a local variable whose address can be serialized. It is the
// reference that is written, not the object behind it, so a null reference can be written as well.
std::vector<UINT8> WriteDynamicObject(VIRTUAL_DYNAMIC_OBJECT_REF reference)
{
    return WriteMetaStream(VIRTUAL_DYNAMIC_OBJECT_REF::GetStaticMetaType(), &reference);
}

// Two vertices and one face in the OBJ text format, whose indices count from one. Face 1 2 1 uses
// the first vertex twice and so has no area, which is enough for tests that look at the types of
// the loaded objects and not at their shape.
const char *const ThreeLineModel = "v 0 0 0\nv 1 0 0\nf 1 2 1\n";

// The test framework builds a new fixture for each test, so the collected diagnostics start
// afresh. The pool and the pending error outlive the fixture: TearDown clears the error, while a
// test that adds entries to the shared pool removes them itself.
class VirtualDynamicObjectPoolTest : public testing::Test
{
protected:
    VirtualDynamicObjectPoolTest() : Folder("dynamic_object_pool_test") {}
    void TearDown() override { ClearPendingError(); }

    // The object name of a file of the folder, without extension.
    PRIMITIVE_TEXT GetName(const char *name) const { return Folder.GetPhysicalPath(name); }
    // Loads the name through the pool, checking that the cached device states were invalidated.
    VIRTUAL_DYNAMIC_OBJECT_REF Load(const PRIMITIVE_TEXT &name)
    {
        // Each state is given its own index, a value that differs from 0xFFFFFFFF. Finding
        // 0xFFFFFFFF in every state afterwards therefore proves that this request reset them, and
        // this is demanded even when the request ends in null.
        for (INT32 index = 0; index < GRAPHIC_CACHED_DEVICE_STATE_COUNT; ++index)
            SetCachedDeviceState(index, UINT32(index));
        VIRTUAL_DYNAMIC_OBJECT_REF dynamic_object =
            VIRTUAL_DYNAMIC_OBJECT_POOL::GetInstance()->GetDynamicObject(name);
        for (INT32 index = 0; index < GRAPHIC_CACHED_DEVICE_STATE_COUNT; ++index)
            EXPECT_EQ(GetCachedDeviceState(index), 0xFFFFFFFFu) << name.GetCharacters() << " state " << index;
        // A failed read must reach the diagnostics and leave nothing pending. Since this check
        // sits in Load, it also holds for the tests that load damaged files.
        EXPECT_FALSE(IsErrorPending()) << name.GetCharacters();
        return dynamic_object;
    }

    TEST_FOLDER Folder;
    TEST_DIAGNOSTICS Diagnostics;
};
} // namespace

TEST_F(VirtualDynamicObjectPoolTest, TheBinaryFileWinsOverTheModel)
{
    // Both files share the name without extension, so only the order of the search decides. Had
    // the model been taken, the graphic object would be a GRAPHIC_DYNAMIC_MODEL, as the next test
    // shows, and the root would not carry the name from the binary file.
    Folder.WriteBytes("judoka.bin", WriteDynamicObject(MakeDynamicObject("from_binary")));
    Folder.WriteFile("judoka.obj", ThreeLineModel);
    const VIRTUAL_DYNAMIC_OBJECT_REF dynamic_object = Load(GetName("judoka"));
    ASSERT_FALSE(dynamic_object.IsNull());
    EXPECT_EQ(GetRootName(*dynamic_object), "from_binary");
    EXPECT_EQ(dynamic_object->GraphicObject->GetMetaType(), GRAPHIC_DYNAMIC_OBJECT::GetStaticMetaType());
    EXPECT_TRUE(Diagnostics.GetDiagnostics().empty());
}

// A model file describes only what is drawn. The pool wraps it in a dynamic object whose solid
// object and geometric object table stay null, so callers must expect those two to be absent.
TEST_F(VirtualDynamicObjectPoolTest, AModelGivesAGraphicObjectOnly)
{
    Folder.WriteFile("mat.obj", ThreeLineModel);
    const VIRTUAL_DYNAMIC_OBJECT_REF dynamic_object = Load(GetName("mat"));
    ASSERT_FALSE(dynamic_object.IsNull());
    ASSERT_FALSE(dynamic_object->GraphicObject.IsNull());
    EXPECT_EQ(dynamic_object->GraphicObject->GetMetaType(), GRAPHIC_DYNAMIC_MODEL::GetStaticMetaType());
    EXPECT_TRUE(dynamic_object->SolidObject.IsNull());
    EXPECT_TRUE(dynamic_object->GeometricObjectTable.IsNull());
    EXPECT_TRUE(Diagnostics.GetDiagnostics().empty());
}

TEST_F(VirtualDynamicObjectPoolTest, AMissingNameIsReportedAndGivesNull)
{
    for (const PRIMITIVE_TEXT &name : {GetName("nothing"), PRIMITIVE_TEXT("")})
    {
        // Clearing in each round keeps the reports of one name apart from the next. The joined
        // text ends every report with the separator, so the comparison below also proves that
        // there is exactly one abort report.
        Diagnostics.Clear();
        EXPECT_TRUE(Load(name).IsNull()) << name.GetCharacters();
        EXPECT_EQ(Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Abort, "|"),
                  std::string("file ") + name.GetCharacters() + " not found|");
    }
}

// A readable stream that holds a null reference counts as a successful read. This sets it apart
// from a missing file, which gives an abort report, and from a damaged one, which gives an error
// report, although the caller gets null in all three cases.
TEST_F(VirtualDynamicObjectPoolTest, AStreamHoldingNullGivesNullSilently)
{
    Folder.WriteBytes("empty.bin", WriteDynamicObject(VIRTUAL_DYNAMIC_OBJECT_REF()));
    EXPECT_TRUE(Load(GetName("empty")).IsNull());
    EXPECT_TRUE(Diagnostics.GetDiagnostics().empty());
}

TEST_F(VirtualDynamicObjectPoolTest, ADamagedBinaryFileIsReportedAndGivesNull)
{
    const std::vector<UINT8> good = WriteDynamicObject(MakeDynamicObject("whole"));
    GRAPHIC_REGION_REF region(new GRAPHIC_REGION);
    struct CASE
    {
        const char *Name;
        std::vector<UINT8> Bytes;
    };
    // Four ways to be unreadable: a stream cut to two thirds (300 bytes would leave 200), a
    // full-length run of one repeated byte, a well-formed stream whose reference is of another
    // type, and a file without bytes.
    const CASE cases[] = {{"truncated", std::vector<UINT8>(good.begin(), good.begin() + good.size() * 2 / 3)},
                          {"bad_header", std::vector<UINT8>(good.size(), 0x5A)},
                          {"other_type", WriteMetaStream(GRAPHIC_REGION_REF::GetStaticMetaType(), &region)},
                          {"no_bytes", {}}};
    for (const CASE &test : cases)
    {
        Diagnostics.Clear();
        Folder.WriteBytes(std::string(test.Name) + ".bin", test.Bytes);
        // A good model lies beside each damaged binary file. The null result shows that the pool
        // does not fall back to the model once a binary file exists.
        Folder.WriteFile(std::string(test.Name) + ".obj", ThreeLineModel);
        EXPECT_TRUE(Load(GetName(test.Name)).IsNull()) << test.Name;
        const std::string reports = Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error, "|");
        const std::string expected =
            std::string("could not read file ") + GetName(test.Name).GetCharacters() + ".bin : ";
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix. The rest of the message is left open because it depends on the kind of
        // damage.
        EXPECT_EQ(reports.rfind(expected, 0), 0u) << test.Name << ": " << reports;
        // The extra 1 stands for the separator that ends the report. At least one more character
        // must follow the prefix, so a report that names the file without giving an error fails
        // here.
        EXPECT_GT(reports.size(), expected.size() + 1) << test.Name << ": the error follows the path";
    }
}

// Covers a graphic object with inner links: the table of parts refers to nodes that also hang in
// the tree under the root. After reading, both ways must lead to the same new nodes, and the
// meshes must be bound again.
TEST_F(VirtualDynamicObjectPoolTest, ADrawnModelLoadsBoundAndADamagedOneIsReportedAndGivesNull)
{
    VIRTUAL_DYNAMIC_OBJECT_REF dynamic_object(new VIRTUAL_DYNAMIC_OBJECT);
    GRAPHIC_DYNAMIC_MODEL *model = new GRAPHIC_DYNAMIC_MODEL;
    dynamic_object->GraphicObject = model;
    model->SetRootNode(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    for (INT32 part_index = 0; part_index < 2; ++part_index)
    {
        GRAPHIC_DYNAMIC_HIERARCHY_MODEL *part = new GRAPHIC_DYNAMIC_HIERARCHY_MODEL;
        // Each part is attached under the root and also entered in the table as a link. The stream
        // has to carry both relations, which the parent check on the loaded parts relies on.
        part->SetParentNode(model->RootNode.Get());
        part->AddMesh(*new GRAPHIC_MESH);
        part->AddMesh(*new GRAPHIC_MESH);
        model->DynamicModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(part));
    }
    const std::vector<UINT8> good = WriteDynamicObject(dynamic_object);
    Folder.WriteBytes("body.bin", good);
    const VIRTUAL_DYNAMIC_OBJECT_REF loaded = Load(GetName("body"));
    ASSERT_FALSE(loaded.IsNull());
    // The static_cast that follows checks nothing at run time, so the type is asserted first. A
    // wrong type ends the test here instead of being read as a model.
    ASSERT_TRUE(loaded->GraphicObject->GetMetaType()->IsKindOf(GRAPHIC_DYNAMIC_MODEL::GetStaticMetaType()));
    const GRAPHIC_DYNAMIC_MODEL &read = static_cast<const GRAPHIC_DYNAMIC_MODEL &>(*loaded->GraphicObject);
    ASSERT_EQ(read.DynamicModelTable.GetItemCount(), 2);
    for (INT32 part_index = 0; part_index < 2; ++part_index)
    {
        const GRAPHIC_DYNAMIC_HIERARCHY_MODEL *part = read.DynamicModelTable[part_index].Get();
        ASSERT_NE(part, nullptr);
        // Comparing with the root that was just read, and not with the one that was written, shows
        // that the links were resolved inside the loaded object.
        EXPECT_EQ(part->GetParentNode(), read.RootNode.Get()) << "the links point into the read tree";
        EXPECT_EQ(part->LocalToWorldTransformMatrix.GetBindingCount(), 2) << "the meshes are bound";
    }

    // Cuts at a quarter, half, three quarters and one byte short; 400 bytes would give 100, 200,
    // 300 and 399. The last cut shows that a single missing byte is enough to refuse the whole
    // object, so no partly read model is handed out.
    for (size_t end : {good.size() / 4, good.size() / 2, good.size() * 3 / 4, good.size() - 1})
    {
        Diagnostics.Clear();
        const std::string name = "cut_" + std::to_string(end);
        Folder.WriteBytes(name + ".bin",
                          std::vector<UINT8>(good.begin(), good.begin() + std::ptrdiff_t(end)));
        EXPECT_TRUE(Load(GetName(name.c_str())).IsNull()) << end;
        const std::string expected =
            std::string("could not read file ") + GetName(name.c_str()).GetCharacters();
        EXPECT_EQ(Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error, "|").rfind(expected, 0), 0u) << end;
    }
}

// The pool does not keep what it loads from a file: two requests for one name give separate
// objects at each level compared here. Renaming the first root must leave the second alone, so
// callers may change what they receive.
TEST_F(VirtualDynamicObjectPoolTest, EveryRequestLoadsAnObjectOfItsOwn)
{
    Folder.WriteBytes("twice.bin", WriteDynamicObject(MakeDynamicObject("root")));
    const VIRTUAL_DYNAMIC_OBJECT_REF first = Load(GetName("twice"));
    const VIRTUAL_DYNAMIC_OBJECT_REF second = Load(GetName("twice"));
    ASSERT_FALSE(first.IsNull());
    ASSERT_FALSE(second.IsNull());
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_NE(first->GraphicObject.Get(), second->GraphicObject.Get());
    EXPECT_NE(first->GraphicObject->RootNode.Get(), second->GraphicObject->RootNode.Get());
    first->GraphicObject->SetName(PRIMITIVE_NAME("changed"));
    EXPECT_EQ(GetRootName(*second), "root");
}

TEST_F(VirtualDynamicObjectPoolTest, AnObjectAddedUnderANameIsAnsweredAsCopiesAheadOfTheFiles)
{
    // The file shares its name with the entries added below but has another root name. The root
    // name thus tells whether the table or the file answered.
    Folder.WriteBytes("added.bin", WriteDynamicObject(MakeDynamicObject("from file")));
    VIRTUAL_DYNAMIC_OBJECT_POOL &pool = *VIRTUAL_DYNAMIC_OBJECT_POOL::GetInstance();
    const VIRTUAL_DYNAMIC_OBJECT_REF added = MakeDynamicObject("added");
    pool.AddDynamicObject(added.Get(), GetName("added"));
    // A second entry under the same name neither replaces the first nor raises a report. Requests
    // go on answering with the first, which is why both loads below expect the root name "added".
    pool.AddDynamicObject(MakeDynamicObject("second entry").Get(), GetName("added"));
    // A name that only the table knows is answered too, without a report.
    pool.AddDynamicObject(MakeDynamicObject("table only").Get(), GetName("nowhere"));

    const VIRTUAL_DYNAMIC_OBJECT_REF first = Load(GetName("added"));
    const VIRTUAL_DYNAMIC_OBJECT_REF second = Load(GetName("added"));
    const VIRTUAL_DYNAMIC_OBJECT_REF table_only = Load(GetName("nowhere"));
    ASSERT_FALSE(first.IsNull());
    ASSERT_FALSE(second.IsNull());
    ASSERT_FALSE(table_only.IsNull());
    EXPECT_EQ(GetRootName(*first), "added");
    EXPECT_EQ(GetRootName(*table_only), "table only");
    EXPECT_TRUE(Diagnostics.GetDiagnostics().empty());
    EXPECT_NE(first.Get(), added.Get());
    EXPECT_NE(first.Get(), second.Get());
    // The root nodes differ as well, so the copy is deep. The renaming that follows proves the
    // same by effect: neither the added object nor the second copy changes.
    EXPECT_NE(first->GraphicObject->RootNode.Get(), added->GraphicObject->RootNode.Get());
    first->GraphicObject->SetName(PRIMITIVE_NAME("changed"));
    EXPECT_EQ(GetRootName(*added), "added");
    EXPECT_EQ(GetRootName(*second), "added");

    // Without the entries the file is read again.
    pool.NameTable.RemoveAllItems();
    const VIRTUAL_DYNAMIC_OBJECT_REF read = Load(GetName("added"));
    ASSERT_FALSE(read.IsNull());
    EXPECT_EQ(GetRootName(*read), "from file");
}

// This is the copying that answers from the pool's table depend on, tried without the pool.
// Objects behind the references are duplicated, a null reference stays null, and the table keeps
// its item count of 2.
TEST(VirtualDynamicObject, ACopyThroughTheTypeIsDeep)
{
    VIRTUAL_DYNAMIC_OBJECT_REF source = MakeDynamicObject("model");
    source->GeometricObjectTable = new GEOMETRIC_OBJECT_TABLE;
    source->GeometricObjectTable->SetItemCount(2);
    const VIRTUAL_DYNAMIC_OBJECT_REF copy(static_cast<VIRTUAL_DYNAMIC_OBJECT *>(
        VIRTUAL_DYNAMIC_OBJECT::GetStaticMetaType()->CreateCopy(source.Get())));
    ASSERT_FALSE(copy.IsNull());
    ASSERT_FALSE(copy->GraphicObject.IsNull());
    EXPECT_NE(copy->GraphicObject.Get(), source->GraphicObject.Get());
    EXPECT_EQ(copy->GraphicObject->GetMetaType(), GRAPHIC_DYNAMIC_OBJECT::GetStaticMetaType());
    ASSERT_FALSE(copy->GeometricObjectTable.IsNull());
    EXPECT_NE(copy->GeometricObjectTable.Get(), source->GeometricObjectTable.Get());
    EXPECT_EQ(copy->GeometricObjectTable->GetItemCount(), 2);
    EXPECT_TRUE(copy->SolidObject.IsNull());
}

TEST(VirtualDynamicObjectPool, TheNameTableAppendsAndStreamsCountThenReferenceAndKey)
{
    // A pool of the test's own is used instead of the shared instance, so the counts below include
    // no entries from elsewhere.
    COUNTED_REF_TO_<VIRTUAL_DYNAMIC_OBJECT_POOL> pool(new VIRTUAL_DYNAMIC_OBJECT_POOL);
    const VIRTUAL_DYNAMIC_OBJECT_REF first = MakeDynamicObject("first");
    const VIRTUAL_DYNAMIC_OBJECT_REF second = MakeDynamicObject("second");
    pool->AddDynamicObject(first.Get(), PRIMITIVE_TEXT("same"));
    pool->AddDynamicObject(second.Get(), PRIMITIVE_TEXT("same"));
    ASSERT_EQ(pool->NameTable.GetItemCount(), 2);
    // Equal keys fall into the same bucket, and the table holds nothing else, so the head of this
    // chain must be the entry added first. Lookups by name depend on that order, because the first
    // match answers.
    VIRTUAL_DYNAMIC_OBJECT_POOL::NAME_TABLE::NODE_TYPE *head =
        pool->NameTable.GetBucketHead(pool->NameTable.GetBucketIndex(PRIMITIVE_TEXT("same")));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->Value.Get(), first.Get()) << "appended at the end of the chain";

    META_TYPE *table_type = pool->NameTable.GetMetaType();
    EXPECT_STREQ(table_type->GetName().GetCharacters(),
                 "PRIMITIVE_HASH_OF_<VIRTUAL_DYNAMIC_OBJECT_REF,PRIMITIVE_TEXT>");
    COUNTED_REF_TO_<VIRTUAL_DYNAMIC_OBJECT_POOL> read_pool(new VIRTUAL_DYNAMIC_OBJECT_POOL);
    // The target starts with an entry of its own. A count of 2 after reading, and not 3, shows
    // that reading replaces the contents instead of adding to them.
    read_pool->AddDynamicObject(MakeDynamicObject("stale").Get(), PRIMITIVE_TEXT("stale"));
    TEST_MEMORY_STREAM stream;
    WriteAndRead(*table_type, &pool->NameTable, &read_pool->NameTable, stream);
    EXPECT_EQ(TakePendingErrorMessage(), "");
    EXPECT_EQ(read_pool->NameTable.GetItemCount(), 2);
    EXPECT_FALSE(read_pool->NameTable.HasKey(PRIMITIVE_TEXT("stale")));
    VIRTUAL_DYNAMIC_OBJECT_POOL::NAME_TABLE::NODE_REF node;
    ASSERT_TRUE(read_pool->NameTable.FindNode(PRIMITIVE_TEXT("same"), node));
    ASSERT_FALSE(node->Value.IsNull());
    EXPECT_EQ(GetRootName(*node->Value), "first");
    // The chain order survives the stream: the lookup finds "first" and its next node holds
    // "second". Reversed chains would change which object answers for a name used twice.
    ASSERT_FALSE(node->NextNode.IsNull());
    EXPECT_EQ(GetRootName(*node->NextNode->Value), "second");
}

// The provider is a function set on the graphic class, through which a graphic object is found by
// name without the caller knowing the pool. Running the init function of the module entry installs
// it, so the order here is: remove the provider, check for null, run the entry, then ask again.
TEST_F(VirtualDynamicObjectPoolTest, TheProviderAnswersTheGraphicObjectOrNull)
{
    const MODULE_ENTRY *entry = FindModuleEntry("VIRTUAL_DYNAMIC_OBJECT");
    ASSERT_NE(entry, nullptr);
    const GRAPHIC_DYNAMIC_OBJECT_PROVIDER previous_provider =
        GRAPHIC_DYNAMIC_OBJECT::SetDynamicObjectProvider(nullptr);
    EXPECT_TRUE(GRAPHIC_DYNAMIC_OBJECT::GetByName(GetName("judoka")).IsNull()) << "no provider";
    entry->RunInitFunction();

    Folder.WriteBytes("judoka.bin", WriteDynamicObject(MakeDynamicObject("provided")));
    const GRAPHIC_DYNAMIC_OBJECT_REF model = GRAPHIC_DYNAMIC_OBJECT::GetByName(GetName("judoka"));
    ASSERT_FALSE(model.IsNull());
    ASSERT_FALSE(model->RootNode.IsNull());
    EXPECT_STREQ(model->RootNode->Name.GetNameCharacters(), "provided");
    // The loaded dynamic object is only a carrier. A count of 1 means that the caller's reference
    // is the sole one left, so the graphic object lives on after its carrier is released.
    EXPECT_EQ(model->GetReferenceCount(), 1) << "the dynamic object was let go";

    // A dynamic object without a graphic object loads correctly but has nothing to provide, so the
    // answer is null, just as for a name without a file.
    Folder.WriteBytes("bare.bin", WriteDynamicObject(VIRTUAL_DYNAMIC_OBJECT_REF(new VIRTUAL_DYNAMIC_OBJECT)));
    EXPECT_TRUE(GRAPHIC_DYNAMIC_OBJECT::GetByName(GetName("bare")).IsNull());
    EXPECT_TRUE(GRAPHIC_DYNAMIC_OBJECT::GetByName(GetName("nothing")).IsNull());
    // The provider is one setting for the whole class, so the one found at the start is put back
    // for the tests that follow.
    GRAPHIC_DYNAMIC_OBJECT::SetDynamicObjectProvider(previous_provider);
}

TEST(VirtualDynamicObjectPool, TheEntriesBuildTheTypesAndReleaseThePool)
{
    struct CASE
    {
        const char *Name;
        const char *DependencyList;
        const char *LibraryName;
    };
    const CASE cases[] = {{"VIRTUAL_DYNAMIC_OBJECT", "QOR_KERNEL QOR_MEDIA", "QOR_WORLD"},
                          {"BUILD_VIRTUAL_DYNAMIC", "MEMORY META", "QOR_KERNEL"}};
    for (const CASE &test : cases)
    {
        const MODULE_ENTRY *entry = FindModuleEntry(test.Name);
        ASSERT_NE(entry, nullptr) << test.Name;
        EXPECT_STREQ(entry->DependencyList, test.DependencyList) << test.Name;
        EXPECT_STREQ(entry->LibraryName, test.LibraryName) << test.Name;
    }
    FindModuleEntry("BUILD_VIRTUAL_DYNAMIC")->RunInitFunction();
    for (const char *name : {"VIRTUAL_DYNAMIC_OBJECT", "VIRTUAL_DYNAMIC_OBJECT_REF"})
    {
        META_TYPE_REF type;
        ASSERT_TRUE(META_TYPE_TABLE::GetInstance().FindType(META_TEXT(name), type)) << name;
        EXPECT_FALSE(type->IsPlaceholder()) << name;
    }
    EXPECT_TRUE(VIRTUAL_DYNAMIC_OBJECT_REF::GetStaticMetaType()->ItIsReference());
    // The expected text gives the size, the kind, the base type and then each field as name, type
    // and offset. Size and offsets are computed from the class, so they follow the platform's
    // layout, but adding, renaming or reordering a registered field needs a change here.
    EXPECT_EQ(DescribeRegistration(*VIRTUAL_DYNAMIC_OBJECT::GetStaticMetaType()),
              std::to_string(sizeof(VIRTUAL_DYNAMIC_OBJECT)) +
                  " object : META_OBJECT GraphicObject:SPATIAL_DYNAMIC_OBJECT_REF@" +
                  std::to_string(META_FIELD_OFFSET(VIRTUAL_DYNAMIC_OBJECT, GraphicObject)) +
                  " SolidObject:SOLID_CONTROLLABLE_OBJECT_REF@" +
                  std::to_string(META_FIELD_OFFSET(VIRTUAL_DYNAMIC_OBJECT, SolidObject)) +
                  " GeometricObjectTable:GEOMETRIC_OBJECT_TABLE_REF@" +
                  std::to_string(META_FIELD_OFFSET(VIRTUAL_DYNAMIC_OBJECT, GeometricObjectTable)));

    const MODULE_ENTRY *shutdown = nullptr;
    // The search runs over all modules without stopping, so if several entries had this name, the
    // last would be kept.
    for (INT32 index = 0; index < GetModuleCount(); ++index)
    {
        if (std::string(GetModuleEntry(index).Name) == "VIRTUAL_DYNAMIC_OBJECT_POOL")
            shutdown = &GetModuleEntry(index);
    }
    ASSERT_NE(shutdown, nullptr);
    EXPECT_STREQ(shutdown->DependencyList, "MEMORY");
    EXPECT_STREQ(shutdown->LibraryName, "QOR_WORLD");

    // The process's pool is put aside while the entry releases one of the test's own.
    VIRTUAL_DYNAMIC_OBJECT_POOL *process_pool = VIRTUAL_DYNAMIC_OBJECT_POOL::ExchangeInstance(nullptr);
    // With the instance set to null, GetInstance makes a new pool, so the shutdown below never
    // touches the process's own.
    VIRTUAL_DYNAMIC_OBJECT_POOL *pool = VIRTUAL_DYNAMIC_OBJECT_POOL::GetInstance();
    ASSERT_NE(pool, nullptr);
    // The second reference keeps the pool alive through the shutdown. Without it the count could
    // not be read afterwards, because releasing the singleton's reference would destroy the pool.
    COUNTED_REF_TO_<VIRTUAL_DYNAMIC_OBJECT_POOL> holder(pool);
    shutdown->RunShutdownFunction();
    EXPECT_EQ(pool->GetReferenceCount(), 1) << "the singleton's reference is released";
    // After the shutdown GetInstance answers null and does not make another pool, unlike the call
    // above. The exchange that follows puts the process's pool back in place.
    EXPECT_EQ(VIRTUAL_DYNAMIC_OBJECT_POOL::GetInstance(), nullptr) << "gone";
    VIRTUAL_DYNAMIC_OBJECT_POOL::ExchangeInstance(process_pool);
}
