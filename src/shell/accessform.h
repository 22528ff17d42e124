#pragma once

#include "ui/masterform.h"

namespace velmor {

// The screens that change who may do what (the user accounts and the user types): a save or a
// delete that would leave nobody able to administer the users is refused with the screen's
// text, and leaving the screen reads the permissions of the user logged in again.
class AccessForm : public MasterForm {
    Q_OBJECT
protected:
    AccessForm(QWidget* parent, Definition def, Options opts, const QString& lastAdministrator);
    void leaving() override;
    void guardWrite(QSqlDatabase db, const std::function<void()>& write) override;

private:
    QString lastAdministrator_;
};

} // namespace velmor
