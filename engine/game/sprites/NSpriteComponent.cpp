/*
 * Turns definition data into a drawn sprite and supplies that sprite's shader values while it is
 * drawn. Applying a definition creates the sprite, makes this component its informant, puts it in
 * a render group and files it with the renderable component. Parameters the sprite does not answer
 * itself then arrive here and are worked out from sibling components, looked up afresh for each
 * request. Either side may be destroyed first, so each clears the link the other holds.
 */
#include "NSpriteComponent.h"

#include "AnaglyphComponent.h"
#include "NAnimComponent.h"
#include "NBaseGame.h"
#include "NCameraComponent.h"
#include "NEntity.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"
#include "NShaderParamMapping.h"
#include "NSpatialComponent.h"
#include "NSprite.h"
#include "NSpriteParams.h"


NSpriteComponent::~NSpriteComponent()
{
	if (sprite == nullptr)
	{
		return;
	}
	NSprite* const own = sprite;
	const bool held = RegisterHoldsSprite();
	// With the informant cleared, the sprite's destructor no longer finds this component, whether
	// it runs just below or later on.
	own->SetDeferredSPI(nullptr);
	if (!held)
	{
		delete own;
	}
}

bool NSpriteComponent::RegisterHoldsSprite()
{
	NRenderableComponent* renderables = Resolve<NRenderableComponent>(this);
	// The pointers are compared because the null name could be held by a renderable other than
	// this sprite.
	return renderables != nullptr && renderables->GetRenderableByName(NHashedString()) == sprite;
}

void NSpriteComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	NSerialComponent::ApplyDefinitionData(node);
	const NString& name = node.GetKeyValue(NHashedString("Name"));
	const NString& sheet = node.GetKeyValue(NHashedString("Sheet"));
	// An empty key leaves any existing sprite in place, since the return comes before the
	// deletion.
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
	const int param = NSpriteParams::Find(mapping->name);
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
	// The lambda puts off the animation lookup until "uvMat" is the name asked for. The false
	// makes "AnaglyphSilhFix" answer 0 here.
	NSpriteParams::Answer(mapping, param, game, Resolve<NSpatialComponent>(this), Resolve<NCameraComponent>(this),
	                      Resolve<AnaglyphComponent>(this), false, [this] { return TextureMatrix(); });
	return true;
}

NMat4 NSpriteComponent::TextureMatrix()
{
	NAnimComponent* anim = Resolve<NAnimComponent>(this);
	return anim ? anim->GetTextureMatrix() : NMat4();
}
