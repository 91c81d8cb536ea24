#pragma once

#include "NHandle.h"
#include "NHashedString.h"
#include "NRTTIAncestry.h"
#include "NSmallRoomObject.h"

// The run-time type members every taking-part class declares inside its body:
// its class name interned once, IsA over itself and its ancestors (their names
// gathered once), and the virtual forms of both. Base names the one direct base that derives from NRTTIBase.
#define NRTTI_DECLARE(Class, Base)                                                                           \
public:                                                                                                      \
	static NHashedString StaticGetClassName()                                                                \
	{                                                                                                        \
		static NHashedString Class##String(#Class, false);                                                   \
		return Class##String;                                                                                \
	}                                                                                                        \
	static constexpr unsigned int StaticDepth = Base::StaticDepth + 1;                                       \
	static const NRTTIAncestry<StaticDepth>& StaticAncestry()                                                \
	{                                                                                                        \
		static const NRTTIAncestry<StaticDepth> Class##Ancestry(&StaticGetClassName, &Base::StaticAncestry); \
		return Class##Ancestry;                                                                              \
	}                                                                                                        \
	static bool StaticIsA(NHashedString name)                                                                \
	{                                                                                                        \
		return StaticAncestry().Has(name);                                                                   \
	}                                                                                                        \
	NHashedString GetClassName() override                                                                    \
	{                                                                                                        \
		return StaticGetClassName();                                                                         \
	}                                                                                                        \
	bool IsA(NHashedString name) override                                                                    \
	{                                                                                                        \
		return StaticIsA(name);                                                                              \
	}                                                                                                        \
	NRTTIClassIds GetClassIds() override                                                                     \
	{                                                                                                        \
		return StaticAncestry().Ids();                                                                       \
	}

// Root of every object that has a run-time class name and a handle. Each object
// registers in the handle table for its whole life, so its handle resolves to it
// while it lives and to null afterwards.
class NRTTIBase : public NSmallRoomObject
{
public:
	NRTTIBase();
	// A copy is a new object with a handle of its own.
	NRTTIBase(const NRTTIBase& other);
	// Assignment keeps this object's own handle.
	NRTTIBase& operator=(const NRTTIBase& other);
	virtual ~NRTTIBase();

	virtual NHashedString GetClassName();
	virtual bool IsA(NHashedString name);
	// The names IsA answers true for, for callers with several questions about one object.
	virtual NRTTIClassIds GetClassIds();

	static NHashedString StaticGetClassName();
	static constexpr unsigned int StaticDepth = 1;
	static const NRTTIAncestry<StaticDepth>& StaticAncestry();
	static bool StaticIsA(NHashedString name);

	NHandle GetHandle() const { return handle; }

protected:
	// For an object made over in place as another: it takes a new handle, as a new object would, and
	// the handles to what it was resolve to null from now on.
	void RenewHandle();

private:
	NHandle handle;
};

// Checked downcast by run-time class name; null for a null object or a mismatch.
template <typename T> T* Cast(NRTTIBase* object)
{
	if (object != nullptr && object->IsA(T::StaticGetClassName()))
	{
		return static_cast<T*>(object);
	}
	return nullptr;
}
