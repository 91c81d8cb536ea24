#pragma once

#include <string>
#include <vector>

#include "MovementWorld.h"
#include "NHandle.h"

class NEntity;

// Bodies from definitions ticked by the application's game step, with callbacks that record what
// health and mana report.
class CombatWorld : public MovementWorld
{
protected:
	CombatWorld();

	// A body at the position, its spatial node first, then the components given.
	DrivenBody* At(const NVec3& position, const std::string& components);

	// Installable as damage, death or depleted callbacks: each records its word and whether the
	// source it was given resolves.
	static void Hit(NEntity* owner, NHandle source);
	static void Death(NEntity* owner, NHandle source);
	static std::vector<std::string> Reports;
};
