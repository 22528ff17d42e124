// The photo frame takes its own place in a page: the boxes and captions around it stay clear
// of it, whatever the size of the picture.
#include "support/fixture.h"
#include "ui/photoframe.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace velmor;
using velmor::test::DataFolderTest;

using PhotoFrameTest = DataFolderTest;

TEST_F(PhotoFrameTest, CaptionsStayClearOfThePhoto) {
    const QString big = QString(VELMOR_SOURCE_DIR) + "/fotos e iconos/muestras/vehiculo.png";
    for (const QString& path : {QString(), big}) {
        SCOPED_TRACE(path.toStdString());
        // As the photo pages lay it out: the frame over several rows, its caption under it,
        // and the growing frame of a column with its box under it.
        QWidget page;
        auto* g = new QGridLayout(&page);
        auto* fixed = new PhotoFrame(&page, QSize(320, 249));
        fixed->setFixedSize(320, 249);
        g->addWidget(fixed, 0, 0, 4, 1);
        auto* caption = new QLabel("108mm x 84mm", &page);
        g->addWidget(caption, 4, 0, Qt::AlignHCenter);
        g->addWidget(new QLabel("Fotografía", &page), 0, 1);
        auto* column = new QVBoxLayout;
        auto* growing = new PhotoFrame(&page, QSize(200, 130));
        column->addWidget(growing);
        auto* box = new QLabel("ruta", &page);
        column->addWidget(box);
        g->addLayout(column, 5, 0, 1, 2);
        fixed->setPath(path);
        growing->setPath(path);
        page.show();
        velmor::test::settle();
        EXPECT_GE(caption->geometry().top(), fixed->geometry().bottom());
        EXPECT_GE(growing->geometry().top(), caption->geometry().bottom());
        EXPECT_GE(box->geometry().top(), growing->geometry().bottom());
        EXPECT_GE(growing->height(), 130);
        EXPECT_EQ(fixed->size(), QSize(320, 249));
    }
}
