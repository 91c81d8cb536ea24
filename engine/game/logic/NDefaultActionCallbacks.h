#pragma once

#include "NHandle.h"
#include "NHashedString.h"
#include "NString.h"
#include "NUtilMap.h"
#include "NUtilVector.h"

// Carries out one built-in action: the tokens (the name first) and the self and other handles.
typedef void (*NActionHandler)(const NUtilVector<NString>& tokens, NHandle self, NHandle other);

// The engine's action callback and its built-in actions. Each handler that takes an entity
// resolves token 1 as an entity token, finds one component of that entity and calls one
// operation on it; a token that names no entity, a missing component, an unknown verb or an
// action with fewer tokens than its form needs does nothing, silently.
class NDefaultActionCallbacks
{
public:
	// True for every name of the table, whatever its handler found to act on, so that an engine
	// action is never offered to the game's callback; false for any other name.
	static bool DefaultAction(const NHashedString& name, const NUtilVector<NString>& tokens, NHandle self,
	                          NHandle other);
	// Fills TagMap on first use; later calls leave it as it is.
	static void TryInitMap();

	// Variables of the entity's data component: "add"/"inc", "sub"/"dec", "cs"/"set" and "init"
	// take entity, variable and value; "clear" the entity alone.
	static void Act_Inc(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_Dec(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_CS(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_Init(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Act_Clear(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	// "damage" entity [amount].
	static void Act_Damage(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	// "delete" entity [mode]: a word beginning "perm" deletes for good, one beginning "semiperm"
	// for this session, anything else plainly.
	static void Act_Delete(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	// "pickup": other picks self up.
	static void Act_Pickup(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	// "initdialog" [entity]: self's dialog with other's consumer or the entity's.
	static void Act_InitDialog(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	// "spawn": three coins into the dynamic entity list; its arguments are not read.
	static void Act_Spawn(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	// "rest": freezes self's shadow, unless other is a shape that is not a resting place.
	static void Act_Rest(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	// "run"/"runscript"/"runfunction" entity function, run for the action's own self and other.
	static void Act_RunFunction(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	// "timer" entity verb timer.
	static void Act_Timer(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	// "anim" entity "play" sequence.
	static void Act_Anim(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	// "render" entity "enable"/"disable".
	static void Act_Render(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	// "collision" entity "enable"/"disable".
	static void Act_Collision(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	// "initphysics" entity: a fixed jump model.
	static void Act_InitPhysics(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	// "respawn" entity: the entity rebuilt from its definition.
	static void Act_Respawn(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	// "checkpoint" entity: the entity's checkpoint reached by self.
	static void Act_Checkpoint(const NUtilVector<NString>& tokens, NHandle self, NHandle other);

	static NUtilMap<NActionHandler, NHashedString> TagMap;
};
