#pragma once

// One character of a bitmap font: its rectangle on the font sheet and its spacing in pixels.
// The pen moves on by leftSpacing + width + rightSpacing.
struct NFontMapping
{
	// In texture coordinates.
	float texLeft = 0.0f;
	float texTop = 0.0f;
	float texRight = 0.0f;
	float texBottom = 0.0f;
	// Drawn width in pixels; the glyph is drawn one line high.
	float width = 0.0f;
	float leftSpacing = 0.0f;
	float rightSpacing = 0.0f;
};
