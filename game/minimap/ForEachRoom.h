#pragma once

// Visits every room of a grid kept by room x, then room y (both ascending), with its x, its y and
// what the grid holds for it.
template <typename Grid, typename Visit> void ForEachRoom(const Grid& grid, Visit visit)
{
	for (auto* column = grid.first(); column; column = column->next())
	{
		for (auto* room = column->entry.value.first(); room; room = room->next())
			visit(column->entry.key, room->entry.key, room->entry.value);
	}
}
