/*
 * Holds the settings of a collision shape and answers the pair questions from them. Construction
 * enters the shape in the world list and destruction takes it out. PassesFilters works on the mask
 * and flag alone, while the blocking and pinging answers come from the owner's callbacks, with
 * this shape passed first and the other second. The remaining methods store or return one field
 * and have no side effects.
 */
#include "NCollisionInstance.h"

#include "NGameOctree.h"

NCollisionInstance::NCollisionInstance()
{
	// The list receives the pointer while only the base part exists, so virtual calls made during
	// this call can't reach a derived shape's overrides.
	NGameOctree::GetInstance()->AddNewCollision(this);
}

// After shutdown has freed the list there is nothing to leave, and no new list to make.
NCollisionInstance::~NCollisionInstance()
{
	if (NGameOctree::Instance != nullptr)
	{
		NGameOctree::Instance->RemoveCollision(this);
	}
}

bool NCollisionInstance::PassesFilters(unsigned int, unsigned int mask)
{
	// With filter type 2 a mask of 6 passes, as 6 & 2 is 2, and a mask of 1 doesn't. A mask or
	// filter type of 0 passes nothing.
	return (mask & filterType) != 0 && collisionEnabled;
}

bool NCollisionInstance::IsTracePrimitive()
{
	return controller == nullptr;
}

bool NCollisionInstance::HasFixedGeometry()
{
	return false;
}

bool NCollisionInstance::PingsOther(NCollisionInterface* other)
{
	return respondsCallback != nullptr && respondsCallback(this, other);
}

bool NCollisionInstance::BlocksOther(NCollisionInterface* other)
{
	return blocksCallback != nullptr && blocksCallback(this, other);
}

bool NCollisionInstance::BlocksOtherResult(NCollisionInterface* other, const NCollisionResult& result)
{
	// The pair callback is asked first, so the result callback can only withdraw a block and can't
	// create one.
	if (!BlocksOther(other))
	{
		return false;
	}
	return blocksResultCallback == nullptr || blocksResultCallback(this, other, result);
}

void NCollisionInstance::SetIHitOtherCallback(ResultCallback callback)
{
	iHitOtherCallback = callback;
}

NCollisionInterface::ResultCallback NCollisionInstance::GetIHitOtherCallback()
{
	return iHitOtherCallback;
}

void NCollisionInstance::SetOtherHitMeCallback(ResultCallback callback)
{
	otherHitMeCallback = callback;
}

NCollisionInterface::ResultCallback NCollisionInstance::GetOtherHitMeCallback()
{
	return otherHitMeCallback;
}

void NCollisionInstance::SetBlocksCallback(PairCallback callback)
{
	blocksCallback = callback;
}

NCollisionInterface::PairCallback NCollisionInstance::GetBlocksCallback()
{
	return blocksCallback;
}

void NCollisionInstance::SetBlocksResultCallback(ResultCallback callback)
{
	blocksResultCallback = callback;
}

NCollisionInterface::ResultCallback NCollisionInstance::GetBlocksResultCallback()
{
	return blocksResultCallback;
}

void NCollisionInstance::SetRespondsCallback(PairCallback callback)
{
	respondsCallback = callback;
}

NCollisionInterface::PairCallback NCollisionInstance::GetRespondsCallback()
{
	return respondsCallback;
}

void NCollisionInstance::SetController(NCollisionInterfaceController* newController)
{
	// The pointer is only stored, so the controller must outlive its use here or be replaced with
	// null, which also makes IsTracePrimitive true.
	controller = newController;
}

NCollisionInterfaceController* NCollisionInstance::GetController()
{
	return controller;
}

void NCollisionInstance::SetCollisionResponseType(CollisionResponse response)
{
	responseType = response;
}

CollisionResponse NCollisionInstance::GetCollisionResponseType()
{
	return responseType;
}

void NCollisionInstance::SetCollisionFilterType(unsigned int type)
{
	filterType = type;
}

unsigned int NCollisionInstance::GetCollisionFilterType()
{
	return filterType;
}

void NCollisionInstance::SetCollision(bool enabled)
{
	// Disabling makes PassesFilters fail but leaves the shape in the world list with its callbacks
	// intact.
	collisionEnabled = enabled;
}
