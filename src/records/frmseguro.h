#pragma once

#include "ui/linkbox.h"
#include "ui/masterform.h"

class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace velmor {

// Insurance companies, with their contact data, notes and the one assessor recorded for
// each, who is looked up by DNI, picked or created from the page "Perito".
class FrmSeguro : public MasterForm {
    Q_OBJECT
public:
    explicit FrmSeguro(QWidget* parent, Options opts = {});

    // The insurer picker ("Asistente de Compañías de Seguros"): the chosen or newly saved
    // company's code, 0 for none.
    static qint64 pick(QWidget* parent);
    // A new company carrying a CIF that was not found: the saved company's code (or one
    // clicked after "Cancelar"), 0 when the screen is left with "Volver".
    static qint64 createFromCif(QWidget* parent, const QString& cif);
    // Search, view and print only (the insurer listing launcher).
    static void consult(QWidget* parent);

    // The screens this one opens, replaceable by tests (default: the assessor screen).
    static std::function<qint64(QWidget*)> assessorPicker;
    static std::function<qint64(QWidget*, const QString& dni)> assessorCreateFromDni;

    // The assessor linked to the record on screen or being edited (0 = none).
    qint64 assessor() const { return codPer_; }

    // Actions of the screen's own controls, as the user triggers them.
    void lookupAssessor(); // the "DNI" box of "Perito" loses the focus
    void asistentePeritos();
    void vistaPreliminar();

protected:
    void gather(Row& r) override;
    void loaded(const Row& r) override;
    void stateChanged(State s) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* buildGeneral();
    QWidget* buildPerito();
    QWidget* buildObservaciones();
    void showAssessor(qint64 code); // the page "Perito" on one assessor (0: empty)
    LinkBox* linkBox(QWidget* parent, QGridLayout* g, int row, int col, const QString& label,
                     const QString& name, LinkBox::Kind kind, int maxLength);

    qint64 codPer_ = 0;    // the link stored by "Guardar"
    QString shownDni_;     // the DNI of the assessor the page shows
    bool looking_ = false; // a look-up is running (its boxes take the focus)

    QTabWidget* tabs_;
    QToolButton* cmdVista_;
    LinkBox* txtEmail_;
    LinkBox* txtWeb_;
    UpperLineEdit* txtDniPerito_;
    QToolButton* cmdPeritos_;
    QList<QPair<QString, QLineEdit*>> peritoBoxes_;
};

} // namespace velmor
