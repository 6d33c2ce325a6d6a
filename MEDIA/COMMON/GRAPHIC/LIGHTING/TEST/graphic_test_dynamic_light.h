#pragma once

#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_light.h"

// A light at (0, 0, 10) aiming at the origin with a 90-degree field, near plane 1, far plane 20,
// map size 32, and its shadow resources (a device is needed for them).
inline GRAPHIC_DYNAMIC_LIGHT_REF MakeTestDynamicLight()
{
    constexpr REAL32 QUARTER_TURN = 1.5707963f;
    GRAPHIC_DYNAMIC_LIGHT_REF light(new GRAPHIC_DYNAMIC_LIGHT);
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    root->Translation.SetValue(MATH_VECTOR_3(0, 0, 10));
    light->SetRootNode(root.Get());
    light->LightTargetNode = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
    light->ShadowMapSize = 32;
    light->NearPlaneDistance = 1.0f;
    light->FarPlaneDistance = 20.0f;
    light->FalloffAngle = QUARTER_TURN;
    light->ConeAngle = QUARTER_TURN;
    light->Update();
    light->CreateShadowResources();
    light->Update();
    return light;
}
