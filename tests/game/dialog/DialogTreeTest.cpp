/*
 * Walks dialog trees through the provider, mostly without the consumer's paging, and checks which
 * line, options and side effects each advance yields. A definition becomes a template tree,
 * TryInitFromTemplate makes a working copy and walks to the first line, and AdvanceDialog goes on
 * from there, running actions, resolving queries and expanding templates on the way. The walk uses
 * up its copy, so a new conversation needs a new start. Later tests look at the nodes themselves,
 * at actions that pull the tree away from under the walk, and at the action that opens a
 * conversation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionNode.h"
#include "DefinitionXml.h"
#include "DialogNode.h"
#include "DialogWorld.h"
#include "LogCapture.h"
#include "NDefaultActionCallbacks.h"
#include "NLogicApplicator.h"
#include "NLogicCore.h"
#include "OptionNode.h"
#include "ProviderNode.h"
#include "QueryNode.h"

namespace
{
// The provider TreeActions works on. It is null until a test sets it, so it must be set before a
// walk that can reach "cleartree" or "restart".
NDialogProviderComponent* Talking = nullptr;

// "cleartree" drops the talking provider's trees; "restart" starts its conversation over.
bool TreeActions(const NHashedString& name, const NUtilVector<NString>&, NHandle, NHandle)
{
	// True means the name was handled here; any other name gets false.
	if (name == NHashedString("cleartree"))
	{
		Talking->ClearTree();
		return true;
	}
	if (name == NHashedString("restart"))
	{
		// This replaces the working tree while the walk that ran the action is still on the stack,
		// which is the situation under test.
		Talking->TryInitFromTemplate();
		return true;
	}
	return false;
}

using DialogTree = DialogWorld;

// The texts of each line the walk reaches from the first, until it ends.
std::vector<std::string> Walk(NDialogProviderComponent* provider)
{
	std::vector<std::string> lines;
	// Without a current line there is nothing to record, and the text is not read.
	if (!provider->GetCurrentLine())
		return lines;
	lines.push_back(provider->text.GetText());
	// The bound of 20 lines turns a walk that never ends into a failed comparison instead of a
	// hanging test. The -1 says that no option is chosen.
	while (provider->AdvanceDialog(-1, false, false) && lines.size() < 20)
		lines.push_back(provider->text.GetText());
	return lines;
}

std::vector<std::string> OptionTexts(const NDialogProviderComponent* provider)
{
	std::vector<std::string> texts;
	for (const DialogOption& option : provider->options)
		texts.push_back(option.text.GetText());
	return texts;
}

int Mood(NEntity* entity)
{
	// Reads the talker's variable "mood", which the trees' actions change and the queries test, so
	// it shows which actions have run.
	GenericData value;
	entity->GetComponent<NDataComponent>()->GetValue(NHashedString("mood"), value);
	return value.data.intValue;
}
} // namespace

TEST_F(DialogTree, EachWalkStopsAtTheNextLineUntilNoneIsLeft)
{
	NDialogProviderComponent* provider = Open("TwoLines");
	ASSERT_NE(provider, nullptr);
	EXPECT_EQ(Shown(provider), Line("A"));
	EXPECT_EQ(provider->speakerName, NString("Ann"));
	EXPECT_EQ(consumer->text, NString("Line A"));
	EXPECT_TRUE(provider->AdvanceDialog(-1, false, false));
	EXPECT_EQ(Shown(provider), Line("B"));
	EXPECT_FALSE(provider->AdvanceDialog(-1, false, false));
	EXPECT_EQ(provider->GetCurrentLine(), nullptr);
	EXPECT_TRUE(provider->CanCloseDialog());

	// Each conversation walks a fresh copy.
	EXPECT_TRUE(provider->TryInitFromTemplate());
	EXPECT_EQ(Walk(provider), (std::vector<std::string>{Line("A"), Line("B")}));
}

TEST_F(DialogTree, ChoicesComeWithTheNextLineAndTheChosenOneFollowsIt)
{
	// The talker is kept here, not just its provider, because the test also reads the entity's
	// variables.
	NEntity* talker = Talker("Choices");
	NDialogProviderComponent* provider = talker->GetComponent<NDialogProviderComponent>();
	provider->partner = consumer->GetHandle();
	ASSERT_TRUE(provider->TryInitFromTemplate());
	EXPECT_EQ(Shown(provider), Line("A"));
	EXPECT_TRUE(provider->options.count == 0);

	ASSERT_TRUE(provider->AdvanceDialog(-1, false, false));
	EXPECT_EQ(Shown(provider), Line("B")) << "the walk goes past the choices to the next line";
	EXPECT_EQ(OptionTexts(provider), (std::vector<std::string>{"Yes", "No"}));
	EXPECT_EQ(provider->defaultOption, 1) << "No is marked default";
	EXPECT_EQ(Mood(talker), 2) << "the action between the choices and the line ran";

	// Choosing puts back the variables saved with the option: the action after the offer had set
	// the mood to 2, and it is 1 again once "Yes" is taken.
	ASSERT_TRUE(provider->AdvanceDialog(0, false, false));
	EXPECT_EQ(Shown(provider), Line("C"));
	EXPECT_EQ(Mood(talker), 1) << "the variables as they were when the choice was offered";
	EXPECT_EQ(provider->options.count, 0u);
	// The chosen line C now hangs below B, and B below A. Two steps up from the current line is
	// therefore the node that held the options.
	const BaseNode* b = provider->GetCurrentLine()->parent;
	ASSERT_NE(b, nullptr);
	const BaseNode* a = b->parent;
	for (const BaseNode* node : a->children)
		EXPECT_NE(node->GetType(), BaseNode::Type_Option) << "both option nodes are gone";
	EXPECT_FALSE(provider->AdvanceDialog(-1, false, false)) << "D went with No";
}

TEST_F(DialogTree, AChoiceOutsideTheOptionsChoosesNothing)
{
	// With two options the valid choices are 0 and 1, so 2 is the first one past the end. Each
	// round opens a new conversation because the failed choice ends the walk and clears the
	// options.
	for (int chosen : {2, 99})
	{
		NDialogProviderComponent* provider = Open("Choices");
		ASSERT_TRUE(provider->AdvanceDialog(-1, false, false));
		EXPECT_FALSE(provider->AdvanceDialog(chosen, false, false)) << chosen;
		EXPECT_EQ(provider->options.count, 0u);
	}
}

TEST_F(DialogTree, AnActionRunsInTheWalkADeferredOneAtTheCloseAndTheWalkNeverReturnsToItsStart)
{
	NDialogProviderComponent* provider = Open("Actions");
	EXPECT_EQ(Shown(provider), Line("A"));
	EXPECT_TRUE(TestActions::Lines().empty());
	ASSERT_TRUE(provider->AdvanceDialog(-1, false, false));
	EXPECT_EQ(Shown(provider), Line("B"));
	EXPECT_EQ(TestActions::Lines(), std::vector<std::string>{"record|now"}) << "before the next line";
	// The deferred action is the tree's last node: once it is gone the walk leaves the root.
	EXPECT_FALSE(provider->AdvanceDialog(-1, false, false));
	EXPECT_EQ(TestActions::Lines(), std::vector<std::string>{"record|now"});
	// The walk does not run a deferred action but hands its text to the consumer unparsed. Closing
	// runs the OnClosed event first and the stored texts after it.
	ASSERT_EQ(consumer->deferredActions.count, 1u);
	EXPECT_EQ(consumer->deferredActions[0], NString("record later"));
	consumer->CloseDialog();
	EXPECT_EQ(TestActions::Lines(),
	          (std::vector<std::string>{"record|now", "record|closed", "record|later"}));
}

TEST_F(DialogTree, AQueryBecomesTheBranchItChooses)
{
	NEntity* talker = Talker("Query");
	NDialogProviderComponent* provider = talker->GetComponent<NDialogProviderComponent>();
	provider->partner = consumer->GetHandle();
	ASSERT_TRUE(provider->TryInitFromTemplate());
	EXPECT_EQ(Walk(provider),
	          (std::vector<std::string>{Line("C"), "[String Talk.Chat.Vanished not found]", Line("A")}))
	    << "both true branches, in document order; a missing key shows its not-found text";
	// The changed mood counts from the next start: the query is decided again on a new copy and
	// now takes the other branch, while line A after it follows either way.
	Set(talker, "mood", IntValue(3));
	ASSERT_TRUE(provider->TryInitFromTemplate());
	EXPECT_EQ(Walk(provider), (std::vector<std::string>{Line("D"), Line("A")}));
}

TEST_F(DialogTree, TemplatesExpandWhereTheyAreUsedAndOneThatUsesItselfIsCutOff)
{
	NDialogProviderComponent* provider = Open("Templates");
	EXPECT_EQ(Shown(provider), Line("A")) << "a use names its template as written";
	std::vector<std::string> shown;
	std::string logged;
	{
		// The capture covers just these three advances, so the messages looked for below must come
		// from expanding the templates during the walk.
		LogCapture log;
		// The count is fixed and an ended walk is noted as "(end)", so a walk that stops early or
		// late shows up in the comparison.
		for (int advance = 0; advance < 3; ++advance)
			shown.push_back(provider->AdvanceDialog(-1, false, false) ? Shown(provider) : "(end)");
		logged = log.Text();
	}
	ASSERT_EQ(shown.size(), 3u);
	EXPECT_EQ(shown[0], Line("D")) << "the template that only uses itself is dropped";
	std::string expected;
	// Every expansion adds one line B, and when the bound is reached the walk goes on to C within
	// the same text. The loop follows the constant, but the message below spells out 256, so the
	// two have to change together.
	for (int i = 0; i < NDialogProviderComponent::MaxTemplateExpansions; ++i)
		expected += Line("B") + "\n";
	EXPECT_EQ(shown[1], expected + Line("C")) << "lines that go straight on join until the bound";
	EXPECT_EQ(shown[2], "(end)");
	for (const char* name : {"Forever", "Echo"})
		EXPECT_NE(logged.find(std::string("The dialog template \"") + name + "\" was expanded 256 times"),
		          std::string::npos)
		    << logged.substr(0, 2000);
}

TEST_F(DialogTree, ADefinitionBuildsOnlyTheNodesItsKindsTake)
{
	NDialogProviderComponent* provider = Open("Shapes");
	const BaseNode* root = provider->GetTemplate();
	ASSERT_NE(root, nullptr);
	EXPECT_EQ(root->GetType(), BaseNode::Type_Provider);
	EXPECT_EQ(static_cast<const ProviderNode*>(root)->name, NString("Bob"))
	    << "a second provider node renames";
	// The counts are asserted before the children are indexed and cast, since the static casts
	// check nothing and rely on this order of nodes.
	ASSERT_EQ(root->children.count, 4u) << "A, the action, the option, and E of the second node";
	const DialogNode* a = static_cast<const DialogNode*>(root->children[0]);
	EXPECT_TRUE(a->noStop);
	EXPECT_FALSE(a->noClose) << "only a value that reads True sets a flag";
	EXPECT_TRUE(a->noLoc);
	EXPECT_EQ(a->file, NString("Talk")) << "the application's dialog string file";
	ASSERT_EQ(a->children.count, 1u) << "no node for an event or an unknown name";
	const DialogNode* b = static_cast<const DialogNode*>(a->children[0]);
	EXPECT_EQ(b->file, NString("Other"));
	EXPECT_FALSE(b->noBreak);
	EXPECT_EQ(root->children[1]->GetType(), BaseNode::Type_Action);
	EXPECT_EQ(root->children[1]->children.count, 0u) << "an action has no children";
	EXPECT_EQ(static_cast<const ProviderNode*>(root)->provider, nullptr) << "the template has no provider";

	// One text shows three settings: A appears as written because it is not localized, B joins it
	// because A does not stop, and B's own file does not exist, which gives the not-found text.
	EXPECT_EQ(Shown(provider), "A\n[File Other for string Chat.B not found]") << "A goes straight on to B";
	ASSERT_TRUE(provider->AdvanceDialog(-1, false, false));
	// E names no section, so the lookup uses the null section of the default file.
	EXPECT_EQ(Shown(provider), "[String Talk.NULL.E not found]");
	EXPECT_EQ(provider->speakerName, NString("Bob"));
	EXPECT_EQ(OptionTexts(provider), std::vector<std::string>{"Yes"});
	// The record joins an action's words with bars. The nested content the definition put under
	// the action left no trace.
	EXPECT_EQ(TestActions::Lines(), std::vector<std::string>{"record|ignored|children"});
}

TEST_F(DialogTree, ACloneCopiesEverythingButTheProviderAndTheSavedVariables)
{
	NDialogProviderComponent* provider = Open("Choices");
	// The options must be offered first, because that is when their variables are saved. Otherwise
	// the empty list in the copy would prove nothing.
	ASSERT_TRUE(provider->AdvanceDialog(-1, false, false));
	ASSERT_EQ(provider->options.count, 2u);
	const OptionNode* offered = provider->options[0].node;
	EXPECT_GT(offered->savedVariables.count, 0u);
	const BaseNode* working = provider->GetWorkingTree();
	// Cloned without a parent, the copy is a root of its own that belongs to the test, which
	// deletes it at the end.
	BaseNode* copy = working->Clone(nullptr);
	EXPECT_EQ(copy->GetProvider(), nullptr);
	EXPECT_EQ(static_cast<const ProviderNode*>(working)->provider, provider);
	const BaseNode* a = copy->children[0];
	ASSERT_EQ(a->children.count, working->children[0]->children.count);
	const OptionNode* option = static_cast<const OptionNode*>(a->children[0]);
	EXPECT_EQ(option->text, NString("Yes"));
	// Parent links lead to nodes of the copy, not back into the working tree.
	EXPECT_EQ(option->parent, a);
	EXPECT_EQ(option->savedVariables.count, 0u);
	EXPECT_TRUE(static_cast<const OptionNode*>(a->children[1])->isDefault);
	delete copy;
}

// Actions of a walk that end the provider, or give it another tree, end the walk with no line.
TEST_F(DialogTree, AWalkWhoseActionEndsItsProviderOrTreeEndsThere)
{
	// Adds the two tree actions to those the world already answers to, such as "record" and
	// "strip".
	TestActions::Register(TreeActions);
	const struct
	{
		const char* action;
		bool providerStays;
	} cases[] = {{"strip", false}, {"cleartree", true}, {"restart", true}};
	for (const auto& c : cases)
	{
		NEntity* talker = Entity();
		NDialogProviderComponent* provider = talker->AddComponent<NDialogProviderComponent>();
		Talking = provider;
		// The action is the first thing after line A, with an option and line B behind it. A walk
		// that went on after the action would offer "Yes" or reach B, and so return true.
		const std::string xml =
		    std::string("<DialogProvider><Dialog Text='A' Section='Chat'><Action Text='") + c.action +
		    "'/><Option Text='Yes' Section='Chat'/></Dialog>" +
		    "<Dialog Text='B' Section='Chat'/></DialogProvider>";
		provider->ApplyDefinitionData(DefinitionXml(xml.c_str()));
		provider->partner = consumer->GetHandle();
		ASSERT_TRUE(provider->TryInitFromTemplate()) << c.action;
		// The handle is taken before the walk because "strip" destroys the provider. Afterwards
		// the raw pointer may be stale, and casting the handle tells whether the component still
		// exists.
		const NHandle handle = provider->GetHandle();
		const bool reached = provider->AdvanceDialog(-1, false, false);
		NDialogProviderComponent* alive = Cast<NDialogProviderComponent>(handle);
		EXPECT_EQ(alive != nullptr, c.providerStays) << c.action;
		if (std::string(c.action) == "restart")
		{
			EXPECT_FALSE(reached) << "the outer walk ends; the new conversation stands";
			ASSERT_NE(alive, nullptr);
			// The restarted conversation stands at its first line. Had the outer walk continued,
			// it would have moved the new tree on.
			EXPECT_EQ(Shown(alive), Line("A")) << c.action;
		}
		else
		{
			EXPECT_FALSE(reached) << c.action;
		}
		if (alive && std::string(c.action) == "cleartree")
		{
			EXPECT_EQ(alive->GetCurrentLine(), nullptr);
			EXPECT_EQ(alive->options.count, 0u);
			// A choice made after the tree is gone finds no options and no line, and must simply
			// fail.
			EXPECT_FALSE(alive->AdvanceDialog(0, false, false));
		}
	}
}

TEST_F(DialogTree, InitDialogOpensSelfsProviderOnOthersConsumerOrTheNamedOnes)
{
	NEntity* talker = Talker("TwoLines");
	// The first handle is self, whose provider talks, and the second is the other, whose consumer
	// listens.
	NLogicCore::Action("initdialog", talker->GetHandle(), listener->GetHandle());
	EXPECT_EQ(game.cues, std::vector<DialogAudioCue>{DialogAudio_Opened});
	NDialogProviderComponent* provider = talker->GetComponent<NDialogProviderComponent>();
	EXPECT_EQ(static_cast<NRTTIBase*>(provider->partner), consumer);
	EXPECT_EQ(static_cast<NRTTIBase*>(consumer->provider), provider);
	EXPECT_EQ(consumer->text, NString("Line A"));
	// Closed so that the next opening starts with both sides free and the consumer's text is empty
	// again.
	consumer->CloseDialog();

	// The named entity's consumer; without one on either side nothing opens.
	NEntity* bystander = Entity();
	NDialogConsumerComponent* named = bystander->AddComponent<NDialogConsumerComponent>();
	// "Player" in the action is resolved through this handle, so the bystander's consumer is used
	// although the listener is still passed as the other.
	game.player = bystander->GetHandle();
	NLogicCore::Action("initdialog Player", talker->GetHandle(), listener->GetHandle());
	EXPECT_EQ(static_cast<NRTTIBase*>(named->provider), provider);
	EXPECT_EQ(consumer->text, NString(""));
	// Emptied so that a cue from either of the next two actions would show.
	game.cues.clear();
	// The listener has no provider to open. In the second call the new entity has none either,
	// although the player's consumer could be found.
	NLogicCore::Action("initdialog", listener->GetHandle(), talker->GetHandle());
	NLogicCore::Action("initdialog Player", Entity()->GetHandle(), listener->GetHandle());
	EXPECT_TRUE(game.cues.empty());
}
