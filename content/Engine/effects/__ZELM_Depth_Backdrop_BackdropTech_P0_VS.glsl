#version 130

// The quad is given in clip space at depth 1: the far plane.
in vec3 Position;

void main()
{
	gl_Position = vec4(Position, 1.0);
}
