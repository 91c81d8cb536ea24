// libFuzzer target: any XML text read as entity definitions (each top-level child one entity, its
// children the components through the engine's creation tags), applied after a renderable and a
// sprite whose 64 x 32 sheet is loaded, so that "Sequence", "Frame" and "Mod" nodes are cut from a
// real size. Render ticks then advance the animations, whose "Finished" nodes may play, strip the
// entity of its renderables and components or run other built-in actions; every texture matrix is
// asked for, and the renderables go before the entities, as their owners delete them. Needs a display.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzDefinitions.h"
#include "FuzzFiles.h"
#include "FuzzRenderer.h"
#include "NAnimComponent.h"
#include "NBaseGame.h"
#include "NDefaultActionCallbacks.h"
#include "NDefaultCreationCallbacks.h"
#include "NDefinitionApplicator.h"
#include "NEntity.h"
#include "NImage.h"
#include "NLogicApplicator.h"
#include "NLogicCore.h"
#include "NRenderableComponent.h"

namespace
{
// The entity's drawn things go first, as its owner's destructor or a respawn deletes them.
void DeleteRenderables(NEntity* entity)
{
	if (NRenderableComponent* renderables = entity->GetComponent<NRenderableComponent>())
	{
		renderables->DeleteRenderables();
	}
}

// "strip" takes everything from self's entity, as a respawn does before it rebuilds it.
bool Strip(const NHashedString& name, const NUtilVector<NString>&, NHandle self, NHandle)
{
	static const NHashedString StripName("strip");
	NEntity* entity = NLogicCore::GetEntityFromHandle(self);
	if (name != StripName || entity == nullptr)
	{
		return false;
	}
	DeleteRenderables(entity);
	entity->RemoveAllComponents();
	return true;
}

// The components every entity starts with: a renderable register and a sprite of the sheet.
NDefFileNode Prepare()
{
	static NBaseGame game;
	NCore::Instance = &game;
	FuzzRenderer::Start();
	NString::SeedStandardSymbols();
	NDefinitionApplicator::AddCreationCallback(NDefaultCreationCallbacks::DefaultCreation);
	NLogicApplicator::AddActionCallback(Strip);
	NLogicApplicator::AddActionCallback(NDefaultActionCallbacks::DefaultAction);
	const std::string path = FuzzFiles::Write("FuzzSheet.bmp", nullptr, 0);
	NImage sheet;
	sheet.init(64, 32, 3, 24);
	sheet.saveBMP(path.c_str());
	const std::string base = "<Thing><Renderable/><Sprite Name='FuzzSheet' Sheet='" + path + "'/></Thing>";
	return FuzzDefinitions::Parse(base.c_str(), base.size()).Children[0];
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static const NDefFileNode Base = Prepare();
	const NDefFileNode root = FuzzDefinitions::Parse(reinterpret_cast<const char*>(data), size);
	std::vector<std::unique_ptr<NEntity>> entities;
	for (const NDefFileNode& definition : root.Children)
	{
		entities.push_back(std::make_unique<NEntity>());
		FuzzDefinitions::Apply(entities.back().get(), Base);
		FuzzDefinitions::Apply(entities.back().get(), definition);
	}
	for (float step : {0.25f, 1.0f, 1000.0f})
	{
		for (std::unique_ptr<NEntity>& entity : entities)
		{
			// Looked up afresh: "Finished" nodes may have stripped the entity.
			if (NAnimComponent* anim = entity->GetComponent<NAnimComponent>())
			{
				anim->Tick_CalcUpdate(step, NTickGroup_Render);
			}
			if (NAnimComponent* anim = entity->GetComponent<NAnimComponent>())
			{
				anim->GetTextureMatrix();
			}
		}
		NLogicCore::RunDeferredActions();
	}
	for (std::unique_ptr<NEntity>& entity : entities)
	{
		DeleteRenderables(entity.get());
	}
	return 0;
}
