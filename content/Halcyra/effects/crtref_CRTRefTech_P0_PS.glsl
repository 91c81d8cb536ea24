#version 130

uniform sampler2D CRTRefTex;

in vec2 vTexCoord;

out vec4 fragColour;

void main()
{
	fragColour = vec4(texture(CRTRefTex, vTexCoord).rgb, 1.0);
}
