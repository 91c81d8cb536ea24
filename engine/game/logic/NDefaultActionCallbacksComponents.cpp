#include "NDefaultActionCallbacks.h"

#include "NLogicCore.h"
#include "NRenderableComponent.h"

// The actions that switch, play or run something of one component of an entity.

namespace
{
// "enable" or "disable", in any case; false for any other word.
bool ReadSwitch(const NString& word, bool& on)
{
	on = word ^ "enable";
	return on || (word ^ "disable");
}
} // namespace

void NDefaultActionCallbacks::Act_Render(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	if (tokens.count < 3)
	{
		return;
	}
	NRenderableComponent* const renderables =
	    NLogicCore::ResolveFromToken<NRenderableComponent>(tokens[1], self, other);
	bool visible = false;
	if (renderables != nullptr && ReadSwitch(tokens[2], visible))
	{
		renderables->SetVisibility(visible);
	}
}

// Waits for the collision component.
void NDefaultActionCallbacks::Act_Collision(const NUtilVector<NString>&, NHandle, NHandle) {}

// Waits for the shadow component.
void NDefaultActionCallbacks::Act_Rest(const NUtilVector<NString>&, NHandle, NHandle) {}

// Waits for the script component.
void NDefaultActionCallbacks::Act_RunFunction(const NUtilVector<NString>&, NHandle, NHandle) {}

// Waits for the timer component.
void NDefaultActionCallbacks::Act_Timer(const NUtilVector<NString>&, NHandle, NHandle) {}

// Waits for the animation component.
void NDefaultActionCallbacks::Act_Anim(const NUtilVector<NString>&, NHandle, NHandle) {}

// Waits for the physics component.
void NDefaultActionCallbacks::Act_InitPhysics(const NUtilVector<NString>&, NHandle, NHandle) {}

// Waits for the dialog provider and consumer components.
void NDefaultActionCallbacks::Act_InitDialog(const NUtilVector<NString>&, NHandle, NHandle) {}
