#include "NMenuUnderlay.h"

#include "NRenderableInst.h"
#include "PinnedBox.h"

void NMenuUnderlay::UpdateInternal()
{
	PlacePinnedBox(pinLocation, x, y, width, height, left, top);
}

void NMenuUnderlay::SetLocation(EPinLocation pin, float atX, float atY)
{
	pinLocation = pin;
	x = atX;
	y = atY;
	UpdateInternal();
}

void NMenuUnderlay::SetDimensions(float newWidth, float newHeight)
{
	width = newWidth;
	height = newHeight;
	UpdateInternal();
}

bool NMenuUnderlay::MouseOver(NVec2 point) const
{
	return InPinnedBox(left, top, width, height, point.x, point.y);
}

bool NMenuUnderlay::IsInRegion(NVec2 point) const
{
	return MouseOver(point);
}

void NMenuUnderlay::SetVisible(bool visible)
{
	if (quad)
		quad->visible = visible;
}
