/*
 * Maps the action names of the logic language to the functions that carry them out. ExtendedAction
 * is the way in: it makes sure TagMap is filled, then has RunNamedHandler look the name up and
 * pass on the tokens, self and other. TagMap is shared by all calls and takes its entries from the
 * GameActions table, so the fill has to come before the lookup.
 */
#include "HalcyraActionCallbacks.h"

#include "NNamedHandlers.h"

NUtilMap<NActionHandler, NHashedString> HalcyraActionCallbacks::TagMap;

namespace
{
// The word a script writes and the function it runs need not match: "reprop" runs
// Act_HackRepropForPowerup. A new action needs a row here as well as its declaration, or its name
// is not found.
const NNamedHandler<NActionHandler> GameActions[] = {
    {"teleport", HalcyraActionCallbacks::Act_Teleport},
    {"powerup", HalcyraActionCallbacks::Act_PowerUp},
    {"groupset", HalcyraActionCallbacks::Act_GroupSet},
    {"groupget", HalcyraActionCallbacks::Act_GroupGet},
    {"playsound", HalcyraActionCallbacks::Act_PlaySound},
    {"playfx", HalcyraActionCallbacks::Act_PlayFX},
    {"initnpc", HalcyraActionCallbacks::Act_InitNPC},
    {"shake", HalcyraActionCallbacks::Act_Shake},
    {"setgrav", HalcyraActionCallbacks::Act_SetGrav},
    {"killvel", HalcyraActionCallbacks::Act_KillVel},
    {"setvel", HalcyraActionCallbacks::Act_SetVel},
    {"setacc", HalcyraActionCallbacks::Act_SetAcc},
    {"fakedelete", HalcyraActionCallbacks::Act_FakeDelete},
    {"reprop", HalcyraActionCallbacks::Act_HackRepropForPowerup},
    {"trypop", HalcyraActionCallbacks::Act_TryPop},
    {"rejump", HalcyraActionCallbacks::Act_Rejump},
    {"checkach", HalcyraActionCallbacks::Act_CheckAchievements},
    {"speedrun", HalcyraActionCallbacks::Act_Speedrun},
    {"caffeinate", HalcyraActionCallbacks::Act_Caffeinate},
    {"fullmaphack", HalcyraActionCallbacks::Act_FullMapHack},
    {"touchmap", HalcyraActionCallbacks::Act_TouchMap},
    {"mapfixprep", HalcyraActionCallbacks::Act_MapFixPrep},
    {"invalidatemaphelper", HalcyraActionCallbacks::Act_InvalidateMapHelper},
    {"speedruncommit", HalcyraActionCallbacks::Act_SpeedrunCommit},
    {"showleaderboard", HalcyraActionCallbacks::Act_ShowLeaderboard},
    {"restartcourse", HalcyraActionCallbacks::Act_RestartCourse},
    {"setleadingscale", HalcyraActionCallbacks::Act_SetLeadingScale},
    {"clearleaderboardghost", HalcyraActionCallbacks::Act_ClearLeaderboardGhost},
    {"resetspeedrun", HalcyraActionCallbacks::Act_ResetSpeedrunProps},
};
} // namespace

bool HalcyraActionCallbacks::ExtendedAction(const NHashedString& name, const NUtilVector<NString>& tokens,
                                            NHandle self, NHandle other)
{
	// Called on each action, so no separate start-up step has to fill the map.
	TryInitMap();
	return RunNamedHandler(TagMap, name, tokens, self, other);
}

void HalcyraActionCallbacks::TryInitMap()
{
	FillNamedHandlers(TagMap, GameActions);
}
