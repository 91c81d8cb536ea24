#pragma once

#include "NEntity.h"

// The screen simulation's reference picture: an entity whose renderable component holds, under the
// null name, a CRTRefQuad in "Debug Background Group", so that the card passes through the same
// NTSC, composite and CRT stages as the game's picture. The game files it as "Debug Background
// Entity", hidden; the console's "crtref" shows and hides it.
class CRTRef : public NEntity
{
	NRTTI_DECLARE(CRTRef, NEntity)

public:
	CRTRef();
	// Deletes the quad with its material.
	~CRTRef() override;
	CRTRef(const CRTRef&) = delete;
	CRTRef& operator=(const CRTRef&) = delete;

	static NHashedString Name();
};
