/*
 * Gives each character a repeatable look and a random stroll. Init seeds the generator from the
 * GUID, draws the variant and the palette row, puts the matching modifiers on the animation and
 * swaps the sprite's material for the character's own instance. The calc tick then counts down to
 * decisions that start or stop a walk by setting the spatial velocity, and derives the facing from
 * that velocity. The palette image, the material template and the count of living characters are
 * shared by all characters. Since the sprite holds a bare pointer to the instance, the destructor
 * takes it off before deleting it.
 */
#include "NPCComponent.h"

#include <cmath>

#include "AssetLifetime.h"
#include "NAnimComponent.h"
#include "NDialogProviderComponent.h"
#include "NEntity.h"
#include "NFrobComponent.h"
#include "NGUIDComponent.h"
#include "NPCMaterial.h"
#include "NPCMaterialInst.h"
#include "NRenderGroup.h"
#include "NRenderableComponent.h"
#include "NSpatialComponent.h"
#include "NSpriteComponent.h"
#include "NSprite.h"

NImage NPCComponent::Palettes;
NPCMaterial* NPCComponent::MatTemplate = nullptr;
int NPCComponent::RefCt = 0;

namespace
{
const int VariantCount = 8;
// A variant's frames lie 24 pixels below the one before, on a sheet 256 pixels tall.
const float VariantStep = 0.09375f;
// Beyond it a character counts as moving.
const float MovingSpeed = 0.1f;

const NHashedString* ModifiedSequences()
{
	static const NHashedString names[3] = {NHashedString(), NHashedString("Idle"), NHashedString("Walk")};
	return names;
}

// At every facing: down the sheet to the variant.
AnimMod VariantMod(int variant)
{
	// Variant 3 gives 3 * 0.09375 = 0.28125 of the sheet's height, which is 72 of its 256 pixels.
	return AnimMod{0.0f, 0.0f, -1.0f, 0.0f, static_cast<float>(variant) * VariantStep};
}

// Facing right: the sheet's right half.
AnimMod RightMod()
{
	return AnimMod{1.0f, 0.0f, 0.0f, 0.5f, 0.0f};
}

bool SameMod(const AnimMod& a, const AnimMod& b)
{
	// Exact float comparison is enough: the modifiers to remove are rebuilt by the same functions
	// from the same variant.
	return a.nx == b.nx && a.ny == b.ny && a.dot == b.dot && a.ox == b.ox && a.oy == b.oy;
}

// The last modifier of the sequence equal to the one given, if any.
void RemoveMod(NAnimComponent* anim, NHashedString sequence, const AnimMod& mod)
{
	auto* found = anim->sequences.find(sequence);
	if (found == nullptr)
		return;
	NUtilVector<AnimMod>& mods = found->entry.value.mods;
	for (unsigned int i = mods.count; i > 0; --i)
	{
		if (SameMod(mods[i - 1], mod))
		{
			mods.erase(i - 1);
			return;
		}
	}
}

NVec2 FacingOf(float x)
{
	return x < 0.0f ? NVec2(-1.0f, 0.0f) : NVec2(1.0f, 0.0f);
}
} // namespace

NPCComponent::NPCComponent()
{
	// The image is not dropped with the last character, so a later first character loads it again
	// over the old one.
	if (RefCt == 0)
	{
		Palettes.loadBMP("NPC_Palettes.bmp");
	}
	// The effect needs GL: a character made before the renderer runs draws with no template.
	if (MatTemplate == nullptr && RendererReady())
	{
		MatTemplate = new NPCMaterial();
	}
	++RefCt;
	materialInst = new NPCMaterialInst();
	materialInst->SetTemplate(MatTemplate);
}

NPCComponent::~NPCComponent()
{
	UndressEverywhere();
	delete materialInst;
	if (--RefCt == 0)
	{
		// The constructor makes a template only when the pointer is null, so it has to be null
		// again after this.
		Delete(MatTemplate);
	}
}

void NPCComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	static const NHashedString StationaryKey("Stationary");
	static const NHashedString WalkSpeedKey("WalkSpeed");
	static const NHashedString FaceKey("Face");
	NSerialComponent::ApplyDefinitionData(node);
	if (node.GetKeyValue(StationaryKey) ^ "true")
	{
		stationary = true;
	}
	if (node.Pairs.exists(WalkSpeedKey))
	{
		walkSpeed = node.GetKeyValue(WalkSpeedKey).GetFloat();
	}
	if (node.GetKeyValue(FaceKey) ^ "right")
	{
		facing = NVec2(1.0f, 0.0f);
	}
}

NHashedString NPCComponent::GetSerialDataTag()
{
	static const NHashedString Tag("NPC");
	return Tag;
}

void NPCComponent::CollateSerialData(NDefFileNode&) {}

void NPCComponent::Tick_CalcUpdate(float time, unsigned char group)
{
	if (!(group & NTickGroup_Game))
	{
		return;
	}
	const NDialogProviderComponent* provider = Resolve<NDialogProviderComponent>(this);
	NSpatialComponent* spatial = Resolve<NSpatialComponent>(this);
	if (provider == nullptr || spatial == nullptr)
	{
		return;
	}
	timer -= time;
	if (timer < 0.0f)
	{
		Decide(spatial, Resolve<NAnimComponent>(this));
	}
	// In conversation it keeps looking at whoever it talks to.
	if (static_cast<NRTTIBase*>(provider->partner) != nullptr)
	{
		// Only the facing is held; the timer and the decision above have already run.
		return;
	}
	// Read after the decision, so a walk begun in this step turns the character at once. A
	// standing one keeps its last facing.
	const float vx = spatial->currentState.velocity.x;
	if (std::fabs(vx) > MovingSpeed)
	{
		facing = FacingOf(vx);
	}
}

void NPCComponent::Tick_CommitUpdate(float, unsigned char) {}

void NPCComponent::Decide(NSpatialComponent* spatial, NAnimComponent* anim)
{
	// A draw of 0.25 puts the next decision 1.5 seconds away.
	timer = 1.0f + 2.0f * generator.GetRand();
	SpatialState& state = spatial->currentState;
	// The current velocity serves as the walking state, so stands and walks alternate while
	// nothing else changes it. A stationary character that something else set moving is stopped
	// here too.
	if (std::fabs(state.velocity.x) > MovingSpeed)
	{
		Play(anim, "Idle");
		state.velocity = NVec3();
		// Adds a half and cuts the fraction: 10.6 becomes 11.1 and then 11.
		state.position.x = std::trunc(state.position.x + 0.5f);
	}
	else if (!stationary)
	{
		Play(anim, "Walk");
		const bool right = generator.GetRand(2, 0) == 1;
		state.velocity = NVec3(right ? walkSpeed : -walkSpeed, 0.0f, 0.0f);
	}
}

void NPCComponent::Play(NAnimComponent* anim, const char* sequence)
{
	if (anim != nullptr)
	{
		anim->Play(NHashedString(sequence));
	}
}

void NPCComponent::Init()
{
	NSpriteComponent* sprite = Resolve<NSpriteComponent>(this);
	NAnimComponent* anim = Resolve<NAnimComponent>(this);
	const NGUIDComponent* guid = Resolve<NGUIDComponent>(this);
	if (sprite == nullptr || anim == nullptr || guid == nullptr || Resolve<NRenderableComponent>(this) == nullptr)
	{
		return;
	}
	// The seed and the order of the two draws fix the look: a draw added before them, or the two
	// swapped, would change the characters' looks. Seeding also restarts the sequence the stroll
	// draws from.
	generator.Seed(guid->GetGUID());
	const int variant = generator.GetRand(VariantCount, 0);
	// An image that failed to load has no rows: the row is -1 and every colour black.
	const int row = generator.GetRand(Palettes.height, 0);
	PutOnModifiers(anim, variant);
	Dress(sprite->sprite, row);
	anim->SetFacingCallback(GetFacing);
	if (NFrobComponent* frob = Resolve<NFrobComponent>(this))
	{
		frob->SetOnFrobbedCallback(OnFrobbed);
	}
}

void NPCComponent::PutOnModifiers(NAnimComponent* anim, int variant)
{
	TakeOffModifiers(anim);
	for (int i = 0; i < 3; ++i)
		anim->AddMod(ModifiedSequences()[i], VariantMod(variant));
	for (int i = 0; i < 3; ++i)
		anim->AddMod(ModifiedSequences()[i], RightMod());
	variantOn = variant;
}

void NPCComponent::TakeOffModifiers(NAnimComponent* anim)
{
	// Before the first PutOnModifiers there is nothing of this component's to remove, and the
	// search could take an equal modifier that came from elsewhere.
	if (variantOn < 0)
	{
		return;
	}
	for (int i = 0; i < 3; ++i)
	{
		RemoveMod(anim, ModifiedSequences()[i], VariantMod(variantOn));
		RemoveMod(anim, ModifiedSequences()[i], RightMod());
	}
	variantOn = -1;
}

void NPCComponent::Dress(NRenderableInterface* sprite, int row)
{
	materialInst->RedColor = NColor32f(Palettes.getPixel(0, row));
	materialInst->GreenColor = NColor32f(Palettes.getPixel(1, row));
	materialInst->BlueColor = NColor32f(Palettes.getPixel(2, row));
	// Once dressed, the sprite already has the instance. Recording that as the earlier material
	// would make Undress hand back the very instance the destructor is about to delete.
	if (sprite != nullptr && sprite->material != materialInst)
	{
		undressed = sprite->material;
		sprite->material = materialInst;
	}
}

void NPCComponent::Undress(NRenderableInterface* drawn)
{
	// A material that something else has set since then stays.
	if (drawn != nullptr && drawn->material == materialInst)
	{
		drawn->material = undressed;
	}
}

// The sprite may outlive this component (a plain entity ends its components in any order), or
// have left the sprite component already; whatever is still drawn is in a render group.
void NPCComponent::UndressEverywhere()
{
	// Reaches a sprite that is in no render group, which the walk below would miss.
	if (const NSpriteComponent* sprite = Resolve<NSpriteComponent>(this))
	{
		Undress(sprite->sprite);
	}
	if (NRenderer::Instance == nullptr)
	{
		return;
	}
	for (NRenderGroup* group : NRenderer::Instance->renderGroups)
	{
		for (NRenderableInterface* member : group->renderables)
			Undress(member);
	}
}

void NPCComponent::GetFacing(NEntity* entity, NVec2& facing)
{
	// The callback gets only the entity, so the component is looked up again; without one the
	// caller's value stays as passed.
	if (const NPCComponent* npc = Resolve<NPCComponent>(entity))
	{
		facing = npc->facing;
	}
}

void NPCComponent::OnFrobbed(NEntity* entity, NHandle frobber)
{
	NPCComponent* npc = Resolve<NPCComponent>(entity);
	const NSpatialComponent* own = Resolve<NSpatialComponent>(entity);
	const NSpatialComponent* other = Resolve<NSpatialComponent>(static_cast<NRTTIBase*>(frobber));
	if (npc != nullptr && own != nullptr && other != nullptr)
	{
		// At equal x it looks right.
		npc->facing = own->currentState.position.x > other->currentState.position.x ? NVec2(-1.0f, 0.0f)
		                                                                             : NVec2(1.0f, 0.0f);
	}
}
