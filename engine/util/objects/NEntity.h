#pragma once

#include <type_traits>

#include "NComponent.h"
#include "NComponentCache.h"
#include "NUtilMap.h"
#include "NUtilMapIter.h"
#include "NUtilVector.h"

// An object of the world: a set of components, at most one per class, found by class.
class NEntity : public NRTTIBase
{
	NRTTI_DECLARE(NEntity, NRTTIBase)

public:
	NEntity();
	// A copy is a new, empty entity: components are never shared or copied.
	NEntity(const NEntity& other);
	// Assignment changes nothing: the target keeps its components and its handle.
	NEntity& operator=(const NEntity& other);
	~NEntity() override;

	// Deletes every component once, however many names it is listed under.
	void RemoveAllComponents();

	// The component of class T or of a class derived from T, or null. The first
	// look-up by a base class settles which component answers for it: the answer is
	// kept under that name too, so later look-ups are a single search. The latest
	// answers, misses too, are kept apart as well and need no search at all.
	template <typename T> T* GetComponent()
	{
		const NHashedString name = T::StaticGetClassName();
		NComponent* found;
		if (!lookups.Find(name, found))
		{
			found = LookUp(name);
		}
		return static_cast<T*>(found);
	}

	// The component of class T (or derived from it), made and attached when missing.
	template <typename T> T* AddComponent()
	{
		T* component = GetComponent<T>();
		if (component != nullptr)
		{
			return component;
		}
		component = new T();
		Attach(component, T::StaticGetClassName());
		return component;
	}

	// Each component once, in the order of its class name's id; names a base-class look-up
	// cached are passed over. A copy, so the caller may add or look up components meanwhile.
	NUtilVector<NComponent*> GetAllComponents() const;

	// How many names the component map holds, cached base-class names included.
	unsigned int GetComponentEntryCount() const { return components.count; }

private:
	NComponent* LookUp(NHashedString name);
	static NComponent* ComponentIfA(NComponent* component, NHashedString name);
	NComponent* FindComponentThatIsA(NHashedString name);
	void Attach(NComponent* component, NHashedString name);
	void ForgetComponent(NComponent* component);

	NUtilMap<NComponent*, NHashedString> components;
	NComponentCache lookups;
};

// The object that an object of another kind leads to when resolving: a component's
// owner entity, or the collision owner named by a collision primitive's controller. The classes
// are the object's own, already asked for.
NRTTIBase* ResolveParent(NRTTIBase* object, const NRTTIClassIds& classes);
// The object, known to be an entity, as one. Out of line so that the compiler does not follow a
// resolve from a shape on the stack into an entity's members.
NEntity* AsEntity(NRTTIBase* object);

// Finds an object of class T starting from an entity, a component or a collision
// primitive: the object itself when it is a T, else the entity it belongs to or,
// for a component class, that entity's component of class T. Each object on the way is asked
// for its class once.
template <typename T> T* Resolve(NRTTIBase* object)
{
	if (object == nullptr)
	{
		return nullptr;
	}
	const NRTTIClassIds classes = object->GetClassIds();
	if (classes.Has(T::StaticGetClassName()))
	{
		return static_cast<T*>(object);
	}
	if constexpr (std::is_base_of_v<NEntity, T>)
	{
		return Resolve<T>(ResolveParent(object, classes));
	}
	else if constexpr (std::is_base_of_v<NComponent, T>)
	{
		if (classes.IsKind(NRTTIClassIds::KIND_ENTITY))
		{
			return AsEntity(object)->GetComponent<T>();
		}
		return Resolve<T>(ResolveParent(object, classes));
	}
	else
	{
		return nullptr;
	}
}
