#pragma once

#include "MenuUnitQuad.h"
#include "NShaderParamInformant.h"
#include "NVec2.h"
#include "PinnedBox.h"

class NRenderableInst;

// A nine-slice panel drawn behind a group of widgets, placed in menu units as a widget is. Its
// corners are 32 units high whatever its size.
class NMenuUnderlay : public NShaderParamInformant, public PinnedBox
{
public:
	// Counted among the panels, with its instance of the shared panel quad made hidden in the menu
	// underlay group.
	NMenuUnderlay();
	~NMenuUnderlay() override;
	NMenuUnderlay(const NMenuUnderlay&) = delete;
	NMenuUnderlay& operator=(const NMenuUnderlay&) = delete;

	// The quad's placement over the box and the numbers of its nine slices.
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
	virtual void UpdateInternal();

	void SetLocation(EPinLocation pin, float atX, float atY);
	void SetDimensions(float newWidth, float newHeight);
	// Within the box, edges included.
	bool MouseOver(NVec2 point) const;
	bool IsInRegion(NVec2 point) const;
	void SetVisible(bool visible);

	// This panel's instance of the shared panel quad, owned; null without a renderer.
	NRenderableInst* quad = nullptr;

	// Its material is the application's (NBaseGame::GetMeshUnderlayMaterial).
	static MenuUnitQuad SharedQuad;
	// Units of panel height a corner takes.
	static constexpr float CORNER_HEIGHT = 32.0f;
};
