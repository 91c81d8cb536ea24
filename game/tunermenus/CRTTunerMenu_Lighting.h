#pragma once

#include "CRTTunerMenu.h"

// The tuner's Lighting page: the light on the glass, the cabinet's border, dimming, reflection and bloom.
class CRTTunerMenu_Lighting : public CRTTunerMenu
{
public:
	void SetUpButtons() override;
};
