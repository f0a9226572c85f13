// The map from handles to their wrappers: permanent wrappers, which the program owns and binds
// with Attach, and temporary ones, which FromHandle makes for handles that have none and the
// framework frees when the application goes idle, or when the map goes.
#pragma once

#include <map>
#include <memory>
#include <utility>

namespace afx {

// `HandleOf` is the wrapper's member holding its handle.
template <typename Handle, typename Object, Handle Object::*HandleOf, typename TemporaryKey = Handle>
class HandleMap {
public:
    HandleMap() = default;
    HandleMap(const HandleMap&) = delete;
    HandleMap& operator=(const HandleMap&) = delete;
    ~HandleMap() { DeleteTemporaries(); }

    Object* Permanent(Handle handle) const
    {
        auto it = m_permanent.find(handle);
        return it == m_permanent.end() ? nullptr : it->second;
    }
    void SetPermanent(Handle handle, Object* object) { m_permanent[handle] = object; }
    // Only the wrapper bound to the handle can unbind it: a temporary one detaching changes nothing.
    void RemovePermanent(Handle handle, const Object* object)
    {
        auto it = m_permanent.find(handle);
        if (it != m_permanent.end() && it->second == object)
            m_permanent.erase(it);
    }

    Object* Temporary(const TemporaryKey& key) const
    {
        auto it = m_temporary.find(key);
        return it == m_temporary.end() ? nullptr : it->second.get();
    }
    Object* AddTemporary(const TemporaryKey& key, std::unique_ptr<Object> object)
    {
        Object* raw = object.get();
        m_temporary[key] = std::move(object);
        return raw;
    }
    // Each wrapper's handle is taken out first, so that its destructor leaves the object it
    // wrapped alone.
    void DeleteTemporaries()
    {
        auto doomed = std::move(m_temporary);
        m_temporary.clear();
        for (auto& entry : doomed)
            entry.second.get()->*HandleOf = nullptr;
    }

private:
    std::map<Handle, Object*> m_permanent{};
    std::map<TemporaryKey, std::unique_ptr<Object>> m_temporary{};
};

}  // namespace afx
