// Distance fog laid over surfaces already drawn: the colour written is the fog colour scaled
// by the fog amount, the alpha what remains of the surface, so that blending one and source
// alpha mixes the two. FogParameters maps a distance d to d * x + y (0 at the start, 1 at the
// end) and z is the amount at the end.
uniform vec4 FogParameters;
uniform vec4 CameraPosition;
uniform mat4 CameraProjection;
uniform vec4 FogColor;

technique RenderStaticFog
{
    pass P0
    {
        vertex
        {
            in vec4 Position;
            out float Distance;
            void main()
            {
                gl_Position = CameraProjection * Position;
                Distance = length(Position.xyz / Position.w - CameraPosition.xyz);
            }
        }
        fragment
        {
            in float Distance;
            void main()
            {
                float amount = clamp(Distance * FogParameters.x + FogParameters.y, 0.0, 1.0) * FogParameters.z;
                FragmentColor = vec4(FogColor.rgb * amount, 1.0 - amount);
            }
        }
    }
}
