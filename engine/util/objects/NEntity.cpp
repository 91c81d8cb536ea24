/*
 * Keeps an entity's components in a map keyed by class name, with a small cache of recent answers
 * in front of it. When the cache has no answer, LookUp searches the map by name and then by
 * ancestry. A component found by ancestry gets a further map entry, so one pointer may stand under
 * several names. Code that attaches or drops components must therefore clear the cache and allow
 * for those repeated pointers.
 */
#include "NEntity.h"

#include "NCollisionInterface.h"
#include "NCollisionInterfaceController.h"

NEntity::NEntity() = default;

NEntity::NEntity(const NEntity& other) : NRTTIBase(other) {}

NEntity& NEntity::operator=(const NEntity&)
{
	return *this;
}

NEntity::~NEntity()
{
	RemoveAllComponents();
}

NComponent* NEntity::LookUp(NHashedString name)
{
	NComponent* found;
	// An entry emptied by ForgetComponent still counts as found here: it answers null, and no
	// ancestry search follows.
	if (const auto* entry = components.find(name))
	{
		found = ComponentIfA(entry->entry.value, name);
	}
	else if ((found = FindComponentThatIsA(name)) != nullptr)
	{
		components.insert(found, name);
	}
	lookups.Store(name, found);
	return found;
}

NComponent* NEntity::ComponentIfA(NComponent* component, NHashedString name)
{
	return component != nullptr && component->IsA(name) ? component : nullptr;
}

// Entries emptied by RemoveAllComponents are passed over, so a component's
// destructor may still look up its siblings.
NComponent* NEntity::FindComponentThatIsA(NHashedString name)
{
	for (NUtilMapIter<NComponent*, NHashedString> it(components); it.isValid(); it.next())
	{
		NComponent* component = ComponentIfA(it.value(), name);
		if (component != nullptr)
		{
			return component;
		}
	}
	return nullptr;
}

NUtilVector<NComponent*> NEntity::GetAllComponents() const
{
	NUtilVector<NComponent*> all;
	for (NUtilMapIter<NComponent* const, NHashedString> it(components); it.isValid(); it.next())
	{
		NComponent* component = it.value();
		if (component != nullptr && component->GetClassName() == it.key())
		{
			all.push(component);
		}
	}
	return all;
}

void NEntity::Attach(NComponent* component, NHashedString name)
{
	// The owner is set first so that OnSetOwner can use it. The component is not in the map during
	// that call, so a look-up made there may store a miss, which the final Clear drops.
	component->owner = this;
	component->OnSetOwner();
	components.insert(component, name);
	lookups.Clear();
}

void NEntity::ForgetComponent(NComponent* component)
{
	for (NUtilMapIter<NComponent*, NHashedString> it(components); it.isValid(); it.next())
	{
		if (it.value() == component)
		{
			it.value() = nullptr;
		}
	}
	lookups.Clear();
}

void NEntity::RemoveAllComponents()
{
	for (NUtilMapIter<NComponent*, NHashedString> it(components); it.isValid(); it.next())
	{
		NComponent* component = it.value();
		if (component != nullptr)
		{
			// Emptying all its entries before the delete keeps this loop from deleting the same
			// pointer again under another name, and keeps the component's destructor from finding
			// itself.
			ForgetComponent(component);
			delete component;
		}
	}
	components.clear();
	// Component destructors may have looked up siblings and filled the cache again.
	lookups.Clear();
}

NEntity* AsEntity(NRTTIBase* object)
{
	// The cast checks nothing, so the caller must already know the kind, as Resolve does from
	// KIND_ENTITY.
	return static_cast<NEntity*>(object);
}

NRTTIBase* ResolveParent(NRTTIBase* object, const NRTTIClassIds& classes)
{
	if (classes.IsKind(NRTTIClassIds::KIND_COMPONENT))
	{
		// Null for a component not yet attached, which ends the walk in Resolve.
		return static_cast<NComponent*>(object)->owner;
	}
	if (classes.IsKind(NRTTIClassIds::KIND_COLLISION_INTERFACE))
	{
		NCollisionInterfaceController* controller =
		    static_cast<NCollisionInterface*>(object)->GetController();
		return controller != nullptr ? controller->GetCollisionOwner() : nullptr;
	}
	return nullptr;
}
