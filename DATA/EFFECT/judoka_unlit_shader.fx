// An unlit picture: the sum of the textures weighted by the vertex colour, red the badge,
// green the logo, blue the flag and alpha the diffuse texture (stickers, medals, shadows);
// nothing where the picture is clear (the medal's corners).
// Skinned on the processor: positions and normals arrive in world space.
uniform mat4 HostView;
uniform mat4 HostProjection;
uniform sampler2D DiffuseTexture;
uniform sampler2D badge_stub;
uniform sampler2D logo_stub;
uniform sampler2D flag_stub;

technique ShaderModel30
{
    pass P0
    {
        vertex
        {
            in vec4 Position;
            in vec4 Color0;
            in vec2 TexCoord0;
            out vec4 Color;
            out vec2 TexCoord;
            void main()
            {
                gl_Position = HostProjection * HostView * Position;
                Color = Color0;
                TexCoord = TexCoord0;
            }
        }
        fragment
        {
            in vec4 Color;
            in vec2 TexCoord;
            void main()
            {
                vec4 picture = texture(badge_stub, TexCoord) * Color.r + texture(logo_stub, TexCoord) * Color.g +
                               texture(flag_stub, TexCoord) * Color.b + texture(DiffuseTexture, TexCoord) * Color.a;
                if (picture.a < 0.5)
                    discard;
                FragmentColor = vec4(picture.rgb, 1.0);
            }
        }
    }
}
