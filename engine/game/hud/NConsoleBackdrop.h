#pragma once

#include "NMat4.h"
#include "NMesh.h"

// A translucent quad hanging from the top of the screen across its whole width, darkest at the
// top: the console pulls it down, the menu manager spreads one behind open menus. It owns its
// buffers, not its material.
class NConsoleBackdrop : public NMesh
{
public:
	NConsoleBackdrop();
	~NConsoleBackdrop() override;
	NConsoleBackdrop(const NConsoleBackdrop&) = delete;
	NConsoleBackdrop& operator=(const NConsoleBackdrop&) = delete;

	// The height in pixels of the game's screen.
	void SetHeight(float height);
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// Corners 0 and 1 on the top edge, 2 and 3 on the bottom, left before right.
	static const int CORNERS = 4;
	static const int COLOUR_STREAM = 1;

	NMat4 wvpMatrix;
};
