#pragma once

#include "AnimMod.h"
#include "NHandle.h"
#include "NImage.h"
#include "NMersenne.h"
#include "NSerialComponent.h"
#include "NTickableGameFixed.h"
#include "NVec2.h"

class NAnimComponent;
class NMaterialInterface;
class NPCMaterial;
class NPCMaterialInst;
class NRenderableInterface;
class NSpatialComponent;

// A non-player character: a look of its own drawn once from its GUID (one of eight variants of
// its sheet and one colour row of "NPC_Palettes.bmp", drawn with the palette-swap material), a
// stroll that stands and walks left or right at random every one to three seconds, and a turn
// toward whoever interacts with it, kept while the conversation lasts. Saves nothing.
class NPCComponent : public NSerialComponent, public NTickableGameFixed
{
	NRTTI_DECLARE(NPCComponent, NSerialComponent)

public:
	// The first character of the program (or after the last one went) loads the palette image; the
	// shared material is made by the first one while the renderer runs. Each character attaches
	// an instance of its own to it.
	NPCComponent();
	// Takes the instance off whatever still draws with it before deleting it; the last character
	// deletes the shared material.
	~NPCComponent() override;

	// Events, then "Stationary" ("true", any case, sets it), "WalkSpeed" and "Face" ("right", any
	// case, faces right); other values and missing keys leave things as they were.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;
	// The stroll, in game steps only, for a character with a dialog provider and a spatial
	// component.
	void Tick_CalcUpdate(float time, unsigned char group) override;
	void Tick_CommitUpdate(float time, unsigned char group) override;

	// The look and the callbacks, for an entity with animation, sprite, GUID and renderable
	// components; nothing without one of them. Run again, it gives the look its GUID gives once
	// more, in place of the one it gave before.
	void Init();

	// The animation's facing callback: the character's facing, for an entity with this component.
	static void GetFacing(NEntity* entity, NVec2& facing);
	// The interaction callback: faces left when the frobber stands to the left, else right.
	static void OnFrobbed(NEntity* entity, NHandle frobber);

	// A colour set per row: the pixels of columns 0, 1 and 2 replace red, green and blue.
	static NImage Palettes;
	// Null while no character exists or before the renderer ran.
	static NPCMaterial* MatTemplate;
	// Characters alive.
	static int RefCt;

	NPCMaterialInst* materialInst = nullptr;
	// Every random choice of this character; seeded by its GUID in Init.
	NMersenne generator;
	// Seconds to the next decision to stand or walk; the first falls in the first step.
	float timer = -1.0f;
	// (-1, 0) looks left, (1, 0) right.
	NVec2 facing = NVec2(-1.0f, 0.0f);
	bool stationary = false;
	// World units per second.
	float walkSpeed = 48.0f;

private:
	// Stands a walking character (on a whole unit) or starts a walk, as the timer says.
	void Decide(NSpatialComponent* spatial, NAnimComponent* anim);
	void Play(NAnimComponent* anim, const char* sequence);
	// The variant's two facing modifiers on the three sequences, in place of those put on before.
	void PutOnModifiers(NAnimComponent* anim, int variant);
	void TakeOffModifiers(NAnimComponent* anim);
	// The instance becomes the sprite's material, with the row's colours.
	void Dress(NRenderableInterface* sprite, int row);
	// Gives whatever draws with the instance back the material it had.
	void Undress(NRenderableInterface* drawn);
	void UndressEverywhere();

	// The variant whose modifiers are on the sequences; -1 for none.
	int variantOn = -1;
	// The material the dressed sprite had before.
	NMaterialInterface* undressed = nullptr;
};
