#include "imaging/metadata/text/ResourceText.h"

#include <mutex>

namespace metadata {

namespace {

std::mutex g_languageMutex;
std::shared_ptr<const TextModule> g_language;

std::shared_ptr<const TextModule> LanguageTexts()
{
    std::lock_guard lock(g_languageMutex);
    return g_language;
}

} // namespace

std::shared_ptr<const TextModule> SetLanguageTexts(std::shared_ptr<const TextModule> module)
{
    std::lock_guard lock(g_languageMutex);
    std::swap(g_language, module);
    return module;
}

std::u16string LoadResourceText(const TextModule* module, UINT id)
{
    std::shared_ptr<const TextModule> language;
    if (module == nullptr) {
        language = LanguageTexts();
        module = language.get();
    }
    if (module == nullptr)
        return {};
    return module->String(id).value_or(std::u16string());
}

} // namespace metadata
