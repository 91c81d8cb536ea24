#pragma once

#include "NEntity.h"
#include "NLogicCore.h"

// What an action line acts on: the acting entity itself, or the entity its first argument names.
namespace ActionTargets
{
template <typename T> T* OfSelf(NHandle self)
{
	return Resolve<T>(NLogicCore::GetEntityFromHandle(self));
}

// Null when the line names no entity.
template <typename T> T* OfToken(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	return tokens.count >= 2 ? NLogicCore::ResolveFromToken<T>(tokens[1], self, other) : nullptr;
}
} // namespace ActionTargets
