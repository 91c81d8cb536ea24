#version 130

uniform sampler2D DiffuseMap;

in vec2 vTexCoord;

out vec4 fragColour;

void main()
{
	fragColour = texture(DiffuseMap, vTexCoord);
}
