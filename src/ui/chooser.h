#pragma once

#include "ui/smalldialog.h"

#include <QList>
#include <QStringList>

class QToolButton;

namespace velmor {

// The design of the small choosers between two control lists (sales, purchases): a heading,
// one picture button per list, each greyed out while the user's permission withholds its list,
// and "Volver". The flags are tested each time the chooser becomes active; the test only
// disables. A button opens its list by name in the screen registry.
class Chooser : public SmallDialog {
    Q_OBJECT
public:
    struct Entry {
        QString objectName; // "cmdControla"
        QString tooltip;    // "Albaranes Pendientes"
        QString picture;    // a file of "fotos e iconos"
        QStringList caption;
        QString screen; // opened by name; greyed by its permission (permissionOf)
    };
    struct Definition {
        QString name;
        QStringList heading;
        QList<Entry> entries;
    };

    Chooser(QWidget* parent, Definition def);

    // Greys out the entries whose permission is withheld now.
    void applyPermissions();

protected:
    bool event(QEvent* e) override;

private:
    Definition def_;
    QList<QToolButton*> buttons_;
};

} // namespace velmor
