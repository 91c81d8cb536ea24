#version 130

// "wvpMat" scales and places the unit quad; "uvMat" picks the sheet cell. Each eye moves the
// sprite sideways by its stereo distance, which the sprite's owner works out from its depth.
uniform mat4 wvpMat;
uniform mat4 uvMat;
uniform float AnaglyphDistance;
uniform float AnaglyphDistanceOffset;

in vec3 Position;
in vec2 TexCoord;

out vec2 vTexCoord;

void main()
{
	vTexCoord = (uvMat * vec4(TexCoord, 0.0, 1.0)).xy;
	vec4 position = wvpMat * vec4(Position, 1.0);
	// Shifted in clip space, times w, so the shift is the same number of pixels at every depth.
	position.x += (AnaglyphDistance + AnaglyphDistanceOffset) * position.w;
	gl_Position = position;
}
