#include "imaging/dib/DIBPtr.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"

#include <mutex>
#include <utility>

CDIBPtr::CDIBPtr(CDIB* dib)
{
    Reset(dib);
}

CDIBPtr::CDIBPtr(const CDIBPtr& other) noexcept : m_block(other.m_block)
{
    AddRef();
}

CDIBPtr::CDIBPtr(CDIBPtr&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}

CDIBPtr& CDIBPtr::operator=(const CDIBPtr& other) noexcept
{
    Assign(other);
    return *this;
}

CDIBPtr& CDIBPtr::operator=(CDIBPtr&& other) noexcept
{
    if (this != &other) {
        Release();
        m_block = std::exchange(other.m_block, nullptr);
    }
    return *this;
}

CDIBPtr::~CDIBPtr()
{
    Release();
}

void CDIBPtr::Assign(const CDIBPtr& other) noexcept
{
    if (m_block == other.m_block)
        return;
    other.AddRef();
    Release();
    m_block = other.m_block;
}

void CDIBPtr::Reset(CDIB* dib)
{
    Release();
    if (dib)
        m_block = new DIBBlock{dib};
}

void CDIBPtr::AddRef() const noexcept
{
    if (m_block)
        m_block->count.fetch_add(1, std::memory_order_relaxed);
}

void CDIBPtr::Release() noexcept
{
    DIBBlock* block = std::exchange(m_block, nullptr);
    if (!block)
        return;
    // Above two references nothing can end: drop ours without the lock.
    std::int32_t count = block->count.load(std::memory_order_acquire);
    while (count > 2) {
        if (block->count.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel))
            return;
    }
    std::lock_guard lock(CDIBFactory::Mutex());
    const std::int32_t was = block->count.fetch_sub(1, std::memory_order_acq_rel);
    if (was == 2 && block->registeredWith) {
        block->registeredWith->OnDIBReleased(block);
    } else if (was == 1) {
        delete block->dib;
        delete block;
    }
}
