#pragma once

#include "CRTTunerMenu.h"

// The tuner's Shape page: the camera's field of view, overscan, the glass's curvature and the pixels' aspect.
class CRTTunerMenu_Shape : public CRTTunerMenu
{
public:
	void SetUpButtons() override;
};
