#pragma once

#include "DialogAudioCue.h"
#include "NHandle.h"
#include "NSerialComponent.h"
#include "NString.h"
#include "NUtilVector.h"

class NDialogProviderComponent;

// The listening side of a conversation, carried by the player: the current line's text revealed a
// few characters at a time, the choice selected and the actions to run when the conversation
// closes. Splitting the text into pages and drawing it come with the dialog box, and further lines
// with the provider's tree; until then no line opens. Nothing is saved.
class NDialogConsumerComponent : public NSerialComponent
{
	NRTTI_DECLARE(NDialogConsumerComponent, NSerialComponent)

public:
	using ClosedCallback = void (*)(NEntity* owner);

	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	void SetClosedCallback(ClosedCallback callback) { closedCallback = callback; }
	ClosedCallback GetClosedCallback() const { return closedCallback; }

	// A dialog is open while it shows a text.
	bool IsDialogOpen() const;
	// Reveals more of the page by the engine frame's time: the provider's characters per second,
	// 64 when it sets none or is gone; a completed page then holds advancing for 0.1 s.
	void Tick();
	// Links both ways with the provider and takes its text from the start; a null provider, or
	// one that is gone, leaves the consumer without one.
	void SetProvider(NDialogProviderComponent* provider);
	// The whole text of the current page is shown.
	bool IsPageRevealed() const { return revealedCharacters >= PageLength(); }
	// False: no choice is offered yet.
	bool MoveSelectedOption(int delta);
	// While a dialog is open and its page has been held long enough.
	bool CanAdvanceDialog() const;
	// Completes the page being revealed, else turns to the next page, else closes the dialog (the
	// provider has no further line yet) and answers false.
	bool AdvanceDialog();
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

private:
	// Characters of the text on the current page.
	int PageLength() const;
	void CompletePage();
	static void Cue(DialogAudioCue cue);

	ClosedCallback closedCallback = nullptr;
};
