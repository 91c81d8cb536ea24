#version 130

in vec3 Position;

uniform vec2 V2;
uniform vec3 V3;
uniform vec4 V4;
uniform mat2 M2;
uniform mat3 M3;
uniform mat4 M4;
uniform float F;
uniform int I;
uniform bool B;
uniform float FA[3];
uniform vec4 VA[2];
uniform mat4 MA[2];
uniform bool BA[3];
uniform int IA[2];
uniform float Unlisted;
uniform float Odd;

out vec4 vSum;

void main()
{
	vec4 sum = vec4(V2, 0.0, 0.0) + vec4(V3, 0.0) + V4;
	sum += vec4(M2[0], M2[1]) + vec4(M3[0] + M3[1] + M3[2], 0.0) + M4[0] + M4[1] + M4[2] + M4[3];
	sum += vec4(F + float(I) + (B ? 1.0 : 0.0) + FA[0] + FA[1] + FA[2] + Unlisted + Odd);
	sum += VA[0] + VA[1] + MA[0][0] + MA[1][3];
	sum += vec4((BA[0] ? 1.0 : 0.0) + (BA[1] ? 1.0 : 0.0) + (BA[2] ? 1.0 : 0.0) + float(IA[0] + IA[1]));
	vSum = sum;
	gl_Position = vec4(Position, 1.0);
}
