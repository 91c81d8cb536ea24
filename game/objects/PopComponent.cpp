/*
 * Makes a block solid from below first and from every side once popped. PostLoad hooks two static
 * callbacks into the main shape: BlocksOtherResult decides whether a hit blocks, and OnHitBy pops
 * the block when a blocking hit is reported. Both get from the shape back to the component through
 * Of. The popped state is kept in the entity's variable and not in a field, so each test reads it
 * anew.
 */
#include "PopComponent.h"

#include "NCollisionComponent.h"
#include "NCollisionInterfaceController.h"
#include "NCollisionResult.h"
#include "NDataComponent.h"
#include "NEntity.h"
#include "NPhysicsGlobals.h"
#include "NRenderableComponent.h"

namespace
{
const NHashedString& VisibleName()
{
	static const NHashedString name("POPCOMPVIS");
	return name;
}

// The cosine of 45 degrees.
const float UndersideLimit = -0.707107f;
} // namespace

void PopComponent::PostLoad()
{
	NSerialComponent::PostLoad();
	if (NRenderableComponent* renderables = Resolve<NRenderableComponent>(this))
	{
		renderables->SetVisibility(IsVisible());
	}
	NCollisionComponent* collision = Resolve<NCollisionComponent>(this);
	NCollisionInterface* main = collision != nullptr ? collision->GetPrimitiveByName(NHashedString()) : nullptr;
	if (main == nullptr)
	{
		return;
	}
	main->SetBlocksResultCallback(BlocksOtherResult);
	// On a second PostLoad the callback is already in place; saving it as the shape's own reaction
	// would make OnHitBy call itself without end.
	if (main->GetOtherHitMeCallback() != OnHitBy)
	{
		shapeReaction = main->GetOtherHitMeCallback();
		main->SetOtherHitMeCallback(OnHitBy);
	}
}

NHashedString PopComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Pop");
	return Tag;
}

void PopComponent::CollateSerialData(NDefFileNode&) {}

bool PopComponent::IsVisible()
{
	NDataComponent* data = Resolve<NDataComponent>(this);
	if (data == nullptr)
	{
		return false;
	}
	if (!data->HasValue(VisibleName()))
	{
		data->CreateMappedValue(VisibleName());
		data->SetValue(VisibleName(), GenericData::FromBool(false));
	}
	GenericData value;
	data->GetValue(VisibleName(), value);
	// A variable of another type counts as not popped.
	return value.type == GenericData::Bool && value.data.boolValue;
}

void PopComponent::Pop()
{
	if (NDataComponent* data = Resolve<NDataComponent>(this))
	{
		data->CreateMappedValue(VisibleName());
		data->SetValue(VisibleName(), GenericData::FromBool(true));
	}
	if (NRenderableComponent* renderables = Resolve<NRenderableComponent>(this))
	{
		renderables->SetVisibility(true);
	}
	static const NHashedString OnPop("OnPop");
	// Runs last, so the event finds the block already popped and shown, and no member is touched
	// after an event that may delete it.
	RunEvent(OnPop, GetHandle(), NHandle());
}

bool PopComponent::BlocksOtherResult(NCollisionInterface* self, NCollisionInterface*, const NCollisionResult& hit)
{
	PopComponent* pop = Of(self);
	return (pop != nullptr && pop->IsVisible()) || StruckFromBelow(hit);
}

bool PopComponent::OnHitBy(NCollisionInterface* self, NCollisionInterface* other, const NCollisionResult& hit)
{
	PopComponent* pop = Of(self);
	if (pop == nullptr)
	{
		return false;
	}
	// Both are taken before the pop, since the event may delete the component and the shape; the
	// handle tells afterwards whether the shape is still there.
	const NCollisionInterface::ResultCallback reaction = pop->shapeReaction;
	const NHandle shape = self->GetHandle();
	// The visibility test keeps a popped block from running its event again.
	if (self->BlocksOther(other) && !pop->IsVisible() && StruckFromBelow(hit))
	{
		pop->Pop();
	}
	// "OnPop" may have ended the block.
	return reaction != nullptr && Cast<NCollisionInterface>(shape) != nullptr && reaction(self, other, hit);
}

PopComponent* PopComponent::Of(NCollisionInterface* shape)
{
	// Goes from the shape to its controller, to the component that owns it and to that component's
	// entity; a missing link gives null.
	NCollisionInterfaceController* controller = shape != nullptr ? shape->GetController() : nullptr;
	NRTTIBase* owner = controller != nullptr ? controller->GetCollisionOwner() : nullptr;
	NComponent* component = Cast<NComponent>(owner);
	NEntity* entity = component != nullptr ? Cast<NEntity>(component->owner) : nullptr;
	return entity != nullptr ? entity->GetComponent<PopComponent>() : nullptr;
}

bool PopComponent::StruckFromBelow(const NCollisionResult& hit)
{
	// With unit vectors, a normal pointing straight down gives -1 and counts, while a side hit
	// gives 0 and does not.
	return Dot(NPhysicsGlobals::WorldUp, hit.normal) < UndersideLimit;
}
