// A lit judogi or suit: the cloth texture, with the belt, the bare skin, a white shirt and a dark
// red tie where the vertex colour's red (belt), green (skin), blue (shirt) and alpha (tie)
// channels say. Lit by the lighting calculator's main light over a bright
// ambient term, so an unlit scene still shows the cloth's own colours.
// Skinned on the processor: positions and normals arrive in world space.
uniform mat4 HostView;
uniform mat4 HostProjection;
uniform vec4 LightDiffuse;
uniform vec4 LightDirection;
uniform sampler2D DiffuseTexture;
uniform sampler2D belt;
uniform sampler2D SkinTexture;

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
                vec4 cloth = texture(DiffuseTexture, TexCoord);
                vec4 surface = mix(cloth, texture(belt, TexCoord), Color.r);
                surface = mix(surface, texture(SkinTexture, TexCoord), Color.g);
                surface.rgb = mix(surface.rgb, vec3(0.93, 0.93, 0.91), Color.b);
                surface.rgb = mix(surface.rgb, vec3(0.42, 0.07, 0.09), Color.a);
                // A bright ambient lifted a little from above, so a white jacket stays white
                // where the main light does not reach and only its folds go grey.
                vec3 normal = normalize(WorldNormal);
                float facing = max(dot(normal, LightDirection.xyz), 0.0);
                vec3 light = vec3(0.66 + 0.1 * normal.y) + LightDiffuse.rgb * (0.5 * facing);
                // The bare skin lit as the skin effect lights the head.
                vec3 skin_light = vec3(0.45) + LightDiffuse.rgb * facing;
                light = mix(light, skin_light, Color.g);
                FragmentColor = vec4(min(surface.rgb * light, vec3(1.0)), 1.0);
            }
        }
    }
}
