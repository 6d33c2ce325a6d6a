// The shadow casters seen from their light: grey where a caster covers the shadow texture. An
// alpha-tested caster covers it only where the alpha of its own texture reaches one half.
uniform mat4 CameraProjection;
uniform sampler2D Texture0;

technique ProjectShadow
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
            void main() { FragmentColor = vec4(0.5, 0.5, 0.5, 1.0); }
        }
    }
}

technique ProjectShadowAlphaTest
{
    pass P0
    {
        vertex
        {
            in vec4 Position;
            in vec2 TexCoord0;
            out vec2 CasterTexCoord;
            void main()
            {
                gl_Position = CameraProjection * Position;
                CasterTexCoord = TexCoord0;
            }
        }
        fragment
        {
            in vec2 CasterTexCoord;
            void main()
            {
                if (texture(Texture0, CasterTexCoord).a < 0.5)
                    discard;
                FragmentColor = vec4(0.5, 0.5, 0.5, 1.0);
            }
        }
    }
}
