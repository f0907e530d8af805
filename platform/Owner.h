#pragma once

#include <utility>

// One owner per kind of platform handle, written once: Traits gives the handle type, the
// value an empty owner holds, which values are real handles, and how one is closed. The
// owner closes what it holds when it goes or is reset, on every path out; it moves, never
// copies, so each handle has exactly one owner.
template <class Traits> class TOwner
{
public:
    using Type = typename Traits::Type;

    TOwner() noexcept : m_value(Traits::Empty()) {}
    explicit TOwner(Type value) noexcept : m_value(value) {}
    TOwner(const TOwner&) = delete;
    TOwner& operator=(const TOwner&) = delete;
    TOwner(TOwner&& other) noexcept : m_value(other.Release()) {}
    TOwner& operator=(TOwner&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    ~TOwner() { Reset(); }

    Type Get() const noexcept { return m_value; }
    explicit operator bool() const noexcept { return Traits::IsValid(m_value); }

    // Gives up ownership: the caller closes the returned handle; the owner is left empty.
    Type Release() noexcept
    {
        Type value = m_value;
        m_value = Traits::Empty();
        return value;
    }

    // Closes the held handle (if it is one) and takes value instead.
    void Reset(Type value = Traits::Empty()) noexcept
    {
        Type old = m_value;
        m_value = value;
        if (Traits::IsValid(old) && old != value)
            Traits::Close(old);
    }

private:
    Type m_value;
};
