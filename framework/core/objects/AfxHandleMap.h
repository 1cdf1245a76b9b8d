#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>

// The framework's table from handles to the live objects that own them. Each
// handle is new, never one an earlier object had, so a handle kept past its
// object's end finds nothing rather than whatever now lives at that address.
template <class Handle, class Object> class AfxHandleMap {
public:
    // A fresh handle for pObject, found until Remove.
    Handle Add(Object* pObject)
    {
        const std::lock_guard lock(m_mutex);
        const std::uintptr_t nHandle = ++m_nLastHandle;
        m_objects.emplace(nHandle, pObject);
        return reinterpret_cast<Handle>(nHandle);
    }

    void Remove(Handle hHandle)
    {
        const std::lock_guard lock(m_mutex);
        m_objects.erase(reinterpret_cast<std::uintptr_t>(hHandle));
    }

    // The object that owns hHandle, or null for a handle no live object owns.
    Object* Find(Handle hHandle) const
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_objects.find(reinterpret_cast<std::uintptr_t>(hHandle));
        return found == m_objects.end() ? nullptr : found->second;
    }

    // The one table of its kind. It is never destroyed, so an object that ends
    // after the program's statics still finds it.
    static AfxHandleMap& Instance()
    {
        static auto* pMap = new AfxHandleMap;
        return *pMap;
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_map<std::uintptr_t, Object*> m_objects;
    std::uintptr_t m_nLastHandle = 0;
};
