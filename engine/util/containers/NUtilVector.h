#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "NSmallRooms.h"

// Growable array. Capacity doubles when full (0 becomes 1) and halves when a quarter
// of it covers the count, unless minCapacity or noShrink holds it. Elements are read
// and written directly through array[0 .. count - 1].
template <typename T> class NUtilVector
{
public:
	unsigned int count = 0;
	unsigned int capacity = 0;
	unsigned int minCapacity = 0;
	bool noShrink = false;
	T* array = nullptr;

	NUtilVector() = default;

	NUtilVector(NUtilVector const& other) { copyFrom(other); }

	// Takes the other's storage and fields; the other is left as a new vector.
	NUtilVector(NUtilVector&& other) noexcept { swap(other); }

	~NUtilVector() { release(); }

	// Exchanges every field, the storage with them.
	void swap(NUtilVector& other)
	{
		std::swap(count, other.count);
		std::swap(capacity, other.capacity);
		std::swap(minCapacity, other.minCapacity);
		std::swap(noShrink, other.noShrink);
		std::swap(array, other.array);
	}

	// Frees the storage: every field as in a new vector.
	void release()
	{
		FreeStorage(array);
		array = nullptr;
		count = 0;
		capacity = 0;
		minCapacity = 0;
		noShrink = false;
	}

	NUtilVector& operator=(NUtilVector const& other)
	{
		copyFrom(other);
		return *this;
	}

	NUtilVector& operator=(NUtilVector&& other) noexcept
	{
		if (&other != this)
		{
			release();
			swap(other);
		}
		return *this;
	}

	T& operator[](unsigned int index) { return array[index]; }

	T const& operator[](unsigned int index) const { return array[index]; }

	T* begin() { return array; }

	T* end() { return array + count; }

	T const* begin() const { return array; }

	T const* end() const { return array + count; }

	void push(T const& value)
	{
		if (needsGrowth() && isElement(&value))
		{
			// The value lives in the storage about to be reallocated.
			T const kept(value);
			pushUnaliased(kept);
			return;
		}
		pushUnaliased(value);
	}

	// Stores the value at min(index, count), moving the elements from there one place up.
	void insert(T const& value, unsigned int index)
	{
		T kept(value);
		growForOneMore();
		unsigned int const position = index < count ? index : count;
		for (unsigned int i = count; i > position; --i)
			array[i] = std::move(array[i - 1]);
		array[position] = std::move(kept);
		++count;
	}

	// Removes n elements from index; an out-of-range request changes nothing.
	void erase(unsigned int index, unsigned int n = 1)
	{
		if (count == 0 || index >= count || n > count - index)
			return;
		for (unsigned int i = index; i + n < count; ++i)
			array[i] = std::move(array[i + n]);
		if constexpr (!std::is_trivially_copyable_v<T>)
		{
			for (unsigned int i = count - n; i < count; ++i)
				array[i] = T();
		}
		count -= n;
		checkDeallocate();
	}

	// Moves the count one element at a time; slots keep whatever they last held. Growing reaches the
	// capacity that doubling would, in one reallocation that keeps every slot as doubling does.
	void setSize(unsigned int n)
	{
		if (capacity < n)
		{
			unsigned int const held = count;
			count = capacity;
			reserve(n);
			count = held;
		}
		while (count < n)
		{
			growForOneMore();
			++count;
		}
		while (count > n)
		{
			checkDeallocate();
			--count;
		}
	}

	void copyFrom(NUtilVector const& other)
	{
		if (&other == this)
			return;
		setSize(other.count);
		for (unsigned int i = 0; i < count; ++i)
			array[i] = other.array[i];
		minCapacity = other.minCapacity;
		while (capacity < minCapacity)
			doubleCapacity();
		checkDeallocate();
		noShrink = other.noShrink;
		if (!noShrink)
			checkDeallocate();
	}

	// Halves the capacity once when the shrink rule allows it.
	void checkDeallocate()
	{
		if (noShrink || capacity / 4 < count || minCapacity >= capacity)
			return;
		capacity /= 2;
		copy(true);
	}

	// Reallocates the storage to the current capacity, keeping the first count elements. Out of line:
	// it is seldom taken, and inlined it would swell every loop that pushes.
	[[gnu::noinline]] void copy(bool allowEmpty)
	{
		if (capacity == 0)
		{
			if (allowEmpty)
			{
				FreeStorage(array);
				array = nullptr;
				return;
			}
			capacity = 1;
		}
		T* const grown = NewStorage(capacity);
		for (unsigned int i = 0; i < count; ++i)
			grown[i] = std::move(array[i]);
		FreeStorage(array);
		array = grown;
	}

	// Grows the storage at once to the capacity that adding elements one at a time up to n would
	// reach; never shrinks it.
	void reserve(unsigned int n)
	{
		if (capacity >= n)
			return;
		unsigned int grown = capacity == 0 ? 1 : capacity;
		while (grown < n)
			grown *= 2;
		capacity = grown;
		copy(false);
	}

	void clear()
	{
		count = 0;
		checkDeallocate();
	}

private:
	// Every slot holds a constructed element, as in an array made with new. The storage keeps its
	// own size: callers may set the capacity before asking for storage of that size, so the capacity
	// does not tell the old storage's size.
	static T* NewStorage(unsigned int slots)
	{
		static_assert(alignof(T) <= alignof(std::max_align_t), "elements fit the storage's alignment");
		T* const storage = static_cast<T*>(NSmallRooms::Allocate(sizeof(T) * slots));
		std::uninitialized_default_construct_n(storage, slots);
		return storage;
	}

	static void FreeStorage(T* storage)
	{
		if (!storage)
			return;
		std::destroy_n(storage, NSmallRooms::SizeOf(storage) / sizeof(T));
		NSmallRooms::Free(storage);
	}

	bool needsGrowth() const { return capacity < count + 1; }

	bool isElement(T const* value) const
	{
		std::less<T const*> const before;
		return array && !before(value, array) && before(value, array + capacity);
	}

	void pushUnaliased(T const& value)
	{
		growForOneMore();
		array[count] = value;
		++count;
	}

	void growForOneMore()
	{
		if (needsGrowth())
			doubleCapacity();
	}

	void doubleCapacity()
	{
		capacity = capacity == 0 ? 1 : capacity * 2;
		copy(false);
	}
};
