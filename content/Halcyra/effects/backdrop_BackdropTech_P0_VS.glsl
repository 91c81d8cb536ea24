#version 130

// The backdrop's geometry is given in clip space.
in vec3 Position;

void main()
{
	gl_Position = vec4(Position, 1.0);
}
