#pragma once

// One named image of a glyph set: a rectangle of the atlas, drawn at a size and offset measured in
// line heights so that it scales with the text around it.
struct NGlyph
{
	// The rectangle's top-left corner and size, in texture coordinates.
	float texLeft = 0.0f;
	float texTop = 0.0f;
	float texWidth = 0.0f;
	float texHeight = 0.0f;
	// Drawn size, in line heights.
	float width = 0.0f;
	float height = 0.0f;
	// Drawn position relative to the pen, in line heights; a positive offsetY moves the image down.
	float offsetX = 0.0f;
	float offsetY = 0.0f;
};
