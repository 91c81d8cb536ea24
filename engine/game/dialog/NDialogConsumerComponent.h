#pragma once

#include "DialogAudioCue.h"
#include "DialogOption.h"
#include "NCachedControlString.h"
#include "NHandle.h"
#include "NSerialComponent.h"
#include "NString.h"
#include "NUtilVector.h"

class NDialogProviderComponent;

// The listening side of a conversation, carried by the player: the current line's text revealed a
// few characters at a time and split into pages as the dialog box measures it, the choice
// selected, the accept prompt and the actions to run when the conversation closes. Nothing is
// saved.
class NDialogConsumerComponent : public NSerialComponent
{
	NRTTI_DECLARE(NDialogConsumerComponent, NSerialComponent)

public:
	using ClosedCallback = void (*)(NEntity* owner);

	NDialogConsumerComponent();

	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	void SetClosedCallback(ClosedCallback callback) { closedCallback = callback; }
	ClosedCallback GetClosedCallback() const { return closedCallback; }

	// A dialog is open while it shows a text.
	bool IsDialogOpen() const;
	// Reveals more of the page by the engine frame's time: the provider's characters per second,
	// 64 when it sets none or is gone; a completed page then holds advancing for 0.1 s.
	void Tick();
	// Links both ways with the provider and takes its text from the start, its default choice
	// selected; a null provider, or one that is gone, leaves the consumer without one.
	void SetProvider(NDialogProviderComponent* provider);
	// The whole text of the current page is shown.
	bool IsPageRevealed() const { return revealedCharacters >= PageLength(); }
	// The choices to show: the provider's on the last page, none while a page is pending.
	const NUtilVector<DialogOption>& GetOptions() const;
	// Moves the selection by the step, wrapping around; false without choices.
	bool MoveSelectedOption(int delta);
	// While a dialog is open and its page has been held long enough.
	bool CanAdvanceDialog() const;
	// Completes the page being revealed, else turns to the next page, else asks the provider for
	// the next line with the selected choice, closing the dialog when there is none (false).
	bool AdvanceDialog();
	// Draws the box at the top (0) or the bottom (1) of the screen and holds game time while a
	// text shows.
	void Render(int anchor);
	// Forgets the provider and the text, runs the provider's "OnClosed", then the queued actions,
	// then the closed callback. Actions run from a copy of the queue, emptied first: one that
	// queues again waits for the next close, one that closes again runs only what was queued since.
	// What the actions delete is not touched afterwards.
	void CloseDialog();

	// Action lines to run when the conversation closes, in the order they were met.
	NUtilVector<NString> deferredActions;
	NHandle provider;
	NString text;
	// The part of the line that does not fit the page.
	NString rest;
	float revealPosition = 0.0f;
	int revealedCharacters = 0;
	int selectedOption = -1;
	// Advancing is allowed once it is below 0.
	float holdTimer = -1.0f;
	// The prompt of "Menus"/"Accept".
	NCachedControlString acceptPrompt;

private:
	// Characters of the text on the current page.
	int PageLength() const;
	// The provider's next line after the last page, or the close.
	bool NextLine();
	void CompletePage();
	static void Cue(DialogAudioCue cue);

	ClosedCallback closedCallback = nullptr;
	// Always empty: what GetOptions shows while a further page is pending.
	NUtilVector<DialogOption> ownOptions;
};
