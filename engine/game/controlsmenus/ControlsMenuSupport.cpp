/*
 * Has the running game make its input handler again, and looks up the displayed names of groups
 * and controls in the string file that fits the group's pass.
 */
#include "ControlsMenuSupport.h"

#include "NBaseGame.h"
#include "NControlGroup.h"
#include "NLocMgr.h"

void ReinitialiseInput()
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	// With no running game the input handler is left as it is.
	if (!game)
		return;
	game->InputDeinit();
	game->InputInit();
}

NHashedString ControlNamesFile(const NControlGroup* group)
{
	static const NHashedString engine("EngineControls");
	static const NHashedString game("Controls");
	return group && group->engineTick ? engine : game;
}

NString GroupDisplayName(const NControlGroup& group)
{
	return NLocMgr::GetInstance()->GetString(ControlNamesFile(&group), NHashedString(), group.name);
}

NString ControlDisplayName(const NControlGroup* group, NHashedString groupName, NHashedString control)
{
	return NLocMgr::GetInstance()->GetString(ControlNamesFile(group), groupName, control);
}
