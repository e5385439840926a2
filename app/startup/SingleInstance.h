#pragma once
// One running main program per user. The first start becomes the instance;
// a later start leaves its command line under the hand-over key and ends.
// The instance watches that key, takes each text out as it arrives, holds the
// texts back until its own start-up has finished and from then on posts each
// to its main window as kForwardedCommandMessage (payload: the text).
//
// Writers of several later starts go one at a time: each waits for the
// hand-over semaphore, which the instance releases once when it starts
// watching and once for every text it has taken out.

#include "platform/types/Handle.h"
#include "platform/ui/msgids.h"
#include "platform/ui/wnd/Hwnd.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class RegKeyMonitor;

namespace app {

inline constexpr UINT kForwardedCommandMessage = ui::WM_USER + 100;
// How long a later start waits for its turn to write.
inline constexpr DWORD kHandOverWaitMs = 5000;

class SingleInstance {
public:
    // `productKey` under the current user's hive; the hand-over key is below it.
    explicit SingleInstance(std::u16string productKey);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process is the instance. Otherwise the text has been
    // handed over, or dropped when it is empty or the instance did not let
    // it write in time.
    bool Start(std::u16string_view forwardedText);
    // Texts that arrive from now on go to `window`; one that arrives while no
    // window is set is not delivered.
    void SetReceiver(ui::Hwnd window);
    // Start-up has finished: the texts held back so far, oldest first, for
    // the caller to run; later ones are posted.
    std::vector<std::u16string> FinishStartup();
    // Stops watching and closes the shared objects. Texts still held back are
    // dropped: nothing may run while the program goes down.
    void Shutdown();

private:
    static void OnKeyChanged(void* self);
    void ReadForwardedTexts();
    void Receive(std::u16string text);
    void HandOver(std::u16string_view forwardedText);

    const std::u16string m_keyPath;
    HANDLE m_mutex = nullptr;
    HANDLE m_allowWrite = nullptr;
    std::unique_ptr<RegKeyMonitor> m_monitor;

    std::mutex m_lock; // guards what follows, shared with the monitor's thread
    bool m_startupDone = false;
    ui::Hwnd m_receiver;
    std::vector<std::u16string> m_pending;
};

} // namespace app
