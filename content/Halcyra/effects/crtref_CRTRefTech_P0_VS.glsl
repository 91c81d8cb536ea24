#version 130

// The quad covers clip space; the card drifts sideways one frame pixel in every eighth of a second
// of game time, whole pixels only, so that a paused game shows it still and sharp.
uniform float Scroll;

in vec3 Position;
in vec2 TexCoord;

out vec2 vTexCoord;

void main()
{
	gl_Position = vec4(Position, 1.0);
	vTexCoord = vec2(TexCoord.x + floor(Scroll * 8.0) / 256.0, 1.0 - TexCoord.y);
}
