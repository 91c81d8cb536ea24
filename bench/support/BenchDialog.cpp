/*
 * Makes one player both ends of a conversation, loading its provider from the text before the
 * consumer is attached to it.
 */
#include "BenchDialog.h"

#include "CachedDefinition.h"
#include "NDialogConsumerComponent.h"
#include "NDialogProviderComponent.h"
#include "Player.h"

NDialogConsumerComponent* OpenBenchDialog(Player& player, const char* conversation)
{
	NDialogProviderComponent* provider = player.GetComponent<NDialogProviderComponent>();
	NDialogConsumerComponent* consumer = player.GetComponent<NDialogConsumerComponent>();
	if (!provider || !consumer)
		return nullptr;
	provider->ClearTree();
	provider->ApplyDefinitionData(DefinitionFromXML(conversation));
	// Set after the definition is applied, so that a speed in the text does not replace it.
	provider->textSpeed = 100000.0f;
	provider->partner = consumer->GetHandle();
	provider->TryInitFromTemplate();
	consumer->SetProvider(provider);
	return consumer;
}
