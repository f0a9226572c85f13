// The graphics layer's objects and the one handle table they all live in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "wingdi.h"

namespace gdi {

enum class ObjectType : std::uint8_t { Any, Brush, Pen, Font, Region, DC, Icon, Bitmap };

class GdiObject {
public:
    explicit GdiObject(ObjectType type) : m_type(type) {}
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    virtual ~GdiObject() = default;

    ObjectType Type() const { return m_type; }
    // Stock and system objects are shared by everyone, so deleting them does nothing.
    bool IsShared() const { return m_shared; }
    void MarkShared() { m_shared = true; }
    // How many device-context states (current or saved) hold this object selected.
    int Selections() const { return m_selections; }
    void AddSelection() { ++m_selections; }
    void RemoveSelection() { --m_selections; }

private:
    ObjectType m_type{ObjectType::Any};
    bool m_shared{false};
    int m_selections{0};
};

struct Brush : GdiObject {
    static constexpr ObjectType kType = ObjectType::Brush;
    Brush(COLORREF c, bool isHollow) : GdiObject(kType), color(c), hollow(isHollow) {}
    COLORREF color = 0;
    bool hollow = false;
};

struct Pen : GdiObject {
    static constexpr ObjectType kType = ObjectType::Pen;
    Pen(int s, int w, COLORREF c) : GdiObject(kType), style(s), width(w), color(c) {}
    int style = PS_SOLID;
    int width = 1;  // at least 1
    COLORREF color = 0;
};

// Takes ownership of `object` and answers its handle, which is never 0 and never a small
// integer (so brush values such as COLOR_WINDOW + 1 can be told apart from handles).
std::uintptr_t AddObject(std::unique_ptr<GdiObject> object);
// The object behind `handle` if it is live and of `type` (Any accepts every type).
GdiObject* FindObject(const void* handle, ObjectType type);
// Destroys the object behind `handle`, which becomes stale.
void RemoveObject(const void* handle);

// How many objects are live, the stock and system objects made so far included.
std::size_t ObjectCount();
// Calls `visit` with the handle and the object of every live object.
void ForEachObject(const std::function<void(std::uintptr_t, const GdiObject&)>& visit);

template <typename T> T* ObjectFrom(const void* handle) { return static_cast<T*>(FindObject(handle, T::kType)); }

template <typename Handle, typename T> Handle AddTyped(std::unique_ptr<T> object)
{
    return reinterpret_cast<Handle>(AddObject(std::move(object)));
}

// A handle held selected by a device-context state; it keeps the object's selection count.
class SelectedObject {
public:
    SelectedObject() = default;
    explicit SelectedObject(HGDIOBJ handle) { Acquire(handle); }
    SelectedObject(const SelectedObject& other) { Acquire(other.m_handle); }
    SelectedObject& operator=(const SelectedObject& other)
    {
        if (this != &other)
            Reset(other.m_handle);
        return *this;
    }
    ~SelectedObject() { Release(); }

    HGDIOBJ Get() const { return m_handle; }
    void Reset(HGDIOBJ handle)
    {
        Release();
        Acquire(handle);
    }

private:
    void Acquire(HGDIOBJ handle);
    void Release();

    HGDIOBJ m_handle{nullptr};
};

// The brush a FillRect-style call means: a brush handle, or a system colour index + 1.
// Null when neither.
const Brush* ResolveBrush(HBRUSH brush);

}  // namespace gdi
