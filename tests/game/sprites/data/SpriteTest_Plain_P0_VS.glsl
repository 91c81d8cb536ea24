#version 130

uniform mat4 wvpMat;

in vec3 Position;

void main()
{
	gl_Position = wvpMat * vec4(Position, 1.0);
}
