#include "catalogue/entries/ImportController.h"

#include "catalogue/entries/ImportEntry.h"

#include <utility>

void IImportController::ReleaseItem(DirEntryRefCountPtr /*item*/) {}

DirEntryRefCountPtr IImportController::FindDevice(const CString& itemId) const
{
    std::lock_guard lock(m_devicesLock);
    for (const DirEntryRefCountPtr& device : m_devices) {
        const auto* entry = dynamic_cast<const IImportEntry*>(device.GetPtr());
        if (entry != nullptr && entry->GetItemID() == itemId)
            return device;
    }
    return {};
}

std::vector<DirEntryRefCountPtr> IImportController::GetDevices() const
{
    std::lock_guard lock(m_devicesLock);
    return m_devices;
}

void IImportController::ClearDevices()
{
    SetDevices({});
}

void IImportController::SetDevices(std::vector<DirEntryRefCountPtr> devices)
{
    {
        std::lock_guard lock(m_devicesLock);
        std::swap(m_devices, devices);
    }
    // The old devices are let go outside the lock.
}
