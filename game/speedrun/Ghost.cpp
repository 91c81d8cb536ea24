/*
 * Builds the replay ghost from components, lets its owner place it in the commit phase and answers
 * the shader parameters of its sprite. The constructor wires the components to the running game,
 * and SetParam later reads the same components back to draw. Which frame of the sheet shows
 * follows from the render clock and the facing alone, so no animation state is kept.
 */
#include "Ghost.h"

#include "AnaglyphComponent.h"
#include "GhostSprite.h"
#include "HalcyraGame.h"
#include "NCameraComponent.h"
#include "NFacingComponent.h"
#include "NMath.h"
#include "NPhysicsComponent.h"
#include "NRenderableComponent.h"
#include "NShaderParamMapping.h"
#include "NSpatialComponent.h"
#include "NSpriteParams.h"
#include "SpeedrunComponent.h"

Ghost::Ghost()
{
	NRenderableComponent* renderables = AddComponent<NRenderableComponent>();
	AddComponent<NSpatialComponent>();
	AddComponent<NPhysicsComponent>();
	NCameraComponent* camera = AddComponent<NCameraComponent>();
	NFacingComponent* facing = AddComponent<NFacingComponent>();
	AnaglyphComponent* anaglyph = AddComponent<AnaglyphComponent>();
	// Without a running game the ghost still gets its components, but no sprite and no room
	// camera.
	if (HalcyraGame* game = HalcyraGame::GetRunningGame())
	{
		if (game->GetSpriteRenderableTemplate())
			(new GhostSprite())->AttachTo(*game, this, *renderables);
		camera->camera = game->roomCamera;
	}
	facing->facing = NFacingComponent::FACING_RIGHT;
	anaglyph->depth = 0.0f;
}

Ghost::~Ghost()
{
	// The sprite was allocated in the constructor and no pointer to it is kept here, so it is
	// removed through the renderable component.
	if (NRenderableComponent* renderables = GetComponent<NRenderableComponent>())
	{
		renderables->DeleteRenderables();
	}
}

void Ghost::Tick_CalcUpdate(float, unsigned char) {}

void Ghost::Tick_CommitUpdate(float, unsigned char)
{
	NSpatialComponent* spatial = GetComponent<NSpatialComponent>();
	// Until an owner is set the ghost stays where it is.
	if (ownerComponent && spatial)
	{
		ownerComponent->SetUpGhost(spatial);
	}
}

bool Ghost::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	const int param = NSpriteParams::Find(mapping->name);
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	// Find gives a negative number for a name it does not know; such names go to the base, as does
	// every name while no game runs.
	if (param < 0 || !game)
	{
		return NShaderParamInformant::SetParam(mapping, pass, source);
	}
	NSpriteParams::Answer(mapping, param, game, GetComponent<NSpatialComponent>(),
	                      GetComponent<NCameraComponent>(), GetComponent<AnaglyphComponent>(),
	                      game->HACK_GetAnaglyphSilhFix(),
	                      [this, game] { return SheetFrame(game->renderTime); });
	return true;
}

// The remainder in C++ takes the sign of the dividend, so a step of -1 gives -1; adding FRAMES and
// taking the remainder again makes it 2.
NMat4 Ghost::SheetFrame(float renderTime)
{
	// The render clock never runs backwards from 0; the frame stays a frame of the row if it did.
	const int frame = (SaturatingInt((double)renderTime * FRAMES_PER_SECOND) % FRAMES + FRAMES) % FRAMES;
	const NFacingComponent* facing = GetComponent<NFacingComponent>();
	const bool left = facing && facing->facing == NFacingComponent::FACING_LEFT;
	// At 0.4 s the step is 2, so a ghost facing left uses the translation (0.5, 0.5): third frame,
	// lower row.
	return CreateScaleMatrix(NVec3(FRAME_WIDTH, FRAME_HEIGHT, 1.0f)) *
	       CreateTranslationMatrix(NVec3((float)frame * FRAME_WIDTH, left ? LEFT_ROW : 0.0f, 0.0f));
}
