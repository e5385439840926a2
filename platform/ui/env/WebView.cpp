#include "platform/ui/env/WebView.h"

#include "platform/ui/env/TextBrowserWebView.h"

namespace ui {

std::unique_ptr<WebView> WebView::Create(QWidget* parent) { return std::make_unique<TextBrowserWebView>(parent); }

bool WebView::IsOwnScheme(const QUrl& url) { return url.scheme().compare(QLatin1String(OwnScheme), Qt::CaseInsensitive) == 0; }

bool WebView::IsAllowedScheme(const QUrl& url)
{
    static const char* const loadable[] = {"http", "https", "file", "about"};
    for (const char* scheme : loadable)
        if (url.scheme().compare(QLatin1String(scheme), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool WebView::Navigate(const QUrl& url)
{
    const bool own = IsOwnScheme(url);
    if (!url.isValid() || (!own && !IsAllowedScheme(url)))
        return false;
    Navigation navigation{url, false, {}};
    if (m_beforeNavigate)
        m_beforeNavigate(navigation);
    // The program's own links are commands for the host, never pages.
    if (navigation.cancel || (own && !navigation.redirect.isValid()))
        return false;
    const QUrl target = navigation.redirect.isValid() ? navigation.redirect : url;
    // A redirect is loaded as it stands: it must be a loadable page, not another round through the host.
    if (!IsAllowedScheme(target) || !Load(target))
        return false;
    NavigateCompleted(target);
    return true;
}

void WebView::TitleChanged(const QString& title) const
{
    if (m_titleChange)
        m_titleChange(title);
}

void WebView::StatusTextChanged(const QString& text) const
{
    if (m_statusChange)
        m_statusChange(text);
}

void WebView::NavigateCompleted(const QUrl& url) const
{
    if (m_navigateComplete)
        m_navigateComplete(url);
}

} // namespace ui
