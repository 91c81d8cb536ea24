/*
 * Checks how a defined component takes events out of XML and runs them. A test hands a definition
 * to ApplyDefinitionData, fires an event by name through RunEvent and compares the words its
 * actions left in TestActions::Calls with the expected ones. That list grows within a test, so it
 * is cleared where a second run is judged by itself. The last test reads vectors and rotations
 * from node keys instead.
 */
#include <cmath>
#include <string>
#include <vector>

#include "DefinitionXml.h"
#include "LogicWorld.h"
#include "NDefinedComponent.h"
#include "NLogicCore.h"

using Lines = std::vector<std::string>;

namespace
{
// Events run on an entity's data component, a real defined component.
class DefinedComponent : public LogicWorld
{
protected:
	// The members are declared as entity, other, component and are initialised in that order;
	// Data(entity) needs entity to be set already.
	DefinedComponent() : entity(Entity()), other(Entity()), component(Data(entity)) {}

	void Apply(const char* xml) { component->ApplyDefinitionData(DefinitionXml(xml)); }

	void Run(const char* event)
	{
		component->RunEvent(NHashedString(event), component->GetHandle(), other->GetHandle());
	}

	NEntity* entity;
	NEntity* other;
	NDefinedComponent* component;
};
} // namespace

TEST_F(DefinedComponent, EventsAreKeptByNameAndALaterOneReplacesAnEarlierOne)
{
	// OnTouch and ontouch are one key, so the second block wins. The nameless event and the action
	// outside an event leave no entry, which makes two: OnTouch and OnFrobbed.
	Apply("<Data>"
	      "<Event Name='OnTouch'><Action Text='record first'/></Event>"
	      "<Event Name='ontouch'><Action Text='record second'/></Event>"
	      "<Event><Action Text='record nameless'/></Event>"
	      "<Event Name='OnFrobbed'><Action Text='record frobbed'/></Event>"
	      "<Action Text='record outside'/>"
	      "</Data>");
	Apply("<Data><Event Name='ONFROBBED'><Action Text='record frobbed again'/></Event></Data>");
	Run("OnTouch");
	Run("onfrobbed");
	Run("OnClosed");
	EXPECT_EQ(TestActions::Lines(), (Lines{"record|second", "record|frobbed|again"}));
	EXPECT_EQ(component->events.count, 2u);
	EXPECT_EQ(TestActions::Calls[0].self, entity);
	EXPECT_EQ(TestActions::Calls[0].other, other);
}

TEST_F(DefinedComponent, AnEventRunsItsActionsAndQueriesInDocumentOrder)
{
	Set(entity, "open", BoolValue(true));
	// With open true the outer query runs both of its True blocks, 2 and 4, and the inner one runs
	// False for 3. The Note and the action without text record nothing.
	Apply(
	    "<Data><Event Name='OnTouch'>"
	    "<Action Text='record 1'/>"
	    "<Query Text='open == true'>"
	    "<True><Action Text='record 2'/><Query Text='open == false'><False><Action Text='record 3'/></False>"
	    "</Query></True>"
	    "<False><Action Text='record never'/></False>"
	    "<True><Action Text='record 4'/></True>"
	    "</Query>"
	    "<Note Text='record ignored'/>"
	    "<Action Text='record 5'/>"
	    "<Action/>"
	    "</Event></Data>");
	Run("OnTouch");
	EXPECT_EQ(TestActions::Lines(), (Lines{"record|1", "record|2", "record|3", "record|4", "record|5"}));
	TestActions::Calls.clear();
	Set(entity, "open", BoolValue(false));
	Run("OnTouch");
	EXPECT_EQ(TestActions::Lines(), (Lines{"record|1", "record|never", "record|5"}));
}

TEST_F(DefinedComponent, AQueryWithoutTextOrConditionRunsItsFalseBranch)
{
	Apply("<Data><Event Name='OnPop'><Query><True><Action Text='record yes'/></True>"
	      "<False><Action Text='record no'/></False></Query></Event></Data>");
	Run("OnPop");
	EXPECT_EQ(TestActions::Lines(), Lines{"record|no"});
}

TEST_F(DefinedComponent, DeferTrueInAnyCaseQueuesTheAction)
{
	struct Case
	{
		const char* defer;
		bool queued;
	};
	// The value must be the whole word true: with a trailing space, or as 1, the action runs at
	// once. The null entry leaves the attribute out, the empty string writes it empty.
	const Case cases[] = {{"true", true}, {"TRUE", true}, {"True", true},   {"yes", false},
	                      {"1", false},   {"", false},    {"true ", false}, {nullptr, false}};
	for (const Case& c : cases)
	{
		TestActions::Calls.clear();
		const std::string defer = c.defer ? std::string(" Defer='") + c.defer + "'" : "";
		const std::string xml =
		    "<Data><Event Name='OnBased'><Action Text='record now'" + defer + "/></Event></Data>";
		Apply(xml.c_str());
		Run("OnBased");
		EXPECT_EQ(TestActions::Calls.size(), c.queued ? 0u : 1u) << xml;
		NLogicCore::RunDeferredActions();
		EXPECT_EQ(TestActions::Calls.size(), 1u) << xml;
	}
}

TEST_F(DefinedComponent, AnActionMayDeleteTheComponentWhoseEventIsRunning)
{
	Set(entity, "lives", IntValue(1));
	Apply("<Data><Event Name='OnTouch'>"
	      "<Action Text='record before'/>"
	      "<Query Text='lives == 1'><True><Action Text='strip'/><Action Text='record after'/></True></Query>"
	      "<Action Text='record last'/>"
	      "</Event></Data>");
	// Taken before the run, because strip removes the component and the pointer must not be used
	// afterwards.
	const NHandle self = component->GetHandle();
	Run("OnTouch");
	EXPECT_EQ(entity->GetComponent<NDataComponent>(), nullptr);
	EXPECT_EQ(TestActions::Lines(), (Lines{"record|before", "record|after", "record|last"}));
	// What ran after the component was gone ran for a handle that names nothing.
	EXPECT_EQ(TestActions::Calls[0].self, entity);
	EXPECT_EQ(TestActions::Calls[1].self, nullptr);
	EXPECT_EQ(TestActions::Calls[2].self, nullptr);
	EXPECT_EQ(static_cast<NRTTIBase*>(self), nullptr);
}

TEST_F(DefinedComponent, AnActionMayReplaceTheEventThatIsRunning)
{
	// The first run finishes the old block, 1 and 2, although it was replaced between them; the
	// second run gets the new one.
	Apply("<Data><Event Name='OnTouch'>"
	      "<Action Text='record 1'/><Action Text='replace OnTouch'/><Action Text='record 2'/>"
	      "</Event></Data>");
	Run("OnTouch");
	Run("OnTouch");
	EXPECT_EQ(TestActions::Lines(), (Lines{"record|1", "record|2", "record|replacement"}));
}

TEST_F(DefinedComponent, VectorsAndRotationsAreReadFromKeys)
{
	// GetVector starts from zero and AppendVector from the given value; a missing key changes
	// neither, so (1, 1, 1) becomes (1, 2.5, 1).
	const NDefFileNode onlyY = DefinitionXml("<Position Y='2.5'/>");
	EXPECT_EQ(component->GetVector(onlyY), NVec3(0, 2.5f, 0));
	NVec3 kept(1, 1, 1);
	component->AppendVector(onlyY, kept);
	EXPECT_EQ(kept, NVec3(1, 2.5f, 1));
	struct Case
	{
		const char* xml;
		NVec3 expected;
	};
	// Keys match in any case, spaces around a number are skipped, trailing letters end it, and
	// text without a number reads as 0.
	const Case cases[] = {
	    {"<V X='1' Y='-2' Z='3'/>", NVec3(1, -2, 3)},
	    {"<V x=' 1.5e1 ' Y='0.25units' Z='north'/>", NVec3(15, 0.25f, 0)},
	    {"<V/>", NVec3()},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(component->GetVector(DefinitionXml(c.xml)), c.expected) << c.xml;
	}

	const NQuat identity = component->GetQuaternion(DefinitionXml("<Rotation/>"));
	EXPECT_EQ(identity.w, 1.0f);
	EXPECT_EQ(identity.x, 0.0f);
	// The angle is in radians and the axis is normalised: half the angle gives w = cos(pi/2) = 0
	// and z = sin(pi/2) = 1, where the raw axis of length 2 would give z = 2.
	const NQuat turn =
	    component->GetQuaternion(DefinitionXml("<Rotation Angle='3.14159265'><Axis Z='2'/></Rotation>"));
	EXPECT_NEAR(turn.w, 0.0f, 1e-6f);
	EXPECT_NEAR(turn.z, 1.0f, 1e-6f);
	NQuat unchanged(0.5f, NVec3(0.5f, 0.5f, 0.5f));
	component->AppendQuaternion(DefinitionXml("<Rotation Angle='1'><Axis X='1'/></Rotation>"), unchanged);
	EXPECT_EQ(unchanged.w, 0.5f);
	EXPECT_EQ(unchanged.x, 0.5f);
}
