#pragma once

#include "NEntity.h"

class NPopupBackdropMaterial;
class NRenderableInterface;

// The band behind pop-up texts: an entity whose renderable component holds, under the null name,
// a full-screen quad drawn in the HUD backdrop group with an NPopupBackdropMaterial. Hidden until
// a pop-up component shows text. The application makes one with its assets and files it as
// "Popup Backdrop".
class NPopupBackdrop : public NEntity
{
	NRTTI_DECLARE(NPopupBackdrop, NEntity)

public:
	explicit NPopupBackdrop(NHashedString group);
	// Deletes the quad with its material.
	~NPopupBackdrop() override;
	NPopupBackdrop(const NPopupBackdrop&) = delete;
	NPopupBackdrop& operator=(const NPopupBackdrop&) = delete;

	// The backdrop filed under "Popup Backdrop", when that entry is one.
	static NPopupBackdrop* Find();
	static NHashedString Name();

	// The quad under the null name, and its material; null once taken away.
	NRenderableInterface* Quad();
	NPopupBackdropMaterial* Material();
};
