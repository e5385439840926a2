#include "app/startup/SingleInstance.h"

#include "app/startup/ProductKeys.h"
#include "app/startup/RegText.h"
#include "core/containers/StringTable.h"
#include "core/settings/RegKeyMonitor.h"
#include "core/settings/RegSettings.h"
#include "platform/diag/PerformanceCounter.h"
#include "platform/registry/Registry.h"
#include "platform/sync/LastError.h"
#include "platform/sync/Mutex.h"
#include "platform/sync/Semaphore.h"
#include "platform/sync/Wait.h"
#include "platform/text/Utf.h"
#include "platform/types/Handle.h"
#include "platform/ui/wnd/MessageQueue.h"
#include "platform/ui/wnd/Msg.h"

#include <string>

namespace app {
namespace {

void Close(HANDLE& handle)
{
    if (handle != nullptr)
        CloseHandle(handle);
    handle = nullptr;
}

} // namespace

SingleInstance::SingleInstance(std::u16string productKey)
    : m_keyPath(std::move(productKey) + u"\\" + kHandOverSubKey)
{
}

SingleInstance::~SingleInstance()
{
    Shutdown();
}

bool SingleInstance::Start(std::u16string_view forwardedText)
{
    // The semaphore exists before the mutex, so a later start that finds the
    // mutex always finds the semaphore too and waits for its turn.
    m_allowWrite = CreateSemaphoreW(nullptr, 0, 1, kAllowWriteSemaphoreName);
    m_mutex = CreateMutexW(nullptr, FALSE, kInstanceMutexName);
    if (m_mutex == nullptr || GetLastError() == ERROR_ALREADY_EXISTS) {
        HandOver(forwardedText);
        Shutdown();
        return false;
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, m_keyPath.c_str()); // texts of an earlier run are stale
    RegSettings(HKEY_CURRENT_USER, m_keyPath.c_str());
    m_monitor = std::make_unique<RegKeyMonitor>();
    m_monitor->Start(HKEY_CURRENT_USER, m_keyPath.c_str(), &SingleInstance::OnKeyChanged, this);
    ReleaseSemaphore(m_allowWrite, 1, nullptr);
    return true;
}

void SingleInstance::HandOver(std::u16string_view forwardedText)
{
    if (forwardedText.empty() || m_allowWrite == nullptr ||
        WaitForSingleObject(m_allowWrite, kHandOverWaitMs) != WAIT_OBJECT_0)
        return;
    // The count stays taken: the instance gives it back once it has read the text.
    RegSettings key(HKEY_CURRENT_USER, m_keyPath.c_str());
    const std::u16string name = text::ToUtf16(std::to_string(static_cast<int>(GetTickCount())));
    key.WriteString(name.c_str(), std::u16string(forwardedText).c_str());
}

void SingleInstance::OnKeyChanged(void* self)
{
    static_cast<SingleInstance*>(self)->ReadForwardedTexts();
}

void SingleInstance::ReadForwardedTexts()
{
    RegSettings key(HKEY_CURRENT_USER, m_keyPath.c_str());
    StringTable names;
    names.SetOwner(true); // the names listed are the table's own
    key.EnumValueNames(names);
    for (int i = 0; i < names.GetCount(); ++i) {
        const WCHAR* name = names.GetAt(i);
        std::u16string text = ReadRegText(key, name);
        key.DeleteValue(name);
        Receive(std::move(text));
        ReleaseSemaphore(m_allowWrite, 1, nullptr);
    }
}

void SingleInstance::Receive(std::u16string text)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_startupDone)
        m_pending.push_back(std::move(text));
    else if (m_receiver)
        ui::PostMessage(m_receiver, kForwardedCommandMessage, 0, 0,
                        std::make_unique<ui::ValuePayload<std::u16string>>(std::move(text)));
}

void SingleInstance::SetReceiver(ui::Hwnd window)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_receiver = window;
}

std::vector<std::u16string> SingleInstance::FinishStartup()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_startupDone = true;
    return std::exchange(m_pending, {});
}

void SingleInstance::Shutdown()
{
    if (m_monitor)
        m_monitor->Stop();
    m_monitor.reset();
    Close(m_mutex);
    Close(m_allowWrite);
    std::lock_guard<std::mutex> hold(m_lock);
    m_pending.clear();
    m_receiver = {};
}

} // namespace app
