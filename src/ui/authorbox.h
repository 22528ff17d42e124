#pragma once

#include <QGroupBox>

class QLineEdit;
class QToolButton;

namespace velmor {

// The "Elaborado por" box of a document: the name and description of the user who drew it up
// (txtAutor, txtTipoAutor, shown, never typed) and "Asistente de Usuarios" (cmdUsuarios),
// which opens the users' screen as a picker.
//
//   auto* author = new AuthorBox(page);
//   author->showUser(code);             // 0: empty boxes
//   if (qint64 c = author->pick()) ...  // 0: nothing chosen
class AuthorBox : public QGroupBox {
public:
    explicit AuthorBox(QWidget* parent);

    void showUser(qint64 code);
    // The users' screen as a picker; the code chosen, or 0.
    qint64 pick();
    QToolButton* pickerButton() const { return cmdUsuarios; }

private:
    QLineEdit *txtAutor, *txtTipoAutor;
    QToolButton* cmdUsuarios;
};

} // namespace velmor
