#version 130

// The backdrop's corners are (-1, 0) to (1, 1) in clip units across and in pixels down: "wvpMat"
// scales them to the height it hangs down from the top edge, "invHalfScreenHeight" (2 / the
// screen's height) takes pixels to clip space.
uniform mat4 wvpMat;
uniform float invHalfScreenHeight;

in vec3 Position;
in vec4 Colour;

out vec4 vColour;

void main()
{
	vec4 placed = wvpMat * vec4(Position, 1.0);
	vColour = Colour;
	gl_Position = vec4(placed.x, 1.0 + placed.y * invHalfScreenHeight, 0.0, 1.0);
}
