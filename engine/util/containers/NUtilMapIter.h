#pragma once

#include <type_traits>

#include "NUtilMap.h"

// In-order walk over an NUtilMap. NUtilMapIter<V const, K> walks a const map.
template <typename V, typename K> class NUtilMapIter
{
	using Map = NUtilMap<std::remove_const_t<V>, K>;
	using MapRef = std::conditional_t<std::is_const_v<V>, Map const, Map>;
	using Node = typename Map::Node;

public:
	enum class Mark
	{
		Empty,
		BeforeFirst,
		AtNode,
		PastEnd
	};

	NUtilMapIter() = default;

	// Starts at the smallest key; empty when the map is.
	explicit NUtilMapIter(MapRef& map) : node(map.first()), mark(node ? Mark::AtNode : Mark::Empty), map(&map)
	{
	}

	bool isValid() const { return mark == Mark::AtNode; }

	Mark position() const { return mark; }

	K const& key() const { return node->entry.key; }

	V& value() const { return node->entry.value; }

	// Places the walk before the first entry, so that next() starts it over.
	void rewind()
	{
		node = nullptr;
		mark = Mark::BeforeFirst;
	}

	void next()
	{
		if (mark == Mark::BeforeFirst)
			enterFirst();
		else if (mark == Mark::AtNode)
			advance();
	}

private:
	Node* node = nullptr;
	Mark mark = Mark::Empty;
	MapRef* map = nullptr;

	void enterFirst()
	{
		Node* const leftmost = map ? map->first() : nullptr;
		if (!leftmost)
			return;
		node = leftmost;
		mark = Mark::AtNode;
	}

	void advance()
	{
		node = node->next();
		if (!node)
			mark = Mark::PastEnd;
	}
};
