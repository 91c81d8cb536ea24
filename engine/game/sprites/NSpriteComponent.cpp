#include "NSpriteComponent.h"

#include "AnaglyphComponent.h"
#include "NAnimComponent.h"
#include "NBaseGame.h"
#include "NCamera.h"
#include "NCameraComponent.h"
#include "NEntity.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"
#include "NShaderParamMapping.h"
#include "NSpatialComponent.h"
#include "NSprite.h"

namespace
{
enum SpriteParam
{
	AnaglyphDistanceParam,
	AnaglyphDistanceOffsetParam,
	AnaglyphColorParam,
	AnaglyphSilhFixParam,
	AnaglyphDesatParam,
	AnaglyphGammaParam,
	WvpMatParam,
	UvMatParam,
	SpriteParamCount
};

// The names in the order they are compared; -1 for a name not among them.
int FindParam(NHashedString name)
{
	static const NHashedString Names[SpriteParamCount] = {
	    NHashedString("AnaglyphDistance"), NHashedString("AnaglyphDistanceOffset"), NHashedString("AnaglyphColor"),
	    NHashedString("AnaglyphSilhFix"),  NHashedString("AnaglyphDesat"),          NHashedString("AnaglyphGamma"),
	    NHashedString("wvpMat"),           NHashedString("uvMat")};
	for (int i = 0; i < SpriteParamCount; ++i)
	{
		if (Names[i] == name)
		{
			return i;
		}
	}
	return -1;
}
} // namespace

NSpriteComponent::~NSpriteComponent()
{
	if (sprite == nullptr)
	{
		return;
	}
	NSprite* const own = sprite;
	const bool held = RegisterHoldsSprite();
	own->SetDeferredSPI(nullptr);
	if (!held)
	{
		delete own;
	}
}

bool NSpriteComponent::RegisterHoldsSprite()
{
	NRenderableComponent* renderables = Resolve<NRenderableComponent>(this);
	return renderables != nullptr && renderables->GetRenderableByName(NHashedString()) == sprite;
}

void NSpriteComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	NSerialComponent::ApplyDefinitionData(node);
	const NString& name = node.GetKeyValue(NHashedString("Name"));
	const NString& sheet = node.GetKeyValue(NHashedString("Sheet"));
	if (*name.GetText() == 0 || *sheet.GetText() == 0)
	{
		return;
	}
	// The old sprite is gone from its groups with its deletion.
	delete sprite;
	sprite = new NSprite();
	sprite->SetDeferredSPI(this);
	if (NBaseGame* game = NBaseGame::GetInstance())
	{
		sprite->SetTemplate(game->GetSpriteRenderableTemplate());
		sprite->material = game->GetSpriteRenderableMaterial();
		NRenderer::GetInstance()->AddRenderableToRenderGroup(sprite, game->GetSpriteRenderableGroupName());
	}
	if (NRenderableComponent* renderables = Resolve<NRenderableComponent>(this))
	{
		renderables->AddRenderable(sprite, NHashedString());
		sprite->LoadTex(sheet, NHashedString(name.GetText()));
	}
}

NHashedString NSpriteComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Sprite");
	return Tag;
}

void NSpriteComponent::CollateSerialData(NDefFileNode&) {}

NVec2 NSpriteComponent::GetTextureDimensions() const
{
	return sprite ? sprite->GetTextureDimensions() : NVec2(0.0f, 0.0f);
}

bool NSpriteComponent::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	const int param = FindParam(mapping->name);
	if (param < 0)
	{
		return NShaderParamInformant::SetParam(mapping, pass, source);
	}
	// Only while the process quits is there no application to ask.
	NBaseGame* game = NBaseGame::GetInstance();
	if (game == nullptr)
	{
		return false;
	}
	switch (param)
	{
	case AnaglyphDistanceParam:
		mapping->SetFloatValue(AnaglyphDistance(game));
		return true;
	case AnaglyphDistanceOffsetParam:
		mapping->SetFloatValue(game->HACK_GetAnaglyphDistanceOffset());
		return true;
	case AnaglyphColorParam:
		mapping->SetVectorValue(game->HACK_GetAnaglyphColor());
		return true;
	case AnaglyphSilhFixParam:
		mapping->SetFloatValue(0.0f);
		return true;
	case AnaglyphDesatParam:
		mapping->SetFloatValue(game->HACK_GetAnaglyphDesat());
		return true;
	case AnaglyphGammaParam:
		mapping->SetVectorValue(game->HACK_GetAnaglyphGamma());
		return true;
	case WvpMatParam:
		mapping->SetMatrixValue(WorldViewProj());
		return true;
	default: // "uvMat"
		mapping->SetMatrixValue(TextureMatrix());
		return true;
	}
}

NMat4 NSpriteComponent::WorldViewProj()
{
	NSpatialComponent* spatial = Resolve<NSpatialComponent>(this);
	NCameraComponent* camera = Resolve<NCameraComponent>(this);
	if (spatial == nullptr || camera == nullptr)
	{
		return NMat4();
	}
	const NVec3 reference = camera->camera ? camera->camera->pos : NVec3();
	return spatial->GetWorldMatrixQuantized(true, reference) * camera->GetModifiedViewProj();
}

NMat4 NSpriteComponent::TextureMatrix()
{
	NAnimComponent* anim = Resolve<NAnimComponent>(this);
	return anim ? anim->GetTextureMatrix() : NMat4();
}

float NSpriteComponent::AnaglyphDistance(NBaseGame* game)
{
	AnaglyphComponent* depth = Resolve<AnaglyphComponent>(this);
	if (depth == nullptr)
	{
		return 0.0f;
	}
	return (depth->depth + AnaglyphComponent::DepthBias) * 0.5f * game->HACK_GetAnaglyphDistance();
}
