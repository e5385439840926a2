#pragma once
// A child window that shows HTML pages, with the host in charge of every
// navigation: the host sees each one before it happens and may cancel it or
// send it elsewhere, and hears of title and status-text changes. Only
// http, https, file and about addresses are ever loaded; addresses of the
// program's own scheme "tivrel:" go to the host and are never loaded; any
// other scheme is refused before the host sees it.
//
// The default backend (Create) shows local pages only; a backend with a full
// web engine is not part of this build.

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace ui {

class WebView {
public:
    // What the host may do with a navigation before it happens.
    struct Navigation {
        QUrl url;
        bool cancel = false;
        QUrl redirect; // when valid (and the navigation not cancelled): go there instead
    };
    using BeforeNavigateHandler = std::function<void(Navigation&)>;
    using TextHandler = std::function<void(const QString&)>;
    using UrlHandler = std::function<void(const QUrl&)>;

    // The program's own link scheme.
    static constexpr const char* OwnScheme = "tivrel";

    virtual ~WebView() = default;
    static std::unique_ptr<WebView> Create(QWidget* parent);

    virtual QWidget* Widget() const = 0;
    // False when the address was refused, cancelled, sent nowhere or cannot be shown.
    bool Navigate(const QUrl& url);
    // Shows the text as the page; relative links resolve against `base`.
    virtual void SetHtml(const QString& html, const QUrl& base = {}) = 0;
    virtual QUrl CurrentUrl() const = 0;
    virtual QString Title() const = 0;
    // 1 is the page's own size; kept within 0.25 to 5.
    virtual void SetZoomFactor(double factor) = 0;
    virtual double ZoomFactor() const = 0;

    void OnBeforeNavigate(BeforeNavigateHandler handler) { m_beforeNavigate = std::move(handler); }
    void OnTitleChange(TextHandler handler) { m_titleChange = std::move(handler); }
    // The text a browser shows in its status bar (the address of the link under the pointer).
    void OnStatusTextChange(TextHandler handler) { m_statusChange = std::move(handler); }
    void OnNavigateComplete(UrlHandler handler) { m_navigateComplete = std::move(handler); }

    // Whether the link policy lets the address be loaded at all ("tivrel:" is handled, not loaded).
    static bool IsAllowedScheme(const QUrl& url);
    static bool IsOwnScheme(const QUrl& url);

protected:
    // Shows the page; false when the backend cannot.
    virtual bool Load(const QUrl& url) = 0;
    void TitleChanged(const QString& title) const;
    void StatusTextChanged(const QString& text) const;
    void NavigateCompleted(const QUrl& url) const;

private:
    BeforeNavigateHandler m_beforeNavigate;
    TextHandler m_titleChange;
    TextHandler m_statusChange;
    UrlHandler m_navigateComplete;
};

} // namespace ui
