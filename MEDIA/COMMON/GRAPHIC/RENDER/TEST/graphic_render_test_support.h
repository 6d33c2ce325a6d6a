#pragma once

#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_node.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

#include <string>
#include <vector>

// A shader that blends or not, as the test says.
class TEST_RENDER_SHADER : public GRAPHIC_SHADER
{
public:
    explicit TEST_RENDER_SHADER(bool it_blends) : ItBlends(it_blends) {}
    bool HasBlending() const override { return ItBlends; }
    void Render(GRAPHIC_MESH &mesh) override { mesh.DrawPrimitives(); }

    bool ItBlends;
};

// A mesh that logs its name and the current target's world translation when drawn, and the
// vertex update before it.
class TEST_RENDER_MESH : public GRAPHIC_MESH
{
public:
    explicit TEST_RENDER_MESH(std::string name, std::vector<std::string> *log = nullptr)
        : Name(std::move(name)), Log(log)
    {
        Shader = new TEST_RENDER_SHADER(false);
    }
    void DrawPrimitives() override
    {
        if (Log != nullptr)
            Log->push_back(Name);
        DrawnWorldMatrix = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().WorldMatrix;
    }
    void UpdateCpuWriteVertices() override
    {
        if (Log != nullptr)
            Log->push_back("update " + Name);
    }

    std::string Name;
    std::vector<std::string> *Log;
    MATH_MATRIX_4X4 DrawnWorldMatrix = MATH_MATRIX_4X4::Identity;
};

// A render node that answers its drawable.
class TEST_RENDER_NODE : public GRAPHIC_RENDER_NODE
{
public:
    explicit TEST_RENDER_NODE(META_OBJECT *drawable = nullptr) : Drawable(drawable) {}
    META_OBJECT *GetDrawable() const override { return Drawable.Get(); }

    COUNTED_REF_TO_<META_OBJECT> Drawable;
};
