#version 130

// Read back, never drawn.
uniform mat4 worldMat;

in vec3 Position;

void main()
{
	gl_Position = worldMat * vec4(Position, 1.0);
}
