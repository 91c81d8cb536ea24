#pragma once

#include <string>

#include "ContentFolder.h"
#include "LogicWorld.h"
#include "NDefinitionApplicator.h"
#include "NDialogConsumerComponent.h"
#include "NDialogProviderComponent.h"
#include "NUtilVector.h"

class NLocMgr;

// Conversations between real entities: a talker built from one of the test dialogs (cooked from
// tests/game/dialog/definitions at build time, read through the stream manager) and a listener
// with a consumer; the string file "Talk" (the dialog string file of the test's application) in a
// content folder, with the section "Chat" of lines A to D and the choices Yes and No. The engine's
// actions and creation tags are registered, with the test actions.
class DialogWorld : public LogicWorld
{
protected:
	DialogWorld();
	~DialogWorld() override;

	// A new entity built from the named dialog definition ("TwoLines" for "TwoLines.ndd").
	NEntity* Talker(const char* definition);
	// The talker's provider, in conversation with the listener's consumer at its first line.
	NDialogProviderComponent* Open(const char* definition);
	// The provider's current text, "" without a line.
	static std::string Shown(const NDialogProviderComponent* provider);
	static std::string Line(const char* key);

	NEntity* listener = nullptr;
	NDialogConsumerComponent* consumer = nullptr;
	ContentFolder strings;

private:
	NLocMgr* savedLoc;
	NUtilVector<NCreationCallback> savedCallbacks;
};
