#version 130

// "wvpMat" scales the quad's -1..1 corners to the logo's share of the screen.
uniform mat4 wvpMat;

in vec3 Position;
in vec2 TexCoord;

out vec2 vTexCoord;

void main()
{
	vTexCoord = TexCoord;
	gl_Position = wvpMat * vec4(Position, 1.0);
}
