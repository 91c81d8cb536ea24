#version 130

// "wvpMat" takes the unit quad to its rectangle of the frame.
uniform mat4 wvpMat;

in vec3 Position;
in vec2 TexCoord;

out vec2 vTexCoord;

void main()
{
	gl_Position = wvpMat * vec4(Position, 1.0);
	vTexCoord = TexCoord;
}
