/*
 * Builds the lists from which a display setting is chosen. Modes are gathered from the display
 * source, a fixed set of resolutions is added, and exact duplicates are culled. The result is then
 * either reduced to sorted resolutions or filtered by the requested values to pick one mode.
 */
#include "NDisplayModes.h"

#include <utility>

#include "NDisplayModeSource.h"

namespace
{
// Offered even when a display reports few modes.
constexpr ScreenResolution BuiltInResolutions[] = {
    {1920, 1080}, {1366, 768}, {1680, 1050}, {1280, 1024}, {1440, 900},  {1024, 768},
    {1600, 900},  {1280, 800}, {1920, 1200}, {800, 600},   {1280, 720},  {1360, 768},
    {640, 480},   {1280, 768}, {1024, 600},  {1280, 960},  {1600, 1200}, {1152, 864},
};

template <typename T> bool Contains(const NUtilVector<T>& values, const T& value)
{
	for (const T& v : values)
		if (v == value)
			return true;
	return false;
}

template <typename T> void PushUnique(NUtilVector<T>& values, const T& value)
{
	if (!Contains(values, value))
		values.push(value);
}

// Zero is a wildcard only in the request. A built-in mode with depth 0 passes a criterion of 0 but
// fails one of 32.
bool Matches(uint32_t criterion, uint32_t value)
{
	return criterion == 0 || criterion == value;
}

void GatherCulled(NUtilVector<NDispMode>& modes)
{
	GetAvailableDisplaySettings(modes);
	CullAvailableDisplaySettings(modes);
}
} // namespace

void GetAvailableDisplaySettings(NUtilVector<NDispMode>& modes)
{
	// The caller's old contents are dropped here, whereas the functions that fill resolution lists
	// add to what they are given.
	modes.clear();
	NDisplayModeSource* const source = NDisplayModeSource::GetInstance();
	const int displays = source->GetNumVideoDisplays();
	// SDL reports failure as a negative count, which skips the loop and leaves just the built-in
	// resolutions.
	for (int display = 0; display < displays; ++display)
	{
		const int count = source->GetNumDisplayModes(display);
		for (int index = 0; index < count; ++index)
		{
			// A failed read leaves the mode zeroed rather than undefined.
			SDL_DisplayMode mode = {};
			source->GetDisplayMode(display, index, mode);
			modes.push(NDispMode{static_cast<uint32_t>(mode.w), static_cast<uint32_t>(mode.h),
			                     SDL_BITSPERPIXEL(mode.format), static_cast<uint32_t>(mode.refresh_rate)});
		}
	}
	for (const ScreenResolution& r : BuiltInResolutions)
		modes.push(NDispMode{r.width, r.height, 0, 0});
}

void CullAvailableDisplaySettings(NUtilVector<NDispMode>& modes)
{
	for (unsigned int i = 0; i < modes.count; ++i)
	{
		unsigned int j = i + 1;
		while (j < modes.count)
		{
			// All four fields must match, so 1920x1080 at 60 Hz and at 75 Hz both stay. After an
			// erase j does not move, because another element may now stand at that index.
			if (modes[j] == modes[i])
				modes.erase(j);
			else
				++j;
		}
	}
}

void SortAvailableDisplaySettings(NUtilVector<ScreenResolution>& resolutions)
{
	// Each pass of i leaves the smallest remaining resolution in place i, by width and then
	// height. For 1280x1024, 1024x768, 1280x720 the first pass brings 1024x768 to the front, and
	// the second swaps the other two because 720 is below 1024.
	for (unsigned int i = 0; i < resolutions.count; ++i)
		for (unsigned int j = i + 1; j < resolutions.count; ++j)
		{
			const ScreenResolution& a = resolutions[i];
			const ScreenResolution& b = resolutions[j];
			if (b.width < a.width || (b.width == a.width && b.height < a.height))
				std::swap(resolutions[i], resolutions[j]);
		}
}

void GetSortedDisplaySettings(NUtilVector<ScreenResolution>& resolutions)
{
	NUtilVector<NDispMode> modes;
	GatherCulled(modes);
	// Modes that differ only in depth or refresh rate become one resolution here.
	for (const NDispMode& mode : modes)
		PushUnique(resolutions, ScreenResolution{mode.width, mode.height});
	SortAvailableDisplaySettings(resolutions);
}

void ParseAvailableDisplaySettings(const NUtilVector<NDispMode>& modes,
                                   NUtilVector<ScreenResolution>& resolutions,
                                   NUtilVector<uint32_t>& bitsPerPixel, NUtilVector<uint32_t>& refreshRates)
{
	// The three lists are independent, so equal indexes do not belong together: 1920x1080 at 32
	// bits with 60 and 75 Hz adds one resolution, one depth and two rates.
	for (const NDispMode& mode : modes)
	{
		PushUnique(resolutions, ScreenResolution{mode.width, mode.height});
		PushUnique(bitsPerPixel, mode.bitsPerPixel);
		PushUnique(refreshRates, mode.refreshRate);
	}
}

void GetPerfectlyMatchedDisplaySettings(NUtilVector<NDispMode>& modes, uint32_t width, uint32_t height,
                                        uint32_t bitsPerPixel, uint32_t refreshRate)
{
	unsigned int i = 0;
	while (i < modes.count)
	{
		// This refers into the vector, so it must not be used after the erase below; the next
		// round binds it again.
		const NDispMode& mode = modes[i];
		if (Matches(width, mode.width) && Matches(height, mode.height) &&
		    Matches(bitsPerPixel, mode.bitsPerPixel) && Matches(refreshRate, mode.refreshRate))
			++i;
		else
			modes.erase(i);
	}
}

bool GetBestDisplayMode(NDispMode& best, uint32_t width, uint32_t height, uint32_t bitsPerPixel,
                        uint32_t refreshRate)
{
	NUtilVector<NDispMode> modes;
	GatherCulled(modes);
	GetPerfectlyMatchedDisplaySettings(modes, width, height, bitsPerPixel, refreshRate);
	// With no match, best keeps the value the caller gave it.
	if (modes.count == 0)
		return false;
	// The first mode left is taken without ranking the matches, so criteria left at 0 have no say
	// in which one it is.
	best = modes[0];
	return true;
}
