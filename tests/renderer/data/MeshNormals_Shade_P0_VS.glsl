#version 130

in vec3 Position;
in vec3 Normal;

out vec4 vColour;

void main()
{
	// A rotation that turns the (1, 1, 1) corner towards the viewer, so that the +x, +y and +z faces
	// show and the others face away.
	vec3 across = vec3(1.0, -1.0, 0.0) / sqrt(2.0);
	vec3 up = vec3(1.0, 1.0, -2.0) / sqrt(6.0);
	vec3 toward = vec3(1.0, 1.0, 1.0) / sqrt(3.0);
	vec3 turned = vec3(dot(Position, across), dot(Position, up), dot(Position, toward));
	vColour = vec4(Normal * 0.5 + 0.5, 1.0);
	gl_Position = vec4(turned * 0.4, 1.0);
}
