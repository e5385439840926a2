#pragma once
// What every import controller (portable devices, scanners and cameras)
// offers the import dialog: the connected devices as entries, found by their
// identifiers, and the transfer, listing, enumeration and deletion of device
// objects.

#include "catalogue/entries/DirEntryRefCountPtr.h"
#include "platform/text/CString.h"

#include <mutex>
#include <vector>

class CDataManager;
class CDirRefTable;

class IImportController {
public:
    // The data manager is not owned; the controller hands it to its entries.
    explicit IImportController(CDataManager* dataManager) : m_dataManager(dataManager) {}
    IImportController(const IImportController&) = delete;
    IImportController& operator=(const IImportController&) = delete;
    virtual ~IImportController() = default;

    // Copies the device object into a new file at targetPath; non-zero on success.
    virtual int TransferItem(DirEntryRefCountPtr item, const CString& targetPath) = 0;
    // Appends the importable objects at and below item to out.
    virtual void CollectItems(DirEntryRefCountPtr item, CDirRefTable& out) = 0;
    // Rebuilds the device list from the devices now connected; stops early
    // once *cancel becomes non-zero.
    virtual void EnumerateDevices(const volatile int* cancel) = 0;
    // Deletes the object on the device; non-zero on success.
    virtual int DeleteItem(DirEntryRefCountPtr item) = 0;
    // Frees what the controller keeps for the object; the base keeps nothing.
    virtual void ReleaseItem(DirEntryRefCountPtr item);

    // The first device whose identifier equals itemId, letter case counting;
    // null when none does.
    DirEntryRefCountPtr FindDevice(const CString& itemId) const;
    std::vector<DirEntryRefCountPtr> GetDevices() const;
    void ClearDevices();

protected:
    CDataManager* GetDataManager() const noexcept { return m_dataManager; }
    // For EnumerateDevices: the devices in enumeration order.
    void SetDevices(std::vector<DirEntryRefCountPtr> devices);

private:
    CDataManager* const m_dataManager;
    mutable std::mutex m_devicesLock;
    std::vector<DirEntryRefCountPtr> m_devices;
};
