#version 130

// The full-frame quad moved down by "Offset".y clip units (the frame is 2 high): 0 covers it,
// 1 its lower half, 2 and -2 nothing.
uniform vec4 Offset;

in vec3 Position;

void main()
{
	gl_Position = vec4(Position.x, Position.y - Offset.y, 0.0, 1.0);
}
