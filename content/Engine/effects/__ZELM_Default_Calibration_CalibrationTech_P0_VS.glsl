#version 130

// The calibration quad's corners (-1, 1) to (1, -1) placed in clip space by "wvpMat", which keeps
// the picture's shape on the screen and slides it with the menus.
uniform mat4 wvpMat;

in vec3 Position;
in vec2 TexCoord;

out vec2 vTexCoord;

void main()
{
	vTexCoord = TexCoord;
	gl_Position = wvpMat * vec4(Position, 1.0);
}
