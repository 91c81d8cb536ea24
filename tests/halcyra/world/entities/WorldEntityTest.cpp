/*
 * Starts the game and checks its static and dynamic world entities side by side, since both keep
 * two pairs of meshes and swap them as rooms change. The order under test is to cycle the pairs,
 * build the new room into the pair that is now current, and hide the previous pair when the scroll
 * ends. Building a room also replaces the static entity's collision lines, which is checked by
 * counting lines in the shared collision world and by sweeping bodies through it. The last tests
 * ask the entities for shader parameters, whose values come from the game object and from the
 * camera belonging to the asking mesh's pair. Some of them take away cameras or the running game
 * and put them back before they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoxBody.h"
#include "CollisionLineDef.h"
#include "DynWorldEntity.h"
#include "DynWorldMesh.h"
#include "HalcyraGameFixture.h"
#include "NCamera.h"
#include "NCameraComponent.h"
#include "NCollisionComponent.h"
#include "NGameOctree.h"
#include "NMat4.h"
#include "NRenderGroup.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"
#include "NShaderParamMapping.h"
#include "NSpatialComponent.h"
#include "RecordedMapping.h"
#include "WorldEntity.h"
#include "WorldMaterial.h"
#include "WorldMesh.h"

// The two world entities the game makes with its assets: their mesh pairs, the collision lines of
// the static one and the parameters both give their meshes.

namespace
{
// The order is relied on: 0 and 1 are the back meshes, 2 and 3 the front ones, and every list of
// shown flags below follows it. Both entities use the same four names.
const char* const MESH_NAMES[] = {"Mesh1Back", "Mesh2Back", "Mesh1Fore", "Mesh2Fore"};

// The shown flags of the four meshes in MESH_NAMES order.
std::vector<bool> Shown(const NRenderableComponent& renderables)
{
	// Every name must exist on the component, as the lookup is used without a null check.
	std::vector<bool> shown;
	for (const char* name : MESH_NAMES)
		shown.push_back(renderables.GetRenderableByName(NHashedString(name))->visible);
	return shown;
}

HalcyraLineDef Segment(int x1, int y1, int x2, int y2, int type)
{
	return HalcyraLineDef{x1, y1, x2, y2, type};
}

NUtilVector<HalcyraLineDef> Lines(std::initializer_list<HalcyraLineDef> segments)
{
	NUtilVector<HalcyraLineDef> lines;
	for (const HalcyraLineDef& segment : segments)
		lines.push(segment);
	return lines;
}

// The shapes the collision world holds that are world lines.
int LinesInTheWorld()
{
	// Counts over the whole collision world and not one entity, so lines left behind by an earlier
	// room or a deleted entity would show up.
	int lines = 0;
	for (NCollisionInterface* shape : NGameOctree::GetInstance()->collisions)
		lines += Cast<CollisionLineDef>(shape) != nullptr ? 1 : 0;
	return lines;
}

RECT OneRoom()
{
	return RECT{0, 0, 1, 1};
}

class WorldEntitiesGL : public HalcyraGameFixture
{
protected:
	void SetUp() override
	{
		// Comes first because starting the game makes both entities. If either is missing, the
		// fatal assertion makes the test framework skip the test body.
		StartGame();
		ASSERT_NE(halcyra->worldEntity, nullptr);
		ASSERT_NE(halcyra->dynWorldEntity, nullptr);
	}

	NRenderableInterface* Mesh(NRenderableComponent* renderables, const char* name)
	{
		return renderables->GetRenderableByName(NHashedString(name));
	}

	// Both entities' answers for the mapping on behalf of the informant; both must agree.
	RecordedMapping Ask(const char* name, NShaderParamInformant* staticInformant,
	                    NShaderParamInformant* dynInformant)
	{
		// Each entity gets its own mapping, so that one answer cannot hide the other's absence: a
		// value nobody sets stays at the mapping's -100 default.
		RecordedMapping mapping(name);
		RecordedMapping dyn(name);
		EXPECT_TRUE(halcyra->worldEntity->SetParam(&mapping, NHashedString(), staticInformant));
		EXPECT_TRUE(halcyra->dynWorldEntity->SetParam(&dyn, NHashedString(), dynInformant));
		EXPECT_EQ(dyn.floatValue, mapping.floatValue);
		EXPECT_EQ(dyn.vectorValue, mapping.vectorValue);
		EXPECT_EQ(dyn.matrixValue, mapping.matrixValue);
		// The static entity's answer stands for both, as the comparisons above have just matched
		// them.
		return mapping;
	}
};
} // namespace

TEST_F(WorldEntitiesGL, EachMakesTwoMeshPairsInTheWorldGroupsWithTheFirstShown)
{
	// The same object is held both as an entity and as an informant, because the meshes are
	// compared through the informant pointer.
	struct Entity
	{
		NEntity* entity;
		NShaderParamInformant* informant;
		NRenderableComponent* renderables;
		const char* className;
		bool animated;
	};
	const Entity entities[] = {
	    {halcyra->worldEntity, halcyra->worldEntity, halcyra->worldEntity->renderables, "WorldEntity", false},
	    {halcyra->dynWorldEntity, halcyra->dynWorldEntity, halcyra->dynWorldEntity->renderables,
	     "DynWorldEntity", true}};
	std::vector<NMaterialInterface*> materials;
	for (const Entity& e : entities)
	{
		EXPECT_EQ(e.entity->GetClassName(), NHashedString(e.className));
		EXPECT_TRUE(e.entity->IsA(NHashedString("NEntity")));
		// The two classes are siblings: neither counts as a kind of the other.
		EXPECT_FALSE(e.entity->IsA(NHashedString(e.animated ? "WorldEntity" : "DynWorldEntity")));
		EXPECT_EQ(e.entity->GetComponent<NCameraComponent>()->camera, halcyra->roomCamera)
		    << "the game's camera for components, not the engine's";
		EXPECT_EQ(Shown(*e.renderables), (std::vector<bool>{true, false, true, false}));
		for (int i = 0; i < 4; ++i)
		{
			NRenderableInterface* mesh = Mesh(e.renderables, MESH_NAMES[i]);
			ASSERT_NE(mesh, nullptr) << MESH_NAMES[i];
			EXPECT_EQ(dynamic_cast<DynWorldMesh*>(mesh) != nullptr, e.animated);
			EXPECT_EQ(dynamic_cast<WorldMesh*>(mesh) != nullptr, !e.animated);
			EXPECT_NE(dynamic_cast<WorldMaterial*>(mesh->material), nullptr);
			materials.push_back(mesh->material);
			// Each mesh refers back to its entity, which is how a parameter asked of a mesh
			// reaches the entity's SetParam.
			EXPECT_EQ(mesh->deferredSPI, e.informant);
		}
		// Made in name order: each group lists its pair Mesh1 first.
		for (bool foreground : {false, true})
		{
			const NRenderGroup* group = NRenderer::Instance->GetRenderGroup(
			    NHashedString(foreground ? "World Foreground Group" : "World Background Group"));
			ASSERT_NE(group, nullptr);
			std::vector<NRenderableInterface*> listed;
			// The groups are shared by both entities, so the list is narrowed to this entity's two
			// meshes while keeping the group's order.
			for (NRenderableInterface* member : group->renderables)
			{
				if (member == Mesh(e.renderables, MESH_NAMES[foreground ? 2 : 0]) ||
				    member == Mesh(e.renderables, MESH_NAMES[foreground ? 3 : 1]))
					listed.push_back(member);
			}
			EXPECT_EQ(listed, (std::vector<NRenderableInterface*>{
			                      Mesh(e.renderables, MESH_NAMES[foreground ? 2 : 0]),
			                      Mesh(e.renderables, MESH_NAMES[foreground ? 3 : 1])}));
		}
	}
	// std::unique compares neighbours only, so the eight pointers are sorted first. Getting the
	// end back means that no two were equal.
	std::sort(materials.begin(), materials.end());
	EXPECT_EQ(std::unique(materials.begin(), materials.end()), materials.end()) << "a material per mesh";
	WorldEntity* world = halcyra->worldEntity;
	// Pair 2 starts as the previous pair, which is why it is the hidden one at first.
	EXPECT_EQ(world->meshes.previousBack, Mesh(world->renderables, "Mesh2Back"));
	EXPECT_EQ(world->meshes.previousFore, Mesh(world->renderables, "Mesh2Fore"));
}

TEST_F(WorldEntitiesGL, CyclingSwapsThePairsAndTheVisibilitySwitchesShowOnlyWhatTheyAsk)
{
	WorldEntity* world = halcyra->worldEntity;
	DynWorldEntity* dyn = halcyra->dynWorldEntity;
	using Pattern = std::vector<bool>;
	// Takes generic lambdas, so one step can be run on two entities of different types. Stepping
	// them together keeps their pairs in the same phase.
	auto both = [&](auto step)
	{
		step(*world);
		step(*dyn);
	};
	auto expectShown = [&](const Pattern& shown, const char* after)
	{
		EXPECT_EQ(Shown(*world->renderables), shown) << after;
		EXPECT_EQ(Shown(*dyn->renderables), shown) << after;
	};

	both([](auto& e) { e.CycleMeshes(); });
	// The current and other meshes are kept by name and the previous ones by pointer, so a cycle
	// has to change both kinds.
	EXPECT_EQ(world->meshes.currentBack, NHashedString("Mesh2Back"));
	EXPECT_EQ(world->meshes.currentFore, NHashedString("Mesh2Fore"));
	EXPECT_EQ(world->meshes.previousBack, Mesh(world->renderables, "Mesh1Back"));
	EXPECT_EQ(dyn->meshes.previousFore, Mesh(dyn->renderables, "Mesh1Fore"));
	expectShown({true, false, true, false}, "a cycle shows or hides nothing");
	// Construction goes to the current pair, so it must follow CycleMeshes; without the cycle the
	// new room would overwrite the one still on screen. The lambda captures nothing and so reaches
	// the world through the running game.
	both(
	    [](auto& e)
	    {
		    e.ConstructMeshAndCollision(NUtilVector<HalcyraLineDef>(), HalcyraGame::GetRunningGame()->world,
		                                OneRoom());
	    });
	expectShown({true, true, true, true},
	            "the new room is built into the other pair while the old one shows");
	// Hides the previous pair, here pair 1, and leaves the freshly built pair 2 alone.
	both([](auto& e) { e.EndCycleMeshes(); });
	expectShown({false, true, false, true}, "the scroll's end hides the room left");

	// A second cycle brings pair 1 back as current. Nothing is built or ended this time, so pair 2
	// is still the one showing.
	both([](auto& e) { e.CycleMeshes(); });
	EXPECT_EQ(world->meshes.currentBack, NHashedString("Mesh1Back"));
	EXPECT_EQ(world->meshes.otherFore, NHashedString("Mesh2Fore"));
	EXPECT_EQ(world->meshes.previousBack, Mesh(world->renderables, "Mesh2Back"));
	EXPECT_EQ(dyn->meshes.previousFore, Mesh(dyn->renderables, "Mesh2Fore"));

	both([](auto& e) { e.ToggleVisFromGame(false); });
	expectShown({false, false, false, false}, "hidden from the game");
	// Goes by which pair is current and not by what was visible before: pair 2 was showing before
	// the hide, yet pair 1 comes back.
	both([](auto& e) { e.ToggleVisFromGame(true); });
	expectShown({true, false, true, false}, "shown again: the current pair only");
	// Unlike a scroll, a door transition shows neither room while it runs; its end then shows the
	// current pair.
	both([](auto& e) { e.BeginCycleMeshesForDoorTransition(); });
	expectShown({false, false, false, false}, "a door transition's start");
	both([](auto& e) { e.EndCycleMeshesForDoorTransition(); });
	expectShown({true, false, true, false}, "a door transition's end");
}

TEST_F(WorldEntitiesGL, EveryRoomReplacesTheLinesOfTheStaticEntityAndBuildsBothMeshes)
{
	WorldEntity* world = halcyra->worldEntity;
	NCollisionComponent* collision = world->collision;
	halcyra->ConstructWorldMeshes(Lines({Segment(0, 0, 8, 0, TILE_SOLID), Segment(0, 8, 0, 0, TILE_WATER)}),
	                              halcyra->world, OneRoom());
	// Lines are named LD_ plus their index in the list, so the first is LD_0 and the second LD_1.
	auto* first = Cast<CollisionLineDef>(collision->GetPrimitiveByName(NHashedString("LD_0")));
	auto* second = Cast<CollisionLineDef>(collision->GetPrimitiveByName(NHashedString("LD_1")));
	ASSERT_NE(first, nullptr);
	ASSERT_NE(second, nullptr);
	EXPECT_EQ(first->lineType, TILE_SOLID);
	EXPECT_EQ(second->lineType, TILE_WATER);
	EXPECT_EQ(first->GetController(), world->spatial);
	EXPECT_EQ(collision->primitives.count, 2u);
	// Counted over both entities: the dynamic one was handed the same room and added no lines of
	// its own.
	EXPECT_EQ(LinesInTheWorld(), 2);
	// The handle turns null once its object is deleted, so deletion can be checked later without
	// touching the old pointer.
	const NHandle firstHandle = first->GetHandle();

	// Both are hidden first, so that the flags checked below can only have come from the building.
	world->ToggleVisFromGame(false);
	halcyra->dynWorldEntity->ToggleVisFromGame(false);
	// One line replaces two. LD_0 must now be the new one-way line, and LD_1 must be gone and not
	// left over from the longer list.
	halcyra->ConstructWorldMeshes(Lines({Segment(0, 0, 0, 8, TILE_ONE_WAY)}), halcyra->world, OneRoom());
	EXPECT_EQ(static_cast<NRTTIBase*>(firstHandle), nullptr) << "the previous room's lines are deleted";
	EXPECT_EQ(collision->primitives.count, 1u);
	ASSERT_NE(Cast<CollisionLineDef>(collision->GetPrimitiveByName(NHashedString("LD_0"))), nullptr);
	EXPECT_EQ(Cast<CollisionLineDef>(collision->GetPrimitiveByName(NHashedString("LD_0")))->lineType,
	          TILE_ONE_WAY);
	EXPECT_EQ(collision->GetPrimitiveByName(NHashedString("LD_1")), nullptr);
	EXPECT_EQ(Shown(*world->renderables), (std::vector<bool>{true, false, true, false})) << "building shows";
	EXPECT_EQ(Shown(*halcyra->dynWorldEntity->renderables), (std::vector<bool>{true, false, true, false}));
	EXPECT_TRUE(halcyra->dynWorldEntity->GetComponent<NCollisionComponent>() == nullptr)
	    << "lines are the static one's";

	// An empty list still clears the previous room's line.
	halcyra->ConstructWorldMeshes(NUtilVector<HalcyraLineDef>(), halcyra->world, OneRoom());
	EXPECT_EQ(collision->primitives.count, 0u);
	EXPECT_EQ(LinesInTheWorld(), 0);
}

TEST_F(WorldEntitiesGL, TheStaticEntityTakesItsLinesOutOfTheWorldBeforeItsPlacerGoes)
{
	// A second static entity beside the game's own, on the heap so that the test picks the moment
	// of its deletion.
	WorldEntity* world = new WorldEntity();
	world->ConstructMeshAndCollision(Lines({Segment(-16, 0, 24, 0, TILE_SOLID)}), halcyra->world, OneRoom());
	// The game's own static entity holds no lines at this point, so the count is this entity's
	// single line.
	EXPECT_EQ(LinesInTheWorld(), 1);
	delete world;
	EXPECT_EQ(LinesInTheWorld(), 0);
	// A body sweeping where the line was meets nothing, and nothing of the entity is asked.
	NEntity body;
	BoxBody(body, NVec3(4, -20, 0), NVec3(5, 8, 1));
	NUtilVector<NCollisionResult> results;
	// True means that no contact was reported. With the line still there, this path would cross it
	// at y 0.
	EXPECT_TRUE(NGameOctree::GetInstance()->Sweep(
	    results, body.GetComponent<NCollisionComponent>()->GetPrimitiveByName(NHashedString()),
	    NVec3(4, -20, 0), NVec3(4, 20, 0), 0, 0xFFFFFFFFu));
}

namespace
{
// A touch that enters another room, as a trigger whose action teleports does: the room's lines are
// replaced while the sweep's contacts still name the old ones.
bool CompileAnotherRoom(NCollisionInterface*, NCollisionInterface*, const NCollisionResult&)
{
	// A plain function has no fixture to use, so it finds the game through the running instance.
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	// The new line lies far from the sweeping body, whose box covers x -1 to 9, so it cannot be
	// what stops the move.
	game->ConstructWorldMeshes(Lines({Segment(100, 100, 108, 100, TILE_SOLID)}), game->world, OneRoom());
	return false;
}
} // namespace

TEST_F(WorldEntitiesGL, ATouchThatCompilesARoomDuringASweptMoveLeavesTheMoveNothingDeleted)
{
	// The water line, inset to y 2, is touched and passed, and the solid one at 10 stops the body.
	// Its half height of 8 puts the resting centre near 10 - 8 = 2.
	halcyra->ConstructWorldMeshes(
	    Lines({Segment(-16, 0, 24, 0, TILE_WATER), Segment(-16, 10, 24, 10, TILE_SOLID)}), halcyra->world,
	    OneRoom());
	NEntity body;
	BoxBody(body, NVec3(4, -20, 0), NVec3(5, 8, 1));
	NCollisionInterface* main = body.GetComponent<NCollisionComponent>()->GetPrimitiveByName(NHashedString());
	// Set on the body's box, so it runs in the middle of the move, when the room's lines have
	// already been swept against.
	main->SetIHitOtherCallback(CompileAnotherRoom);
	NSpatialComponent* spatial = body.GetComponent<NSpatialComponent>();
	spatial->DoSweptMove(NVec3(4, -20, 0), NVec3(4, 20, 0));
	// Stopped on the solid line, whose contact was settled before the touch deleted it.
	EXPECT_NEAR(spatial->currentState.position.y, 2.0f, 0.05f);
	auto* line =
	    Cast<CollisionLineDef>(halcyra->worldEntity->collision->GetPrimitiveByName(NHashedString("LD_0")));
	ASSERT_NE(line, nullptr);
	EXPECT_EQ(line->first, NVec3(100, 100, 0)) << "the new room's line";
	// One line remains however many contacts ran the callback, since each run replaces the whole
	// set.
	EXPECT_EQ(LinesInTheWorld(), 1);
}

TEST_F(WorldEntitiesGL, MeshesGetTheGamesStereoValuesAndTheirPairsCameraThroughTheirEntity)
{
	halcyra->Anaglyph3D = true;
	halcyra->eyeDistance = 0.5f;
	halcyra->eyeDistanceOffset = 0.25f;
	halcyra->eyeColor = NVec4(1.0f, 0.0f, 0.0f, 1.0f);
	halcyra->eyeSilhouetteFix = true;
	// Passed on inverted: 0.875 must come out as 1 - 0.875 = 0.125. Brightness goes unchanged into
	// all four parts of the gamma vector.
	halcyra->Desaturation = 0.875f;
	halcyra->Brightness = 0.5f;
	struct FloatCase
	{
		const char* name;
		float value;
	};
	for (const FloatCase& c :
	     {FloatCase{"AnaglyphDistance", 0.25f}, FloatCase{"AnaglyphDistanceOffset", 0.25f},
	      FloatCase{"AnaglyphSilhFix", 1.0f}, FloatCase{"AnaglyphDesat", 0.125f}})
	{
		// No mesh is needed here, because these values are the same for every asker.
		const RecordedMapping mapping = Ask(c.name, nullptr, nullptr);
		EXPECT_EQ(mapping.floatValue, c.value) << c.name;
	}
	const RecordedMapping colour = Ask("AnaglyphColor", nullptr, nullptr);
	EXPECT_EQ(colour.vectorValue, NVec4(1.0f, 0.0f, 0.0f, 1.0f));
	const RecordedMapping gamma = Ask("AnaglyphGamma", nullptr, nullptr);
	EXPECT_EQ(gamma.vectorValue, NVec4(0.5f, 0.5f, 0.5f, 0.5f));
	halcyra->eyeSilhouetteFix = false;
	const RecordedMapping silhouette = Ask("AnaglyphSilhFix", nullptr, nullptr);
	EXPECT_EQ(silhouette.floatValue, 0.0f);

	// The transition camera a room behind the room camera, as a scroll to the right leaves them.
	halcyra->transitionCamera->setPos(NVec3(128.0f + 256.0f, 112.0f, -17.0f));
	halcyra->transitionCamera->update();
	const NMat4 room = halcyra->roomCamera->getViewProjMatrix();
	const NMat4 transition = halcyra->transitionCamera->getViewProjMatrix();
	// If the two matrices were equal, the checks below could not tell which camera had answered.
	ASSERT_NE(room, transition);
	WorldEntity* world = halcyra->worldEntity;
	DynWorldEntity* dyn = halcyra->dynWorldEntity;
	// In the first round pair 2 is the previous one and in the second pair 1, so every mesh is
	// asked in both roles.
	for (int cycle = 0; cycle < 2; ++cycle)
	{
		for (const char* name : MESH_NAMES)
		{
			NRenderableInterface* staticMesh = Mesh(world->renderables, name);
			NRenderableInterface* dynMesh = Mesh(dyn->renderables, name);
			// Worked out from the static entity alone; the dynamic mesh of the same name has the
			// same role because both entities are cycled together below.
			const bool previous =
			    staticMesh == world->meshes.previousBack || staticMesh == world->meshes.previousFore;
			const RecordedMapping wvp = Ask("wvpMat", staticMesh, dynMesh);
			EXPECT_EQ(wvp.matrixValue, previous ? transition : room)
			    << name << " after " << cycle << " cycles";
			// Asked through the mesh, which passes itself along.
			RecordedMapping throughMesh("wvpMat");
			EXPECT_TRUE(staticMesh->SetParam(&throughMesh, NHashedString(), staticMesh));
			EXPECT_EQ(throughMesh.matrixValue, wvp.matrixValue) << name;
		}
		world->CycleMeshes();
		dyn->CycleMeshes();
	}
	// False tells the caller that the entity did not answer, where the parameters above gave true.
	RecordedMapping unknown("DiffuseMap");
	EXPECT_FALSE(world->SetParam(&unknown, NHashedString(), nullptr)) << "left to the base informant";
	EXPECT_FALSE(dyn->SetParam(&unknown, NHashedString(), nullptr));
}

TEST_F(WorldEntitiesGL, WithoutCamerasTheViewProjectionIsTheIdentity)
{
	NCamera* transition = halcyra->transitionCamera;
	// Previous meshes are drawn with the game's transition camera and current ones with the
	// component's camera, so both sources have to be cleared.
	halcyra->transitionCamera = nullptr;
	NCameraComponent* staticCamera = halcyra->worldEntity->camera;
	NCameraComponent* dynCamera = halcyra->dynWorldEntity->camera;
	staticCamera->camera = nullptr;
	dynCamera->camera = nullptr;
	for (bool previous : {false, true})
	{
		// With no informant the entity answers as for a current mesh.
		NRenderableInterface* staticMesh = previous ? halcyra->worldEntity->meshes.previousBack : nullptr;
		NRenderableInterface* dynMesh = previous ? halcyra->dynWorldEntity->meshes.previousBack : nullptr;
		const RecordedMapping wvp = Ask("wvpMat", staticMesh, dynMesh);
		EXPECT_EQ(wvp.matrixValue, NMat4()) << (previous ? "a previous mesh" : "a current mesh");
	}
	// The checks above do not end the test on failure, so the cameras are put back in either case
	// before the fixture takes the game down.
	halcyra->transitionCamera = transition;
	staticCamera->camera = halcyra->roomCamera;
	dynCamera->camera = halcyra->roomCamera;
}

TEST_F(WorldEntitiesGL, WithoutTheGameTheStereoValuesAreNeutralAndTheTransitionViewTheIdentity)
{
	// Switched on with a distance that is not neutral, so a zero answer cannot have been read from
	// the game's fields.
	halcyra->Anaglyph3D = true;
	halcyra->eyeDistance = 0.5f;
	// As while the process quits: the application object is gone.
	NCore* const running = NCore::Instance;
	// Only the global pointer is cleared. The game object lives on, so its entities can still be
	// reached through the fixture.
	NCore::Instance = nullptr;
	struct Case
	{
		const char* name;
		float floatValue;
		NVec4 vectorValue;
	};
	// What a mapping holds when nothing was written to it. Each row thus also checks that a float
	// parameter leaves the vector alone, and the other way round.
	const NVec4 unset(-100.0f, -100.0f, -100.0f, -100.0f);
	const NVec4 one(1.0f, 1.0f, 1.0f, 1.0f);
	const Case cases[] = {{"AnaglyphDistance", 0.0f, unset}, {"AnaglyphDistanceOffset", 0.0f, unset},
	                      {"AnaglyphColor", -100.0f, one},   {"AnaglyphSilhFix", 0.0f, unset},
	                      {"AnaglyphDesat", 1.0f, unset},    {"AnaglyphGamma", -100.0f, one}};
	for (const Case& c : cases)
	{
		const RecordedMapping mapping = Ask(c.name, nullptr, nullptr);
		EXPECT_EQ(mapping.floatValue, c.floatValue) << c.name;
		EXPECT_EQ(mapping.vectorValue, c.vectorValue) << c.name;
	}
	// A previous mesh needs the game to find the transition camera, and without it gets the
	// identity.
	const RecordedMapping previous = Ask("wvpMat", halcyra->worldEntity->meshes.previousBack,
	                                     halcyra->dynWorldEntity->meshes.previousBack);
	EXPECT_EQ(previous.matrixValue, NMat4());
	const RecordedMapping current = Ask("wvpMat", nullptr, nullptr);
	EXPECT_EQ(current.matrixValue, halcyra->roomCamera->getViewProjMatrix())
	    << "the component keeps its camera";
	// Put back before the fixture takes the game down, which needs the instance again.
	NCore::Instance = running;
}
