#pragma once

#include "ui/screen.h"

class QTextBrowser;
class QToolButton;
class QUrl;

namespace velmor {

// "AYUDA": the maker's support numbers and e-mail, links to the maker's pages, and the help
// document ayuda/ayuda.html of the install folder when it is there.
class FrmAyuda : public Screen {
    Q_OBJECT
public:
    explicit FrmAyuda(QWidget* parent);
    QTextBrowser* document() const { return doc_; }
    // The help document: ayuda/ayuda.html of the install folder (or of the current folder).
    static QString helpFile();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void follow(const QUrl& url);
    QTextBrowser* doc_;
    QToolButton* cmdSalir_;
};

} // namespace velmor
