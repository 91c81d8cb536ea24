#version 130

uniform sampler2D Source;

in vec2 vTexCoord;

out vec4 fragColour;

void main()
{
	fragColour = texture(Source, vTexCoord);
}
