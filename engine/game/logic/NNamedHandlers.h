#pragma once

#include <cstddef>

#include "NHashedString.h"
#include "NUtilMap.h"

// A table of script names and their handlers, as the creation and action callbacks keep them:
// filled from rows on first use, looked up by interned name without inserting.
template <class Handler>
struct NNamedHandler
{
	const char* name;
	Handler handler;
};

// Fills the map from the rows on first use; later calls leave it as it is.
template <class Handler, size_t N>
void FillNamedHandlers(NUtilMap<Handler, NHashedString>& map, const NNamedHandler<Handler> (&rows)[N])
{
	if (map.count > 0)
	{
		return;
	}
	for (const NNamedHandler<Handler>& row : rows)
	{
		map.insert(row.handler, NHashedString(row.name, false));
	}
}

// The handler filed under the name, or null.
template <class Handler>
Handler FindNamedHandler(NUtilMap<Handler, NHashedString>& map, const NHashedString& name)
{
	const auto* found = map.find(name);
	return found ? found->entry.value : nullptr;
}

// Runs the handler filed under the name with the arguments; false when there is none.
template <class Handler, class... Args>
bool RunNamedHandler(NUtilMap<Handler, NHashedString>& map, const NHashedString& name, Args&&... args)
{
	const Handler handler = FindNamedHandler(map, name);
	if (handler == nullptr)
	{
		return false;
	}
	handler(args...);
	return true;
}
