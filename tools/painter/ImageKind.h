#pragma once

#include <string>

// What a painted image holds and so how it is written: sheets and indexed images are 8-bit BMPs
// with the reference palette (sheets keep sides that tile into 8 x 8 cells), rgb and rgba images
// BMP or DDS files of colours.
enum class ImageKind
{
	Sheet,
	Indexed,
	Rgb,
	Rgba,
};

bool ParseImageKind(const std::string& word, ImageKind& kind);
const char* ImageKindName(ImageKind kind);
// Sheets and indexed images paint palette indices; rgb and rgba images paint colours.
bool IsIndexedKind(ImageKind kind);
