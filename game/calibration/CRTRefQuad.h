#pragma once

#include "NMesh.h"

// The CRT reference picture's quad over the whole frame, owning its buffers and its
// CRTRefMaterial. Made visible; the asset creation hides it.
class CRTRefQuad : public NMesh
{
public:
	CRTRefQuad();
	~CRTRefQuad() override;
	CRTRefQuad(const CRTRefQuad&) = delete;
	CRTRefQuad& operator=(const CRTRefQuad&) = delete;
};
