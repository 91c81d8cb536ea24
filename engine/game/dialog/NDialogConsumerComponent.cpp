#include "NDialogConsumerComponent.h"

#include "NBaseGame.h"
#include "NDialogProviderComponent.h"
#include "NLogicCore.h"

NHashedString NDialogConsumerComponent::GetSerialDataTag()
{
	static const NHashedString Tag("DialogConsumer");
	return Tag;
}

void NDialogConsumerComponent::CollateSerialData(NDefFileNode&) {}

bool NDialogConsumerComponent::IsDialogOpen() const
{
	return !(text == "");
}

void NDialogConsumerComponent::SetProvider(NDialogProviderComponent* newProvider)
{
	provider = newProvider ? newProvider->GetHandle() : NHandle();
	NDialogProviderComponent* linked = Cast<NDialogProviderComponent>(provider);
	if (!linked)
	{
		return;
	}
	text = linked->text;
	revealPosition = 0.0f;
	revealedCharacters = 0;
	holdTimer = -1.0f;
	linked->partner = GetHandle();
}

bool NDialogConsumerComponent::MoveSelectedOption(int)
{
	return false;
}

bool NDialogConsumerComponent::CanAdvanceDialog() const
{
	return IsDialogOpen() && holdTimer < 0.0f;
}

void NDialogConsumerComponent::Tick()
{
	if (!IsDialogOpen())
	{
		return;
	}
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	const float step = game ? game->engineDelta : 0.0f;
	holdTimer -= step;
	if (revealedCharacters >= PageLength())
	{
		return;
	}
	const NDialogProviderComponent* speaker = Cast<NDialogProviderComponent>(provider);
	const float speed = speaker && speaker->textSpeed > 0.0f ? speaker->textSpeed : 64.0f;
	revealPosition += speed * step;
	const int revealed = static_cast<int>(revealPosition);
	if (revealed < PageLength())
	{
		revealedCharacters = revealed;
		Cue(DialogAudio_Revealing);
		return;
	}
	CompletePage();
}

bool NDialogConsumerComponent::AdvanceDialog()
{
	if (revealedCharacters < PageLength())
	{
		CompletePage();
		return true;
	}
	if (rest == "")
	{
		CloseDialog();
		return false;
	}
	text = rest;
	rest = "";
	revealPosition = 0.0f;
	revealedCharacters = 0;
	holdTimer = -1.0f;
	return true;
}

void NDialogConsumerComponent::CloseDialog()
{
	static const NHashedString OnClosed("OnClosed");
	const NHandle providerHandle = provider;
	const NHandle self = GetHandle();
	NDialogProviderComponent* closing = Cast<NDialogProviderComponent>(providerHandle);
	provider = NHandle();
	text = "";
	rest = "";
	revealPosition = 0.0f;
	revealedCharacters = 0;
	selectedOption = -1;
	holdTimer = -1.0f;
	if (closing)
	{
		closing->RunEvent(OnClosed, providerHandle, self);
		// The event may have ended the provider.
		if (NDialogProviderComponent* still = Cast<NDialogProviderComponent>(providerHandle))
		{
			still->partner = NHandle();
		}
	}
	const NUtilVector<NString> queued = deferredActions;
	deferredActions.clear();
	for (const NString& action : queued)
	{
		NLogicCore::Action(action, providerHandle, self);
	}
	// Nothing of this component is read once an action has deleted it.
	if (static_cast<NRTTIBase*>(self) == this && closing && closedCallback)
	{
		closedCallback(owner);
	}
}

int NDialogConsumerComponent::PageLength() const
{
	return text.charCount - rest.charCount;
}

void NDialogConsumerComponent::CompletePage()
{
	revealedCharacters = PageLength();
	revealPosition = static_cast<float>(revealedCharacters);
	Cue(DialogAudio_Revealed);
	holdTimer = 0.1f;
}

void NDialogConsumerComponent::Cue(DialogAudioCue cue)
{
	if (NBaseGame* game = NBaseGame::GetRunningInstance())
	{
		game->PlayDialogAudio(cue);
	}
}
