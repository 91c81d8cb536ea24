/*
 * Maps action names to the engine's handlers and runs the one a name selects. DefaultAction fills
 * the shared map from the table when needed, then passes name, tokens and handles to
 * RunNamedHandler, whose result tells the caller whether the name was an engine action.
 */
#include "NDefaultActionCallbacks.h"

#include "NNamedHandlers.h"

NUtilMap<NActionHandler, NHashedString> NDefaultActionCallbacks::TagMap;

namespace
{
// Several names may share a handler, as "add" and "inc" do, so a synonym needs only another row.
const NNamedHandler<NActionHandler> EngineActions[] = {
    {"add", NDefaultActionCallbacks::Act_Inc},
    {"inc", NDefaultActionCallbacks::Act_Inc},
    {"sub", NDefaultActionCallbacks::Act_Dec},
    {"dec", NDefaultActionCallbacks::Act_Dec},
    {"cs", NDefaultActionCallbacks::Act_CS},
    {"set", NDefaultActionCallbacks::Act_CS},
    {"init", NDefaultActionCallbacks::Act_Init},
    {"clear", NDefaultActionCallbacks::Act_Clear},
    {"damage", NDefaultActionCallbacks::Act_Damage},
    {"delete", NDefaultActionCallbacks::Act_Delete},
    {"pickup", NDefaultActionCallbacks::Act_Pickup},
    {"initdialog", NDefaultActionCallbacks::Act_InitDialog},
    {"spawn", NDefaultActionCallbacks::Act_Spawn},
    {"rest", NDefaultActionCallbacks::Act_Rest},
    {"run", NDefaultActionCallbacks::Act_RunFunction},
    {"runscript", NDefaultActionCallbacks::Act_RunFunction},
    {"runfunction", NDefaultActionCallbacks::Act_RunFunction},
    {"timer", NDefaultActionCallbacks::Act_Timer},
    {"anim", NDefaultActionCallbacks::Act_Anim},
    {"render", NDefaultActionCallbacks::Act_Render},
    {"collision", NDefaultActionCallbacks::Act_Collision},
    {"initphysics", NDefaultActionCallbacks::Act_InitPhysics},
    {"respawn", NDefaultActionCallbacks::Act_Respawn},
    {"checkpoint", NDefaultActionCallbacks::Act_Checkpoint},
};
} // namespace

bool NDefaultActionCallbacks::DefaultAction(const NHashedString& name, const NUtilVector<NString>& tokens,
                                            NHandle self, NHandle other)
{
	// Must come before the lookup: in an unfilled map no name is found, and engine actions would
	// be taken for unknown ones.
	TryInitMap();
	return RunNamedHandler(TagMap, name, tokens, self, other);
}

void NDefaultActionCallbacks::TryInitMap()
{
	FillNamedHandlers(TagMap, EngineActions);
}
