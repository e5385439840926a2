#pragma once
// The web view on Qt's rich-text browser: local HTML pages (help, credits,
// start pages) without scripts. It loads file and about addresses only; an
// http or https navigation that the host lets through leaves the page as it
// is, since this backend fetches nothing from the network.

#include "platform/ui/env/WebView.h"

#include <QFont>
#include <QPointer>

class QTextBrowser;

namespace ui {

class TextBrowserWebView : public WebView {
public:
    explicit TextBrowserWebView(QWidget* parent);
    ~TextBrowserWebView() override;

    QWidget* Widget() const override;
    QTextBrowser* Browser() const;
    void SetHtml(const QString& html, const QUrl& base = {}) override;
    QUrl CurrentUrl() const override { return m_current; }
    QString Title() const override { return m_title; }
    void SetZoomFactor(double factor) override;
    double ZoomFactor() const override { return m_zoom; }

protected:
    bool Load(const QUrl& url) override;

private:
    void OnLinkClicked(const QUrl& link);
    void OnLinkHovered(const QUrl& link);
    void UpdateTitle();

    QPointer<QTextBrowser> m_browser; // the parent may delete it first
    QFont m_baseFont;
    QUrl m_current;
    QString m_title;
    double m_zoom = 1.0;
};

} // namespace ui
