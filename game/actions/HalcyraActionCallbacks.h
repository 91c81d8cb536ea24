#pragma once

#include "NDefaultActionCallbacks.h"
#include "NHandle.h"
#include "NHashedString.h"
#include "NString.h"
#include "NUtilMap.h"
#include "NUtilVector.h"

// The game's actions of the logic language, offered each action the engine does not take. Every
// handler reads its tokens (the name first) with self and other; a token that names no entity, a
// missing component or player, or a line short of an argument it needs does nothing, silently.
class HalcyraActionCallbacks
{
public:
	// True for every name of the table, whatever its handler found to act on; false otherwise.
	static bool ExtendedAction(const NHashedString& name, const NUtilVector<NString>& tokens, NHandle self,
	                           NHandle other);
	// Fills TagMap on first use; later calls leave it as it is.
	static void TryInitMap();

	// "teleport" player [destination] ["save"].
	static void Act_Teleport(const NUtilVector<NString>& tokens, NHandle self, NHandle other);

	// Items, groups and objects: "powerup" player; "groupset"/"groupget" variable; "initnpc" and
	// "trypop"; "fakedelete" entity; "checkach" [scope]; "caffeinate" entity.
	static void Act_PowerUp(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_GroupSet(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_GroupGet(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_InitNPC(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_FakeDelete(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_TryPop(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_CheckAchievements(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_Caffeinate(const NUtilVector<NString>& tokens, NHandle self, NHandle other);

	// Sounds and effects: "playsound" tune [priority] [mode]; "playfx" definition.
	static void Act_PlaySound(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_PlayFX(const NUtilVector<NString>& tokens, NHandle self, NHandle other);

	// Motion: "setgrav" entity gravity (against the world's up); "killvel" entity; "setvel" and
	// "setacc" entity x y, exactly. Each then settles the entity's spatial state, so that it renders
	// from rest. Numbers that are not finite change nothing.
	static void Act_SetGrav(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_KillVel(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_SetVel(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_SetAcc(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	// The player's jump count and wall hugging from its powerups, again.
	static void Act_HackRepropForPowerup(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	// A Jump still held counts as a fresh press on the player's next tick.
	static void Act_Rejump(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	// "shake" amplitude decay ["impact"]: a new shake of the cameras, run by an entity with a camera
	// component; with "impact" only while that entity moves at 128 px/s or more in the plane.
	static void Act_Shake(const NUtilVector<NString>& tokens, NHandle self, NHandle other);

	// Maps: "fullmaphack"; "touchmap" and "mapfixprep" entity; "invalidatemaphelper";
	// "setleadingscale" scale.
	static void Act_FullMapHack(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_TouchMap(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_MapFixPrep(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_InvalidateMapHelper(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_SetLeadingScale(const NUtilVector<NString>& tokens, NHandle self, NHandle other);

	// Speedruns: "speedrun" "clear" | "grant" powerup; "speedruncommit"; "showleaderboard" course;
	// "restartcourse"; "clearleaderboardghost"; "resetspeedrun".
	static void Act_Speedrun(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_SpeedrunCommit(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_ShowLeaderboard(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_RestartCourse(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_ClearLeaderboardGhost(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_ResetSpeedrunProps(const NUtilVector<NString>& tokens, NHandle self, NHandle other);

	static NUtilMap<NActionHandler, NHashedString> TagMap;
};
