/*
 * Checks the dynamic light and the calculator that gathers lights for a frame, without a graphics
 * device. The first tests take a light on its own: its stored attributes, its colour curve, the
 * intensity it gives at a point and its bounding sphere. The later ones follow a light into the
 * calculator's list, from there to a lighting pass on the current render target, and out again
 * when the screen's frame hook empties the list. The calculator has one class-wide instance, so a
 * test that replaces it holds the former one and puts it back at the end.
 */
#include "KERNEL/COMMON/META/TYPE/meta_attribute.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_light.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/TEST/graphic_mesh_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
const REAL32 PI = 3.14159265f;

// A light at the position aiming at the target, each on a node of its own.
GRAPHIC_DYNAMIC_LIGHT_REF MakeLight(const MATH_VECTOR_3 &position, const MATH_VECTOR_3 &target)
{
    // The two nodes are not linked to one another, so each needs its own matrix update after its
    // translation is set. The angles and distances keep their defaults; with a cone angle of 0 the
    // light gives no intensity until a test sets one.
    GRAPHIC_DYNAMIC_LIGHT_REF light(new GRAPHIC_DYNAMIC_LIGHT);
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    root->Translation.SetValue(position);
    light->SetRootNode(root.Get());
    light->LightTargetNode = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
    light->LightTargetNode->Translation.SetValue(target);
    root->UpdateTransformMatrices();
    light->LightTargetNode->UpdateTransformMatrices();
    return light;
}
} // namespace

TEST(GraphicDynamicLightTest, ANewLightHasTheStoredAttributesInOrderWithTheirDefaultsAndAnOddIdentifier)
{
    GRAPHIC_DYNAMIC_LIGHT first;
    GRAPHIC_DYNAMIC_LIGHT second;
    GRAPHIC_DYNAMIC_LIGHT third;
    // Identifiers step by 2 and so stay odd. The first is checked for parity alone, because its
    // value may depend on lights made earlier in the same process.
    EXPECT_EQ(first.GetIdentifier() % 2, 1);
    EXPECT_EQ(second.GetIdentifier(), first.GetIdentifier() + 2);
    EXPECT_EQ(third.GetIdentifier(), second.GetIdentifier() + 2);

    EXPECT_EQ(first.AttenuationStart, 1000000.0f);
    EXPECT_EQ(first.AttenuationEnd, 1000000000.0f);
    EXPECT_EQ(first.ShadowMapSize, 0);
    EXPECT_EQ(first.ConeAngle, 0.0f);
    EXPECT_EQ(first.FarPlaneDistance, 0.0f);
    EXPECT_EQ(first.DiffuseColor.Alpha, 0.0f);
    EXPECT_EQ(first.GetCamera(), nullptr);
    EXPECT_EQ(first.GetShadowTarget(), nullptr);
    EXPECT_EQ(first.GetRefreshCount(), 0);

    std::vector<std::string> names;
    const META_TYPE *type = GRAPHIC_DYNAMIC_LIGHT::GetStaticMetaType();
    for (INT32 index = 0; index < type->GetAttributeCount(); ++index)
    {
        const META_ATTRIBUTE *attribute = type->GetAttribute(index);
        // An attribute whose offset lies within the base object belongs to the base and is
        // skipped, which leaves the light's own attributes in the order the type lists them.
        // Adding, removing or reordering one means changing the list below.
        if (attribute->GetOffset() < INT32(sizeof(GRAPHIC_DYNAMIC_OBJECT)))
            continue;
        names.push_back(attribute->GetName().GetCharacters());
        // The mask lets the other flag bits differ but wants both bits of 0x30 set. The name is
        // pushed first so that a failure can print it.
        EXPECT_EQ(attribute->GetFlags() & 0x30u, 0x30u) << names.back();
    }
    EXPECT_EQ(names, (std::vector<std::string>{
                         "ShadowMapSize", "LightTargetNode", "ConeAngle", "FalloffAngle", "NearPlaneDistance",
                         "FarPlaneDistance", "AttenuationStart", "AttenuationEnd", "ProjectorMapTexture",
                         "DiffuseColor", "SpecularColor", "TranslationCurve", "TargetTranslationCurve",
                         "ColorCurve", "AttenuationTexture"}));
}

TEST(GraphicDynamicLightTest, AColourCurveInterpolatesEachChannelAndIsStoredWithItsLight)
{
    COUNTED_REF_TO_<MATH_SAMPLED_CURVE_OF_<RASTER_RGBA_REAL_PIXEL>> curve(
        new MATH_SAMPLED_CURVE_OF_<RASTER_RGBA_REAL_PIXEL>);
    EXPECT_STREQ(curve->GetMetaType()->GetName().GetCharacters(),
                 "MATH_SAMPLED_CURVE_OF_<RASTER_RGBA_PIXEL_OF_<REAL32>>");
    curve->SampleDuration = PRIMITIVE_TIME(0.5f);
    curve->SampleTable.AppendItem(RASTER_RGBA_REAL_PIXEL(0.0f, 1.0f, 0.5f, 1.0f));
    curve->SampleTable.AppendItem(RASTER_RGBA_REAL_PIXEL(1.0f, 0.0f, 0.5f, 0.0f));
    curve->SampleTable.AppendItem(RASTER_RGBA_REAL_PIXEL(0.5f, 0.25f, 2.0f, 0.5f));

    RASTER_RGBA_REAL_PIXEL value;
    // Samples lie 0.5 s apart, so 0.125 s is a quarter of the way from the first to the second:
    // red 0.25, green 1 - 0.25 = 0.75. Likewise 0.75 s is 1.5 samples, half way from the second to
    // the third: blue (0.5 + 2) / 2 = 1.25.
    curve->GetValue(value, PRIMITIVE_TIME(0.125f));
    EXPECT_EQ(value, RASTER_RGBA_REAL_PIXEL(0.25f, 0.75f, 0.5f, 0.75f));
    curve->GetValue(value, PRIMITIVE_TIME(0.75f));
    EXPECT_EQ(value, RASTER_RGBA_REAL_PIXEL(0.75f, 0.125f, 1.25f, 0.25f));
    RASTER_RGBA_REAL_PIXEL minimum;
    RASTER_RGBA_REAL_PIXEL maximum;
    // The range is taken channel by channel, so neither end need be a stored sample: the minimum
    // joins the red of the first sample with the green and alpha of the second.
    ASSERT_TRUE(curve->GetRange(minimum, maximum));
    EXPECT_EQ(minimum, RASTER_RGBA_REAL_PIXEL(0.0f, 0.0f, 0.5f, 0.0f));
    EXPECT_EQ(maximum, RASTER_RGBA_REAL_PIXEL(1.0f, 1.0f, 2.0f, 1.0f));

    GRAPHIC_DYNAMIC_LIGHT_REF light(new GRAPHIC_DYNAMIC_LIGHT);
    light->ColorCurve = curve;
    COUNTED_REF_TO_<META_COUNTED_OBJECT> object;
    ASSERT_EQ(ReadMetaObject(WriteMetaObject(*light), GRAPHIC_DYNAMIC_LIGHT::GetStaticMetaType(), object),
              "");
    ASSERT_FALSE(object.IsNull());
    const GRAPHIC_DYNAMIC_LIGHT &read = static_cast<const GRAPHIC_DYNAMIC_LIGHT &>(*object);
    ASSERT_FALSE(read.ColorCurve.IsNull());
    // A different pointer shows that reading built a curve of its own instead of sharing the one
    // that was written, so the values below really went through the stored form.
    EXPECT_NE(read.ColorCurve.Get(), curve.Get());
    EXPECT_EQ(read.ColorCurve->SampleDuration.GetSecondCount(), 0.5f);
    ASSERT_EQ(read.ColorCurve->SampleTable.GetItemCount(), 3);
    EXPECT_EQ(read.ColorCurve->SampleTable[2], RASTER_RGBA_REAL_PIXEL(0.5f, 0.25f, 2.0f, 0.5f));
}

TEST(GraphicDynamicLightTest, IntensityFollowsTheConeTheFalloffAndTheAttenuation)
{
    struct CASE
    {
        const char *Name;
        MATH_VECTOR_3 Point;
        REAL32 ConeAngle;
        REAL32 FalloffAngle;
        REAL32 AttenuationStart;
        REAL32 AttenuationEnd;
        REAL32 Expected;
    };
    // The light stands at the origin and aims down -z; diffuse (0.3, 0.6, 0.9): mean 0.6.
    const REAL32 half_falloff_x = std::tan(PI / 8.0f) * 10.0f;
    // Angles are full openings, compared by their halves. At pi / 8 off the axis, a cone of pi / 2
    // gives 1 - (pi / 8) / (pi / 4) = 0.5. A cone of pi / 8 gives 1 - 2 = -1, hence an expected
    // -0.6: inside the falloff the ramp is not clamped at zero. Attenuation falls linearly: at
    // distance 10 between 5 and 15 it is (15 - 10) / 10 = 0.5. The zero cone and the equal
    // attenuation ends are the cases where a plain ramp would divide by zero.
    const CASE cases[] = {
        {"on the axis, default attenuation", {0, 0, -10}, PI / 2, PI / 2, 1000000.0f, 1000000000.0f, 0.6f},
        {"exactly at half the falloff",
         {half_falloff_x, 0, -10},
         PI / 2,
         PI / 2,
         1000000.0f,
         1000000000.0f,
         0.6f * 0.5f},
        {"outside the falloff", {20, 0, -10}, PI / 2, PI / 2, 1000000.0f, 1000000000.0f, 0.0f},
        {"between half cone and half falloff",
         {half_falloff_x, 0, -10},
         PI / 8,
         PI / 2,
         1000000.0f,
         1000000000.0f,
         0.6f * (1.0f - (PI / 8.0f) / (PI / 16.0f))},
        {"half way through the attenuation", {0, 0, -10}, PI / 2, PI / 2, 5.0f, 15.0f, 0.3f},
        {"beyond the attenuation end", {0, 0, -10}, PI / 2, PI / 2, 1.0f, 5.0f, 0.0f},
        {"a zero cone angle", {0, 0, -10}, 0.0f, PI / 2, 1000000.0f, 1000000000.0f, 0.0f},
        {"equal attenuation ends, before them", {0, 0, -10}, PI / 2, PI / 2, 20.0f, 20.0f, 0.6f},
        {"equal attenuation ends, past them", {0, 0, -10}, PI / 2, PI / 2, 5.0f, 5.0f, 0.0f},
    };
    GRAPHIC_DYNAMIC_LIGHT_REF light = MakeLight({0, 0, 0}, {0, 0, -1});
    light->DiffuseColor = RASTER_RGBA_REAL_PIXEL(0.3f, 0.6f, 0.9f, 1.0f);
    for (const CASE &test_case : cases)
    {
        // One light serves all the cases, so each case sets all four values and nothing is left
        // over from the one before.
        light->ConeAngle = test_case.ConeAngle;
        light->FalloffAngle = test_case.FalloffAngle;
        light->AttenuationStart = test_case.AttenuationStart;
        light->AttenuationEnd = test_case.AttenuationEnd;
        const REAL32 intensity = light->ComputeIntensityAt(test_case.Point);
        EXPECT_TRUE(std::isfinite(intensity)) << test_case.Name;
        EXPECT_NEAR(intensity, test_case.Expected, 1e-4f) << test_case.Name;
    }
}

TEST(GraphicDynamicLightTest, TheBoundingSphereEnclosesTheViewVolumeAlongTheTarget)
{
    GRAPHIC_DYNAMIC_LIGHT_REF light = MakeLight({1, 2, 3}, {1, 2, -7});
    light->NearPlaneDistance = 2.0f;
    light->FarPlaneDistance = 10.0f;
    light->FalloffAngle = PI / 2;
    light->Update();
    // The sphere is relative to the light: its centre has X 0 although the light stands at X 1.
    // The depth runs from 2 to 10, so half of it is 4 and the middle is at 2 + 4 = 6. The 200 is
    // 10 squared twice, the distance to the corner of a square section, not to the edge of a round
    // one.
    const GEOMETRIC_SPHERE &sphere = light->BoundingSphere.GetValue();
    ASSERT_FALSE(sphere.ItIsEmpty);
    // h = 4, r = tan(pi / 4) x 10 = 10: radius sqrt(16 + 200); centre 6 along -z.
    EXPECT_NEAR(sphere.Radius, std::sqrt(216.0f), 1e-4f);
    EXPECT_NEAR(sphere.Center.X, 0.0f, 1e-5f);
    EXPECT_NEAR(sphere.Center.Z, -6.0f, 1e-5f);

    // With no depth and no opening the result must be the empty sphere, not a sphere of radius 0
    // at the light.
    GRAPHIC_DYNAMIC_LIGHT_REF flat = MakeLight({0, 0, 0}, {0, 0, -1});
    flat->Update();
    EXPECT_TRUE(flat->BoundingSphere.GetValue().ItIsEmpty) << "zero distances and angles";
}

TEST(GraphicDynamicLightTest, WithoutADeviceALightGetsNoShadowResourcesAndRendersNothing)
{
    // This is a precondition of the whole test. It comes before the instance is swapped, so
    // stopping here leaves nothing to restore.
    ASSERT_EQ(GRAPHIC_SYSTEM::GetDevice(), nullptr);
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR_REF calculator(new GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR);
    const GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR_REF former =
        GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(calculator.Get());
    GRAPHIC_DYNAMIC_LIGHT_REF light = MakeLight({0, 0, 5}, {0, 0, 0});
    light->CreateShadowResources();
    EXPECT_EQ(light->GetCamera(), nullptr);
    // The calculator is installed as the instance so that a light which registered itself while
    // rendering would show up in its count. The refresh count must also stay 0, and releasing must
    // cope with resources that were never made.
    light->Render();
    light->RefreshShadowMap();
    EXPECT_EQ(light->GetRefreshCount(), 0);
    EXPECT_EQ(calculator->GetLightCount(), 0);
    light->ReleaseShadowResources();
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(former.Get());
}

TEST(GraphicDynamicLightTest, TheLightListHoldsEachLightOnceAndAddsTheLightingPassOncePerTarget)
{
    GRAPHIC_TEST_CURRENT_RENDER_TARGET target;
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR calculator;
    GRAPHIC_DYNAMIC_LIGHT_REF first(new GRAPHIC_DYNAMIC_LIGHT);
    GRAPHIC_DYNAMIC_LIGHT_REF second(new GRAPHIC_DYNAMIC_LIGHT);
    // The count is taken before the first light is added, because the target may already hold
    // passes of its own; the new pass is then expected right after them.
    const INT32 pass_count = target.GetPassCount();
    calculator.AddLight(first.Get());
    calculator.AddLight(first.Get());
    calculator.AddLight(second.Get());
    ASSERT_EQ(calculator.GetLightCount(), 2);
    EXPECT_EQ(calculator.GetLight(0), first.Get());
    EXPECT_EQ(calculator.GetLight(1), second.Get());
    ASSERT_EQ(target.GetPassCount(), pass_count + 1);
    EXPECT_EQ(target.GetPass(pass_count), calculator.GetDynamicLightingPass());

    // The raw pointer is kept for comparison before the test gives up its reference; from then on
    // the list's reference is what holds the light.
    GRAPHIC_DYNAMIC_LIGHT *raw = second.Get();
    second = nullptr;
    EXPECT_EQ(calculator.GetLight(1), raw) << "the list keeps its lights alive";
    calculator.ClearDynamicLights();
    EXPECT_EQ(calculator.GetLightCount(), 0);
    // Clearing empties the list of lights but leaves the pass on the target. Adding a light again
    // must therefore find that pass and not append a second one.
    calculator.AddLight(first.Get());
    EXPECT_EQ(target.GetPassCount(), pass_count + 1) << "the target holds the pass already";
}

TEST(GraphicDynamicLightTest, TheScreenMakesTheCalculatorAtStartAndEmptiesItsListEachFrame)
{
    // Starting without an instance makes the create hook build one. The former instance is held by
    // reference meanwhile, so that it can be put back at the end.
    const GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR_REF former =
        GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(nullptr);
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::ConnectToScreen();
    ASSERT_NE(GRAPHIC_SCREEN::GetDeviceHooks().CreateLightingCalculator, nullptr);
    ASSERT_NE(GRAPHIC_SCREEN::GetFrameHooks().UpdateLighting, nullptr);
    GRAPHIC_SCREEN::GetDeviceHooks().CreateLightingCalculator();
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR *calculator =
        GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::GetInstance();
    ASSERT_NE(calculator, nullptr);
    GRAPHIC_SCREEN::GetDeviceHooks().CreateLightingCalculator();
    EXPECT_EQ(GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::GetInstance(), calculator) << "made once";
    {
        // Adding a light needs a current render target to take the pass. The target and the test's
        // own reference end with this block, yet the light stays in the list until the frame hook
        // runs.
        GRAPHIC_TEST_CURRENT_RENDER_TARGET target;
        GRAPHIC_DYNAMIC_LIGHT_REF light(new GRAPHIC_DYNAMIC_LIGHT);
        calculator->AddLight(light.Get());
    }
    ASSERT_EQ(calculator->GetLightCount(), 1);
    GRAPHIC_SCREEN::GetFrameHooks().UpdateLighting();
    EXPECT_EQ(calculator->GetLightCount(), 0);
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(former.Get());
}
