/*
 * Passes each question about a control to the NControlConfig singleton, unless GamePaused says
 * that the game is paused; the answer is then 0 or false without asking it.
 */
#include "NPlayerControllerComponent.h"

#include "NBaseGame.h"
#include "NControlConfig.h"

float NPlayerControllerComponent::GetValue(NHashedString group, NHashedString control)
{
	return GamePaused() ? 0.0f : NControlConfig::GetInstance()->GetValue(group, control);
}

bool NPlayerControllerComponent::IsDownEdge(NHashedString group, NHashedString control)
{
	return !GamePaused() && NControlConfig::GetInstance()->IsDownEdge(group, control, Threshold);
}

bool NPlayerControllerComponent::IsUpEdge(NHashedString group, NHashedString control)
{
	return !GamePaused() && NControlConfig::GetInstance()->IsUpEdge(group, control, Threshold);
}

bool NPlayerControllerComponent::IsDown(NHashedString group, NHashedString control)
{
	return !GamePaused() && NControlConfig::GetInstance()->IsDown(group, control, Threshold);
}

bool NPlayerControllerComponent::IsUp(NHashedString group, NHashedString control)
{
	// During a pause this is false as well, so a false IsDown does not mean that the control is
	// up.
	return !GamePaused() && NControlConfig::GetInstance()->IsUp(group, control, Threshold);
}

bool NPlayerControllerComponent::IsRepeating(NHashedString group, NHashedString control)
{
	// Takes no threshold, unlike the other yes-or-no questions.
	return !GamePaused() && NControlConfig::GetInstance()->IsRepeating(group, control);
}

bool NPlayerControllerComponent::GamePaused()
{
	NBaseGame* game = NBaseGame::GetInstance();
	// Without an application object the game counts as running, and input passes through.
	return game && game->GamePaused();
}
