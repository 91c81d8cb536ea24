/*
 * Builds the game's render passes and groups by name and links them. CreateRenderPasses,
 * CreateRenderGroups and AssignGroupsToPasses each wrap the NBaseGame step of the same name, and
 * the last one links by name what the other two made. The frame passes come from two tables, one
 * for creation and one for assignment, and are made twice, plain and with the stereo suffix.
 * ForEachFramePass and SetClearPassColour look the passes up again by name, so no pass pointers
 * are kept here.
 */
#include "HalcyraGame.h"

#include <cstring>
#include <initializer_list>

#include "NLogTrace.h"
#include "NRenderGroup.h"
#include "NRenderPass.h"
#include "NRenderer.h"

// The game's render passes and groups. The world, sprites and HUD are drawn into the 256 x 224
// "Clean Frame" (and, for the second eye, "Cln3D Frame"); the signal passes turn it into the
// picture the engine's default pass shows in the window.

namespace
{
// The passes that draw into the frame, after "Clear Pass", with the groups each draws in order.
struct FramePass
{
	const char* pass;
	std::initializer_list<const char*> groups;
};

// CreateFramePasses and ForEachFramePass both walk this table in order. A pass added here also
// needs an entry in FRAME_PASS_ASSIGNMENT_ORDER, or its groups are not attached to it.
const FramePass FRAME_PASSES[] = {
    {"HUD Backdrop Pass", {"HUD Backdrop Group"}},
    {"World Background Pass", {"World Background Group"}},
    {"World Sprites Pass", {"World Sprites Group"}},
    {"Debug Background Pass", {"Debug Background Group"}},
    {"World Foreground Pass", {"World Foreground Group"}},
    {"Minimap Pass (Back)", {"Minimap Group (Back)"}},
    {"Minimap Pass (Content)", {"Minimap Group (Content)"}},
    {"Minimap Pass (Indicator)", {"Minimap Group (Indicator)"}},
    {"Wipe Pass", {"Wipe Group"}},
    {"Static Pass", {"Static Group"}},
    {"HUD Pass", {"Font Group", "Glyph Group"}},
    {"Full Map Pass (Content)", {"Full Map Group (Content)"}},
    {"Full Map Pass (Indicator)", {"Full Map Group (Indicator)"}},
    {"Tuner Back Pass", {"Tuner Back Group"}},
    {"Tuner Ball Pass", {"Tuner Ball Group"}},
};

// The order in which groups join the frame passes, which is their drawing order within a pass.
const char* const FRAME_PASS_ASSIGNMENT_ORDER[] = {
    "World Background Pass", "Debug Background Pass", "World Sprites Pass", "World Foreground Pass",
    "Minimap Pass (Back)", "Minimap Pass (Content)", "Minimap Pass (Indicator)", "Wipe Pass",
    "HUD Backdrop Pass", "Full Map Pass (Content)", "Full Map Pass (Indicator)", "Static Pass",
    "HUD Pass", "Tuner Back Pass", "Tuner Ball Pass"};

// Groups are matched by these exact strings when they are assigned, so a group renamed here must
// be renamed in FRAME_PASSES or AssignGroupsToPasses too.
const char* const GAME_GROUPS[] = {
    "World Background Group", "Debug Background Group", "World Sprites Group", "World Foreground Group",
    "Minimap Group (Back)", "Minimap Group (Content)", "Minimap Group (Indicator)", "Wipe Group",
    "HUD Backdrop Group", "Font Group", "Glyph Group", "Full Map Group (Content)",
    "Full Map Group (Indicator)", "Static Group", "Tuner Back Group", "Tuner Ball Group", "Anaglyph Group",
    "NTSC Group", "Composite Group", "Screen Group", "No CRT Group", "ZUP Mesh Group", "Downsample Group",
    "Upsample Group", "EDITOR Objects"};

const char* const STEREO_SUFFIX = " (3D)";

NRenderer* Renderer()
{
	return NRenderer::GetInstance();
}

// A pass of the plain frame by its name, or its second eye's twin.
NHashedString PassName(const char* name, bool stereo)
{
	// "HUD Pass" becomes "HUD Pass (3D)" for the second eye. The joined NString lives until the
	// end of the full expression, so its text is still valid while the hash is built.
	return stereo ? NHashedString((NString(name) + STEREO_SUFFIX).GetText()) : NHashedString(name);
}

const FramePass* FindFramePass(const char* name)
{
	for (const FramePass& pass : FRAME_PASSES)
	{
		if (strcmp(pass.pass, name) == 0)
			return &pass;
	}
	return nullptr;
}

// Both twins receive the same groups, so an object joins "World Sprites Group" once and is
// reachable from the pass of either eye.
void AssignFramePasses(bool stereo)
{
	for (const char* name : FRAME_PASS_ASSIGNMENT_ORDER)
	{
		const NHashedString pass = PassName(name, stereo);
		// The lookup result is used without a null test, so each name in the assignment order must
		// match an entry of FRAME_PASSES exactly.
		for (const char* group : FindFramePass(name)->groups)
			Renderer()->AddGroupToRenderPass(NHashedString(group), pass);
	}
}

void CreateFramePasses(bool stereo)
{
	Renderer()->CreateRenderPass(PassName(HalcyraGame::CLEAR_PASS, stereo));
	for (const FramePass& pass : FRAME_PASSES)
		Renderer()->CreateRenderPass(PassName(pass.pass, stereo));
}
} // namespace

// Visits the clear pass first, with clears set to true, then the others in table order. Passes
// that do not exist are skipped, and without a renderer nothing is visited.
void HalcyraGame::ForEachFramePass(bool stereo, const std::function<void(NRenderPass& pass, bool clears)>& visit)
{
	NRenderer* renderer = NRenderer::Instance;
	if (!renderer)
		return;
	if (NRenderPass* clear = renderer->GetRenderPass(PassName(CLEAR_PASS, stereo)))
		visit(*clear, true);
	for (const FramePass& pass : FRAME_PASSES)
	{
		if (NRenderPass* found = renderer->GetRenderPass(PassName(pass.pass, stereo)))
			visit(*found, false);
	}
}

// Both eyes' clear passes take the colour, so the caller need not know which one draws next.
void HalcyraGame::SetClearPassColour(NColor8 colour)
{
	NRenderer* renderer = NRenderer::Instance;
	if (!renderer)
		return;
	for (bool stereo : {false, true})
	{
		if (NRenderPass* clear = renderer->GetRenderPass(PassName(CLEAR_PASS, stereo)))
			clear->clearColorValue = colour;
	}
}

void HalcyraGame::CreateRenderPasses()
{
	LogTrace("CreateRenderPasses");
	CreateFramePasses(false);
	CreateFramePasses(true);
	// ScreenMaterial reads the composite frame written in the same frame, so the composite pass
	// has to run before the default pass; keep these ahead of the engine's own passes.
	for (const char* pass : {"Anaglyph Pass", "NTSC Pass", "Composite Pass"})
		Renderer()->CreateRenderPass(NHashedString(pass));
	NBaseGame::CreateRenderPasses();
	for (const char* pass : {"Downsample Pass", "Upsample Pass"})
		Renderer()->CreateRenderPass(NHashedString(pass));
	Renderer()->CreateRenderPass(NHashedString("EDITOR Pass"))->enabled = false;
}

void HalcyraGame::CreateRenderGroups()
{
	NBaseGame::CreateRenderGroups();
	for (const char* group : GAME_GROUPS)
		Renderer()->CreateRenderGroup(NHashedString(group));
	// The starting state is the simulated CRT; ConfigCallback_CRTSim later swaps this group with
	// "Screen Group".
	Renderer()->GetRenderGroup(NHashedString("No CRT Group"))->enabled = false;
}

void HalcyraGame::AssignGroupsToPasses()
{
	AssignFramePasses(false);
	AssignFramePasses(true);
	Renderer()->AddGroupToRenderPass(NHashedString("Anaglyph Group"), NHashedString("Anaglyph Pass"));
	Renderer()->AddGroupToRenderPass(NHashedString("NTSC Group"), NHashedString("NTSC Pass"));
	Renderer()->AddGroupToRenderPass(NHashedString("Composite Group"), NHashedString("Composite Pass"));
	// Join order is drawing order within a pass, so in the default pass the screen and the ZUP
	// meshes come before whatever the base class adds, and the flat picture after it.
	Renderer()->AddGroupToRenderPass(NHashedString("Screen Group"), GetDefaultPassName());
	Renderer()->AddGroupToRenderPass(NHashedString("ZUP Mesh Group"), GetDefaultPassName());
	NBaseGame::AssignGroupsToPasses();
	Renderer()->AddGroupToRenderPass(NHashedString("No CRT Group"), GetDefaultPassName());
	Renderer()->AddGroupToRenderPass(NHashedString("Downsample Group"), NHashedString("Downsample Pass"));
	Renderer()->AddGroupToRenderPass(NHashedString("Upsample Group"), NHashedString("Upsample Pass"));
	Renderer()->AddGroupToRenderPass(NHashedString("EDITOR Objects"), NHashedString("EDITOR Pass"));
}
