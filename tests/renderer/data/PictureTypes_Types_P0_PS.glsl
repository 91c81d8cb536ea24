#version 130

uniform sampler2D Alpha;
uniform sampler2D Beta;

in vec4 vSum;

out vec4 fragColour;

void main()
{
	fragColour = vSum + texture(Alpha, vec2(0.5)) + texture(Beta, vec2(0.5));
}
