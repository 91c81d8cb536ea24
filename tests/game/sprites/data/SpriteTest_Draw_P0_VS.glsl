#version 130

// Row-vector matrices arrive transposed, so they multiply column vectors from the left.
uniform mat4 wvpMat;
uniform mat4 uvMat;

in vec3 Position;
in vec2 TexCoord;

out vec2 vTexCoord;

void main()
{
	vTexCoord = (uvMat * vec4(TexCoord, 0.0, 1.0)).xy;
	gl_Position = wvpMat * vec4(Position, 1.0);
}
