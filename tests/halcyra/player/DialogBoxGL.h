#pragma once

#include "NDialogConsumerComponent.h"
#include "NDialogProviderComponent.h"
#include "PlayerStepGL.h"

// The dialog box as the player sees it, read back from the game's 256 x 224 frame, with the
// player's own provider and consumer at hand and keys tapped for a frame each.
class DialogBoxGL : public PlayerStepGL
{
protected:
	// The player's own conversation from a definition, revealed at once.
	void Open(const char* definition);
	// Pressed for one frame, released for the next.
	void Tap(KeySym key);
	// Light pixels (text, the rim) in the rows from top to bottom (exclusive) and columns from left to
	// right: brighter than the level in every channel.
	static int White(const Picture& frame, int left, int top, int right, int bottom, int level = 160);

	NDialogProviderComponent* provider = nullptr;
	NDialogConsumerComponent* consumer = nullptr;
};
