#pragma once
// Resources by number. Lookups try, in order, the module of the innermost
// ResourceScope, the language module, then the program's own module; what no
// module holds comes back empty (empty text, null image, no template).

#include "platform/text/Format.h"
#include "platform/types/WinTypes.h"
#include "platform/ui/res/ResourceModule.h"
#include "platform/ui/res/Templates.h"

#include <QIcon>
#include <QImage>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace ui {

enum class ResType { String, Menu, Dialog, ToolBar, Accelerators, Icon, Bitmap, Html, OpenClSource };

class Res {
public:
    // Opens <programDir>/<language>/<program>.rcc. language is the machine value
    // "ResourceLangID" as read (a decimal language id); an empty or malformed
    // value, or a language without a module, falls back to 1033. False when no
    // module could be opened at all.
    static bool LoadLanguageModule(const std::filesystem::path& programDir, std::u16string_view program,
                                   std::u16string_view language);
    // The language id of the open language module, "" when none is open.
    static std::u16string Language();
    // The module of last resort, e.g. one that ships beside the program without a language.
    static void SetProgramModule(std::shared_ptr<ResourceModule> module);
    // Closes every module (tests, shut-down).
    static void Reset();

    static std::u16string String(UINT id);
    // The string resource id used as a printf-style format (the text layer's
    // rules). Only argument types the formatter knows compile; the result holds
    // at most kFormatLimit - 1 units, cut before a whole character when longer.
    template <class... Args>
        requires(std::is_constructible_v<text::FormatArg, const Args&> && ...)
    static std::u16string Format(UINT id, const Args&... args)
    {
        const text::FormatArg packed[] = {text::FormatArg(args)..., text::FormatArg()};
        return FormatArgs(id, packed, sizeof...(Args));
    }
    static constexpr std::size_t kFormatLimit = 8192;
    static std::optional<MenuTemplate> Menu(UINT id);
    static std::optional<DialogTemplate> Dialog(UINT id);
    static std::optional<ToolBarTemplate> ToolBar(UINT id);
    static std::optional<QByteArray> Accelerators(UINT id);
    // The icon with every size the module has for it.
    static QIcon Icon(UINT id);
    // The icon as one w × h image: the module's exact size when it has one,
    // else its nearest larger size scaled down (its largest scaled up).
    static QIcon Icon(UINT id, int w, int h);
    // The 32-bit image of exactly w × h, premultiplied alpha; null when the
    // module has no image of that exact size (no scaling).
    static QImage IconImage32(UINT id, int w, int h);
    static QImage Bitmap(UINT id);
    // A file of the module by name (html/quickstart.html, opencl/levels.cl).
    static std::optional<QByteArray> File(std::u16string_view relative);
    // The help page of a context id, from help/contexts.tsv; empty when unknown.
    static std::u16string HelpPage(UINT contextId);
    static bool Has(ResType type, UINT id);

private:
    friend class ResourceScope;
    static std::u16string FormatArgs(UINT id, const text::FormatArg* args, std::size_t count);
};

// Makes `module` the first place to look while the scope lives; scopes nest.
class ResourceScope {
public:
    explicit ResourceScope(std::shared_ptr<ResourceModule> module);
    ~ResourceScope();
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;

private:
    std::shared_ptr<ResourceModule> m_previous;
};

} // namespace ui
