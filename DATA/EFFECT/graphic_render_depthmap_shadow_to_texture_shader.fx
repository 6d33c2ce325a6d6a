// Depth of the shadow casters seen from a light's camera. Only the depth is kept: the pass
// writes no colour.
uniform mat4 CameraProjection;

technique RenderShadowmapToTexture
{
    pass P0
    {
        vertex
        {
            in vec4 Position;
            void main() { gl_Position = CameraProjection * Position; }
        }
        fragment
        {
            void main() { FragmentColor = vec4(gl_FragCoord.z); }
        }
    }
}
