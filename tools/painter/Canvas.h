#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ImageKind.h"
#include "LegendValue.h"
#include "NImage.h"

// One image of a paint source while it is painted. Sheets and indexed images start as index FF
// (transparent) over the reference palette, rgb images as magenta (the mask colour) and rgba
// images as transparent black.
class Canvas
{
public:
	static constexpr int MOST_SIDE = 4096;
	// Sheet cells are 8 x 8 and their column and row numbers fit a signed byte.
	static constexpr int CELL = 8;
	static constexpr int MOST_SHEET_SIDE = 1024;

	// The bytes of one pixel as the image keeps them: an index, or blue, green, red and alpha.
	using Pixel = std::array<uint8_t, 4>;

	struct Area
	{
		int64_t x = 0;
		int64_t y = 0;
		int64_t width = 0;
		int64_t height = 0;
	};

	// Why an image of this name, kind and size cannot be painted; empty when it can.
	static std::string Refusal(const std::string& name, ImageKind kind, int64_t width, int64_t height);

	Canvas(const std::string& name, ImageKind kind, int width, int height);
	Canvas(const Canvas&) = delete;
	Canvas& operator=(const Canvas&) = delete;

	const std::string& Name() const { return name; }
	ImageKind Kind() const { return kind; }
	const NImage& Image() const { return image; }
	Area Whole() const { return Area{0, 0, image.width, image.height}; }

	// Why the area does not lie wholly inside the image; empty when it does.
	std::string Outside(const Area& area) const;
	// The pixel a legend value paints here; false, with the reason, for a value of the other sort.
	bool Encode(const LegendValue& value, Pixel& pixel, std::string& error) const;

	// The caller keeps (x, y) inside the image.
	Pixel Get(int64_t x, int64_t y) const;
	void Set(int64_t x, int64_t y, const Pixel& pixel);

	// Written into the folder under its name by the engine's BMP or DDS writer.
	bool Save(const std::string& folder) const;

private:
	std::string name;
	ImageKind kind;
	NImage image;
};
