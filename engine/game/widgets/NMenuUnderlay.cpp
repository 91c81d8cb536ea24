/*
 * Places a panel in menu units and answers the shader parameters that depend on its size. Location
 * and dimensions may be set in either order, since both setters place the box again from the
 * fields as they stand. SetParam reads those fields at each call, so a change needs no separate
 * push to the quad. The instance of the shared quad is acquired in the constructor and released in
 * the destructor.
 */
#include "NMenuUnderlay.h"

#include "NBaseGame.h"
#include "NMat4.h"
#include "NRenderableInst.h"
#include "NShaderParamMapping.h"
#include "NVec3.h"

namespace
{
NMaterialInterface* MakeUnderlayMaterial()
{
	// The material is asked of the running game, not made here as the widgets' quad material is;
	// without a game it is null.
	NBaseGame* game = NBaseGame::GetRunningInstance();
	return game ? game->GetMeshUnderlayMaterial() : nullptr;
}

NHashedString UnderlayGroup()
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	return game ? game->GetMenuUnderlayGroupName() : NHashedString();
}
} // namespace

MenuUnitQuad NMenuUnderlay::SharedQuad(MakeUnderlayMaterial);

NMenuUnderlay::NMenuUnderlay()
{
	quad = SharedQuad.Acquire(this, UnderlayGroup());
}

NMenuUnderlay::~NMenuUnderlay()
{
	SharedQuad.Release(quad);
}

// A panel of no height has no shape to slice: both of its ratios are 0.
bool NMenuUnderlay::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString wvpMat("wvpMat");
	static const NHashedString elemTex("elemTex");
	static const NHashedString aspectRatio("AspectRatio");
	static const NHashedString cornerScale("CornerScale");
	static const NHashedString underlayTexture("MENU_UNDERLAY_TEXTURE");
	const NHashedString name = mapping->name;
	const bool shaped = height != 0.0f;
	// A panel of 400 by 200 gives an aspect ratio of 2 and a corner scale of 32 / 200 = 0.16; at
	// twice the height the corner scale halves, which keeps the corners the same size.
	if (name == wvpMat)
		mapping->SetMatrixValue(CreateScaleMatrix(NVec3(width, height, 0.0f)) *
		                        CreateTranslationMatrix(NVec3(left, top, 0.0f)));
	else if (name == elemTex)
		mapping->SetStringValue(underlayTexture);
	else if (name == aspectRatio)
		mapping->SetFloatValue(shaped ? width / height : 0.0f);
	else if (name == cornerScale)
		mapping->SetFloatValue(shaped ? CORNER_HEIGHT / height : 0.0f);
	else
		return NShaderParamInformant::SetParam(mapping, pass, source);
	return true;
}

void NMenuUnderlay::UpdateInternal()
{
	Place();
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
	return Holds(point);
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
