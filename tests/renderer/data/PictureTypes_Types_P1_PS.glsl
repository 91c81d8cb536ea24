#version 130

uniform sampler2D Alpha;
uniform sampler2D Beta;

out vec4 fragColour;

void main()
{
	fragColour = texture(Alpha, vec2(0.5)) + texture(Beta, vec2(0.5));
}
