/*
 * Plays a provider's line as text that appears character by character and page by page. Tick moves
 * the reveal on; AdvanceDialog finishes the page, turns it or asks the provider for the next line,
 * and CloseDialog ends the conversation. An open dialog is simply a non-empty text, and that text
 * without rest is the page on screen. Provider events and queued actions can delete either side,
 * so both are held by handle and looked up again after such calls.
 */
#include "NDialogConsumerComponent.h"

#include "DialogBox.h"
#include "NAudioComponent.h"
#include "NBaseGame.h"
#include "NDialogProviderComponent.h"
#include "NLogicCore.h"

NDialogConsumerComponent::NDialogConsumerComponent()
{
	acceptPrompt.group = NHashedString("Menus");
	acceptPrompt.control = NHashedString("Accept");
}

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
	if (GetOptions().count > 0)
	{
		selectedOption = linked->defaultOption;
	}
}

const NUtilVector<DialogOption>& NDialogConsumerComponent::GetOptions() const
{
	const NDialogProviderComponent* speaker = Cast<NDialogProviderComponent>(provider);
	return speaker && rest.byteLength == 0 ? speaker->options : ownOptions;
}

bool NDialogConsumerComponent::MoveSelectedOption(int delta)
{
	const int count = (int)GetOptions().count;
	if (count < 1)
	{
		return false;
	}
	// The second addition and modulo lift the negative remainder C++ gives: with 3 choices, 0
	// moved by -1 gives -1, then 2.
	selectedOption = ((selectedOption + delta) % count + count) % count;
	return true;
}

void NDialogConsumerComponent::Render(int anchor)
{
	DialogBox::Render(*this, anchor);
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
	// Runs down before the reveal, so a hold that CompletePage sets in this tick loses nothing
	// until the next one.
	holdTimer -= step;
	if (revealedCharacters >= PageLength())
	{
		return;
	}
	const NDialogProviderComponent* speaker = Cast<NDialogProviderComponent>(provider);
	const float speed = speaker && speaker->textSpeed > 0.0f ? speaker->textSpeed : 64.0f;
	// The position stays fractional so that short frames add up: at 64 characters per second a
	// frame of 1/60 s adds about 1.07 characters.
	revealPosition += speed * step;
	const int revealed = static_cast<int>(revealPosition);
	if (revealed < PageLength())
	{
		revealedCharacters = revealed;
		Cue(DialogAudio_Revealing);
	}
	else
	{
		CompletePage();
	}
	static const NHashedString Talky("Talky");
	NAudioComponent::PlayOneShot(Talky, 0.65f);
}

bool NDialogConsumerComponent::AdvanceDialog()
{
	// The hold is not tested here; CanAdvanceDialog reports it.
	if (revealedCharacters < PageLength())
	{
		CompletePage();
		return true;
	}
	if (rest == "")
	{
		return NextLine();
	}
	// The remainder becomes the whole text, and with rest empty PageLength covers all of it until
	// it is split again.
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
	// Cleared before any event or action runs, so that a text they set here is not wiped by this
	// close; the local handles still name both sides.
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

bool NDialogConsumerComponent::NextLine()
{
	const NHandle self = GetHandle();
	const NHandle providerHandle = provider;
	NDialogProviderComponent* speaker = Cast<NDialogProviderComponent>(providerHandle);
	// A selection of -1 reaches the provider as no choice.
	const bool more = speaker && speaker->AdvanceDialog(selectedOption, false, false);
	// The walk's actions may have ended this component.
	if (static_cast<NRTTIBase*>(self) != this)
	{
		return false;
	}
	// Looked up again, since the walk's actions may have deleted the provider while this component
	// lived on.
	speaker = Cast<NDialogProviderComponent>(providerHandle);
	if (!more || !speaker)
	{
		CloseDialog();
		return false;
	}
	text = speaker->text;
	rest = "";
	revealPosition = 0.0f;
	revealedCharacters = 0;
	holdTimer = -1.0f;
	selectedOption = GetOptions().count > 0 ? speaker->defaultOption : -1;
	return true;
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
