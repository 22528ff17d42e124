// A list of records keeps its declared column widths while they fit, and never scrolls
// sideways for want of a few pixels.
#include "ui/recordlistview.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

using namespace velmor;

namespace {

// One case: the list's width in pixels, and whether the first three columns should come out at
// exactly their declared 200, 300 and 150.
struct Widths {
    int listWidth;
    bool declaredKept;
};

class RecordListWidths : public ::testing::TestWithParam<Widths> {};

} // namespace

TEST_P(RecordListWidths, FitsItsColumnsToTheList) {
    QStandardItemModel model(3, 4);
    model.setHorizontalHeaderLabels({"Código Físico", "Descripción Venta", "Marca", "Año"});
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            model.setItem(r, c, new QStandardItem(QStringLiteral("PASTILLAS DE FRENO")));
    // The fourth column is declared 0, yet the checks below still want it as wide as its header
    // needs.
    QTableView* list = recordListView(nullptr, &model, {200, 300, 150, 0});
    list->resize(GetParam().listWidth, 200);
    list->show();
    // Delivers the events that resizing and showing have posted, so the widths are read after
    // them.
    QCoreApplication::sendPostedEvents();
    QHeaderView* h = list->horizontalHeader();
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    for (int c = 0; c < 4; ++c)
        EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << "column " << c << " cut";
    // Compared both ways: where false is expected, at least one of the three must have changed.
    EXPECT_EQ(h->sectionSize(0) == 200 && h->sectionSize(1) == 300 && h->sectionSize(2) == 150,
              GetParam().declaredKept);
    // Widened again, the declared widths come back.
    list->resize(1000, 200);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(h->sectionSize(1), 300);
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    // The list was made without a parent, so the test deletes it, while the model still exists.
    delete list;
}

// The declared widths add up to 650: 900 has room to spare, 680 leaves at most 30 for the fourth
// column, and 600 is short even without it.
INSTANTIATE_TEST_SUITE_P(Lists, RecordListWidths,
                         ::testing::Values(Widths{900, true}, Widths{680, false},
                                           Widths{600, false}));
