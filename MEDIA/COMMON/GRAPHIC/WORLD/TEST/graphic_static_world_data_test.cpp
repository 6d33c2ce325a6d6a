/*
 * Checks the data side of the static graphic world: type registration, zone lists, cluster
 * drawing, light probes and region files. The plain tests build their objects in code; those on
 * GraphicStaticWorldFileTest write files into a test folder, mount it and read them back through
 * the file system. Results are mostly turned into short strings first, so that one comparison
 * covers both content and order and a failure prints something readable.
 */
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/TEST/persistent_system_test_support.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh_visitor.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_render_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vertex_parameter_usage.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/TEST/graphic_static_world_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_cluster_ref.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The identifiers of the world's zone table: "a b a".
std::string DescribeZones(const GRAPHIC_STATIC_WORLD &world)
{
    std::string text;
    // The separator goes in front of every entry but the first, so an empty table gives an empty
    // text.
    for (INT32 index = 0; index < world.ZoneTable.GetItemCount(); ++index)
        text += (index > 0 ? " " : "") + std::string(world.ZoneTable[index]->ZoneIdentifier.GetCharacters());
    return text;
}

// A zone array of the zones.
GRAPHIC_STATIC_ZONE_REF_ARRAY MakeZoneArray(std::initializer_list<GRAPHIC_STATIC_ZONE *> zones)
{
    GRAPHIC_STATIC_ZONE_REF_ARRAY array;
    // Each entry takes its own counted reference, which is given back when the array is destroyed.
    for (GRAPHIC_STATIC_ZONE *zone : zones)
        array.AppendItem(GRAPHIC_STATIC_ZONE_REF(zone));
    return array;
}

// A visitor that logs the meshes' names and the static flag.
class LOGGING_VISITOR : public GRAPHIC_MESH_VISITOR
{
public:
    void VisitMesh(GRAPHIC_MESH &mesh, bool it_is_static) override
    {
        // The cast is unchecked: this visitor may only be sent to clusters whose meshes are all
        // TEST_RENDER_MESH. "+" marks a mesh visited as static, "-" one that is not.
        Log += static_cast<TEST_RENDER_MESH &>(mesh).Name + (it_is_static ? "+ " : "- ");
    }
    std::string Log;
};

// A vertex buffer that logs the usage it is bound with.
class LOGGING_VERTEX_BUFFER : public GRAPHIC_VERTEX_BUFFER
{
public:
    // Both arguments are kept by reference, so they must still exist whenever Bind is called.
    LOGGING_VERTEX_BUFFER(std::vector<std::string> &log, const GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE &usage)
        : Log(log), Usage(usage)
    {
    }
    void Bind(const GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE *usage) override
    {
        // Compares addresses, not contents: an equal copy of the usage would be logged as another
        // one.
        Log.push_back(usage == &Usage ? "bind with the usage" : "bind with another usage");
    }
    std::vector<std::string> &Log;
    const GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE &Usage;
};

// "r g b a" of a colour, each to five decimals.
std::string DescribeColor(const RASTER_RGBA_REAL_PIXEL &color)
{
    char text[96];
    // Five decimals hide the rounding of the last float digits: 128 / 255 reads 0.50196.
    std::snprintf(text, sizeof(text), "%.5f %.5f %.5f %.5f", color.Red, color.Green, color.Blue, color.Alpha);
    return text;
}

// "x y z" of a vector, each to five decimals.
std::string DescribeVector(const MATH_VECTOR_3 &vector)
{
    char text[96];
    // Adding zero turns a negative zero positive.
    std::snprintf(text, sizeof(text), "%.5f %.5f %.5f", vector.X + 0.0f, vector.Y + 0.0f, vector.Z + 0.0f);
    return text;
}

// The file system emptied and the test folder mounted at its root, diagnostics collected.
class GraphicStaticWorldFileTest : public PERSISTENT_SYSTEM_TEST
{
protected:
    void Mount()
    {
        // Unmounting first lets a test call this again after it has rewritten a file, as the
        // damaged-file test does for each of its cases.
        System().UnmountAll();
        System().MountInputDirectory("", Folder.GetPhysicalPath(), true, true, false, true, false);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    }

    // Gathers reports over the whole test, so a later check sees the earlier ones too and has to
    // count from where it started.
    TEST_DIAGNOSTICS Diagnostics;
};
} // namespace

// Guards the stored format: the attribute names, their order, their flags and the direct ancestor
// of each type are compared with fixed text, so adding, dropping or reordering a registration
// fails here.
TEST(GraphicStaticWorldData, TheTypesRegisterTheirOwnStoredAttributesInOrder)
{
    // Each type's own attributes; the ancestors' come first in its stored form.
    const struct
    {
        META_TYPE *Type;
        const char *Ancestor;
        const char *Attributes;
    } rows[] = {
        {GRAPHIC_REGION::GetStaticMetaType(), "META_OBJECT", "StaticZoneTable"},
        {GRAPHIC_STATIC_ZONE::GetStaticMetaType(), "SPATIAL_STATIC_ZONE", "IrradianceSamplePointTable"},
        {GRAPHIC_STATIC_CLUSTER::GetStaticMetaType(), "SPATIAL_STATIC_CLUSTER", "MeshTable"},
        {GRAPHIC_WORLD::GetStaticMetaType(), "SPATIAL_WORLD", ""},
        {GRAPHIC_STATIC_WORLD::GetStaticMetaType(), "SPATIAL_STATIC_WORLD", ""},
        {GRAPHIC_IRRADIANCE_SAMPLE_POINT::GetStaticMetaType(), "META_OBJECT",
         "LightColorTable AmbientColor Position AverageLightPosition LightDirectionTable RedCoefficientTable "
         "GreenCoefficientTable BlueCoefficientTable ConfigurationFilePath"}};
    for (const auto &row : rows)
    {
        std::string attributes;
        for (INT32 index = 0; index < row.Type->GetAttributeCount(); ++index)
        {
            const META_ATTRIBUTE &attribute = *row.Type->GetAttribute(index);
            attributes += (index > 0 ? " " : "") + std::string(attribute.GetName().GetCharacters());
            // The whole flag word is compared, so an additional flag fails as well as a missing
            // one.
            EXPECT_EQ(attribute.GetFlags(), 0x30u) << attribute.GetName().GetCharacters();
        }
        // The two world types expect an empty text: they add no attribute of their own.
        EXPECT_EQ(attributes, row.Attributes) << row.Type->GetName().GetCharacters();
        EXPECT_STREQ(row.Type->GetAncestor(0)->GetType()->GetName().GetCharacters(), row.Ancestor);
    }
    // The reference and array types must name their element as the first template argument. The
    // zone array's element is the reference type, not the zone itself.
    const struct
    {
        META_TYPE *Type;
        const char *Name;
    } references[] = {{GRAPHIC_REGION_REF::GetStaticMetaType(), "GRAPHIC_REGION"},
                      {GRAPHIC_STATIC_CLUSTER_REF::GetStaticMetaType(), "GRAPHIC_STATIC_CLUSTER"},
                      {GRAPHIC_STATIC_ZONE_REF::GetStaticMetaType(), "GRAPHIC_STATIC_ZONE"},
                      {GRAPHIC_STATIC_ZONE_REF_ARRAY::GetStaticMetaType(), "GRAPHIC_STATIC_ZONE_REF"}};
    // Reads the argument's type name, which shows that each reference is tied to the right class.
    for (const auto &reference : references)
        EXPECT_STREQ(reference.Type->GetTemplateArgument(0).GetType()->GetName().GetCharacters(),
                     reference.Name);
}

// The zone table is a plain ordered list that allows duplicates; adding, removing and replacing
// are followed through its described text.
TEST(GraphicStaticWorldData, ZonesAreAddedInOrderAndTheFirstEntryOfEachIsRemoved)
{
    GRAPHIC_WORLD world;
    GRAPHIC_STATIC_WORLD &static_world = world.GetStaticWorld();
    EXPECT_EQ(world.SkyBox.Get(), nullptr);
    GRAPHIC_STATIC_ZONE_REF a(MakeTestZone("a", 0));
    GRAPHIC_STATIC_ZONE_REF b(MakeTestZone("b", 1));
    GRAPHIC_STATIC_ZONE_REF c(MakeTestZone("c", 2));
    GRAPHIC_STATIC_ZONE_REF outsider(MakeTestZone("x", 3));

    static_world.AddZones(MakeZoneArray({a.Get(), b.Get()}));
    // Zone a is already in the table and is added a second time, which gives "a b c a".
    static_world.AddZones(MakeZoneArray({c.Get(), a.Get()}));
    // An empty array changes nothing.
    static_world.AddZones(GRAPHIC_STATIC_ZONE_REF_ARRAY());
    EXPECT_EQ(DescribeZones(static_world), "a b c a");

    // From "a b c a" only the leading a goes, leaving "b c a". The outsider was never added, so it
    // removes nothing.
    static_world.RemoveZones(MakeZoneArray({a.Get(), outsider.Get()}));
    EXPECT_EQ(DescribeZones(static_world), "b c a") << "one entry per removal, an outsider skipped";
    static_world.RemoveZones(MakeZoneArray({b.Get()}));
    EXPECT_EQ(DescribeZones(static_world), "c a");

    // Replaces the former "c a" as a whole instead of adding to it.
    static_world.SetZones(MakeZoneArray({outsider.Get(), b.Get()}));
    EXPECT_EQ(DescribeZones(static_world), "x b");
    // One reference is the local b, the other the world's table. The temporary arrays passed above
    // were destroyed at the end of their statements, and the entry removed earlier gave its
    // reference back.
    EXPECT_EQ(b->GetReferenceCount(), 2) << "the array and the world hold it";
}

// Both meshes write their names to one shared log, so the log shows which meshes were drawn and in
// what order.
TEST(GraphicStaticWorldData, AClusterVisitsAndDrawsItsMeshesInTableOrderWithOrWithoutAUsage)
{
    std::vector<std::string> log;
    GRAPHIC_STATIC_CLUSTER_REF cluster(
        MakeTestCluster(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), MATH_VECTOR_3(1.0f, 1.0f, 1.0f),
                        {new TEST_RENDER_MESH("first", &log), new TEST_RENDER_MESH("second", &log)}));
    cluster->Draw();
    EXPECT_TRUE(log.empty()) << "the cluster's own draw draws nothing";
    cluster->DrawMeshes();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    LOGGING_VISITOR visitor;
    cluster->VisitMeshes(visitor);
    EXPECT_EQ(visitor.Log, "first+ second+ ");

    // With a usage: each mesh's buffer is bound with it before the mesh draws; a mesh without
    // buffer and an empty entry are no obstacle.
    log.clear();
    GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE usage;
    // Only the first mesh gets a buffer. It shares the meshes' log, which makes the order of
    // binding and drawing visible: the bind has to come right before "first".
    cluster->MeshTable[0]->VertexBuffer = new LOGGING_VERTEX_BUFFER(log, usage);
    // The empty reference is a third entry that must be skipped without being dereferenced.
    cluster->MeshTable.AppendItem(GRAPHIC_MESH_REF());
    cluster->DrawMeshesWithUsage(usage);
    EXPECT_EQ(log, (std::vector<std::string>{"bind with the usage", "first", "second"}));
}

// Nearest means the smallest squared distance, and a later probe has to be strictly nearer to
// replace an earlier one. The same rule holds among the probes of a zone and among the zones of a
// region.
TEST(GraphicStaticWorldData, NearestProbesKeepTheFirstOfEqualDistances)
{
    GRAPHIC_STATIC_ZONE_REF empty(MakeTestZone("empty", 0));
    GRAPHIC_STATIC_ZONE_REF first(MakeTestZone("first", 1));
    GRAPHIC_STATIC_ZONE_REF second(MakeTestZone("second", 2));
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *far = MakeTestProbe(MATH_VECTOR_3(10.0f, 0.0f, 0.0f));
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *left = MakeTestProbe(MATH_VECTOR_3(-1.0f, 0.0f, 0.0f));
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *right = MakeTestProbe(MATH_VECTOR_3(1.0f, 0.0f, 0.0f));
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *above = MakeTestProbe(MATH_VECTOR_3(0.0f, 1.0f, 0.0f));
    // The order matters: from the origin, far comes first at 100 and is replaced by left at 1;
    // right is also at 1 and does not replace it.
    for (GRAPHIC_IRRADIANCE_SAMPLE_POINT *probe : {far, left, right})
        first->IrradianceSamplePointTable.AppendItem(GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF(probe));
    second->IrradianceSamplePointTable.AppendItem(GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF(above));

    // A value no squared distance can have, so that an untouched output can be told from a written
    // one.
    REAL32 distance = -1.0f;
    EXPECT_EQ(empty->FindNearestIrradianceSamplePoint(MATH_VECTOR_3::Zero, distance), nullptr);
    // Without a probe the result is null and the caller's distance is left as it was.
    EXPECT_EQ(distance, -1.0f);
    EXPECT_EQ(first->FindNearestIrradianceSamplePoint(MATH_VECTOR_3::Zero, distance), left);
    EXPECT_EQ(distance, 1.0f);
    EXPECT_EQ(first->FindNearestIrradianceSamplePoint(MATH_VECTOR_3(0.5f, 0.0f, 0.0f), distance), right);
    // The distance is squared: from x = 0.5 to right at x = 1 it is 0.5 * 0.5 = 0.25, while left
    // is at 1.5 * 1.5 = 2.25.
    EXPECT_EQ(distance, 0.25f);

    // The region starts with the empty zone, so a null result from one zone must not end the
    // search.
    GRAPHIC_REGION region;
    for (GRAPHIC_STATIC_ZONE *zone : {empty.Get(), first.Get(), second.Get()})
        region.StaticZoneTable.AppendItem(GRAPHIC_STATIC_ZONE_REF(zone));
    // left and above are both at 1 from the origin, and left wins because its zone comes first.
    EXPECT_EQ(region.FindNearestIrradianceSamplePoint(MATH_VECTOR_3::Zero), left) << "the earlier zone";
    // Here above is at 0.1 * 0.1 = 0.01 and left at 1 + 0.81 = 1.81, so the later zone wins.
    EXPECT_EQ(region.FindNearestIrradianceSamplePoint(MATH_VECTOR_3(0.0f, 0.9f, 0.0f)), above);
    EXPECT_EQ(GRAPHIC_REGION().FindNearestIrradianceSamplePoint(MATH_VECTOR_3::Zero), nullptr);
}

// Goes through no zone, zones without probes and a probe in the last zone alone, so looking at the
// first zone only would fail.
TEST(GraphicStaticWorldData, TheWorldHasProbesWhenAnyZoneHoldsOne)
{
    GRAPHIC_WORLD world;
    EXPECT_FALSE(world.HasIrradianceSamplePoints()) << "no zone";
    GRAPHIC_STATIC_ZONE_REF first(MakeTestZone("first", 0));
    GRAPHIC_STATIC_ZONE_REF last(MakeTestZone("last", 1));
    world.GetStaticWorld().AddZones(MakeZoneArray({first.Get(), last.Get()}));
    EXPECT_FALSE(world.HasIrradianceSamplePoints());
    last->IrradianceSamplePointTable.AppendItem(
        GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF(MakeTestProbe(MATH_VECTOR_3::Zero)));
    EXPECT_TRUE(world.HasIrradianceSamplePoints()) << "only the last zone holds one";
}

// A world counts as a current static world only when it has been made current and holds a zone;
// each condition is added in turn.
TEST(GraphicStaticWorldData, ACurrentStaticWorldNeedsAZone)
{
    // The current world is global state, so it is remembered here and put back at the end.
    // Otherwise the pointer would still lead to the local world after the test.
    GRAPHIC_WORLD *former = GRAPHIC_WORLD::GetCurrentGraphicWorld();
    GRAPHIC_WORLD world;
    EXPECT_EQ(GRAPHIC_WORLD::GetCurrentGraphicWorld(), former) << "made, not current";
    // With no current world at all the answer is false, not a failure.
    GRAPHIC_WORLD::SetCurrentGraphicWorld(nullptr);
    EXPECT_FALSE(GRAPHIC_WORLD::HasCurrentStaticWorld());
    world.MakeCurrent();
    EXPECT_EQ(GRAPHIC_WORLD::GetCurrentGraphicWorld(), &world);
    // Current, but its zone table is still empty.
    EXPECT_FALSE(GRAPHIC_WORLD::HasCurrentStaticWorld());
    GRAPHIC_STATIC_ZONE_REF zone(MakeTestZone("zone", 0));
    world.GetStaticWorld().AddZones(MakeZoneArray({zone.Get()}));
    EXPECT_TRUE(GRAPHIC_WORLD::HasCurrentStaticWorld());
    // The checks above are all EXPECTs, which do not leave the test, so this line is reached even
    // when one fails.
    GRAPHIC_WORLD::SetCurrentGraphicWorld(former);
}

// Covers the three lights, the nine coefficients per colour channel, the positions, the ambient
// colour and the path of a fresh probe.
TEST(GraphicStaticWorldData, AProbeMadeInCodeStartsAtZero)
{
    GRAPHIC_IRRADIANCE_SAMPLE_POINT probe;
    for (INT32 index = 0; index < 3; ++index)
    {
        // The alpha starts at zero too, unlike that of an opaque black.
        EXPECT_EQ(DescribeColor(probe.LightColorTable[index]), "0.00000 0.00000 0.00000 0.00000");
        EXPECT_EQ(DescribeVector(probe.LightDirectionTable[index]), "0.00000 0.00000 0.00000");
    }
    for (INT32 index = 0; index < 9; ++index)
        EXPECT_EQ(probe.RedCoefficientTable[index] + probe.GreenCoefficientTable[index] +
                      probe.BlueCoefficientTable[index],
                  0.0f);
    EXPECT_EQ(DescribeVector(probe.Position), "0.00000 0.00000 0.00000");
    EXPECT_EQ(DescribeVector(probe.AverageLightPosition), "0.00000 0.00000 0.00000");
    EXPECT_EQ(DescribeColor(probe.AmbientColor), "0.00000 0.00000 0.00000 0.00000");
    EXPECT_EQ(probe.ConfigurationFilePath.GetCharacterCount(), 0);
}

// Reads three files over the same stored values, so whatever a file does not give shows up as the
// stored value. Colours are divided by 255 and keep their stored alpha. A direction x,y,z becomes
// x,-z,y and is brought to length one.
TEST_F(GraphicStaticWorldFileTest, AConfigurationFileOverridesTheLightsItGives)
{
    // Stored values every line may override: colours with alpha 0.5, directions along x.
    const auto make_probe = [](const char *path)
    {
        GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF probe(MakeTestProbe(MATH_VECTOR_3::Zero, path));
        for (INT32 index = 0; index < 3; ++index)
        {
            probe->LightColorTable[index] = RASTER_RGBA_REAL_PIXEL(0.1f, 0.1f, 0.1f, 0.5f);
            probe->LightDirectionTable[index] = MATH_VECTOR_3(1.0f, 0.0f, 0.0f);
        }
        probe->AmbientColor = RASTER_RGBA_REAL_PIXEL(0.2f, 0.2f, 0.2f, 0.5f);
        return probe;
    };
    // The first line ends in a carriage return and line feed, the others in a line feed alone;
    // both must be read. The last line is one more than a probe has lights and colours for.
    Folder.WriteFile("light_a.txt", "one=255,128,0\r\ntwo=0,0,255\nthree=51,51,51\n"
                                    "d1=0,0,1\nd2=0,2,0\nd3=0,0,0\nambient=255,255,255\nignored=1,1,1\n");
    // Stops after the second direction, so the third direction and the ambient colour are not
    // given.
    Folder.WriteFile("short.txt", "one=255,0,0\ntwo=0,255,0\nthree=0,0,255\nd1=3,0,4\nd2=0,0,-2\n");
    // Holds an empty value, a line without "=", a value of two numbers and a blank line where the
    // first file has d2. Byte 160 separates the numbers of d1. The literal is split around it
    // because a hexadecimal escape takes in all the hexadecimal digits that follow, here the
    // zeros.
    Folder.WriteFile("gaps.txt", "one=\nno value\nthree=1,2\nd1=0"
                                 "\xA0"
                                 "0"
                                 "\xA0"
                                 "1\n\nd3=0,1,0\n");
    Mount();

    // Only the file name counts: the folders are dropped and the case is ignored, so this finds
    // "light_a.txt".
    GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF probe = make_probe("levels/Dojo/Light_A.txt");
    probe->ReadConfigurationFile();
    EXPECT_EQ(DescribeColor(probe->LightColorTable[0]), "1.00000 0.50196 0.00000 0.50000");
    // Blue alone at 255 gives 1, and alpha stays at the stored 0.5 because the file has only three
    // numbers for a colour.
    EXPECT_EQ(DescribeColor(probe->LightColorTable[1]), "0.00000 0.00000 1.00000 0.50000");
    EXPECT_EQ(DescribeColor(probe->LightColorTable[2]), "0.20000 0.20000 0.20000 0.50000");
    // The file's 0,0,1 has its z moved to y with the sign turned, which gives 0,-1,0.
    EXPECT_EQ(DescribeVector(probe->LightDirectionTable[0]), "0.00000 -1.00000 0.00000");
    // 0,2,0 moves y to z, and its length of 2 is brought to 1.
    EXPECT_EQ(DescribeVector(probe->LightDirectionTable[1]), "0.00000 0.00000 1.00000");
    // A zero direction has no length to divide by; it stays zero and does replace the stored
    // 1,0,0.
    EXPECT_EQ(DescribeVector(probe->LightDirectionTable[2]), "0.00000 0.00000 0.00000");
    EXPECT_EQ(DescribeColor(probe->AmbientColor), "1.00000 1.00000 1.00000 0.50000");

    // A drive letter, backslashes and capitals still lead to "short.txt".
    probe = make_probe("C:\\data\\SHORT.TXT");
    probe->ReadConfigurationFile();
    EXPECT_EQ(DescribeColor(probe->LightColorTable[2]), "0.00000 0.00000 1.00000 0.50000");
    // 3,0,4 has length 5: x is 3 / 5 = 0.6, and y is -4 / 5 = -0.8.
    EXPECT_EQ(DescribeVector(probe->LightDirectionTable[0]), "0.60000 -0.80000 0.00000");
    EXPECT_EQ(DescribeVector(probe->LightDirectionTable[1]), "0.00000 1.00000 0.00000");
    EXPECT_EQ(DescribeVector(probe->LightDirectionTable[2]), "1.00000 0.00000 0.00000") << "five lines";
    EXPECT_EQ(DescribeColor(probe->AmbientColor), "0.20000 0.20000 0.20000 0.50000");
    // Neither a file with too many lines nor one with too few is reported.
    EXPECT_TRUE(Diagnostics.GetTexts().empty());

    probe = make_probe("gaps.txt");
    probe->ReadConfigurationFile();
    EXPECT_EQ(DescribeColor(probe->LightColorTable[0]), "0.10000 0.10000 0.10000 0.50000") << "empty value";
    EXPECT_EQ(DescribeColor(probe->LightColorTable[1]), "0.10000 0.10000 0.10000 0.50000") << "no '='";
    EXPECT_EQ(DescribeColor(probe->LightColorTable[2]), "0.10000 0.10000 0.10000 0.50000") << "two numbers";
    // The bytes 160 count as separators, so this reads as 0,0,1 and turns into 0,-1,0.
    EXPECT_EQ(DescribeVector(probe->LightDirectionTable[0]), "0.00000 -1.00000 0.00000") << "byte 160";
    EXPECT_EQ(DescribeVector(probe->LightDirectionTable[2]), "0.00000 0.00000 1.00000");
    const std::vector<std::string> texts = Diagnostics.GetTexts();
    // Only the value with two numbers is reported, by file and line. The empty value, the line
    // without "=" and the blank line pass silently.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("gaps.txt line 3"), std::string::npos) << texts[0];

    // When no file can be read the stored lights stay, and no error is left pending.
    for (const char *path : {"missing.txt", ""})
    {
        probe = make_probe(path);
        probe->ReadConfigurationFile();
        EXPECT_EQ(DescribeColor(probe->LightColorTable[0]), "0.10000 0.10000 0.10000 0.50000") << path;
    }
    EXPECT_FALSE(IsErrorPending());
}

// The name given is matched by its base name: folder, extension and case do not count, and the
// first match in table order is the only probe reloaded.
TEST_F(GraphicStaticWorldFileTest, AZoneReloadsTheProbeOfTheBaseNameInAnyCase)
{
    Folder.WriteFile("hall.txt", "one=255,255,255\n");
    Mount();
    GRAPHIC_STATIC_ZONE_REF zone(MakeTestZone("zone", 0));
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *other = MakeTestProbe(MATH_VECTOR_3::Zero, "levels\\hallway.txt");
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *hall = MakeTestProbe(MATH_VECTOR_3::Zero, "levels\\Hall.txt");
    // Its path leads to the same "hall.txt", so its red would also turn to 1 if it were reloaded.
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *twin = MakeTestProbe(MATH_VECTOR_3::Zero, "other\\hall.txt");
    for (GRAPHIC_IRRADIANCE_SAMPLE_POINT *probe : {other, hall, twin})
        zone->IrradianceSamplePointTable.AppendItem(GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF(probe));

    // The probe then reads the file of its own path: "hall.txt" exists, while the "HALL.cfg" asked
    // for does not.
    EXPECT_TRUE(zone->ReloadIrradianceSamplePoint(PRIMITIVE_TEXT("D:\\elsewhere\\HALL.cfg")));
    EXPECT_EQ(hall->LightColorTable[0].Red, 1.0f);
    EXPECT_EQ(twin->LightColorTable[0].Red, 0.0f) << "only the first match";
    EXPECT_EQ(other->LightColorTable[0].Red, 0.0f);
    // The whole base name has to match: "hal" is only the beginning of "hall" and "hallway".
    EXPECT_FALSE(zone->ReloadIrradianceSamplePoint(PRIMITIVE_TEXT("hal.txt")));
}

// A round trip through a real file: two zones, two clusters with different mesh counts and one
// probe are written, loaded by name and compared.
TEST_F(GraphicStaticWorldFileTest, ARegionReadsBackWithItsZonesClustersAndProbes)
{
    // Loading a region also applies the probes' configuration files, so this red must replace the
    // stored colour.
    Folder.WriteFile("probe.txt", "one=255,0,0\n");
    GRAPHIC_REGION_REF region(new GRAPHIC_REGION);
    GRAPHIC_STATIC_ZONE *hall =
        MakeTestZone("hall", 0,
                     {MakeTestCluster(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), MATH_VECTOR_3(1.0f, 1.0f, 1.0f),
                                      {new GRAPHIC_MESH, new GRAPHIC_MESH}),
                      MakeTestCluster(MATH_VECTOR_3(2.0f, 0.0f, 0.0f), MATH_VECTOR_3(3.0f, 1.0f, 1.0f),
                                      {new GRAPHIC_MESH})});
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *probe =
        MakeTestProbe(MATH_VECTOR_3(1.0f, 2.0f, 3.0f), "levels\\probe.txt");
    probe->LightColorTable[0] = RASTER_RGBA_REAL_PIXEL(0.0f, 0.5f, 0.5f, 0.25f);
    // The last of the nine coefficients, so a table read short would show.
    probe->RedCoefficientTable[8] = 7.0f;
    hall->IrradianceSamplePointTable.AppendItem(GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF(probe));
    region->StaticZoneTable.AppendItem(GRAPHIC_STATIC_ZONE_REF(hall));
    region->StaticZoneTable.AppendItem(GRAPHIC_STATIC_ZONE_REF(MakeTestZone("yard", 1)));
    // The file is named after the region "dojo" plus the suffix that LoadFromFile adds.
    Folder.WriteBytes("dojo_graphic_region.bin", WriteTestRegionBytes(region));
    Mount();

    GRAPHIC_REGION_REF read = GRAPHIC_REGION::LoadFromFile(PRIMITIVE_TEXT("dojo"));
    ASSERT_FALSE(read.IsNull());
    ASSERT_EQ(read->StaticZoneTable.GetItemCount(), 2);
    const GRAPHIC_STATIC_ZONE &read_hall = *read->StaticZoneTable[0];
    EXPECT_STREQ(read_hall.ZoneIdentifier.GetCharacters(), "hall");
    EXPECT_STREQ(read->StaticZoneTable[1]->ZoneIdentifier.GetCharacters(), "yard");
    ASSERT_FALSE(read_hall.BoxTree.IsNull());
    const SPATIAL_STATIC_CLUSTER_REF_ARRAY &clusters = read_hall.BoxTree->StaticClusterTable;
    ASSERT_EQ(clusters.GetItemCount(), 2);
    // The clusters come back through references to their base type, so the exact type is checked
    // before the casts below.
    ASSERT_TRUE(clusters[1]->GetMetaType()->IsExactly(GRAPHIC_STATIC_CLUSTER::GetStaticMetaType()));
    EXPECT_EQ(static_cast<GRAPHIC_STATIC_CLUSTER &>(*clusters[0]).MeshTable.GetItemCount(), 2);
    EXPECT_EQ(static_cast<GRAPHIC_STATIC_CLUSTER &>(*clusters[1]).MeshTable.GetItemCount(), 1);
    // The minimum of 2 belongs to the second cluster, which shows that the order was kept.
    EXPECT_EQ(clusters[1]->BoundingBox.Minimum.X, 2.0f);
    ASSERT_EQ(read_hall.IrradianceSamplePointTable.GetItemCount(), 1);
    const GRAPHIC_IRRADIANCE_SAMPLE_POINT &read_probe = *read_hall.IrradianceSamplePointTable[0];
    EXPECT_EQ(DescribeVector(read_probe.Position), "1.00000 2.00000 3.00000");
    EXPECT_EQ(read_probe.RedCoefficientTable[8], 7.0f);
    // Red, green and blue come from "probe.txt" and the alpha of 0.25 from the region file, which
    // shows that the configuration is read after the stored values.
    EXPECT_EQ(DescribeColor(read_probe.LightColorTable[0]), "1.00000 0.00000 0.00000 0.25000")
        << "the configuration file's colour, the stored alpha";
    EXPECT_TRUE(Diagnostics.GetTexts().empty());
}

// Damages one good file in several ways. Each time the result must be a region without zones,
// neither null nor partly filled, with one report and no pending error.
TEST_F(GraphicStaticWorldFileTest, ARegionFileThatCannotBeReadWholeGivesTheEmptyRegion)
{
    GRAPHIC_REGION_REF region(new GRAPHIC_REGION);
    for (INT32 index = 0; index < 3; ++index)
        region->StaticZoneTable.AppendItem(GRAPHIC_STATIC_ZONE_REF(MakeTestZone(
            "zone", index,
            {MakeTestCluster(MATH_VECTOR_3::Zero, MATH_VECTOR_3(1.0f, 1.0f, 1.0f), {new GRAPHIC_MESH})})));
    const std::vector<std::uint8_t> bytes = WriteTestRegionBytes(region);
    // The zone count: the first 3 after the region's type name.
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t type_name = text.find("GRAPHIC_REGION");
    ASSERT_NE(type_name, std::string::npos);
    // The explicit length of 4 is needed: without it the string would end at the first zero, and
    // any byte 3 would match. The count of three is stored with its lowest byte first.
    const std::size_t count = text.find(std::string("\x03\x00\x00\x00", 4), type_name);
    ASSERT_NE(count, std::string::npos);

    // The cut files end within the header, in the middle or one byte short of the end, so data
    // missing at different depths is covered.
    const struct
    {
        const char *Name;
        std::vector<std::uint8_t> Bytes;
    } cases[] = {{"empty", {}},
                 {"header only", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 16)},
                 {"cut in the second zone",
                  std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2)},
                 {"cut before the end", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1)},
                 {"huge zone count",
                  [&]
                  {
                      std::vector<std::uint8_t> huge = bytes;
                      // The fourth byte is the highest. With 0x7F there and 0xFF in the other
                      // three the count becomes 2147483647, the largest positive INT32, far more
                      // zones than the file holds.
                      huge[count + 3] = 0x7F;
                      huge[count] = huge[count + 1] = huge[count + 2] = 0xFF;
                      return huge;
                  }()},
                 {"corrupt signature", [&]
                  {
                      std::vector<std::uint8_t> corrupt = bytes;
                      // Flipping every bit changes the byte whatever its value was.
                      corrupt[0] ^= 0xFF;
                      return corrupt;
                  }()}};
    for (const auto &row : cases)
    {
        // Each case overwrites the same file and then mounts the folder afresh.
        Folder.WriteBytes("bad_graphic_region.bin", row.Bytes);
        Mount();
        // Reports pile up over the cases, so the one expected below is counted from here.
        const std::size_t report_count = Diagnostics.GetTexts().size();
        GRAPHIC_REGION_REF read = GRAPHIC_REGION::LoadFromFile(PRIMITIVE_TEXT("bad"));
        EXPECT_FALSE(IsErrorPending()) << row.Name;
        // Drops any error left over, so that a failing case does not spoil the next one.
        ClearPendingError();
        ASSERT_FALSE(read.IsNull()) << row.Name;
        // Zero even when the first zones could have been read: a region is loaded whole or not at
        // all.
        EXPECT_EQ(read->StaticZoneTable.GetItemCount(), 0) << row.Name;
        ASSERT_EQ(Diagnostics.GetTexts().size(), report_count + 1) << row.Name;
        EXPECT_NE(Diagnostics.GetTexts().back().find("bad_graphic_region.bin"), std::string::npos)
            << row.Name << ": " << Diagnostics.GetTexts().back();
    }
}
