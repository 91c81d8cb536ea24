#version 130

// "wvpMat" scales and places the quad (-1..1 both ways) where the box goes; in stereo each eye's
// box moves sideways by the anaglyph distance.
uniform mat4 wvpMat;
uniform float AnaglyphDistance;
uniform float AnaglyphDistanceOffset;

in vec3 Position;
in vec2 TexCoord;

out vec2 vTexCoord;

void main()
{
	vTexCoord = TexCoord;
	gl_Position = wvpMat * vec4(Position, 1.0);
	gl_Position.x += (AnaglyphDistance + AnaglyphDistanceOffset) * 0.01;
}
