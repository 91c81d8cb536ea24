#version 130

uniform vec4 QuadDepth;

in vec3 Position;

void main()
{
	gl_Position = vec4(Position.xy, QuadDepth.x, 1.0);
}
