#version 130

// "wvpMat" places the room's pixels; each eye moves a tile sideways by its stereo depth.
uniform mat4 wvpMat;
uniform float AnaglyphDistance;
uniform float AnaglyphDistanceOffset;

in vec3 Position;
in vec2 TexCoord;
in float StereoDepth;

out vec2 vTexCoord;

void main()
{
	vec4 position = wvpMat * vec4(Position, 1.0);
	// Shifted in clip space, times w, so the shift is the same number of pixels at every depth.
	position.x += (AnaglyphDistance * StereoDepth + AnaglyphDistanceOffset) * position.w;
	gl_Position = position;
	vTexCoord = TexCoord;
}
