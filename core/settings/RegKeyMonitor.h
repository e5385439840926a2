#pragma once
// Watches one registry key and everything below it, and calls a callback on
// its own named thread after changes: keys added or deleted, values written
// (rewriting the same data counts). Several changes in a row may give one
// call, so callbacks re-read the key's current state. Changes made while a
// callback runs give at least one further call.
//
// Threads come from ThreadLib, which the program initialises first.

#include "platform/registry/Registry.h"

#include <memory>

class RegKeyMonitor {
public:
    using Callback = void (*)(void* user);

    RegKeyMonitor() = default;
    RegKeyMonitor(const RegKeyMonitor&) = delete;
    RegKeyMonitor& operator=(const RegKeyMonitor&) = delete;
    // Stops a watch still running, so that no callback outlives the monitor.
    ~RegKeyMonitor();

    // True when the watcher thread runs; changes from then on are reported. False for a null root or path, while
    // a watch is already running, or when no thread can be made. A key that
    // does not exist is watched for nothing until Stop.
    bool Start(HKEY root, const WCHAR* keyPath, Callback callback, void* user);
    // Returns once the thread has ended, after a callback in progress.
    void Stop();

    struct Watch;

private:
    std::shared_ptr<Watch> m_watch;
    DWORD m_threadId = 0;
};
