#pragma once
// A module of the build's plug-in folder, loaded as the host loads it (never
// unmapped before the process ends), with typed look-ups of its entries, for
// tests and benchmarks.

#include <dlfcn.h>
#include <filesystem>
#include <string>

namespace modules::testing {

class LoadedModule {
public:
    explicit LoadedModule(const std::string& fileName)
        : handle_(dlopen((std::filesystem::path(KORVANE_PLUGIN_DIR) / fileName).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE))
    {
    }
    ~LoadedModule()
    {
        if (handle_ != nullptr)
            dlclose(handle_);
    }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    bool Loaded() const { return handle_ != nullptr; }

    // Null when the module does not export the entry.
    template <class Entry>
    Entry Get(const char* name) const
    {
        return handle_ == nullptr ? nullptr : reinterpret_cast<Entry>(dlsym(handle_, name));
    }

private:
    void* handle_;
};

} // namespace modules::testing
