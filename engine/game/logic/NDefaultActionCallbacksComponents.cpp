#include "NDefaultActionCallbacks.h"

#include "NAnimComponent.h"
#include "NAudioComponent.h"
#include "NBaseGame.h"
#include "NCollisionComponent.h"
#include "NCollisionInterface.h"
#include "NDialogConsumerComponent.h"
#include "NDialogProviderComponent.h"
#include "NLogicCore.h"
#include "NPhysicsComponent.h"
#include "NRenderableComponent.h"
#include "NScriptComponent.h"
#include "NShadowComponent.h"
#include "NTimerComponent.h"

// The actions that switch, play or run something of one component of an entity.

namespace
{
// "enable" or "disable", in any case; false for any other word.
bool ReadSwitch(const NString& word, bool& on)
{
	on = word ^ "enable";
	return on || (word ^ "disable");
}

// Token 1 names the entity, token 2 switches its component of class T through the setter.
template <typename T>
void SwitchComponent(const NUtilVector<NString>& tokens, NHandle self, NHandle other, void (T::*set)(bool))
{
	if (tokens.count < 3)
	{
		return;
	}
	T* const component = NLogicCore::ResolveFromToken<T>(tokens[1], self, other);
	bool on = false;
	if (component != nullptr && ReadSwitch(tokens[2], on))
	{
		(component->*set)(on);
	}
}
} // namespace

void NDefaultActionCallbacks::Act_Render(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	SwitchComponent(tokens, self, other, &NRenderableComponent::SetVisibility);
}

void NDefaultActionCallbacks::Act_Collision(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	SwitchComponent(tokens, self, other, &NCollisionComponent::SetCollision);
}

// A touch of a shape counts as a resting place only when its filter has bit 0x80.
void NDefaultActionCallbacks::Act_Rest(const NUtilVector<NString>&, NHandle self, NHandle other)
{
	static const unsigned int RestingPlace = 0x80;
	NCollisionInterface* shape = Cast<NCollisionInterface>(other);
	if (shape != nullptr && (shape->GetCollisionFilterType() & RestingPlace) == 0)
	{
		return;
	}
	if (NShadowComponent* shadow = Resolve<NShadowComponent>(self))
	{
		shadow->SetStatic(true);
	}
}

void NDefaultActionCallbacks::Act_RunFunction(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	NScriptComponent* const script =
	    tokens.count >= 3 ? NLogicCore::ResolveFromToken<NScriptComponent>(tokens[1], self, other) : nullptr;
	if (script != nullptr)
	{
		script->RunFunction(tokens[2], self, other);
	}
}

void NDefaultActionCallbacks::Act_Timer(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	NTimerComponent* const timers =
	    tokens.count >= 4 ? NLogicCore::ResolveFromToken<NTimerComponent>(tokens[1], self, other) : nullptr;
	if (timers == nullptr)
	{
		return;
	}
	const NString& verb = tokens[2];
	const NHashedString name(tokens[3].GetText(), false);
	if (verb ^ "start")
	{
		timers->StartTimer(name, false);
	}
	else if (verb ^ "restart")
	{
		timers->StartTimer(name, true);
	}
	else if (verb ^ "stop")
	{
		timers->StopTimer(name);
	}
	else if (verb ^ "reset")
	{
		timers->ResetTimer(name);
	}
	else if (verb ^ "pause")
	{
		timers->PauseTimer(name);
	}
}

void NDefaultActionCallbacks::Act_Anim(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	if (tokens.count < 4)
	{
		return;
	}
	NAnimComponent* anim = NLogicCore::ResolveFromToken<NAnimComponent>(tokens[1], self, other);
	if (anim != nullptr && (tokens[2] ^ "play"))
	{
		anim->Play(NHashedString(tokens[3].GetText()));
	}
}

// One jump of 32 units reached in 0.3 s, no release gravity, no hard landings, no run speed.
void NDefaultActionCallbacks::Act_InitPhysics(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	if (tokens.count < 2)
	{
		return;
	}
	static const float Height = 32.0f;
	if (NPhysicsComponent* physics = NLogicCore::ResolveFromToken<NPhysicsComponent>(tokens[1], self, other))
	{
		physics->InitConstants(0.0f, &Height, 1, 0.3f, 1.0f, 0.0f);
	}
}

// Self's provider talks to other's consumer, or to that of the entity the first argument names.
void NDefaultActionCallbacks::Act_InitDialog(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	NDialogProviderComponent* provider = Resolve<NDialogProviderComponent>(static_cast<NRTTIBase*>(self));
	NDialogConsumerComponent* consumer =
	    tokens.count > 1 ? NLogicCore::ResolveFromToken<NDialogConsumerComponent>(tokens[1], self, other)
	                     : Resolve<NDialogConsumerComponent>(static_cast<NRTTIBase*>(other));
	if (!provider || !consumer)
	{
		return;
	}
	if (NBaseGame* game = NBaseGame::GetRunningInstance())
	{
		game->PlayDialogAudio(DialogAudio_Opened);
	}
	static const NHashedString ThrowSound("Throw");
	NAudioComponent::PlayOneShot(ThrowSound, 0.45f);
	const NHandle providerHandle = provider->GetHandle();
	const NHandle consumerHandle = consumer->GetHandle();
	provider->partner = consumerHandle;
	provider->TryInitFromTemplate();
	// The first walk may have run actions that ended either side.
	if (NDialogConsumerComponent* listening = Cast<NDialogConsumerComponent>(consumerHandle))
	{
		listening->SetProvider(Cast<NDialogProviderComponent>(providerHandle));
	}
}
