#pragma once

#include "SpriteMaterial.h"

// The one material every non-player character is drawn with: the sprite material with the
// palette-swap effect as the technique of every pass. Each character answers the swap's colours
// through an instance of its own; the template answers what sprites share ("MaskColor").
class NPCMaterial : public SpriteMaterial
{
public:
	NPCMaterial();
	// Gives the effect back; nothing reaches a renderer that is already gone.
	~NPCMaterial() override;
	NPCMaterial(const NPCMaterial&) = delete;
	NPCMaterial& operator=(const NPCMaterial&) = delete;
};
