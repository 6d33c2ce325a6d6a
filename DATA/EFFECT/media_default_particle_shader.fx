// Camera-facing particle quads. The four corners of a quad share the particle's centre; each
// corner moves it along the camera's right and up axes (the first two columns of CameraMatrix),
// by the size, turned by the particle's rotation from its corner index (1, 0, 3, 2 in corner
// order), so that the corners run counter-clockwise from the bottom left on screen and the quad
// faces the camera. DiffuseTextureWeight is 1 when a DiffuseTexture is bound, else the quad is
// plain colour.
uniform mat4 CameraProjection;
uniform mat4 CameraMatrix;
uniform vec4 CameraPosition;
uniform vec4 DiffuseTextureWeight;
uniform sampler2D DiffuseTexture;

technique ShaderModel30
{
    pass P0
    {
        vertex
        {
            in vec4 Position;
            in vec4 Color0;
            in vec2 TexCoord0;
            in vec2 TexCoord1;
            in vec3 Tangent;
            in float BlendIndices;
            out vec4 Color;
            out vec2 TexCoord;
            void main()
            {
                vec3 right = vec3(CameraMatrix[0][0], CameraMatrix[1][0], CameraMatrix[2][0]);
                vec3 up = vec3(CameraMatrix[0][1], CameraMatrix[1][1], CameraMatrix[2][1]);
                float angle = 5.4977871 - 1.5707964 * BlendIndices + TexCoord1.y;
                vec2 corner = vec2(cos(angle), sin(angle)) * 1.4142135 * TexCoord1.x;
                vec3 centre = Position.xyz;
                gl_Position = CameraProjection * vec4(centre + right * corner.x + up * corner.y, 1.0);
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
                vec4 picture = mix(vec4(1.0), texture(DiffuseTexture, TexCoord), DiffuseTextureWeight.x);
                FragmentColor = Color * picture;
            }
        }
    }
}
