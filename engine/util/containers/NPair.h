#pragma once

// The key and value held by a map entry.
template <typename K, typename V> class NPair
{
public:
	K key = K();
	V value = V();

	NPair() = default;

	NPair(K const& key, V const& value) : key(key), value(value) {}

	// A key with the default value.
	explicit NPair(K const& key) : key(key) {}
};
