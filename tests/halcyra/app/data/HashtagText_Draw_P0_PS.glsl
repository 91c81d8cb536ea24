#version 130

uniform sampler2D Sheet;

in vec4 vColour;
in vec2 vTexCoord;

out vec4 fragColour;

void main()
{
	fragColour = vColour * texture(Sheet, vTexCoord);
}
