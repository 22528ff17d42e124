#pragma once

#include "ui/linkbox.h"
#include "ui/masterform.h"

class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace velmor {

class RecordLink;

// Insurance companies, with their contact data, notes and the one assessor recorded for
// each, who is looked up by DNI, picked or created from the page "Perito".
class FrmSeguro : public MasterForm {
    Q_OBJECT
public:
    explicit FrmSeguro(QWidget* parent, Options opts = {});

    // The page "Perito": the link to the assessor screen's records, and the assessor linked
    // to the record on screen or being edited (0 = none).
    RecordLink* assessorLink() const { return perito_; }
    qint64 assessor() const;

    void vistaPreliminar();

protected:
    void stateChanged(State s) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* buildGeneral();
    QWidget* buildPerito();
    QWidget* buildObservaciones();
    LinkBox* linkBox(QWidget* parent, QGridLayout* g, int row, int col, const QString& label,
                     const QString& name, LinkBox::Kind kind, int maxLength);

    QTabWidget* tabs_;
    QToolButton* cmdVista_;
    LinkBox* txtEmail_;
    LinkBox* txtWeb_;
    RecordLink* perito_;
};

} // namespace velmor
