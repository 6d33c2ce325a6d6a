#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_render_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_planar_reflection_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_projective_shadow_to_texture_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_zone_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
// An effect-file shader that logs the meshes it draws, with the texture it holds as "Texture0".
class LOGGING_FX_SHADER : public GRAPHIC_FX_SHADER
{
public:
    LOGGING_FX_SHADER(std::string name, std::vector<std::string> &log) : Name(std::move(name)), Log(log) {}
    void Render(GRAPHIC_MESH &mesh) override
    {
        const PRIMITIVE_TEXT key("Texture0");
        // HasKey is asked first because GetOrAddValue could add an entry to the table that is only
        // being inspected.
        GRAPHIC_TEXTURE *texture = TextureTable.HasKey(key) ? TextureTable.GetOrAddValue(key).Get() : nullptr;
        // The map's at() throws for a texture that was not named, so an unexpected texture fails
        // the test and does not pass unnoticed.
        Log.push_back(Name + " draws " + static_cast<TEST_RENDER_MESH &>(mesh).Name +
                      (texture != nullptr ? " with " + TextureNames.at(texture) : ""));
    }

    std::string Name;
    std::vector<std::string> &Log;
    std::map<GRAPHIC_TEXTURE *, std::string> TextureNames;
};

// A shader of the mesh's own that logs its draws, alpha-tested or reading the reflection as
// asked.
class OWN_SHADER : public GRAPHIC_FX_SHADER
{
public:
    OWN_SHADER(std::vector<std::string> &log, bool it_tests_alpha, bool it_reads_reflection)
        : Log(log), ItTestsAlpha(it_tests_alpha), ItReadsReflection(it_reads_reflection)
    {
    }
    bool HasAlphaTest() const override { return ItTestsAlpha; }
    bool NeedsReflectionTexture() const override { return ItReadsReflection; }
    void Render(GRAPHIC_MESH &mesh) override
    {
        // This line appears only if a pass draws with the mesh's own shader. The reflection pass
        // should do so, while the shadow pass should use its replacements.
        Log.push_back("own draws " + static_cast<TEST_RENDER_MESH &>(mesh).Name);
    }

    std::vector<std::string> &Log;
    bool ItTestsAlpha;
    bool ItReadsReflection;
};

// A target of one zone whose opaque table holds the meshes.
void DrawStatic(GRAPHIC_RENDER_PASS &pass, const std::vector<GRAPHIC_MESH *> &meshes)
{
    GRAPHIC_STATIC_CLUSTER_TABLE table;
    table.AddZone(0, GEOMETRIC_RECTANGLE(), MATH_VECTOR_3(0.0f, 0.0f, 0.0f), 1.0f);
    GRAPHIC_STATIC_MESH_TABLE &mesh_table =
        *static_cast<GRAPHIC_STATIC_ZONE_CLUSTER_TABLE &>(table.GetEntry(0)).OpaqueMeshTable;
    // Inserted from last to first. Each static draw in these tests expects a single log line, so
    // the resulting order is not checked.
    for (auto mesh = meshes.rbegin(); mesh != meshes.rend(); ++mesh)
        mesh_table.InsertMesh(**mesh, 0);
    pass.RenderStaticOpaque(table);
    table.Reset();
}
} // namespace

TEST(GraphicRenderShadowPass, CastersAreDrawnWithTheShadowShaderTheirAlphaTestAsks)
{
    std::vector<std::string> log;
    GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS pass;
    EXPECT_TRUE(pass.Initialize());
    COUNTED_REF_TO_<LOGGING_FX_SHADER> plain(new LOGGING_FX_SHADER("plain", log));
    COUNTED_REF_TO_<LOGGING_FX_SHADER> alpha_test(new LOGGING_FX_SHADER("alpha test", log));
    // Replaced after Initialize, so that the loggers are the shaders in place when the pass draws.
    pass.CasterDrawer.Shader = plain.Get();
    pass.CasterDrawer.AlphaTestShader = alpha_test.Get();
    GRAPHIC_TEXTURE_REF diffuse(new GRAPHIC_2D_TEXTURE);
    GRAPHIC_TEXTURE_REF first(new GRAPHIC_2D_TEXTURE);
    // Only the alpha-test shader gets names. The plain one has none, so handing it a texture would
    // throw.
    alpha_test->TextureNames = {{diffuse.Get(), "diffuse"}, {first.Get(), "texture 0"}};

    // A caster, a non-caster, an alpha-tested caster with both textures and one with Texture0
    // only, and a mesh without shader.
    std::vector<COUNTED_REF_TO_<TEST_RENDER_MESH>> meshes;
    for (const char *name : {"body", "floor", "leaves", "fence", "bare"})
        meshes.emplace_back(new TEST_RENDER_MESH(name));
    meshes[0]->Shader = new OWN_SHADER(log, false, false);
    meshes[1]->Shader = new OWN_SHADER(log, false, false);
    meshes[1]->Shader->CastShadows = false;
    OWN_SHADER *leaves = new OWN_SHADER(log, true, false);
    // With both textures present, the diffuse one must reach the alpha-test shader under the key
    // "Texture0". The fence below has no diffuse texture and falls back to its own "Texture0".
    leaves->TextureTable.GetOrAddValue(PRIMITIVE_TEXT("Texture0")) = first;
    leaves->TextureTable.GetOrAddValue(PRIMITIVE_TEXT("DiffuseTexture")) = diffuse;
    meshes[2]->Shader = leaves;
    OWN_SHADER *fence = new OWN_SHADER(log, true, false);
    fence->TextureTable.GetOrAddValue(PRIMITIVE_TEXT("Texture0")) = first;
    meshes[3]->Shader = fence;
    // A mesh without a shader has nothing to say whether it casts, and the pass must skip it
    // without failing.
    meshes[4]->Shader.Reset();

    GRAPHIC_TEST_CURRENT_RENDER_TARGET target;
    std::vector<COUNTED_REF_TO_<TEST_RENDER_NODE>> nodes;
    for (auto &mesh : meshes)
    {
        nodes.emplace_back(new TEST_RENDER_NODE(mesh.Get()));
        target.AddRenderNode(*nodes.back());
    }
    pass.RenderNodes(target.OpaqueNodeTable);
    // Sorted because the order in which the table yields the nodes is not what is tested here.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"alpha test draws fence with texture 0",
                                             "alpha test draws leaves with diffuse", "plain draws body"}));
    // Body, leaves and fence; the floor and the mesh without a shader are not counted.
    EXPECT_EQ(pass.CasterDrawer.DrawCount, 3);

    log.clear();
    DrawStatic(pass, {meshes[0].Get(), meshes[1].Get()});
    EXPECT_EQ(log, (std::vector<std::string>{"plain draws body"}));
    EXPECT_EQ(pass.CasterDrawer.DrawCount, 1) << "counted again from 0";
    // The nodes are declared after the target and destroyed before it, so the target has to let go
    // of them first.
    target.ClearFrame();
}

TEST(GraphicRenderShadowPass, APlanarReflectionLeavesOutReflectiveMeshesAndShaders)
{
    std::vector<std::string> log;
    std::vector<COUNTED_REF_TO_<TEST_RENDER_MESH>> meshes;
    for (const char *name : {"wall", "mirror", "water", "bare"})
        meshes.emplace_back(new TEST_RENDER_MESH(name));
    meshes[0]->Shader = new OWN_SHADER(log, false, false);
    meshes[1]->Shader = new OWN_SHADER(log, false, false);
    // The mirror is left out by a flag on the mesh, the water by its shader asking for the
    // reflection texture. Either one is enough, so each is tested alone.
    meshes[1]->ItIsReflective = true;
    meshes[2]->Shader = new OWN_SHADER(log, false, true);
    meshes[3]->Shader.Reset();
    GRAPHIC_RENDER_PLANAR_REFLECTION_PASS pass;
    EXPECT_TRUE(pass.Initialize());

    GRAPHIC_TEST_CURRENT_RENDER_TARGET target;
    std::vector<COUNTED_REF_TO_<TEST_RENDER_NODE>> nodes;
    for (auto &mesh : meshes)
    {
        nodes.emplace_back(new TEST_RENDER_NODE(mesh.Get()));
        target.AddRenderNode(*nodes.back());
    }
    pass.RenderNodes(target.OpaqueNodeTable);
    // Only the wall remains, drawn with its own shader, since this pass replaces none.
    EXPECT_EQ(log, (std::vector<std::string>{"own draws wall"}));
    log.clear();
    // The same four meshes go through the static route, which has to apply the same exclusions.
    DrawStatic(pass, {meshes[0].Get(), meshes[1].Get(), meshes[2].Get(), meshes[3].Get()});
    EXPECT_EQ(log, (std::vector<std::string>{"own draws wall"}));
    target.ClearFrame();
}
