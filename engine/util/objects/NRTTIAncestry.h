#pragma once

#include "NHashedString.h"

// A class's ancestry as a plain list, so that one virtual call answers several IsA questions, with
// the three kinds of object that resolving walks between marked once per class.
struct NRTTIClassIds
{
	enum Kind : unsigned int
	{
		KIND_ENTITY = 1,
		KIND_COMPONENT = 2,
		KIND_COLLISION_INTERFACE = 4,
	};

	const int* ids;
	unsigned int depth;
	unsigned int kinds;

	bool IsKind(Kind kind) const { return (kinds & kind) != 0; }
	// The kind bit of a class of that very name, else 0.
	[[gnu::noinline]] static unsigned int KindNamed(int id)
	{
		static const NHashedString entity("NEntity", false);
		static const NHashedString component("NComponent", false);
		static const NHashedString collision("NCollisionInterface", false);
		return id == entity.id ? KIND_ENTITY
		       : id == component.id ? KIND_COMPONENT
		       : id == collision.id ? KIND_COLLISION_INTERFACE
		                            : 0u;
	}

	bool Has(NHashedString name) const
	{
		bool found = false;
		for (unsigned int i = 0; i < depth; ++i)
		{
			found |= ids[i] == name.id;
		}
		return found;
	}
};

// The name ids of a class and of each of its ancestors, the class's own first, gathered once per
// class: IsA is then one short scan of Depth ids instead of a call per ancestor.
template <unsigned int Depth> class NRTTIAncestry
{
public:
	// The root class. Asked once per class, so it is kept out of line from the IsA that builds it.
	[[gnu::noinline]] explicit NRTTIAncestry(NHashedString (*name)()) requires(Depth == 1)
	{
		ids[0] = name().id;
		kinds = NRTTIClassIds::KindNamed(ids[0]);
	}

	// A class under the one whose ancestry the second function gives.
	[[gnu::noinline]] NRTTIAncestry(NHashedString (*name)(),
	                                const NRTTIAncestry<Depth - 1>& (*base)()) requires(Depth > 1)
	{
		ids[0] = name().id;
		const NRTTIAncestry<Depth - 1>& above = base();
		for (unsigned int i = 1; i < Depth; ++i)
		{
			ids[i] = above.ids[i - 1];
		}
		kinds = above.kinds | NRTTIClassIds::KindNamed(ids[0]);
	}

	bool Has(NHashedString name) const { return Ids().Has(name); }
	NRTTIClassIds Ids() const { return NRTTIClassIds{ids, Depth, kinds}; }

private:
	template <unsigned int> friend class NRTTIAncestry;

	int ids[Depth];
	unsigned int kinds;
};
