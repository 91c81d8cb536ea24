/*
 * Gathers what the static callbacks see into one shared log, since they have no fixture to write
 * to; constructing a world empties it, so each test starts blank.
 */
#include "CombatWorld.h"

#include "NEntity.h"

std::vector<std::string> CombatWorld::Reports;

CombatWorld::CombatWorld()
{
	Reports.clear();
}

DrivenBody* CombatWorld::At(const NVec3& position, const std::string& components)
{
	return Body(MovementWorld::At(position) + components);
}

void CombatWorld::Hit(NEntity*, NHandle source)
{
	Reports.push_back(static_cast<NRTTIBase*>(source) != nullptr ? "hit by source" : "hit");
}

void CombatWorld::Death(NEntity*, NHandle source)
{
	Reports.push_back(static_cast<NRTTIBase*>(source) != nullptr ? "death by source" : "death");
}
