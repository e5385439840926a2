#include "platform/ui/env/TextBrowserWebView.h"

#include <QFileInfo>
#include <QTextBrowser>

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

constexpr double MinZoom = 0.25;
constexpr double MaxZoom = 5.0;

bool IsBlank(const QUrl& url) { return url.scheme().compare(QLatin1String("about"), Qt::CaseInsensitive) == 0; }

// A link to a place in the page being shown.
bool IsInPage(const QUrl& link) { return link.isRelative() && link.path().isEmpty() && link.hasFragment(); }

} // namespace

TextBrowserWebView::TextBrowserWebView(QWidget* parent) : m_browser(new QTextBrowser(parent))
{
    // Every link goes through Navigate, so the host and the link policy see it first.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    m_baseFont = m_browser->font();
    QObject::connect(m_browser, &QTextBrowser::anchorClicked, m_browser, [this](const QUrl& link) { OnLinkClicked(link); });
    QObject::connect(m_browser, &QTextBrowser::highlighted, m_browser, [this](const QUrl& link) { OnLinkHovered(link); });
}

TextBrowserWebView::~TextBrowserWebView() { delete m_browser; }

QWidget* TextBrowserWebView::Widget() const { return m_browser; }

QTextBrowser* TextBrowserWebView::Browser() const { return m_browser; }

void TextBrowserWebView::SetHtml(const QString& html, const QUrl& base)
{
    if (m_browser == nullptr)
        return;
    m_browser->setHtml(html);
    m_current = base;
    UpdateTitle();
}

bool TextBrowserWebView::Load(const QUrl& url)
{
    if (m_browser == nullptr)
        return false;
    if (IsBlank(url)) {
        m_browser->clear();
    } else {
        const QFileInfo file(url.toLocalFile());
        if (!url.isLocalFile() || !file.isFile() || !file.isReadable())
            return false;
        m_browser->setSource(url);
    }
    m_current = url;
    UpdateTitle();
    return true;
}

void TextBrowserWebView::OnLinkClicked(const QUrl& link)
{
    if (IsInPage(link)) {
        m_browser->scrollToAnchor(link.fragment());
        return;
    }
    Navigate(m_current.resolved(link));
}

void TextBrowserWebView::OnLinkHovered(const QUrl& link)
{
    StatusTextChanged(link.isEmpty() ? QString() : m_current.resolved(link).toString());
}

void TextBrowserWebView::UpdateTitle()
{
    const QString title = m_browser->documentTitle();
    if (title == m_title)
        return;
    m_title = title;
    TitleChanged(title);
}

void TextBrowserWebView::SetZoomFactor(double factor)
{
    m_zoom = std::isfinite(factor) ? std::clamp(factor, MinZoom, MaxZoom) : 1.0;
    if (m_browser == nullptr)
        return;
    QFont font = m_baseFont;
    if (m_baseFont.pointSizeF() > 0)
        font.setPointSizeF(m_baseFont.pointSizeF() * m_zoom);
    else
        font.setPixelSize(std::max(1, static_cast<int>(m_baseFont.pixelSize() * m_zoom)));
    m_browser->setFont(font);
}

} // namespace ui
