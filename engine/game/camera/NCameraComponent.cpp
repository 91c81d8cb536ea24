#include "NCameraComponent.h"

#include "NBaseGame.h"
#include "NCamera.h"

NCameraShake NCameraComponent::Shake;

void NCameraComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	NSerialComponent::ApplyDefinitionData(node);
	// Components also live in tools and tests without an application; they must not make one.
	NBaseGame* game = NBaseGame::GetRunningInstance();
	camera = game ? game->GetDefaultCameraForComponents() : nullptr;
}

NHashedString NCameraComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Camera");
	return Tag;
}

void NCameraComponent::CollateSerialData(NDefFileNode&) {}

void NCameraComponent::Tick_CalcUpdate(float, unsigned char) {}

void NCameraComponent::Tick_CommitUpdate(float, unsigned char mask)
{
	if (!(mask & NTickGroup_Game))
	{
		return;
	}
	if (NBaseGame* game = NBaseGame::GetRunningInstance())
	{
		Shake.Update(game->gameTime);
	}
}

NMat4 NCameraComponent::GetModifiedViewProj()
{
	if (!camera)
	{
		return NMat4();
	}
	if (!Shake.IsShaking())
	{
		return camera->getViewProjMatrix();
	}
	// Applied between view and projection, so the shift is along the screen's axes.
	const NVec3 shift = Shake.Displacement();
	return camera->getViewMatrix() * CreateTranslationMatrix(NVec3(-shift.x, shift.y, -shift.z)) *
	       camera->getProjMatrix();
}

NVec3 NCameraComponent::GetModifiedPos()
{
	if (!camera)
	{
		return NVec3();
	}
	return Shake.IsShaking() ? camera->pos + Shake.Displacement() : camera->pos;
}
