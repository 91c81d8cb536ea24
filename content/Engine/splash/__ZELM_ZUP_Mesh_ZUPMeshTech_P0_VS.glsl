#version 130

// "wvpMat" is the splash camera's view and projection, "worldMat" places the logo in the world.
uniform mat4 wvpMat;
uniform mat4 worldMat;

in vec3 Position;
in vec3 Normal;
in vec2 TexCoord;

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vTexCoord;

void main()
{
	vec4 world = worldMat * vec4(Position, 1.0);
	vWorldPos = world.xyz;
	vNormal = (worldMat * vec4(Normal, 0.0)).xyz;
	vTexCoord = TexCoord;
	gl_Position = wvpMat * world;
}
