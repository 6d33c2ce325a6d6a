#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_render_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_texture_draw.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// A square of one colour (0xAARRGGBB) around the origin of clip space, placed by the current
// target's world matrix.
class TEST_SQUARE_MESH : public GRAPHIC_MESH
{
public:
    TEST_SQUARE_MESH(UINT32 color, HOST_DECLARATION_HANDLE declaration)
        : Color(color), Declaration(declaration)
    {
    }
    void DrawPrimitives() override { DrawIn(Color); }

    // Draws the square in the colour.
    void DrawIn(UINT32 color) const
    {
        HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
        device->SetRenderState(HOST_RENDER_STATE_TEXTURE_FACTOR, color);
        HOST_MATRIX world;
        std::memcpy(world.Value, &GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().WorldMatrix,
                    sizeof(world.Value));
        device->SetTransform(HOST_TRANSFORM_WORLD, world);
        device->SetProgram(0);
        device->SetVertexDeclaration(Declaration);
        const GRAPHIC_TEST_TEXTURED_VERTEX quad[4] = {{-0.2f, 0.2f, 0.5f, 0, 0},
                                                      {0.2f, 0.2f, 0.5f, 0, 0},
                                                      {-0.2f, -0.2f, 0.5f, 0, 0},
                                                      {0.2f, -0.2f, 0.5f, 0, 0}};
        device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, quad, sizeof(quad[0]));
    }

    UINT32 Color;
    HOST_DECLARATION_HANDLE Declaration;
};

// A shader that draws the squares in a colour of its own.
class TEST_RECOLOR_SHADER : public GRAPHIC_SHADER
{
public:
    explicit TEST_RECOLOR_SHADER(UINT32 color) : Color(color) {}
    void Render(GRAPHIC_MESH &mesh) override { static_cast<TEST_SQUARE_MESH &>(mesh).DrawIn(Color); }

    UINT32 Color;
};

const UINT32 RED = 0xFFFF0000u;
const UINT32 GREEN = 0xFF00FF00u;
const UINT32 BLUE = 0xFF0000FFu;
const UINT32 BLACK = 0xFF000000u;

// A model of two hierarchy models, a red square at x = -0.5 and a green one at x = 0.5 of clip
// space, drawn on the GL device through a target of the test.
class GraphicDynamicModelDrawTest : public GraphicTextureDrawTest
{
protected:
    void SetUp() override
    {
        GraphicTextureDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        HOST_MATRIX identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
        Device->SetTransform(HOST_TRANSFORM_VIEW, identity);
        Device->SetTransform(HOST_TRANSFORM_PROJECTION, identity);
        Device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_NONE);
        ItStartsTheMainTarget = !GRAPHIC_SYSTEM::HasMainTarget();
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::StartMainTarget();
        FormerStep = GRAPHIC_SYSTEM::GetMainFrameClock()->TimeStep;
        GRAPHIC_SYSTEM::GetMainFrameClock()->TimeStep = PRIMITIVE_TIME(0.2f);
        Target.SetViewport(0, 0, WIDTH, HEIGHT);

        Model = new GRAPHIC_DYNAMIC_MODEL;
        Model->SetRootNode(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
        Left = &AddPart("left", -0.5f, RED);
        Right = &AddPart("right", 0.5f, GREEN);
        Model->Update();
    }
    void TearDown() override
    {
        Model.Reset();
        if (GRAPHIC_SYSTEM::GetMainFrameClock() != nullptr)
            GRAPHIC_SYSTEM::GetMainFrameClock()->TimeStep = FormerStep;
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::Shutdown();
        GraphicTextureDrawTest::TearDown();
    }

    // A hierarchy model at x with a square of the colour.
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL &AddPart(const char *name, REAL32 x, UINT32 color)
    {
        COUNTED_REF_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL> part(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
        part->SetName(PRIMITIVE_NAME(name));
        part->Translation.SetValue(MATH_VECTOR_3(x, 0.0f, 0.0f));
        part->SetParentNode(Model->RootNode.Get());
        COUNTED_REF_TO_<TEST_SQUARE_MESH> mesh(new TEST_SQUARE_MESH(color, Declaration));
        mesh->Shader = Shader;
        part->AddMesh(*mesh);
        Model->DynamicModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(part.Get()));
        return *part;
    }

    // Clears the back buffer black, renders the model through the target's tables as a frame
    // and reads the pixels back.
    void DrawFrame()
    {
        GRAPHIC_SYSTEM::CountFrame();
        // The clear covers the device viewport: the whole buffer, whatever the viewport stack
        // that the target's End went back to holds.
        ASSERT_TRUE(Device->SetViewport(HOST_VIEWPORT{0, 0, WIDTH, HEIGHT, 0.0f, 1.0f}));
        ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, BLACK, 1.0f, 0));
        Target.Begin();
        Model->Render();
        Target.RenderNodeTables();
        Target.End();
        Pixels = ReadBack();
    }

    // The pixel at the centre of the square at clip x.
    std::uint32_t GetPixelAt(REAL32 x)
    {
        return GetPixel(Pixels, INT32((x + 1.0f) * 0.5f * WIDTH), HEIGHT / 2);
    }

    GRAPHIC_TEST_CURRENT_RENDER_TARGET Target;
    bool ItStartsTheMainTarget = false;
    PRIMITIVE_TIME FormerStep;
    COUNTED_REF_TO_<GRAPHIC_SHADER> Shader{new TEST_RENDER_SHADER(false)};
    GRAPHIC_DYNAMIC_MODEL_REF Model;
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL *Left = nullptr;
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL *Right = nullptr;
    std::vector<std::uint8_t> Pixels;
};
} // namespace

TEST_F(GraphicDynamicModelDrawTest, EachPartDrawsWhereItsNodeIsUnlessItsVisibilityIsZero)
{
    DrawFrame();
    EXPECT_EQ(GetPixelAt(-0.5f), RED);
    EXPECT_EQ(GetPixelAt(0.5f), GREEN);
    EXPECT_EQ(GetPixelAt(0.0f), BLACK);

    Right->Visibility.SetValue(0.0f);
    DrawFrame();
    EXPECT_EQ(GetPixelAt(-0.5f), RED);
    EXPECT_EQ(GetPixelAt(0.5f), BLACK) << "the background";

    Model->ItIsVisible.SetValue(false);
    DrawFrame();
    EXPECT_EQ(GetPixelAt(-0.5f), BLACK);
}

TEST_F(GraphicDynamicModelDrawTest, ATimedPassRecoloursTheListedPartWhileItIsAppended)
{
    COUNTED_REF_TO_<GRAPHIC_SHADER> blue(new TEST_RECOLOR_SHADER(BLUE));
    PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_NAME> names;
    names.AppendItem(PRIMITIVE_NAME("left"));
    Model->AddDynamicObjectPass(blue.Get(), names, PRIMITIVE_TIME(0.3f));

    // 0.3 s and steps of 0.2 s: two frames drawn, then the pass is gone.
    for (UINT32 expected : {BLUE, BLUE, RED, RED})
    {
        DrawFrame();
        EXPECT_EQ(GetPixelAt(-0.5f), expected);
        EXPECT_EQ(GetPixelAt(0.5f), GREEN);
    }
}

TEST_F(GraphicDynamicModelDrawTest, AnUnboundMeshDrawsAtTheIdentityWhenDrawnAtOnce)
{
    Right->RenderNodeTable[0]->Mesh->Transform.Unbind();
    ASSERT_TRUE(Device->SetViewport(HOST_VIEWPORT{0, 0, WIDTH, HEIGHT, 0.0f, 1.0f}));
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, BLACK, 1.0f, 0));
    Target.Begin();
    Model->RenderImmediate();
    Target.End();
    Pixels = ReadBack();
    EXPECT_EQ(GetPixelAt(-0.5f), RED);
    EXPECT_EQ(GetPixelAt(0.0f), GREEN) << "at the origin";
    EXPECT_EQ(GetPixelAt(0.5f), BLACK);
}
