#version 130

// Faces turned towards the camera ("camPos") are brightest; "MeshModColor" fades the whole logo,
// which is as opaque as it is bright.
uniform sampler2D ZUPMeshTexture;
uniform vec4 camPos;
uniform vec4 MeshModColor;

in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vTexCoord;

out vec4 fragColour;

void main()
{
	vec3 toCamera = normalize(camPos.xyz - vWorldPos);
	float light = 0.35 + 0.65 * abs(dot(normalize(vNormal), toCamera));
	vec4 grid = texture(ZUPMeshTexture, vTexCoord);
	fragColour = vec4(grid.rgb * light * MeshModColor.rgb, MeshModColor.a * MeshModColor.g);
}
