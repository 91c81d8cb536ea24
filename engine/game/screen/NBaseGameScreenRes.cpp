#include "NBaseGame.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <algorithm>
#include <utility>

#include "NLogger.h"
#include "NResolutionSensitive.h"
#include "NStringMgr.h"

namespace
{
// The interface canvas is a virtual 1024 x 768 area laid into the logical screen.
const float CANVAS_WIDTH = 1024.0f;
const float CANVAS_HEIGHT = 768.0f;
const float CANVAS_ASPECT = 4.0f / 3.0f;

// A decimal number at text into value, leaving text after its digits; false when it does
// not fit an int.
bool ReadDimension(const char*& text, int& value)
{
	char* end = nullptr;
	errno = 0;
	const long number = strtol(text, &end, 10);
	text = end;
	if (errno == ERANGE || number > INT_MAX)
	{
		return false;
	}
	value = (int)number;
	return true;
}

// Bytes of the size separator at text: "x", "X", the Latin-1 multiplication sign, or the
// same sign in UTF-8, which is what a user types today; 0 for anything else.
int SeparatorLength(const char* text)
{
	const unsigned char c = (unsigned char)text[0];
	if (c == 'x' || c == 'X' || c == 0xD7)
	{
		return 1;
	}
	return c == 0xC3 && (unsigned char)text[1] == 0x97 ? 2 : 0;
}
} // namespace

// The chosen size, turned a quarter when Tate is odd, cut to the fixed aspect and divided by
// the pixel size, is the logical screen; the canvas and every resolution-sensitive object
// follow it. Logical sizes are never below 1, so nothing downstream divides by zero.
void NBaseGame::SetCurrentScreenRes()
{
	KeepWindowSizesUsable();
	int width = Fullscreen ? WidthFullscreen : WidthWindowed;
	int height = Fullscreen ? HeightFullscreen : HeightWindowed;
	backBufferWidth = width;
	backBufferHeight = height;
	if (Tate % 2 == 1)
	{
		std::swap(width, height);
	}
	const float aspect = FixedAspectRatio;
	if (aspect > 0.0f)
	{
		if (aspect > (float)width / (float)height)
		{
			height = std::max(1, (int)((float)width / aspect + 0.5f));
		}
		else
		{
			width = std::max(1, (int)(aspect * (float)height + 0.5f));
		}
	}
	const float pixel = std::max(1.0f, PixelSize);
	logicalWidth = std::max(1, (int)((float)width / pixel));
	logicalHeight = std::max(1, (int)((float)height / pixel));
	logicalAspect = (float)logicalWidth / (float)logicalHeight;
	SetCanvas();
	// An object may leave the list while it hears of the change.
	for (unsigned int i = 0; i < resolutionSensitives.count; ++i)
	{
		resolutionSensitives[i]->ResolutionChanged(logicalWidth, logicalHeight);
	}
	OnSetScreenRes();
}

// A screen at least as wide as 4:3 shows the canvas at full height with bars left and right;
// a narrower one at full width with bars above and below.
void NBaseGame::SetCanvas()
{
	const float width = (float)logicalWidth;
	const float height = (float)logicalHeight;
	if (logicalAspect >= CANVAS_ASPECT)
	{
		const float used = height * 4.0f / 3.0f;
		canvasScaleX = 1.0f / (384.0f * logicalAspect);
		canvasScaleY = 1.0f / 384.0f;
		canvasBorderX = 1.0f - used / width;
		canvasBorderY = 0.0f;
		canvasUnitsPerPixelX = CANVAS_WIDTH / used;
		canvasUnitsPerPixelY = CANVAS_HEIGHT / height;
		canvasOffsetX = -(width - used) / 2.0f;
		canvasOffsetY = 0.0f;
		return;
	}
	const float used = width * 3.0f / 4.0f;
	canvasScaleX = 1.0f / 512.0f;
	canvasScaleY = 0.75f * logicalAspect / 384.0f;
	canvasBorderX = 0.0f;
	canvasBorderY = 1.0f - used / height;
	canvasUnitsPerPixelX = CANVAS_WIDTH / width;
	canvasUnitsPerPixelY = CANVAS_HEIGHT / used;
	canvasOffsetX = 0.0f;
	canvasOffsetY = -(height - used) / 2.0f;
}

bool NBaseGame::UsableWindowSize(int width, int height)
{
	return width >= 1 && height >= 1 && width <= MAX_WINDOW_SIZE && height <= MAX_WINDOW_SIZE;
}

void NBaseGame::GetDefaultWindowSize(bool fullscreen, int& width, int& height)
{
	if (fullscreen && UsableWindowSize(desktopWidth, desktopHeight))
	{
		width = desktopWidth;
		height = desktopHeight;
		return;
	}
	const int sizes[][2] = {{1024, 768}, {800, 600}, {640, 480}};
	for (const auto& size : sizes)
	{
		if (desktopWidth > size[0] && desktopHeight > size[1])
		{
			width = size[0];
			height = size[1];
			return;
		}
	}
	width = 320;
	height = 240;
}

// Sizes from a hand-edited preference file, or from an unmeasured desktop, that no window
// can take fall back to the defaults.
void NBaseGame::KeepWindowSizesUsable()
{
	auto keep = [this](bool fullscreen, int& width, int& height)
	{
		if (UsableWindowSize(width, height))
		{
			return;
		}
		int usableWidth = 0;
		int usableHeight = 0;
		GetDefaultWindowSize(fullscreen, usableWidth, usableHeight);
		NLogger::Log(Text("The %s size %dx%d cannot be used; %dx%d takes its place",
		                  fullscreen ? "fullscreen" : "windowed", width, height, usableWidth, usableHeight));
		width = usableWidth;
		height = usableHeight;
	};
	keep(false, WidthWindowed, HeightWindowed);
	keep(true, WidthFullscreen, HeightFullscreen);
}

bool NBaseGame::ParseSetResCommand(const char* text, int& width, int& height)
{
	if (!text)
	{
		return false;
	}
	bool separated = false;
	bool separatorSign = false;
	bool haveWidth = false;
	bool haveHeight = false;
	const char* at = text;
	while (*at)
	{
		const unsigned char c = (unsigned char)*at;
		if (c >= '0' && c <= '9')
		{
			if (!ReadDimension(at, separated ? height : width))
			{
				return false;
			}
			(separated ? haveHeight : haveWidth) = true;
			if (haveWidth && haveHeight)
			{
				return true;
			}
			continue;
		}
		if (c == ' ' || (c >= '\t' && c <= '\r'))
		{
			// A blank after the width separates like an "x"; one may stand around the "x" too.
			separated = separated || haveWidth;
			++at;
			continue;
		}
		const int length = SeparatorLength(at);
		if (length == 0 || at == text || separatorSign)
		{
			return false;
		}
		separated = separatorSign = true;
		at += length;
	}
	return false;
}
