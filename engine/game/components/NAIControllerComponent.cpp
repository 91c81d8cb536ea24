/*
 * Answers every query with the same constant, 0 or false, whatever group and control are named, so
 * code steered through the base interface runs unchanged without receiving a command.
 */
#include "NAIControllerComponent.h"

float NAIControllerComponent::GetValue(NHashedString, NHashedString)
{
	return 0.0f;
}

bool NAIControllerComponent::IsDownEdge(NHashedString, NHashedString)
{
	return false;
}

bool NAIControllerComponent::IsUpEdge(NHashedString, NHashedString)
{
	return false;
}

bool NAIControllerComponent::IsDown(NHashedString, NHashedString)
{
	return false;
}

bool NAIControllerComponent::IsUp(NHashedString, NHashedString)
{
	return false;
}

bool NAIControllerComponent::IsRepeating(NHashedString, NHashedString)
{
	return false;
}
