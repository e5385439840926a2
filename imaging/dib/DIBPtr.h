#pragma once
// Counted handle of a bitmap. Copies are cheap (one atomic increment); the
// transitions that can end a bitmap's life (down to the factory registry's own
// reference, or to nothing) run under the factory lock, so they never race
// with a registry look-up that hands the same bitmap out again.

#include <atomic>
#include <cstdint>

class CDIB;
class CDIBFactory;

struct DIBBlock {
    CDIB* dib = nullptr;
    std::atomic<std::int32_t> count{1};
    // Set while the factory registry holds one of the references.
    CDIBFactory* registeredWith = nullptr;
};

class CDIBPtr {
public:
    CDIBPtr() noexcept = default;
    // Takes ownership of a bitmap made outside the factory (not registered).
    explicit CDIBPtr(CDIB* dib);
    CDIBPtr(const CDIBPtr& other) noexcept;
    CDIBPtr(CDIBPtr&& other) noexcept;
    CDIBPtr& operator=(const CDIBPtr& other) noexcept;
    CDIBPtr& operator=(CDIBPtr&& other) noexcept;
    ~CDIBPtr();

    void Assign(const CDIBPtr& other) noexcept;
    void Reset(CDIB* dib = nullptr);
    void Release() noexcept;

    CDIB* Get() const noexcept { return m_block ? m_block->dib : nullptr; }
    CDIB* operator->() const noexcept { return Get(); }
    CDIB& operator*() const noexcept { return *Get(); }
    CDIB* GetSafe() const noexcept { return Get(); }
    bool IsValid() const noexcept { return Get() != nullptr; }
    bool IsNull() const noexcept { return m_block == nullptr; }
    bool operator==(const CDIBPtr& other) const noexcept { return m_block == other.m_block; }
    bool EqualsDIB(const CDIB* dib) const noexcept { return Get() == dib; }
    bool DiffersFrom(const CDIB* dib) const noexcept { return Get() != dib; }
    const DIBBlock* GetBlock() const noexcept { return m_block; }
    std::int32_t UseCount() const noexcept { return m_block ? m_block->count.load() : 0; }

private:
    friend class CDIBFactory;
    void AddRef() const noexcept;

    DIBBlock* m_block = nullptr;
};
