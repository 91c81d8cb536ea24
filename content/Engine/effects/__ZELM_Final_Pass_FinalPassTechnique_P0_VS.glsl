#version 130

// The full-screen quad turned in the screen's plane by "tateMat" (none, a quarter, a half or
// three quarters of a turn).
uniform mat4 tateMat;

in vec3 Position;
in vec2 TexCoord;

out vec2 vTexCoord;

void main()
{
	vTexCoord = TexCoord;
	gl_Position = tateMat * vec4(Position, 1.0);
}
