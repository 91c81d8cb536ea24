#pragma once

#include <cstdint>

#include "NDispMode.h"
#include "NUtilVector.h"
#include "ScreenResolution.h"

// Every mode of every display, then the 18 built-in resolutions; empties the vector first.
void GetAvailableDisplaySettings(NUtilVector<NDispMode>& modes);
// Removes exact duplicates, keeping the first of each.
void CullAvailableDisplaySettings(NUtilVector<NDispMode>& modes);
// Ascending by width, then height.
void SortAvailableDisplaySettings(NUtilVector<ScreenResolution>& resolutions);
// Adds every distinct resolution of all modes not yet listed, then sorts the list.
void GetSortedDisplaySettings(NUtilVector<ScreenResolution>& resolutions);
// Appends the distinct resolutions, depths and refresh rates not yet in the outputs, in
// the order first seen.
void ParseAvailableDisplaySettings(const NUtilVector<NDispMode>& modes,
                                   NUtilVector<ScreenResolution>& resolutions,
                                   NUtilVector<uint32_t>& bitsPerPixel, NUtilVector<uint32_t>& refreshRates);
// Keeps only the modes that match every criterion; a criterion of 0 matches anything.
void GetPerfectlyMatchedDisplaySettings(NUtilVector<NDispMode>& modes, uint32_t width, uint32_t height,
                                        uint32_t bitsPerPixel, uint32_t refreshRate);
// The first gathered mode that matches; false, leaving best alone, when none does.
bool GetBestDisplayMode(NDispMode& best, uint32_t width, uint32_t height, uint32_t bitsPerPixel,
                        uint32_t refreshRate);
