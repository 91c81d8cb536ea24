#include "LineDefMerger.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

namespace
{
int Sign(int32_t value)
{
	return (value > 0) - (value < 0);
}

// What a continuing segment must share: its start point (this segment's end), direction, type.
struct Key
{
	int32_t x;
	int32_t y;
	int dx;
	int dy;
	int32_t type;

	bool operator<(const Key& other) const
	{
		return std::tie(x, y, dx, dy, type) < std::tie(other.x, other.y, other.dx, other.dy, other.type);
	}
	bool operator==(const Key& other) const = default;
};

Key StartKey(const HalcyraLineDef& line)
{
	return Key{line.x1, line.y1, Sign(line.x2 - line.x1), Sign(line.y2 - line.y1), line.lineType};
}

Key EndKey(const HalcyraLineDef& line)
{
	return Key{line.x2, line.y2, Sign(line.x2 - line.x1), Sign(line.y2 - line.y1), line.lineType};
}

// The segments sorted by start key, list order within a key; each key's first entry keeps where
// its live entries begin, since removed segments only ever leave.
class StartIndex
{
public:
	explicit StartIndex(const NUtilVector<HalcyraLineDef>& lines)
	    : lines(lines), order(lines.count), head(lines.count)
	{
		for (uint32_t i = 0; i < lines.count; ++i)
		{
			order[i] = i;
			head[i] = i;
		}
		std::sort(order.begin(), order.end(),
		          [&](uint32_t a, uint32_t b)
		          {
			          const Key keyA = StartKey(lines[a]);
			          const Key keyB = StartKey(lines[b]);
			          return keyA < keyB || (keyA == keyB && a < b);
		          });
	}

	// The first live segment in list order that starts with the key; -1 when there is none.
	int64_t FirstLive(const Key& key, const std::vector<bool>& removed)
	{
		const auto bucket = std::lower_bound(order.begin(), order.end(), key,
		                                     [&](uint32_t entry, const Key& wanted)
		                                     { return StartKey(lines[entry]) < wanted; });
		if (bucket == order.end() || !(StartKey(lines[*bucket]) == key))
			return -1;
		const size_t first = bucket - order.begin();
		size_t at = head[first];
		while (at < order.size() && removed[order[at]] && StartKey(lines[order[at]]) == key)
			++at;
		head[first] = (uint32_t)at;
		if (at == order.size() || !(StartKey(lines[order[at]]) == key))
			return -1;
		return order[at];
	}

private:
	const NUtilVector<HalcyraLineDef>& lines;
	std::vector<uint32_t> order;
	std::vector<uint32_t> head;
};
} // namespace

void LineDefMerger::Merge(NUtilVector<HalcyraLineDef>& lines)
{
	StartIndex index(lines);
	std::vector<bool> removed(lines.count, false);
	std::vector<uint32_t> visit(lines.count);
	for (uint32_t i = 0; i < lines.count; ++i)
		visit[i] = i;
	std::vector<uint32_t> extended;
	while (!visit.empty())
	{
		extended.clear();
		for (const uint32_t i : visit)
		{
			if (removed[i])
				continue;
			const int64_t next = index.FirstLive(EndKey(lines[i]), removed);
			if (next < 0 || next == i)
				continue;
			lines[i].x2 = lines[(uint32_t)next].x2;
			lines[i].y2 = lines[(uint32_t)next].y2;
			removed[(size_t)next] = true;
			extended.push_back(i);
		}
		// Only a segment whose end moved can find a new continuation.
		visit.swap(extended);
	}
	uint32_t kept = 0;
	for (uint32_t i = 0; i < lines.count; ++i)
	{
		if (!removed[i])
			lines[kept++] = lines[i];
	}
	lines.erase(kept, lines.count - kept);
}
