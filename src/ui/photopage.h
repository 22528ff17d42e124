#pragma once

#include "ui/formfields.h"
#include "ui/photoframe.h"
#include "ui/screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

// The photo page of a record screen: the picture, the file's box with the size hint, the
// "Examinar" button and the note on where the file must stand. The file's box shows the
// record's column `imagen` (never typed).
//
//   photo_ = PhotoPage::build(this, "108mm x 84mm", fields());
//   void FrmClientes::examinar() { if (editing()) photo_.choose(this); }
struct PhotoPage {
    QWidget* page;
    PhotoFrame* photo;
    QLineEdit* imagen;
    QToolButton* examinar;

    // The file chooser: its answer replaces the photo; a cancelled chooser removes it.
    void choose(QWidget* screen) const {
        const QString path = PhotoFrame::choose(screen);
        imagen->setText(path);
        photo->setPath(path);
    }

    static PhotoPage build(QWidget* parent, const QString& sizeHint, Binder& fields) {
        PhotoPage p;
        p.page = new QWidget(parent);
        auto* v = new QVBoxLayout(p.page);
        v->addWidget(pageHeading(p.page, "Foto"));
        auto* row = new QHBoxLayout;
        p.photo = new PhotoFrame(p.page, QSize(320, 250));
        p.photo->setObjectName("imgFoto");
        row->addWidget(p.photo, 1);
        auto* side = new QVBoxLayout;
        side->addWidget(new QLabel("Fotografía", p.page));
        p.imagen = new QLineEdit(p.page);
        p.imagen->setObjectName("txtImagen");
        p.imagen->setMaxLength(200);
        side->addWidget(p.imagen);
        auto* hint = new QLabel(sizeHint, p.page);
        hint->setStyleSheet("color: #555555;");
        side->addWidget(hint);
        p.examinar = pictureButton(p.page, "cmdExaminar", "Examinar", "iconos/examinar.png", 32);
        side->addWidget(p.examinar);
        side->addStretch(1);
        row->addLayout(side, 1);
        v->addLayout(row, 1);
        auto* note = new QLabel("NOTA:\nAsegurese que el archivo de la fotografía se encuentre "
                                "en la misma unidad donde\nestán las bases de datos compartidas.",
                                p.page);
        note->setStyleSheet("color: #7a1f1f;");
        v->addWidget(note);
        fields.bind("imagen", p.imagen, {}, Binder::Shown);
        return p;
    }
};

} // namespace velmor
