// The crowd on the stands: each spectator (the vertices of one triangle, a seated figure of the
// spectators' picture in it) bobs up and down at its own phase and speed, higher as the audience
// gets excited; unlit, the picture's grey clothes in the vertex colour, its skin and hair as
// drawn, nothing outside the figure.
// TexCoord1 holds the spectator's phase (0 to 9), its speed, then -3 and 6, which turn the
// audience's animation value (TexCoord2, -4 calm to 6 roaring) into an excitement of 0 to 1.
// CameraProjection takes a stored position to the clip space; the lift is a world direction.
uniform mat4 HostView;
uniform mat4 HostProjection;
uniform mat4 CameraProjection;
uniform vec4 CurrentTime;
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
            in vec4 TexCoord1;
            in float TexCoord2;
            out vec4 Color;
            out vec2 TexCoord;
            void main()
            {
                float excitement = clamp((TexCoord2 - TexCoord1.z) / TexCoord1.w, 0.0, 1.0);
                float bounce = 0.5 + 0.5 * sin(CurrentTime.x * TexCoord1.y * 0.5 + TexCoord1.x * 0.6283);
                vec4 lift = vec4(0.0, (0.02 + 0.13 * excitement) * bounce, 0.0, 0.0);
                gl_Position = CameraProjection * Position + HostProjection * HostView * lift;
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
                vec4 picture = texture(DiffuseTexture, TexCoord);
                if (picture.a < 0.5)
                    discard;
                // The clothes are drawn grey: no hue at all.
                float top = max(picture.r, max(picture.g, picture.b));
                float hue = (top - min(picture.r, min(picture.g, picture.b))) / max(top, 0.05);
                float clothes = 1.0 - smoothstep(0.02, 0.08, hue);
                FragmentColor = vec4(mix(picture.rgb, picture.rgb * Color.rgb, clothes), 1.0);
            }
        }
    }
}
