#pragma once

#include "NMesh.h"

class DialogBackdropMaterial;

// The dialog box's one quad over the whole clip space, which its material scales and places. It
// owns its buffers and its material.
class DialogBackdropQuad : public NMesh
{
public:
	DialogBackdropQuad();
	~DialogBackdropQuad() override;
	DialogBackdropQuad(const DialogBackdropQuad&) = delete;
	DialogBackdropQuad& operator=(const DialogBackdropQuad&) = delete;

	DialogBackdropMaterial* Material() const;
};
