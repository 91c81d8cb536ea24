#pragma once

#include "EPinLocation.h"
#include "NShaderParamInformant.h"
#include "NVec2.h"

class NRenderableInst;

// A nine-slice panel drawn behind a group of widgets, placed in menu units as a widget is.
class NMenuUnderlay : public NShaderParamInformant
{
public:
	NMenuUnderlay() = default;
	NMenuUnderlay(const NMenuUnderlay&) = delete;
	NMenuUnderlay& operator=(const NMenuUnderlay&) = delete;

	virtual void UpdateInternal();

	void SetLocation(EPinLocation pin, float atX, float atY);
	void SetDimensions(float newWidth, float newHeight);
	// Within the box, edges included.
	bool MouseOver(NVec2 point) const;
	bool IsInRegion(NVec2 point) const;
	void SetVisible(bool visible);

	float x = 0.0f;
	float y = 0.0f;
	float left = 0.0f;
	float top = 0.0f;
	float width = 0.0f;
	float height = 0.0f;
	EPinLocation pinLocation = Pin_Center;
	// This panel's instance of the shared panel quad, owned; null without a renderer.
	NRenderableInst* quad = nullptr;
};
