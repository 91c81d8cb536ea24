#pragma once

#include "NMaterial.h"

// The material of a calibration picture, which tells the brightness page the picture's shape so
// that the page can frame it.
class NCalibrationImageInterface : public NMaterial
{
public:
	// The picture's width over its height; 0 when there is no picture to show.
	virtual float GetImageRatio() = 0;
};
