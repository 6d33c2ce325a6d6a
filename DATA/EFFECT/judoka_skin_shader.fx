// A lit head and bare skin: the skin texture, with the hair, brows and beard, the eyes' white,
// the irises and the lips (the skin deepened and reddened) where the vertex colour's red, green,
// blue and alpha channels say. Lit by the lighting calculator's main light over a fixed ambient
// term, so an unlit scene still shows the skin's own colours.
// Skinned on the processor: positions and normals arrive in world space.
uniform mat4 HostView;
uniform mat4 HostProjection;
uniform vec4 LightDiffuse;
uniform vec4 LightDirection;
uniform sampler2D DiffuseTexture;
uniform sampler2D HairTexture;

technique ShaderModel30
{
    pass P0
    {
        vertex
        {
            in vec4 Position;
            in vec3 Normal;
            in vec4 Color0;
            in vec2 TexCoord0;
            out vec4 Color;
            out vec2 TexCoord;
            out vec3 WorldNormal;
            void main()
            {
                gl_Position = HostProjection * HostView * Position;
                Color = Color0;
                TexCoord = TexCoord0;
                WorldNormal = Normal;
            }
        }
        fragment
        {
            in vec4 Color;
            in vec2 TexCoord;
            in vec3 WorldNormal;
            void main()
            {
                vec4 surface = mix(texture(DiffuseTexture, TexCoord), texture(HairTexture, TexCoord), Color.r);
                surface.rgb = mix(surface.rgb, vec3(0.95, 0.94, 0.92), Color.g);
                surface.rgb = mix(surface.rgb, vec3(0.16, 0.11, 0.08), Color.b);
                surface.rgb = mix(surface.rgb, surface.rgb * vec3(0.86, 0.64, 0.62), Color.a);
                float facing = max(dot(normalize(WorldNormal), LightDirection.xyz), 0.0);
                vec3 light = vec3(0.45) + LightDiffuse.rgb * facing;
                FragmentColor = vec4(surface.rgb * light, 1.0);
            }
        }
    }
}
