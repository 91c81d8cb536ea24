/*
 * Holds one image while it is painted and decides what may be painted into it. Refusal is meant to
 * run before construction, because the constructor takes name, kind and size unchecked. In the
 * same way Outside goes before Get and Set, which do no bounds check. Encode turns a legend value
 * into bytes in the image's own layout, and Set stores them as they are.
 */
#include "Canvas.h"

#include "Palette.h"

namespace
{
const uint8_t TRANSPARENT_INDEX = 0xFF;

bool EndsWith(const std::string& text, const char* end)
{
	const std::string tail(end);
	return text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A name that, joined to the output folder, stays a file directly inside it.
bool IsBareFileName(const std::string& name)
{
	// Refusing a leading dot also rules out "." and "..".
	if (name.empty() || name[0] == '.')
		return false;
	for (char c : name)
	{
		// The two comparisons together refuse bytes from 0x80 up whether char is signed, making
		// them negative, or unsigned.
		if (c <= ' ' || c >= 0x7F || c == '/' || c == '\\')
			return false;
	}
	return true;
}

std::string Size(int64_t width, int64_t height)
{
	return std::to_string(width) + " x " + std::to_string(height);
}

int BytesPerPixel(ImageKind kind)
{
	switch (kind)
	{
	case ImageKind::Rgb:
		return 3;
	case ImageKind::Rgba:
		return 4;
	default:
		return 1;
	}
}

Canvas::Pixel BlankPixel(ImageKind kind)
{
	switch (kind)
	{
	case ImageKind::Rgb:
		// Pixels are in blue, green, red, alpha order. An rgb image stores only the first three
		// bytes.
		return Canvas::Pixel{0xFF, 0x00, 0xFF, 0xFF};
	case ImageKind::Rgba:
		return Canvas::Pixel{0, 0, 0, 0};
	default:
		return Canvas::Pixel{TRANSPARENT_INDEX, 0, 0, 0};
	}
}
} // namespace

std::string Canvas::Refusal(const std::string& name, ImageKind kind, int64_t width, int64_t height)
{
	if (!IsBareFileName(name))
		return "'" + name + "' is not a bare file name: images are written straight into the output folder";
	const bool bmp = EndsWith(name, ".bmp");
	if (!bmp && !EndsWith(name, ".dds"))
		return "'" + name + "' ends neither in .bmp nor in .dds";
	if (IsIndexedKind(kind) && !bmp)
		return "'" + name + "': " + ImageKindName(kind) + " images are 8-bit BMP files (.bmp)";
	if (width < 1 || height < 1 || width > MOST_SIDE || height > MOST_SIDE)
		return "an image of " + Size(width, height) + " is refused: sides run from 1 to " +
		       std::to_string(MOST_SIDE);
	// At most 1024 / 8 = 128 cells a side gives cell numbers 0 to 127, the highest a signed byte
	// holds.
	if (kind == ImageKind::Sheet &&
	    (width % CELL != 0 || height % CELL != 0 || width > MOST_SHEET_SIDE || height > MOST_SHEET_SIDE))
		return "a sheet of " + Size(width, height) + " is refused: sheet sides are multiples of " +
		       std::to_string(CELL) + " up to " + std::to_string(MOST_SHEET_SIDE);
	return std::string();
}

Canvas::Canvas(const std::string& name, ImageKind kind, int width, int height) : name(name), kind(kind)
{
	// init comes first, since the palette and the blank pixels are written into the image it sets
	// up.
	image.init(width, height, BytesPerPixel(kind), -1);
	if (IsIndexedKind(kind))
		Palette::Reference().CopyInto(image);
	const Pixel blank = BlankPixel(kind);
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			Set(x, y, blank);
}

std::string Canvas::Outside(const Area& area) const
{
	// The 64-bit fields keep the sum of two 32-bit numbers from wrapping. In an image 16 wide, x =
	// 10 with width 6 just fits and width 7 does not.
	if (area.width >= 1 && area.height >= 1 && area.x >= 0 && area.y >= 0 &&
	    area.x + area.width <= image.width && area.y + area.height <= image.height)
		return std::string();
	return "the " + Size(area.width, area.height) + " area at (" + std::to_string(area.x) + ", " +
	       std::to_string(area.y) + ") does not lie inside the " + Size(image.width, image.height) +
	       " image " + name;
}

// Leaves pixel unchanged on failure. A translucent colour for an rgb image is refused rather than
// stripped of its alpha.
bool Canvas::Encode(const LegendValue& value, Pixel& pixel, std::string& error) const
{
	const NColor8 c = value.colour;
	std::string problem;
	if (IsIndexedKind(kind) && value.isColour)
		problem = "the colour " + value.Text(true) + " cannot be painted into " + name +
		          ", which holds palette indices";
	else if (!IsIndexedKind(kind) && !value.isColour)
		problem = "the palette index " + value.Text(false) + " cannot be painted into " + name +
		          ", which holds colours";
	else if (kind == ImageKind::Rgb && c.a != 0xFF)
		problem =
		    "the colour " + value.Text(true) + " is not opaque, and the rgb image " + name + " has no alpha";
	if (!problem.empty())
	{
		error = problem;
		return false;
	}
	pixel = IsIndexedKind(kind) ? Pixel{value.index, 0, 0, 0} : Pixel{c.b, c.g, c.r, c.a};
	return true;
}

Canvas::Pixel Canvas::Get(int64_t x, int64_t y) const
{
	// Bytes the image does not store stay 0. For an rgb image the fourth byte is thus 0 here but
	// FF from Encode, so compare only the first three.
	Pixel pixel{};
	const uint8_t* p = image.pixelAddress((int)x, (int)y);
	for (int i = 0; i < image.bytesPerPixel; ++i)
		pixel[i] = p[i];
	return pixel;
}

void Canvas::Set(int64_t x, int64_t y, const Pixel& pixel)
{
	uint8_t* p = image.pixelAddress((int)x, (int)y);
	for (int i = 0; i < image.bytesPerPixel; ++i)
		p[i] = pixel[i];
}

bool Canvas::Save(const std::string& folder) const
{
	const std::string path = folder + "/" + name;
	// Refusal admits only the two endings, so anything but .dds is a BMP, which includes each
	// sheet and indexed image.
	return EndsWith(name, ".dds") ? image.saveDDS(path.c_str()) : image.saveBMP(path.c_str());
}
