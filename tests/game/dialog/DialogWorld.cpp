/*
 * Sets up and dismantles the surroundings of a dialog test. The constructor replaces process-wide
 * state (creation callbacks, definitions, the string manager) with its own before it creates the
 * listener, and the destructor puts the saved manager and callbacks back. Open joins a freshly
 * built talker to the listener's consumer, and Shown reads the text from the provider's side.
 */
#include "DialogWorld.h"

#include "NDefMgr.h"
#include "NDefaultActionCallbacks.h"
#include "NDefaultCreationCallbacks.h"
#include "NDefinitionApplicator.h"
#include "NLocMgr.h"
#include "NStreamMgr.h"

DialogWorld::DialogWorld()
    : savedLoc(NLocMgr::Instance), savedCallbacks(NDefinitionApplicator::CreationCallbacks)
{
	game.dialogFile = NHashedString("Talk");
	TestActions::Register(NDefaultActionCallbacks::DefaultAction);
	NDefinitionApplicator::CreationCallbacks.clear();
	NDefinitionApplicator::AddCreationCallback(NDefaultCreationCallbacks::DefaultCreation);
	NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_DIALOGS);
	NDefMgr::GetInstance()->Clear();
	strings.Write("Talk.txt", "[Chat]\nA=Line A\nB=Line B\nC=Line C\nD=Line D\nYes=Yes\nNo=No\n");
	NLocMgr::Instance = new NLocMgr();
	NLocMgr::Instance->AddStringFile("Talk.txt");
	NLocMgr::Instance->SetDefaultPath("", false);
	listener = Entity();
	consumer = listener->AddComponent<NDialogConsumerComponent>();
}

DialogWorld::~DialogWorld()
{
	// Deletes the manager made in the constructor; the saved one was only set aside and goes back
	// as it was.
	delete NLocMgr::Instance;
	NLocMgr::Instance = savedLoc;
	NDefMgr::GetInstance()->Clear();
	NStreamMgr::GetInstance()->RemoveSourceFolder(HALCYRA_TEST_DIALOGS);
	NDefinitionApplicator::CreationCallbacks = savedCallbacks;
}

NEntity* DialogWorld::Talker(const char* definition)
{
	NEntity* talker = Entity();
	NDefinitionApplicator::ApplyDefinition(talker, NHashedString((std::string(definition) + ".ndd").c_str()));
	return talker;
}

NDialogProviderComponent* DialogWorld::Open(const char* definition)
{
	NDialogProviderComponent* provider = Talker(definition)->GetComponent<NDialogProviderComponent>();
	if (provider)
	{
		provider->partner = consumer->GetHandle();
		// The tree is started before the consumer is linked, because SetProvider takes over the
		// text the provider holds at that moment.
		provider->TryInitFromTemplate();
		consumer->SetProvider(provider);
	}
	return provider;
}

std::string DialogWorld::Shown(const NDialogProviderComponent* provider)
{
	return provider->GetCurrentLine() ? provider->text.GetText() : "";
}

std::string DialogWorld::Line(const char* key)
{
	return std::string("Line ") + key;
}
