#pragma once

#include "NEntity.h"

class DialogBackdropQuad;

// The box behind dialog texts: an entity whose renderable component holds, under the null name, a
// DialogBackdropQuad in the given render group. The game makes one with its assets and files it
// as "Dialog Backdrop"; the dialog box shows, sizes and places it.
class NDialogBackdrop : public NEntity
{
	NRTTI_DECLARE(NDialogBackdrop, NEntity)

public:
	explicit NDialogBackdrop(NHashedString group);
	// Deletes the quad with its material.
	~NDialogBackdrop() override;
	NDialogBackdrop(const NDialogBackdrop&) = delete;
	NDialogBackdrop& operator=(const NDialogBackdrop&) = delete;

	// The backdrop filed under "Dialog Backdrop", when that entry is one.
	static NDialogBackdrop* Find();
	static NHashedString Name();

	// The quad under the null name; null once taken away.
	DialogBackdropQuad* Quad();
};
